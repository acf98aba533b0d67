#pragma once
// Helpers of the tools sheet's window tests: run the sheet modally with a test body, and bring a
// page of it on screen as a tab click does.

#include "tools/CTool.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace tooltest {

// Runs a fresh sheet modally; `body` works with it and ends it (the driver cancels it otherwise).
inline int RunSheet(ui::TestDriver& drv, const std::function<void(CTool&)>& body)
{
    CTool sheet;
    drv.OnModal(CTool::kSheetId, [&](ui::Dialog&) { body(sheet); });
    return sheet.DoModal();
}

// Makes the page of a dialog id the active one and returns it (nullptr: no such page, or the
// active page refused to be left).
template <class Page = ui::PropertyPage>
Page* Show(CTool& sheet, int dialogId)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i)->TemplateId() == dialogId)
            return sheet.SetActivePage(i) ? static_cast<Page*>(sheet.GetPage(i)) : nullptr;
    return nullptr;
}

} // namespace tooltest
