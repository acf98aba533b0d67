#pragma once
// The loop sheet run modally under the test driver, one page active, for the window tests.

#include "loop/CLoop.h"

#include "TempFolder.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>

class SheetFixture : public ::testing::Test {
protected:
    // Runs a new sheet modally with `page` active and hands it to `drive`, then cancels it.
    void Run(int page, const std::function<void(CLoop&)>& drive)
    {
        CLoop sheet;
        drv.OnModal(CLoop::kSheetId, [&](ui::Dialog&) {
            ASSERT_TRUE(sheet.SetActivePage(page));
            drive(sheet);
            drv.Press(sheet, ui::IDCANCEL);
        });
        sheet.DoModal();
    }

    TempFolder dir;
    ui::TestDriver drv;
};
