// The loop-compensation sheet as a user drives it: opened from the main window, its three pages
// calculating, relabelling and failing with their messages, the links opening the guidance
// dialogs, the pictures painted where the pages put them. Expected figures: tests/loop/reference.py.

#include "loop/CLoop.h"
#include "loop/GuidanceDlgs.h"
#include "loop/LoopOpener.h"

#include "SheetFixture.h"
#include "TempFolder.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/TestDriver.h"
#include "shell/MainDlg.h"
#include "window_bases/ModuleOpeners.h"
#include "window_bases/ProcessingDlg.h"
#include "settings/SettingsFile.h"
#include "ui/QtTestApp.h"
#include "ui/TemplateText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Helpers for reading a page back after the driver has worked it. The driver's message and
// modal-run records grow through a test, so a check on them covers everything since the test began
// or since the last drv.messages.clear().
class LoopSheetTest : public SheetFixture {
protected:
    // Returns the texts in the order the ids are given, so an expected list is matched by position
    // and a reordered id list needs its figures reordered with it.
    std::vector<std::string> Texts(ui::Dialog& d, std::initializer_list<int> ids)
    {
        std::vector<std::string> v;
        for (int id : ids)
            v.push_back(d.GetDlgItemText(id));
        return v;
    }

    // Takes the texts alone, in the order the boxes came up. Comparing the whole list also catches
    // a message too many, which a look at the last one would miss.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> v;
        for (const auto& m : drv.messages)
            v.push_back(m.text);
        return v;
    }

    // Counts the modal runs of one dialog id. The count is never reset here, so a test that
    // calculates twice expects 2, not 1, after the second calculation.
    int Runs(int idd) const { return static_cast<int>(std::count(drv.modalRuns.begin(), drv.modalRuns.end(), idd)); }

    static bool Enabled(ui::Dialog& d, int id) { return d.GetDlgItem(id).IsEnabled(); }

    // A grabbed page may keep fewer bits per channel than the window draws with.
    static bool Near(const QImage& img, int x, int y, QColor c)
    {
        // Each channel may be off by 4 either way: for pure blue (0, 0, 255) a pixel of (4, 4,
        // 251) passes and (5, 0, 255) does not. Alpha is not compared.
        const QColor p = img.pixelColor(x, y);
        return std::abs(p.red() - c.red()) <= 4 && std::abs(p.green() - c.green()) <= 4 &&
               std::abs(p.blue() - c.blue()) <= 4;
    }
};

// Seven empties fit both the current-mode results and the three characteristics plus four network
// values of Type II. Vector equality compares the size too, so the six Type III results need a
// list of their own.
const std::vector<std::string> kNone(7, "");

// --- the sheet -------------------------------------------------------------------------------

TEST_F(LoopSheetTest, MainWindowButtonRunsTheSheetWithItsPagesAndAGuidanceDialog)
{
    // Registered before the main window's button is pressed, as the button reaches the sheet
    // through this opener. The registration is not tied to the window's life, so the test ends by
    // putting an empty opener in its place.
    loop::RegisterOpeners();
    settings::WriteByte(settings::kWelcomeDone, '@');
    auto& main = *new CMainDlg;
    main.Create();
    // The handler has to be in place before the button is pressed: the sheet runs modally inside
    // that press, which comes back only after the handler has closed the sheet. The checks in here
    // therefore run before those below the press.
    drv.OnModal(CLoop::kSheetId, [&](ui::Dialog& d) {
        auto& sheet = static_cast<CLoop&>(d);
        EXPECT_EQ(sheet.GetWindowText(), "环路补偿 Feedback Loop   <内置算法>");
        EXPECT_EQ(sheet.GetParent(), &main);
        auto* tabs = sheet.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "电流模式控制环路补偿");
        EXPECT_EQ(tabs->tabText(1), "电压模式Ⅱ型补偿网络");
        // The blank at the end belongs to the expected caption; trimming it fails the comparison.
        EXPECT_EQ(tabs->tabText(2), "电压模式Ⅲ型补偿网络 ");
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // The ESR link, clicked where it stands.
        drv.OnModal(CEsrTipDlg::IDD, [&](ui::Dialog& tip) {
            EXPECT_EQ(tip.GetWindowText(), "提示：");
            EXPECT_EQ(tip.GetDlgItemText(ui::IDOK), "知道了！");
            drv.Press(tip, ui::IDOK);
        });
        // The link is hit by its position on the page, not by an id. The painting test finds its
        // underline at y = 558 from x = 100 to 200, so this point lies just above the line; a link
        // that moves needs both tests changed.
        drv.Click(sheet.CurrentPage(), 150, 552);
        drv.Press(sheet, ui::IDOK);
    });
    drv.Press(main, CMainDlg::kLoop);
    EXPECT_EQ(Runs(CLoop::kSheetId), 1);
    EXPECT_EQ(Runs(CEsrTipDlg::IDD), 1);
    EXPECT_TRUE(drv.messages.empty());
    main.DestroyWindow();
    // Takes the sheet's opener out again, so that tests running later in the same process do not
    // find it registered.
    bases::ModuleOpeners::Register(bases::kLoopSheet, {});
}

