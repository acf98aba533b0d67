// The calculator pages of the tools sheet through their boxes: the worked numbers from the
// defaults, the messages of a box that does not parse, and each page's own behaviour.

#include "cores/CCorePages.h"
#include "scripting/CEditPage.h"
#include "tools/COption.h"
#include "window_bases/ProgressBarDlg.h"
#include "settings/SettingsFile.h"
#include "tools/CEMI.h"
#include "tools/CEMIDM.h"
#include "tools/CJifu.h"
#include "tools/CPFC.h"
#include "tools/CWire.h"
#include "tools/CYIJIE.h"

#include "TempFolder.h"
#include "shell/ShellTestSupport.h"
#include "tools/gui/ToolSheetSupport.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using tooltest::RunSheet;
using tooltest::Show;

// Drives the tools sheet as a user would: a test opens the sheet, shows a page, types into boxes,
// presses buttons and reads the boxes back. The driver records message boxes, modal windows and
// shell requests as they happen, so tests clear those lists before a step whose effect they want
// to see alone. The tests of ordinary calculation and of unreadable input share one table of
// pages; the others check what is peculiar to a single page. The sheet runs until a test presses
// OK or Cancel, so the callback given to RunSheet ends with one of the two.
std::vector<std::string> Texts(const std::vector<Message>& messages)
{
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}

// One calculator page with what the two table-driven tests need. The ids are plain control
// numbers, and the calculate button is not the same on every page: 1000 on most, 1328 on two.
struct PageCase {
    int page;
    int calculate;
    std::map<int, std::string> results;  // what the result boxes show after Calculate
    int spoilt;                          // an input box to leave empty
    const char* message;                 // the page's own message then
};

// The results are compared as text, so the number of digits counts too. The EMI corner can be
// checked by hand: 20 * 10^(-24/40) = 5.02377. In the PFC row the second result is a fifth of the
// first: 1.2808 * 0.2 = 0.25616.
const PageCase kPages[] = {
    {CCore::IDD, 1000, {{1031, "134.164"}}, 1030, "请输入磁芯承载功率！！"},
    {CCore2::IDD, 1000, {{1032, "3000"}}, 1031, "请输入完整的条件！"},
    {CCore3::IDD, 1000, {{1049, "23110.1"}}, 1200, "请输入完整的参数！"},
    {CJifu::IDD, 1000, {{1032, "0.165382"}}, 1031, "请输入完整的条件！"},
    {CWire::IDD, 1000, {{1033, "3.58424"}}, 1032, "请输入完整的条件!"},
    {CPFC::IDD, 1000, {{1035, "1.2808"}, {1036, "0.256159"}, {1037, "4099.01"}}, 1034, "请输入完整的条件！"},
    {CEMI::IDD, 1000, {{1030, "5.02377"}, {1031, "2239.8"}, {1032, "0.448096"}}, 1033,
     "请输入完整的设计条件！"},
    {CEMIDM::IDD, 1328, {{1036, "0.877161"}, {1035, "2.34715008667472"}, {1032, "8.37415409088135"}}, 1371,
     "请输入正确的条件!"},
    {CYIJIE::IDD, 1328, {{1036, "2.0539035768314"}, {1037, "1e-06"}}, 1330, "请输入完整的条件！"},
};

TEST(ToolPages, DefaultsGiveTheWorkedNumbersAfterTheProgressWindow)
{
    TempFolder dir;
    ui::TestDriver drv;
    RunSheet(drv, [&](CTool& sheet) {
        for (const auto& c : kPages) {
            ui::PropertyPage* page = Show(sheet, c.page);
            ASSERT_NE(page, nullptr) << c.page;
            // Empty boxes here prove that the texts found later come from pressing Calculate and
            // not from the first show.
            for (const auto& [id, text] : c.results)
                EXPECT_EQ(page->GetDlgItemText(id), "") << c.page << " before the first calculation";
            bool progressed = false;
            // The handler refers to this iteration's page, case and flag, so it is registered anew
            // for each page before the press that runs it.
            drv.OnModal(CProgressBarDlg::IDD, [&](ui::Dialog&) {
                // The animation runs with the result boxes empty; it ends itself.
                progressed = true;
                for (const auto& [id, text] : c.results)
                    EXPECT_EQ(page->GetDlgItemText(id), "") << c.page;
            });
            drv.Press(*page, c.calculate);
            // Without this check the assertions inside the handler could be skipped unnoticed,
            // should the window never open.
            EXPECT_TRUE(progressed) << c.page;
            for (const auto& [id, text] : c.results)
                EXPECT_EQ(page->GetDlgItemText(id), text) << c.page << " box " << id;
        }
        EXPECT_TRUE(drv.messages.empty());
        drv.Press(sheet, ui::IDOK);
    });
    EXPECT_TRUE(drv.unanswered.empty());
}

