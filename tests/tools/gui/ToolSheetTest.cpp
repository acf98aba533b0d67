// The tools sheet "Volcrest Kits": the main window's "Kit" button runs it, its pages come in their
// order, tab switches exchange nothing, and every opening starts from the pages' defaults.

#include "tools/CTool.h"
#include "tools/CWire.h"
#include "tools/ToolOpener.h"

#include "cores/CCorePages.h"
#include "scripting/CEditPage.h"
#include "tools/COption.h"
#include "shell/MainDlg.h"
#include "window_bases/ModuleOpeners.h"
#include "window_bases/ProgressBarDlg.h"
#include "settings/SettingsFile.h"
#include "shell/StartProgressDlg.h"

#include "TempFolder.h"
#include "tools/gui/ToolSheetSupport.h"
#include "ui/QtTestApp.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The checks run inside the answer queued for the sheet, while the sheet is up, and nothing here
// opens it directly: only the button press does.
TEST(ToolSheet, KitRunsTheModalSheetWithItsPagesInOrder)
{
    TempFolder dir;
    ui::TestDriver drv;
    tools::RegisterOpeners();
    settings::WriteByte(settings::kWelcomeDone, '@');
    // This answer is queued before the main window is created and does nothing. An answer that
    // leaves its dialog waiting fails the test, so the start window has to end by itself.
    drv.OnModal(CStartProgressDlg::IDD, [](ui::Dialog&) {});
    auto& main = *new CMainDlg;  // modeless: freed when destroyed
    main.Create();

    // Without this flag a button that opened nothing would skip every check in the answer.
    bool ran = false;
    drv.OnModal(CTool::kSheetId, [&](ui::Dialog& d) {
        ran = true;
        auto& sheet = static_cast<CTool&>(d);
        EXPECT_EQ(sheet.GetWindowText(), "Volcrest Kits");
        EXPECT_EQ(sheet.GetParent(), &main);
        auto* tabs = sheet.findChild<QTabWidget*>();
        // A failed ASSERT returns from this lambda only, so the OK press at its end is skipped;
        // the driver then reports the sheet as still waiting and cancels it.
        ASSERT_NE(tabs, nullptr);
        std::vector<std::string> captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(captions, (std::vector<std::string>{"通用方案", "磁芯计算1", "磁芯计算2", "磁芯计算3", "集肤效应",
                                                      "导线计算", "PFC电感", "EMI参数计算", "DM饱和电流计算",
                                                      "一阶电路", "公式界面编辑", "选项设置"}));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // "确定" and "取消", no Apply.
        EXPECT_EQ(sheet.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size(), 2);
        drv.Press(sheet, ui::IDOK);
    });
    // The press returns only after the sheet has been closed, so the answer must already be
    // queued.
    drv.Press(main, CMainDlg::kKit);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(drv.unanswered.empty());
    main.DestroyWindow();
    // Registrations outlive the test, so an empty opener replaces the sheet's for the tests that
    // follow in this process.
    bases::ModuleOpeners::Register(bases::kToolSheet, {});
}

// Each page is filled, left for its neighbour and entered again. The modulo wraps the last page to
// the first, so with twelve pages page 11 is left for page 0.
TEST(ToolSheet, TabSwitchesNeitherValidateNorReformatTheBoxes)
{
    TempFolder dir;
    ui::TestDriver drv;
    tooltest::RunSheet(drv, [&](CTool& sheet) {
        // Every page in turn: what the user typed stays as typed, number or not.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            ui::PropertyPage& page = *sheet.GetPage(i);
            // Only boxes a user could type into now are collected: read-only ones and ones the
            // page has disabled are passed over.
            std::vector<int> edits;
            for (const auto& c : page.Template().controls)
                if (c.kind == ui::Ctl::Edit && !(c.flags & ui::kReadOnly) && page.GetDlgItem(c.id).IsEnabled())
                    edits.push_back(c.id);
            // Boxes alternate between two texts. A reformat would turn " 7.50" into a shorter
            // form, and a validation would reject "x" as no number.
            for (std::size_t k = 0; k < edits.size(); ++k)
                drv.Type(page, edits[k], k % 2 ? "x" : " 7.50");
            // A page can veto being left, so the result of the switch is checked as well as the
            // text.
            ASSERT_TRUE(sheet.SetActivePage((i + 1) % sheet.GetPageCount())) << page.TemplateId();
            ASSERT_TRUE(sheet.SetActivePage(i));
            for (std::size_t k = 0; k < edits.size(); ++k)
                EXPECT_EQ(page.GetDlgItemText(edits[k]), k % 2 ? "x" : " 7.50") << page.TemplateId();
        }
        EXPECT_TRUE(drv.messages.empty());
        // Nothing calculated, so the progress window never ran.
        EXPECT_EQ(std::count(drv.modalRuns.begin(), drv.modalRuns.end(), CProgressBarDlg::IDD), 0);
        drv.Press(sheet, ui::IDOK);
    });
    // OK was pressed with "x" still in the boxes, so closing the sheet must not complain about
    // them either.
    EXPECT_TRUE(drv.messages.empty());
}

// RunSheet builds a new sheet for each run, so a value surviving into the second could only come
// from state kept outside the sheet object.
TEST(ToolSheet, AReopenedSheetStartsFromThePagesDefaults)
{
    TempFolder dir;
    ui::TestDriver drv;
    tooltest::RunSheet(drv, [&](CTool& sheet) {
        auto* wire = tooltest::Show<CWire>(sheet, CWire::IDD);
        ASSERT_NE(wire, nullptr);
        drv.Type(*wire, CWire::kCurrent, "10");
        drv.Press(*wire, CWire::kCalculate);
        EXPECT_EQ(wire->GetDlgItemText(CWire::kStrands), "7.16847");
        auto* core = tooltest::Show<CCore>(sheet, CCore::IDD);
        drv.Type(*core, CCore::kPower, "20");
        // Ending with OK makes this the stricter case: even accepted input must not be carried
        // over.
        drv.Press(sheet, ui::IDOK);
    });
    tooltest::RunSheet(drv, [&](CTool& sheet) {
        auto* core = tooltest::Show<CCore>(sheet, CCore::IDD);
        EXPECT_EQ(core->GetDlgItemText(CCore::kPower), "80");
        EXPECT_EQ(core->GetDlgItemText(CCore::kArea), "");
        auto* wire = tooltest::Show<CWire>(sheet, CWire::IDD);
        EXPECT_EQ(wire->GetDlgItemText(CWire::kCurrent), "5");
        EXPECT_EQ(wire->GetDlgItemText(CWire::kStrands), "");
        // The record behind the page is checked too, since a box could show the default while the
        // record held the earlier 10.
        EXPECT_EQ(wire->Record().I, 5.0f);
        drv.Press(sheet, ui::IDCANCEL);
    });
    EXPECT_TRUE(drv.messages.empty());
}

} // namespace