TEST_F(LoopSheetTest, EveryOpeningStartsFromTheDefaults)
{
    // Run on two sheets in turn. The first pass shows the defaults, the second shows that nothing
    // done to the first sheet reached the next one. It leaves the Type III page active, which is
    // why the edits below go back to page 0 themselves.
    const auto firstLook = [&](CLoop& s) {
        EXPECT_EQ(Texts(s.CurrentPage(), {1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040,
                                          1043, 1050, 1052}),
                  (std::vector<std::string>{"5", "1", "470", "0.13", "0.5", "10", "30", "1", "0.6", "60",
                                            "20", "4700", "0.3", "2.5"}));
        EXPECT_EQ(Texts(s.CurrentPage(), {1044, 1045, 1046, 1047, 1048, 1049, 1051}), kNone);
        s.SetActivePage(1);
        EXPECT_EQ(Texts(s.TypeTwoPage(), {1195, 1196, 1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205,
                                          1206, 1213, 1215, 1218, 1219, 1220}),
                  (std::vector<std::string>{"5", "10", "1", "10", "15", "100", "470", "0.13", "2.5", "3", "50",
                                            "0.5", "80", "5", "20", "45", "1000"}));
        EXPECT_EQ(Texts(s.TypeTwoPage(), {1208, 1209, 1210, 1221, 1222, 1223, 1224}), kNone);
        EXPECT_EQ(s.TypeTwoPage().GetDlgItem(CVCtrl::kModel).GetCurSel(), 1);
        s.SetActivePage(2);
        EXPECT_EQ(Texts(s.TypeThreePage(), {1211, 1196, 1214, 1198, 1199, 1200, 1206}),
                  (std::vector<std::string>{"10.5", "500", "3.918", "3.918", "50", "16.9", "2"}));
        // Six result boxes on this page, so kNone with its seven entries would not match.
        EXPECT_EQ(Texts(s.TypeThreePage(), {1201, 1202, 1203, 1204, 1205, 1207}), std::vector<std::string>(6));
    };
    Run(0, [&](CLoop& s) {
        firstLook(s);
        // Leaves a changed input and a set of results on two pages, and another amplifier on one.
        // Without these changes the second opening would prove nothing.
        drv.Type(s.TypeThreePage(), CType3::kFc, "20");
        drv.Press(s.TypeThreePage(), CType3::kCalculate);
        s.SetActivePage(0);
        drv.Type(s.CurrentPage(), 1030, "12");
        drv.Select(s.CurrentPage(), CICtrl::kAmplifier, 1);
        drv.Press(s.CurrentPage(), CICtrl::kCalculate);
    });
    Run(0, firstLook);
    EXPECT_TRUE(drv.messages.empty());
}