TEST(ToolPages, ABoxThatDoesNotParseGivesBothMessagesAndEmptyResults)
{
    TempFolder dir;
    ui::TestDriver drv;
    RunSheet(drv, [&](CTool& sheet) {
        for (const auto& c : kPages) {
            ui::PropertyPage* page = Show(sheet, c.page);
            ASSERT_NE(page, nullptr) << c.page;
            // A successful calculation fills the result boxes, so that finding them empty further
            // down shows that the failed one cleared them.
            drv.Press(*page, c.calculate);  // results on screen first
            drv.messages.clear();
            // Taken after the successful run, which opened a progress window of its own; an
            // unchanged count then means the failed run opened none.
            const auto runs = drv.modalRuns.size();
            drv.Type(*page, c.spoilt, "");
            drv.Press(*page, c.calculate);
            // The order matters: the complaint about the number comes first, then the page's own
            // message.
            EXPECT_EQ(Texts(drv.messages), (std::vector<std::string>{"请键入一个数。", c.message})) << c.page;
            EXPECT_EQ(drv.messages.back().title, "Volcrest");
            EXPECT_EQ(drv.modalRuns.size(), runs) << c.page << ": no progress window";
            EXPECT_EQ(page->focusWidget(), page->ControlWidget(c.spoilt)) << c.page << ": the box to mend";
            for (const auto& [id, text] : c.results)
                EXPECT_EQ(page->GetDlgItemText(id), "") << c.page << " box " << id;
            drv.messages.clear();
            // Left empty, this box would keep the sheet from moving to the next page and from
            // closing with OK. The other pages are left with their empty box and do not hold the
            // user.
            if (c.page == CEMIDM::IDD)
                drv.Type(*page, c.spoilt, "330");  // that page holds the user until mended
        }
        drv.Press(sheet, ui::IDOK);
    });
    // The list was cleared after the last page, so closing the sheet with OK must not read the
    // boxes still empty on the other pages and complain.
    EXPECT_TRUE(drv.messages.empty());
}

TEST(ToolPages, InputsAreShownNormalisedAfterACalculation)
{
    TempFolder dir;
    ui::TestDriver drv;
    RunSheet(drv, [&](CTool& sheet) {
        auto* wire = Show(sheet, CWire::IDD);
        // Spaces in front and a tab behind must not stop the number from being read, and the
        // calculation writes the value back in its shortest form.
        drv.Type(*wire, CWire::kCurrent, "  5.000\t");
        drv.Type(*wire, CWire::kStrandDiameter, "0.60");
        drv.Press(*wire, CWire::kCalculate);
        EXPECT_EQ(wire->GetDlgItemText(CWire::kCurrent), "5");
        EXPECT_EQ(wire->GetDlgItemText(CWire::kStrandDiameter), "0.6");
        // The same strand count as from the defaults, so the odd spelling changed only the text
        // and not the values.
        EXPECT_EQ(wire->GetDlgItemText(CWire::kStrands), "3.58424");
        drv.Press(sheet, ui::IDOK);
    });
}

