#pragma once
// The schematic designer's window tests: an owner standing in for the main window and a fixture
// with a fresh program folder, the delivered core list and a test driver.

#include "flyback/CSchematicDlg.h"
#include "flyback/SchematicLayout.h"
#include "flyback/SchematicOpener.h"

#include "TempFolder.h"
#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace schematictest {

using namespace flyback;

inline const ui::DialogTemplate kOwnerTemplate{9000, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};

// The main window's stand-in: a modeless window that lives in the test, not on the heap.
class Owner : public ui::Dialog {
public:
    Owner() : ui::Dialog(kOwnerTemplate) {}

protected:
    void PostNcDestroy() override {}
};

inline const std::string kClampPwm = "错误：漏感尖峰电压小于了次级折射电压！";

// A fresh program folder (also the current folder) with the delivered core list, a driver, and an
// owner window standing in for the main window.
class Designer : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(VOLCREST_CORELIST_XLS, folder.path() / "CoreList.xls");
        owner.Create();
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        ui::TestDriver::ProcessEvents();
    }
    // Opens a designer as its opener does: byte 5 first.
    CSchematicDlg& Open(char variant)
    {
        settings::WriteByte(settings::kSchematicVariant, variant);
        return *OpenSchematicDesigner(owner);
    }
    static const PlacedText* TextAt(const CSchematicDlg& d, int x, int y)
    {
        static std::vector<PlacedText> texts;
        texts = ValueTexts(d.Design());
        for (const PlacedText& t : texts)
            if (t.x == x && t.y == y)
                return &t;
        return nullptr;
    }
    static bool Struck(const CSchematicDlg& d, int x, int y)
    {
        for (const PlacedText& t : ValueTexts(d.Design()))
            if (t.x == x && t.y == y && t.colour == kStruckGrey)
                return true;
        return false;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> v;
        for (const Message& m : drv.messages)
            v.push_back(m.text);
        return v;
    }

    TempFolder folder;
    ui::TestDriver drv;
    Owner owner;
};


} // namespace schematictest