// The two texts catch different mistakes: reading the boxes on a switch would raise a message for
// "abc", and writing them back as numbers would turn " 1.50 " into "1.5". SetActivePage returning
// true shows the switch is not refused either.
TEST_F(LoopSheetTest, SwitchingTabsNeitherValidatesNorReformats)
{
    Run(0, [&](CLoop& s) {
        drv.Type(s.CurrentPage(), 1030, "abc");
        drv.Type(s.CurrentPage(), 1031, " 1.50 ");
        EXPECT_TRUE(s.SetActivePage(1));
        EXPECT_TRUE(s.SetActivePage(0));
        EXPECT_EQ(s.CurrentPage().GetDlgItemText(1030), "abc");
        EXPECT_EQ(s.CurrentPage().GetDlgItemText(1031), " 1.50 ");
    });
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(LoopSheetTest, EnterCalculatesOnAPageAndEscClosesTheSheet)
{
    // The sheet is made here and not through Run because the test needs what DoModal returns. Its
    // handler presses no button: the Esc key sent to the page must end the modal run, and end it
    // as a cancel.
    CLoop sheet;
    drv.OnModal(CLoop::kSheetId, [&](ui::Dialog&) {
        sheet.SetActivePage(2);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent straight to the page, so the result does not depend on which box has the focus. The
        // inputs are untouched, hence C1 is the same 11.1383 that the Calculate button gives for
        // the defaults.
        QCoreApplication::sendEvent(&sheet.TypeThreePage(), &enter);
        EXPECT_EQ(sheet.TypeThreePage().GetDlgItemText(CType3::kC1), "11.1383");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&sheet.TypeThreePage(), &esc);
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
}

// --- current mode ----------------------------------------------------------------------------

TEST_F(LoopSheetTest, CurrentModeForBothAmplifiersAndTheTypeChangeThatEmptiesTheResults)
{
    Run(0, [&](CLoop& s) {
        CICtrl& p = s.CurrentPage();
        auto* list = qobject_cast<QComboBox*>(p.ControlWidget(CICtrl::kAmplifier));
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), "跨导运放");
        EXPECT_EQ(list->itemText(1), "普通运放");
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_TRUE(Enabled(p, CICtrl::kGm));

        drv.Press(p, CICtrl::kCalculate);
        EXPECT_EQ(Runs(CProcessingDlg::IDD), 1);
        // The sixth figure can be checked by hand as the zero of the 470 μF capacitor and its 0.13
        // Ω: 1/(2π × 470e-6 × 0.13) = 2604.83 Hz. The Type II page gives the same zero in kHz,
        // 2.60483.
        EXPECT_EQ(Texts(p, {1044, 1045, 1046, 1047, 1048, 1049, 1051}),
                  (std::vector<std::string>{"7.39823", "2.79765", "472.496", "0.129313", "120.401", "2604.83",
                                            "8533.33"}));
        EXPECT_EQ(p.GetDlgItemText(1036), "30");  // inputs written back as well

        drv.Select(p, CICtrl::kAmplifier, 1);
        EXPECT_FALSE(Enabled(p, CICtrl::kGm));
        EXPECT_EQ(Texts(p, {1044, 1045, 1046, 1047, 1048, 1049, 1051}), kNone);
        drv.Press(p, CICtrl::kCalculate);
        // Only the second to fourth figures change with the amplifier, all by the factor 705,
        // which is 0.3 × (2.5 / 5) × 4700 from the default boxes: 2.79765 / 705 = 0.00396829 and
        // 472.496 × 705 = 333109. The other four do not depend on the amplifier.
        EXPECT_EQ(Texts(p, {1044, 1045, 1046, 1047, 1048, 1049, 1051}),
                  (std::vector<std::string>{"7.39823", "0.00396829", "333109", "0.000183423", "120.401",
                                            "2604.83", "8533.33"}));
        // Going back does not bring the first results back: a change of type empties them in both
        // directions, and a new calculation is needed.
        drv.Select(p, CICtrl::kAmplifier, 0);
        EXPECT_TRUE(Enabled(p, CICtrl::kGm));
        EXPECT_EQ(Texts(p, {1044, 1045, 1046, 1047, 1048, 1049, 1051}), kNone);
    });
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(LoopSheetTest, CurrentModeWithABoxThatIsNotANumber)
{
    Run(0, [&](CLoop& s) {
        CICtrl& p = s.CurrentPage();
        drv.Press(p, CICtrl::kCalculate);
        drv.Type(p, 1035, "");
        drv.Press(p, CICtrl::kCalculate);
        // One bad box gives two messages, first the one about the number and then the page's own.
        // The blanks around the page's text differ from page to page and are part of the
        // comparison.
        EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "   请输入完整的参数!  "}));
        EXPECT_EQ(drv.messages.back().title, "Volcrest");
        EXPECT_EQ(Texts(p, {1044, 1045, 1046, 1047, 1048, 1049, 1051}), kNone);
        EXPECT_EQ(p.GetDlgItemText(1035), "");
        EXPECT_EQ(Runs(CProcessingDlg::IDD), 1);  // only the first calculation got that far
        // The boxes before the failing one were read, the record keeps them.
        drv.Type(p, 1030, "12");
        // 1035 is still empty, so this calculation fails as well. It is pressed to show that Vo,
        // read before the failing box, has reached the record.
        drv.Press(p, CICtrl::kCalculate);
        EXPECT_EQ(p.Record().Vo, 12.0f);
        EXPECT_EQ(p.GetDlgItemText(1030), "12");
    });
}

// --- Type II ---------------------------------------------------------------------------------