TEST(EmiPage, DifferentialModeHasNoCapacitanceAndNoAttenuationPutsTheCornerAtFs)
{
    TempFolder dir;
    ui::TestDriver drv;
    RunSheet(drv, [&](CTool& sheet) {
        auto* emi = Show<CEMI>(sheet, CEMI::IDD);
        ui::Control type = emi->GetDlgItem(CEMI::kType);
        ASSERT_EQ(type.GetCount(), 2);
        EXPECT_EQ(type.GetLBText(0), "共模扼流圈");
        EXPECT_EQ(type.GetLBText(1), "差模扼流圈");
        EXPECT_EQ(type.GetCurSel(), 0);
        // Calculated in common mode first, so that there are results for the change of type to
        // clear.
        drv.Press(*emi, CEMI::kCalculate);

        drv.Select(*emi, CEMI::kType, 1);  // the results go, the capacitance with its label greys out
        for (int id : {CEMI::kCorner, CEMI::kInductance, CEMI::kCapacitance})
            EXPECT_EQ(emi->GetDlgItemText(id), "");
        EXPECT_FALSE(emi->GetDlgItem(CEMI::kCapacitance).IsEnabled());
        EXPECT_FALSE(emi->GetDlgItem(CEMI::kCapacitanceLabel).IsEnabled());
        drv.Press(*emi, CEMI::kCalculate);
        EXPECT_EQ(emi->GetDlgItemText(CEMI::kCorner), "5.02377");
        // Half the common-mode inductance, 2239.8 / 2 = 1119.9, while the corner frequency above
        // is the same for both types.
        EXPECT_EQ(emi->GetDlgItemText(CEMI::kInductance), "1119.9");
        EXPECT_EQ(emi->GetDlgItemText(CEMI::kCapacitance), "");

        // With no attenuation the factor is 10^(0/40) = 1, so the corner equals the switching
        // frequency of 20.
        drv.Type(*emi, CEMI::kAttenuation, "0");
        drv.Press(*emi, CEMI::kCalculate);
        EXPECT_EQ(emi->GetDlgItemText(CEMI::kCorner), "20");
        // Going back to common mode must undo the greying of both the box and its label.
        drv.Select(*emi, CEMI::kType, 0);
        EXPECT_TRUE(emi->GetDlgItem(CEMI::kCapacitance).IsEnabled());
        EXPECT_TRUE(emi->GetDlgItem(CEMI::kCapacitanceLabel).IsEnabled());
        EXPECT_TRUE(drv.messages.empty());
        drv.Press(sheet, ui::IDOK);
    });
}

TEST(DmSaturationPage, WarnsAtEqualityAndStillCalculates)
{
    TempFolder dir;
    ui::TestDriver drv;
    RunSheet(drv, [&](CTool& sheet) {
        auto* dm = Show(sheet, CEMIDM::IDD);
        // The limit itself counts as too small: 100 * 1.24 = 124 warns, while 124.01 below does
        // not. A change of the comparison from "at most" to "less than" would fail here.
        drv.Type(*dm, CEMIDM::kCapacitance, "124");  // exactly 1.24 μF per watt at 100 W
        drv.Press(*dm, CEMIDM::kCalculate);
        EXPECT_EQ(Texts(drv.messages), (std::vector<std::string>{"输入电容容量太小了!"}));
        EXPECT_EQ(drv.messages[0].title, "Volcrest");
        // The warning only informs; a peak current must still appear after it.
        EXPECT_NE(dm->GetDlgItemText(CEMIDM::kPeak), "");
        drv.messages.clear();
        drv.Type(*dm, CEMIDM::kCapacitance, "124.01");
        drv.Press(*dm, CEMIDM::kCalculate);
        EXPECT_TRUE(drv.messages.empty());
        drv.Press(sheet, ui::IDOK);
    });
}

