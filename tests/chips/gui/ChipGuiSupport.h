#pragma once
// Helpers of the chip designer window tests: a fresh program and current folder with the
// delivered core list and the test driver installed, and an owner window standing in for the
// scheme list page.

#include "TempFolder.h"
#include "platform/ui/TestDriver.h"
#include "ui/QtTestApp.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace chipstest {

inline const ui::DialogTemplate kOwnerTemplate{9257, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};

// The list page's stand-in: a modeless window that lives in the test, not on the heap.
class Owner : public ui::Dialog {
public:
    Owner() : ui::Dialog(kOwnerTemplate) {}

protected:
    void PostNcDestroy() override {}
};

class ChipWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(VOLCREST_CORELIST_XLS, folder.path() / "CoreList.xls");
        owner.Create();
    }
    void TearDown() override
    {
        EXPECT_TRUE(drv.unanswered.empty());  // every modal window had its answer
        owner.DestroyWindow();
        ui::TestDriver::ProcessEvents();
    }
    // A designer opened as the list page opens it: a new window owned by the page.
    template <class Dlg>
    Dlg& Open()
    {
        auto* d = new Dlg(&owner);
        d->Create();
        return *d;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const Message& m : drv.messages)
            out.push_back(m.text);
        return out;
    }
    // Moves the focus to box `to`, as a click or Tab does, and lets the window see the change
    // through.
    void Leave(ui::Dialog& d, int to)
    {
        drv.Focus(d, to);
        ui::TestDriver::ProcessEvents();
    }
    static bool Red(ui::Dialog& d, int id)
    {
        return d.ControlWidget(id)->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }

    TempFolder folder;
    ui::TestDriver drv;
    Owner owner;
};

} // namespace chipstest