TEST_F(LoopSheetTest, TypeTwoForwardSteps)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        // In the forward model the four pole and zero boxes are closed to the user, and step 4
        // writes fz1 and fp1 into two of them. The DCM model turns this round: the user types them
        // and the phase margin box is closed.
        for (int id : {1211, 1214, 1213, 1215})
            EXPECT_FALSE(Enabled(p, id)) << id;
        for (int id : {1219, 1217, 1205, 1228})
            EXPECT_TRUE(Enabled(p, id)) << id;
        EXPECT_EQ(p.GetDlgItemText(1228), "输出电感(μH)");
        EXPECT_EQ(p.GetDlgItemText(1230), "LC双重极点(kHz)");

        drv.Press(p, CVCtrl::kStep2);
        // The first two figures follow from the output filter: 1/(2π√(50e-6 × 470e-6)) = 1038.21
        // Hz for the LC double pole and 1/(2π × 470e-6 × 0.13) = 2604.83 Hz for the ESR zero,
        // shown in kHz.
        EXPECT_EQ(Texts(p, {1208, 1209, 1210}), (std::vector<std::string>{"1.03821", "2.60483", "-11.5427"}));
        drv.Press(p, CVCtrl::kStep4);
        // The zero and pole lie at equal ratios around the 20 kHz crossover: 20 / 2.94 = 6.80273
        // and 20 × 2.94 = 58.8. The capacitors follow from them and the 28183.8 Ω resistor: 1/(2π
        // × 28183.8 × 6802.73) = 830.113 pF and 1/(2π × 28183.8 × 58800) = 96.038 pF.
        EXPECT_EQ(Texts(p, {1221, 1222, 1223, 1224, 1215, 1213}),
                  (std::vector<std::string>{"830.113", "96.038", "28183.8", "45.0094", "6.80273", "58.8"}));
        EXPECT_EQ(Runs(CProcessingDlg::IDD), 2);
        // A new characteristic makes the network stale.
        drv.Press(p, CVCtrl::kStep2);
        EXPECT_EQ(Texts(p, {1208, 1221, 1222, 1223, 1224}),
                  (std::vector<std::string>{"1.03821", "", "", "", ""}));
    });
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(LoopSheetTest, TypeTwoDcmFlybackAndTheModelChangeThatEmptiesTheResults)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        drv.Press(p, CVCtrl::kStep2);
        drv.Press(p, CVCtrl::kStep4);
        drv.Select(p, CVCtrl::kModel, 0);
        EXPECT_EQ(Texts(p, {1208, 1209, 1210, 1221, 1222, 1223, 1224}), kNone);
        for (int id : {1211, 1214, 1213, 1215})
            EXPECT_TRUE(Enabled(p, id)) << id;
        EXPECT_FALSE(Enabled(p, 1219));
        EXPECT_FALSE(Enabled(p, 1217));
        EXPECT_EQ(p.GetDlgItemText(1228), "一次电感(μH)");
        EXPECT_EQ(p.GetDlgItemText(1230), "极点频率(KHz)");

        drv.Type(p, CVCtrl::kFp1, "80");
        drv.Type(p, CVCtrl::kFz1, "5");
        drv.Press(p, CVCtrl::kStep2);
        // The double pole gives way to a single one, 1/(2π × 5 × 470e-6) = 67.7255 Hz. The ESR
        // zero keeps its value because the capacitor is the same.
        EXPECT_EQ(Texts(p, {1208, 1209, 1210}), (std::vector<std::string>{"0.0677255", "2.60483", "-24.9591"}));
        drv.Press(p, CVCtrl::kStep4);
        // The typed 80 and 5 come back unchanged, as this model takes the pole and zero as given
        // and does not look for a spread factor. The margin is therefore whatever results, here
        // 144.701°, and not the 45° in the closed box.
        EXPECT_EQ(Texts(p, {1221, 1222, 1223, 1224, 1213, 1215}),
                  (std::vector<std::string>{"7995.58", "499.724", "3981.07", "144.701", "80", "5"}));

        drv.Select(p, CVCtrl::kModel, 1);
        EXPECT_EQ(Texts(p, {1208, 1209, 1210, 1221, 1222, 1223, 1224}), kNone);
        EXPECT_EQ(p.GetDlgItemText(1228), "输出电感(μH)");
        // The caption set by a change of model spells the unit "KHz", while the one at opening has
        // "kHz". Both are compared as they stand.
        EXPECT_EQ(p.GetDlgItemText(1230), "LC双重极点(KHz)");
        EXPECT_FALSE(Enabled(p, 1213));
        EXPECT_TRUE(Enabled(p, 1219));
    });
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(LoopSheetTest, TypeTwoStepFourBeforeStepTwoReadsZerosAndLeavesThemEmpty)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        drv.Press(p, CVCtrl::kStep4);
        // No stage gain to work from: the gain side is not a number, the phase side stands.
        EXPECT_EQ(Texts(p, {1221, 1222, 1223, 1224, 1215, 1213}),
                  (std::vector<std::string>{"nan", "nan", "nan", "44.9292", "8.29876", "48.2"}));
        EXPECT_EQ(Texts(p, {1208, 1209, 1210}), std::vector<std::string>(3));
    });
    EXPECT_TRUE(drv.messages.empty());
}