// After a failed read the page keeps its exchange flag: leaving it reads the inputs again and is
// refused until the box is mended; the sheet's "取消" ends the sheet regardless.
TEST(DmSaturationPage, AFailedCalculationHoldsThePageUntilTheBoxIsMended)
{
    TempFolder dir;
    ui::TestDriver drv;
    // RunSheet returns the button that ended the sheet, which is how the final check tells that
    // Cancel got through and the held OK did not.
    EXPECT_EQ(RunSheet(drv, [&](CTool& sheet) {
                  auto* dm = Show<CEMIDM>(sheet, CEMIDM::IDD);
                  const int held = sheet.GetActiveIndex();
                  drv.Type(*dm, CEMIDM::kLowestVoltage, "abc");
                  drv.Press(*dm, CEMIDM::kCalculate);
                  // The flag staying on after the failure is what makes the page read its boxes
                  // again when the user tries to leave.
                  EXPECT_TRUE(dm->ExchangeAllowed());
                  // Drops the messages of the failed calculation, so the counts below cover only
                  // the attempts to leave: one for the page change, a second for OK.
                  drv.messages.clear();
                  EXPECT_FALSE(sheet.SetActivePage(0));
                  EXPECT_EQ(sheet.GetActiveIndex(), held);
                  EXPECT_EQ(Texts(drv.messages), (std::vector<std::string>{"请键入一个数。"}));
                  drv.Press(sheet, ui::IDOK);  // "确定" is held the same way
                  EXPECT_EQ(drv.messages.size(), 2u);

                  drv.Type(*dm, CEMIDM::kLowestVoltage, "100");
                  EXPECT_TRUE(sheet.SetActivePage(0));  // mended: the inputs read, the results stay empty
                  EXPECT_EQ(drv.messages.size(), 2u);
                  // Leaving successfully turns the flag off again, so the page no longer holds the
                  // user.
                  EXPECT_FALSE(dm->ExchangeAllowed());
                  EXPECT_EQ(dm->Record().Vmin, 100.0);
                  Show(sheet, CEMIDM::IDD);
                  // Leaving read the inputs into the record but calculated nothing, so coming back
                  // shows no peak.
                  EXPECT_EQ(dm->GetDlgItemText(CEMIDM::kPeak), "");

                  // Spoils the box and fails a calculation once more, so that Cancel is tried
                  // while the page is really holding.
                  drv.Type(*dm, CEMIDM::kLowestVoltage, "");
                  drv.Press(*dm, CEMIDM::kCalculate);
                  drv.Press(sheet, ui::IDCANCEL);  // always ends the sheet
              }),
              ui::IDCANCEL);
}

TEST(FirstOrderPage, TheListEnablesTheComponentOfItsCircuit)
{
    TempFolder dir;
    ui::TestDriver drv;
    RunSheet(drv, [&](CTool& sheet) {
        auto* yi = Show(sheet, CYIJIE::IDD);
        ui::Control type = yi->GetDlgItem(CYIJIE::kType);
        ASSERT_EQ(type.GetCount(), 2);
        EXPECT_EQ(type.GetLBText(0), "RC电路");
        EXPECT_EQ(type.GetLBText(1), "RL电路");
        const auto enabled = [&](int id) { return yi->GetDlgItem(id).IsEnabled(); };
        EXPECT_TRUE(enabled(CYIJIE::kCapacitance) && enabled(CYIJIE::kCapacitanceLabel));
        EXPECT_FALSE(enabled(CYIJIE::kInductance) || enabled(CYIJIE::kInductanceLabel));

        // Results must be on screen before the switch, because unlike the EMI page this one keeps
        // them when the type changes.
        drv.Press(*yi, CYIJIE::kCalculate);
        drv.Select(*yi, CYIJIE::kType, 1);
        EXPECT_FALSE(enabled(CYIJIE::kCapacitance) || enabled(CYIJIE::kCapacitanceLabel));
        EXPECT_TRUE(enabled(CYIJIE::kInductance) && enabled(CYIJIE::kInductanceLabel));
        EXPECT_EQ(yi->GetDlgItemText(CYIJIE::kValue), "2.0539035768314");  // the results stay

        // RL, 100 μH over 100 Ω: the same τ; the disabled capacitance does not enter.
        drv.Select(*yi, CYIJIE::kType, 0);
        // Typed while the RC circuit is selected, since the box is disabled under RL. If it
        // entered the RL calculation, the time constant below would differ.
        drv.Type(*yi, CYIJIE::kCapacitance, "5");
        drv.Select(*yi, CYIJIE::kType, 1);
        drv.Press(*yi, CYIJIE::kCalculate);
        // 100 μH / 100 Ω = 1e-06 s.
        EXPECT_EQ(yi->GetDlgItemText(CYIJIE::kTimeConstant), "1e-06");
        // The value decays from 10 towards 2; at five time constants it is 2 + 8 * e^-5 = 2.0539.
        EXPECT_EQ(yi->GetDlgItemText(CYIJIE::kValue), "2.0539035768314");
        // At time 0 nothing has decayed yet, so the initial value of 10 is shown.
        drv.Type(*yi, CYIJIE::kTime, "0");
        drv.Press(*yi, CYIJIE::kCalculate);
        EXPECT_EQ(yi->GetDlgItemText(CYIJIE::kValue), "10");
        // After so long a time the exponential term has vanished and exactly the final value of 2
        // remains.
        drv.Type(*yi, CYIJIE::kTime, "1e6");
        drv.Press(*yi, CYIJIE::kCalculate);
        EXPECT_EQ(yi->GetDlgItemText(CYIJIE::kValue), "2");

        // The disabled box is still read: an empty one fails the calculation.
        drv.Type(*yi, CYIJIE::kInductance, "");
        // Switching to RC disables the inductance box that was just emptied, so the failure that
        // follows comes from a value this circuit does not use.
        drv.Select(*yi, CYIJIE::kType, 0);
        drv.Press(*yi, CYIJIE::kCalculate);
        EXPECT_EQ(Texts(drv.messages), (std::vector<std::string>{"请键入一个数。", "请输入完整的条件！"}));
        EXPECT_EQ(yi->GetDlgItemText(CYIJIE::kValue), "");
        drv.Press(sheet, ui::IDOK);
    });
}

// The 13 formula entries and the 7 layout entries: the file each opens (normally, in the current
// folder) and the reference picture opened after it (minimised, from the Code folder).
TEST(EditorPage, EveryEntryOpensItsFileAndThenItsPictureMinimised)
{
    // The list to select in, the button to press, the entry's position and text, and the two files
    // that must be opened. The position must match the order in which the page fills its list.
    struct Row {
        int list, button, index;
        const char *text, *file, *picture;
    };
    const int F = CEditPage::kFormulaList, L = CEditPage::kLayoutList;
    const int O = CEditPage::kOpenFormula, E = CEditPage::kOpenLayout;
    const Row rows[] = {
        {F, O, 0, "CCM Buck", "CCM Buck cfg.txt", "DC-DC变换器.JPG"},
        {F, O, 1, "DCM Buck", "DCM Buck cfg.txt", "DC-DC变换器.JPG"},
        {F, O, 2, "CCM Boost", "CCM Boost cfg.txt", "DC-DC变换器.JPG"},
        {F, O, 3, "DCM Boost", "DCM Boost cfg.txt", "DC-DC变换器.JPG"},
        {F, O, 4, "CCM Buck-Boost", "CCM Buck-Boost cfg.txt", "DC-DC变换器.JPG"},
        {F, O, 5, "DCM Buck-Boost", "DCM Buck-Boost cfg.txt", "DC-DC变换器.JPG"},
        {F, O, 6, "CCM 反激", "CCM反激变换器 cfg.txt", "反激变换器.JPG"},
        {F, O, 7, "DCM 反激", "DCM反激变换器 cfg.txt", "反激变换器.JPG"},
        {F, O, 8, "RCC 变换器", "RCC cfg.txt", "RCC变换器.JPG"},
        {F, O, 9, "正激变换器", "正激变换器 cfg.txt", "正激变换器.JPG"},
        {F, O, 10, "推挽变换器", "推挽变换器 cfg.txt", "推挽变换器.JPG"},
        {F, O, 11, "半桥变换器", "半桥变换器 cfg.txt", "半桥变换器.JPG"},
        {F, O, 12, "全桥变换器", "全桥变换器 cfg.txt", "全桥变换器.JPG"},
        {L, E, 0, "DC-DC变换器", "DC-DC Interface.txt", "DC-DC变换器.JPG"},
        {L, E, 1, "反激变换器", "Flyback Interface.txt", "反激变换器.JPG"},
        {L, E, 2, "RCC变换器", "RCC Interface.txt", "RCC变换器.JPG"},
        {L, E, 3, "正激变换器", "Forward Interface.txt", "正激变换器.JPG"},
        {L, E, 4, "推挽变换器", "Push-Pull Interface.txt", "推挽变换器.JPG"},
        {L, E, 5, "半桥变换器", "Half Bridge Interface.txt", "半桥变换器.JPG"},
        {L, E, 6, "全桥变换器", "Full Bridge Interface.txt", "全桥变换器.JPG"},
    };
    TempFolder dir;
    ui::TestDriver drv;
    const std::filesystem::path code = dir.path() / "Code";
    RunSheet(drv, [&](CTool& sheet) {
        auto* page = Show(sheet, CEditPage::IDD);
        EXPECT_EQ(page->GetDlgItem(F).GetCount(), 13);
        EXPECT_EQ(page->GetDlgItem(L).GetCount(), 7);
        EXPECT_EQ(page->GetDlgItemText(F), "CCM Buck");  // item 0 of both lists selected
        EXPECT_EQ(page->GetDlgItemText(L), "DC-DC变换器");
        for (const auto& r : rows) {
            EXPECT_EQ(page->GetDlgItem(r.list).GetLBText(r.index), r.text);
            // Each entry is judged on its own two requests; without clearing, the count would grow
            // from row to row.
            drv.shellRequests.clear();
            drv.Select(*page, r.list, r.index);
            drv.Press(*page, r.button);
            // Stops the test when the count is wrong, because the lines below index both requests.
            ASSERT_EQ(drv.shellRequests.size(), 2u) << r.text;
            EXPECT_EQ(drv.shellRequests[0].path, r.file);
            EXPECT_EQ(drv.shellRequests[0].show, ui::ShowState::Normal);
            // The picture is asked for by its full path under the Code folder, whereas the text
            // file goes out as a bare name.
            EXPECT_EQ(drv.shellRequests[1].path, (code / r.picture).string());
            EXPECT_EQ(drv.shellRequests[1].show, ui::ShowState::Minimized);
        }
        // The lists take typing: a typed entry text opens that entry, any other text nothing.
        drv.shellRequests.clear();
        // The entry's text has a space, the file it opens has none, so the text is looked up and
        // not turned into a file name.
        drv.Type(*page, F, "DCM 反激");
        drv.Press(*page, O);
        ASSERT_EQ(drv.shellRequests.size(), 2u);
        EXPECT_EQ(drv.shellRequests[0].path, "DCM反激变换器 cfg.txt");
        EXPECT_EQ(drv.shellRequests[1].path, (code / "反激变换器.JPG").string());
        drv.shellRequests.clear();
        // Near misses: the first lacks the entry's space, the second is the start of a file name
        // and not an entry. Neither opens anything, and no message appears.
        drv.Type(*page, F, "DCM反激");
        drv.Press(*page, O);
        drv.Type(*page, L, "Flyback");
        drv.Press(*page, E);
        EXPECT_TRUE(drv.shellRequests.empty());
        EXPECT_TRUE(drv.messages.empty());
        drv.Press(sheet, ui::IDOK);
    });
}