// Goes through three failures in an order that matters: step 2 with results on show, step 4 with
// none, and step 4 with a characteristic on show. Each starts from the boxes the one before left,
// and the messages are cleared in between so that each pair is checked alone.
TEST_F(LoopSheetTest, TypeTwoFailuresWithTheirMessages)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        // Step 2: every result emptied, two blanks each side.
        drv.Press(p, CVCtrl::kStep2);
        drv.Press(p, CVCtrl::kStep4);
        drv.Type(p, 1201, "x");
        drv.Press(p, CVCtrl::kStep2);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "  请输入完整的参数!  "}));
        EXPECT_EQ(Texts(p, {1208, 1209, 1210, 1221, 1222, 1223, 1224}), kNone);

        // Step 4: one blank each side; only its own results are emptied, and the step-2 boxes it
        // filled with "0" to read them are empty again.
        drv.messages.clear();
        drv.Type(p, CVCtrl::kR1, "");
        drv.Press(p, CVCtrl::kStep4);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", " 请输入完整的参数! "}));
        EXPECT_EQ(Texts(p, {1208, 1209, 1210, 1221, 1222, 1223, 1224}), kNone);
        EXPECT_EQ(p.GetDlgItemText(1201), "x");

        // ... while a characteristic on show stays.
        drv.messages.clear();
        drv.Type(p, 1201, "470");
        drv.Type(p, CVCtrl::kR1, "1000");
        drv.Press(p, CVCtrl::kStep2);
        // A number followed by other characters counts as no number; the box is not read as 1.
        drv.Type(p, CVCtrl::kR1, "1 k");
        drv.Press(p, CVCtrl::kStep4);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", " 请输入完整的参数! "}));
        EXPECT_EQ(Texts(p, {1208, 1209, 1210, 1221, 1222, 1223, 1224}),
                  (std::vector<std::string>{"1.03821", "2.60483", "-11.5427", "", "", "", ""}));
    });
}

// At 20 kHz the stage's phase is −180° + atan(20 / 2.60483) = −97.42°, and the integrator takes
// another 90°. A margin of 90° then needs a boost of 97.42°, but atan(K) − atan(1/K) stays below
// 90° for every finite K. A margin of 45° needs 52.42°, which K = 2.94 gives.
TEST_F(LoopSheetTest, TypeTwoSaysSoWhenNoSpreadFactorMeetsThePhaseMargin)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        drv.Type(p, CVCtrl::kPMset, "90");
        drv.Press(p, CVCtrl::kStep2);
        drv.Press(p, CVCtrl::kStep4);
        EXPECT_EQ(Messages(), (std::vector<std::string>{CVCtrl::kNoFactorMessage}));
        // The figures are those of a factor of 0: fp1 = 20 × 0 and fz1 = 20 / 0, which make the
        // capacitors 0 and infinite. The resistor does not depend on the factor and keeps the
        // value it has for 45°.
        EXPECT_EQ(Texts(p, {1221, 1222, 1223, 1224, 1215, 1213}),
                  (std::vector<std::string>{"0", "inf", "28183.8", "-97.4205", "inf", "0"}));
        // The advice works: the "inf" left in the disabled fz1 box does not block the next try,
        // by step 4 or by step 2.
        drv.messages.clear();
        drv.Type(p, CVCtrl::kPMset, "45");
        drv.Press(p, CVCtrl::kStep4);
        EXPECT_EQ(Texts(p, {1221, 1222, 1223, 1224, 1215, 1213}),
                  (std::vector<std::string>{"830.113", "96.038", "28183.8", "45.0094", "6.80273", "58.8"}));
        // Brings the "inf" back, since the successful step 4 above has overwritten it, so that
        // step 2 can be tried against it too.
        drv.Type(p, CVCtrl::kPMset, "90");
        drv.Press(p, CVCtrl::kStep4);
        drv.Type(p, CVCtrl::kPMset, "45");
        drv.Press(p, CVCtrl::kStep2);
        EXPECT_EQ(Texts(p, {1208, 1209, 1210}), (std::vector<std::string>{"1.03821", "2.60483", "-11.5427"}));
        EXPECT_EQ(Texts(p, {1215, 1213}), (std::vector<std::string>{"", "0"}));  // the stale "inf" goes
        // The one message comes from the second try with 90°. The step 4 and step 2 runs with 45°
        // add none.
        EXPECT_EQ(Messages(), (std::vector<std::string>{CVCtrl::kNoFactorMessage}));
    });
}

TEST_F(LoopSheetTest, TypeTwoLinksOpenTheirGuidance)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        drv.OnModal(CTopologyNoteDlg::IDD, [&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), "说明");
            EXPECT_EQ(d.GetDlgItemText(ui::IDOK), "了解！");
            drv.Press(d, ui::IDOK);
        });
        // Both clicks go by position and lie a few pixels above the underlines that the painting
        // test looks for at y = 370 and y = 531.
        drv.Click(p, 60, 363);
        drv.OnModal(CGainCriteriaDlg::IDD, [&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), "提示：");
            drv.Press(d, ui::IDOK);
        });
        drv.Click(p, 400, 525);
    });
    EXPECT_EQ(Runs(CTopologyNoteDlg::IDD), 1);
    EXPECT_EQ(Runs(CGainCriteriaDlg::IDD), 1);
}

// --- Type III --------------------------------------------------------------------------------

TEST_F(LoopSheetTest, TypeThreeDefaultsCoincidingZeroAndPoleAndTheFailure)
{
    Run(2, [&](CLoop& s) {
        CType3& p = s.TypeThreePage();
        drv.Press(p, CType3::kCalculate);
        // R3 follows from R1 and the second zero and pole: 2 × 3.918 / (10.5 − 3.918) = 1.19052
        // kΩ.
        EXPECT_EQ(Texts(p, {1201, 1202, 1203, 1204, 1205, 1207}),
                  (std::vector<std::string>{"11.1383", "12.7319", "87.9693", "3.647", "1.19052", "7.14447"}));
        // fz2 = fp1: R3 is not finite, the rest is.
        drv.Type(p, CType3::kFz2, "10.5");
        drv.Press(p, CType3::kCalculate);
        // Now the divisor is 10.5 − 10.5 = 0, so R3 becomes infinite and C2, which is inversely
        // proportional to it, becomes 0. This is shown as a result and raises no message; the
        // other four figures do not involve fz2.
        EXPECT_EQ(Texts(p, {1201, 1202, 1203, 1204, 1205, 1207}),
                  (std::vector<std::string>{"11.1383", "0", "87.9693", "3.647", "inf", "7.14447"}));
        EXPECT_TRUE(drv.messages.empty());

        drv.Type(p, CType3::kGdB, "16.9dB");
        drv.Press(p, CType3::kCalculate);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "  请输入完整的条件!  "}));
        EXPECT_EQ(Texts(p, {1201, 1202, 1203, 1204, 1205, 1207}), std::vector<std::string>(6));
        EXPECT_EQ(p.GetDlgItemText(CType3::kGdB), "16.9dB");

        drv.OnModal(CType3TipDlg::IDD, [&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), "提示：");
            drv.Press(d, ui::IDOK);
        });
        drv.Click(p, 150, 498);
    });
    EXPECT_EQ(Runs(CType3TipDlg::IDD), 1);
}

// --- the red line -----------------------------------------------------------------------------

// Each page names the network that cannot be built after its calculation, without a message box,
// and the line goes with a sound calculation, a failed read or the results cleared.
TEST_F(LoopSheetTest, DomainLineOfEveryPageAppearsAndGoes)
{
    Run(2, [&](CLoop& s) {
        CType3& p = s.TypeThreePage();
        drv.Type(p, CType3::kFz2, "20");
        drv.Press(p, CType3::kCalculate);
        // With fz2 at 20 and fp1 at its default 10.5, R3 would be 2 × 20 / (10.5 − 20) = −4.21 kΩ,
        // a part that cannot be built.
        EXPECT_EQ(p.GetDlgItemText(ui::kDomainLine), "零点fz2 不能大于 极点fp1");
        drv.Type(p, CType3::kFz2, "3.918");
        drv.Press(p, CType3::kCalculate);
        EXPECT_EQ(p.GetDlgItemText(ui::kDomainLine), "");

        CVCtrl& two = s.TypeTwoPage();
        ASSERT_TRUE(s.SetActivePage(1));
        drv.Press(two, CVCtrl::kStep4);  // before step 2: no characteristic yet
        // The characteristics are still empty and read as 0, so the ESR zero is the value named.
        // Step 2 takes the line away before step 4 runs again.
        EXPECT_EQ(two.GetDlgItemText(ui::kDomainLine), "ESR零点 必须大于 0");
        drv.Press(two, CVCtrl::kStep2);
        EXPECT_EQ(two.GetDlgItemText(ui::kDomainLine), "");
        drv.Press(two, CVCtrl::kStep4);
        EXPECT_EQ(two.GetDlgItemText(ui::kDomainLine), "");

        CICtrl& cm = s.CurrentPage();
        ASSERT_TRUE(s.SetActivePage(0));
        drv.Type(cm, 1034, "1");  // D
        drv.Press(cm, CICtrl::kCalculate);
        // Both ends of the range are excluded, so a duty cycle of exactly 1 is already named.
        EXPECT_EQ(cm.GetDlgItemText(ui::kDomainLine), "占空比 必须大于 0 且小于 1");
        drv.Select(cm, CICtrl::kAmplifier, 1);
        EXPECT_EQ(cm.GetDlgItemText(ui::kDomainLine), "");
        // D is still 1, so this puts the line back. Without it the failed read below would have no
        // line to remove.
        drv.Press(cm, CICtrl::kCalculate);
        drv.Type(cm, 1034, "x");
        drv.Press(cm, CICtrl::kCalculate);
        EXPECT_EQ(cm.GetDlgItemText(ui::kDomainLine), "");
        // Covers all three pages: only the failed read used message boxes, none of the networks
        // named in the line did.
        EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "   请输入完整的参数!  "}));
    });
}