// Bytes 1 to 3 on the first show; "保存(&S)" writes them; leaving without it writes nothing.
TEST(OptionsPage, ShowsAndSavesTheInterfaceBytes)
{
    struct Case {
        std::string bytes;            // System.cfg before the sheet opens
        int flyback, rcc, direct;     // what the page shows
    };
    // Only the character '0' selects the edit box or clears the check box; other values count as
    // set. So "@7x0" gives schematic for '7', schematic for 'x' and an unchecked box, and the 0
    // bytes of an empty file set all three.
    const Case cases[] = {
        {"", COption::kFlybackSchematic, COption::kRccSchematic, 1},  // an empty file: all bytes 0
        {"@000", COption::kFlybackEditBox, COption::kRccEditBox, 0},
        {"@101", COption::kFlybackSchematic, COption::kRccEditBox, 1},
        {"@7x0", COption::kFlybackSchematic, COption::kRccSchematic, 0},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        ui::TestDriver drv;
        // Written before the sheet opens, because the page takes the bytes on its first show.
        shelltest::SetSettings(c.bytes);
        RunSheet(drv, [&](CTool& sheet) {
            auto* o = Show(sheet, COption::IDD);
            EXPECT_EQ(o->GetCheckedRadioButton(COption::kFlybackEditBox, COption::kFlybackSchematic), c.flyback)
                << c.bytes;
            EXPECT_EQ(o->GetCheckedRadioButton(COption::kRccEditBox, COption::kRccSchematic), c.rcc) << c.bytes;
            EXPECT_EQ(o->GetDlgItem(COption::kOpenDirectly).GetCheck(), c.direct) << c.bytes;
            // Changed but not saved.
            drv.Press(*o, COption::kFlybackEditBox);
            drv.Press(*o, COption::kOpenDirectly);
            drv.Press(sheet, ui::IDOK);
        });
        // OK on the sheet is not a save: both changes made above are lost and the file keeps its
        // bytes.
        EXPECT_EQ(shelltest::SettingsBytes(), c.bytes);
    }

    TempFolder dir;
    ui::TestDriver drv;
    // Two more bytes follow the three this page owns, to show that saving leaves them alone.
    shelltest::SetSettings("@000" "1" "2");
    RunSheet(drv, [&](CTool& sheet) {
        auto* o = Show(sheet, COption::IDD);
        drv.Press(*o, COption::kFlybackSchematic);
        drv.Press(*o, COption::kOpenDirectly);
        drv.Press(*o, COption::kSave);
        // Checked while the sheet is still open, so the write belongs to the Save button and not
        // to closing.
        EXPECT_EQ(shelltest::SettingsBytes(), "@101" "12");  // the other bytes untouched
        drv.Press(*o, COption::kRccSchematic);
        drv.Press(*o, COption::kFlybackEditBox);
        // A second press unchecks the box, so the third of the page's bytes returns to '0': edit
        // box, schematic, unchecked give "010".
        drv.Press(*o, COption::kOpenDirectly);
        drv.Press(*o, COption::kSave);
        EXPECT_EQ(shelltest::SettingsBytes(), "@010" "12");
        drv.Press(sheet, ui::IDCANCEL);
    });
    EXPECT_TRUE(drv.messages.empty());

    TempFolder empty;  // saving into an empty file writes bytes 1 to 3 after a 0 byte
    ui::TestDriver drv2;
    RunSheet(drv2, [&](CTool& sheet) {
        auto* o = Show(sheet, COption::IDD);
        // Saved without touching anything: the 0 bytes were shown as schematic, schematic and
        // checked, so each is written back as '1'.
        drv2.Press(*o, COption::kSave);
        drv2.Press(sheet, ui::IDOK);
    });
    // The length is given because the string starts with a 0 byte, which would otherwise end it at
    // once. The literal is in two pieces because "\0111" would be read as the octal escape \011
    // followed by '1'.
    EXPECT_EQ(shelltest::SettingsBytes(), std::string("\0" "111", 4));
}

TEST(OptionsPage, ASettingsFileThatCannotBeWrittenIsReported)
{
    TempFolder dir;
    ui::TestDriver drv;
    // A directory holding the file's name makes opening it for writing fail. It exists before the
    // sheet opens, so the page must also show itself without a readable settings file.
    std::filesystem::create_directory(settings::kFileName);  // in the way of the file
    RunSheet(drv, [&](CTool& sheet) {
        auto* o = Show(sheet, COption::IDD);
        drv.Press(*o, COption::kSave);
        drv.Press(sheet, ui::IDOK);
    });
    // Exactly one message: the failed save is reported, and showing the page beforehand stays
    // silent.
    EXPECT_EQ(Texts(drv.messages), (std::vector<std::string>{kMsgSaveFailed}));
}

} // namespace