// --- painting and colours --------------------------------------------------------------------

TEST_F(LoopSheetTest, PicturesAndUnderlinesWhereThePagesPaintThem)
{
    const QColor blue(0, 0, 255), white(255, 255, 255);
    Run(0, [&](CLoop& s) {
        CICtrl& p = s.CurrentPage();
        QImage transconductance = drv.Grab(p);
        EXPECT_TRUE(Near(transconductance, 200, 558, blue));
        EXPECT_TRUE(Near(transconductance, 100, 558, blue));
        EXPECT_TRUE(Near(transconductance, 600, 45, white));  // the network's panel
        EXPECT_TRUE(Near(transconductance, 862, 546, white));  // the waveform's panel
        drv.Select(p, CICtrl::kAmplifier, 1);
        const QImage opAmp = drv.Grab(p);
        // The two rectangles separate the pictures: the upper one, the network, must change with
        // the amplifier, while the lower one, the waveform, must stay the same to the pixel.
        EXPECT_NE(opAmp.copy(445, 19, 450, 265), transconductance.copy(445, 19, 450, 265));
        EXPECT_EQ(opAmp.copy(442, 296, 450, 265), transconductance.copy(442, 296, 450, 265));
        EXPECT_EQ(p.GetDlgItem(CICtrl::kInputGroup).Widget()->palette().color(QPalette::WindowText),
                  QColor(255, 0, 0));
        EXPECT_EQ(p.GetDlgItem(CICtrl::kNetworkGroup).Widget()->palette().color(QPalette::WindowText),
                  QColor(64, 0, 128));

        s.SetActivePage(1);
        CVCtrl& v = s.TypeTwoPage();
        const QImage forward = drv.Grab(v);
        for (int x : {30, 140})
            EXPECT_TRUE(Near(forward, x, 370, blue)) << x;
        for (int x : {320, 500})
            EXPECT_TRUE(Near(forward, x, 531, blue)) << x;
        EXPECT_TRUE(Near(forward, 700, 40, white));
        // Tested only for not being the window's background, which shows that something is painted
        // there without tying the test to the drawing's colours.
        EXPECT_FALSE(Near(forward, 132, 440, v.palette().color(QPalette::Window)));  // a hand
        drv.Select(v, CVCtrl::kModel, 0);
        EXPECT_NE(drv.Grab(v).copy(575, 295, 375, 350), forward.copy(575, 295, 375, 350));
        EXPECT_EQ(v.GetDlgItem(CVCtrl::kStep4Group).Widget()->palette().color(QPalette::WindowText),
                  QColor(100, 0, 170));

        s.SetActivePage(2);
        const QImage three = drv.Grab(s.TypeThreePage());
        for (int x : {92, 290})
            EXPECT_TRUE(Near(three, x, 504, blue)) << x;
        EXPECT_TRUE(Near(three, 700, 45, white));
        EXPECT_TRUE(Near(three, 880, 340, white));
    });
}

// --- the guidance dialogs ----------------------------------------------------------------------

TEST(GuidanceDialogs, TheirTextsInDialogOrder)
{
    // The texts are held in the order of the template's controls, so moving a paragraph fails as
    // much as changing one. Line breaks and blanks inside them count as well.
    struct Case {
        const ui::DialogTemplate& t;
        const char* caption;
        const char* button;
        std::vector<std::string> texts;
    } const cases[] = {
        {loop::TopologyNoteTemplate(), "说明", "了解！",
         {"仅给出了DCM反激和正激类拓扑的补偿计算，配合用SIMetrix仿真来获得准确的参数，程序中需要自己放置零极点完成"
          "参数的计算!对于CCM反激，最好使用Saber仿真获得其真实特性曲线!尤其需要注意CCM反激右半平面零点问题！"}},
        {loop::GainCriteriaTemplate(), "提示：", "知道了！",
         {"1 在开环增益为1的频率处，系统总开环相位延迟小于360°",
          "2 低频段高增益减小误差和衰减输入低频纹波，然后确保以-1的斜率穿过穿越频率处，不至于相角变化太快；高频需要"
          "低增益抑制高频噪声",
          "3 在穿越频率处提供所需的相位裕量，推荐45°", "4 穿越频率应小于开关频率的一半，实际设置为其六分之一",
          "5 使穿越频率小于任何\"有问题\"的极点或者零点——比如RHP零点和次谐波不稳定极点。 "}},
        {loop::EsrTipTemplate(), "提示：", "知道了！",
         {"ESR通过LCR电桥测量Q值即可计算出，按铝电解电容的经验R*C≈ 65*10*e-6，所以知道了电容量即可估算出ESR；需要"
          "注意：本计算要保证RHP零点远大于穿越频率，习惯设置穿越频率为开关频率的1/3，开关频率的一半也远大于穿越频率，"
          "1/2开关频率处足够的阻尼。对于反激用等效buck-boost 设置参数，按匝比的平方折算到一次或者二次侧即可。"}},
        {loop::Type3TipTemplate(), "提示：", "知道了！",
         {"对于3型补偿网络，只给出零极点计算，即通过自己指定放置的零极点位置来计算所需元件参数，可以用来辅助SIMetrix仿"
          "真时做计算，对于调节器直流增益（注意程序需要设置用分贝数表示的增益）：",
          "buck为：Vin/Vramp\nboost和buck-boost则为：Vin/(Vramp(1-D)2),(1-D)二次方\nVin-输入电压；Vramp-PWM锯齿波电压",
          "fLc=1/(2*π*sqrt(L*CO));（sqrt-代表开方）   LC双重极点\nfesr=1/(2*π*Resr*CO);  （Resr电容ESR）     ESR零点",
          "        一般放置3型零极点方法：把两个零点放置在LC滤波器双重极点，抵消LC极点，然后放置一个极点在电容ESR零点，"
          "抵消ESR零点，这样整个环路只剩下运算放大器的初始极点fp0，确保了以-1的斜率穿过穿越频率，然后把另外的一个极点"
          "放置在高频段，让高频下降更快，减少高频噪声，同时可以改善穿越频率处相位裕量，习惯设置在开关频率处，但设置在接"
          "近穿越频率处改善相位裕量效果更好！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.id);
        EXPECT_EQ(c.t.caption, c.caption);
        EXPECT_EQ(c.t.face, "宋体");
        EXPECT_EQ(c.t.points, 11);
        std::vector<std::string> texts;
        for (const ui::ControlDef& d : c.t.controls) {
            // Only static texts are gathered. The frame's title in the gain criteria dialog is a
            // group box and is left out here, which is why it is looked up after the loop.
            if (d.kind == ui::Ctl::Static)
                texts.push_back(d.text);
            if (d.id == ui::IDOK) {
                EXPECT_EQ(d.text, c.button);
            }
        }
        EXPECT_EQ(texts, c.texts);
    }
    const ui::ControlDef* group = loop::GainCriteriaTemplate().Find(-1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->kind, ui::Ctl::GroupBox);
    EXPECT_EQ(group->text, "电路稳定的增益准则:");
}

// The three pages make their templates from their field tables: every control, its id, text,
// rectangle and place in the order stand as the fixture holds them.
TEST(LoopPageTemplates, PagesMakeTheTemplatesOfTheFixture)
{
    const std::string path = VOLCREST_SOURCE_DIR "/tests/loop/gui/PageTemplates.txt";
    CLoop sheet;
    // The sheet is only constructed, never run: the pages have their templates from construction
    // on. The pointers lead into its pages, so the sheet has to live until the comparison is done.
    const ui::DialogTemplate* pages[] = {&sheet.CurrentPage().Template(), &sheet.TypeTwoPage().Template(),
                                         &sheet.TypeThreePage().Template()};
    const auto fixture = volcrest_test::ReadTemplateFixture(path);
    // Stops the test on a differing number of templates, so that a page added on one side only is
    // noticed before the controls are compared.
    ASSERT_EQ(fixture.size(), std::size(pages)) << path;
    for (const ui::DialogTemplate* t : pages)
        volcrest_test::ExpectTemplateAsFixture(*t, fixture);
}

} // namespace
