// The schematic designer driven as a user drives it: opening per variant, clicks on the parts and
// their dialogs, the core picker, the background and font buttons, the completion animation, the
// report, and several designers at once.

#include "flyback/CSchematicDlg.h"
#include "flyback/FlybackReport.h"
#include "flyback/SchematicLayout.h"
#include "flyback/SchematicOpener.h"
#include "flyback/SchematicParamDlgs.h"

#include "DesignerFixture.h"
#include "TempFolder.h"
#include "cores/CCoreTableDlg.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/System.h"
#include "platform/xls/Xls.h"
#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace flyback;

namespace {

using schematictest::Designer;
using schematictest::Owner;
using schematictest::kClampPwm;

// The background setting is one byte per variant, found by adding the variant's digit to
// kPwmBackground: '1' - '0' = 1 puts the RCC byte at 11. '0' and '1' choose between the two
// pictures of that variant, and a byte that is neither, such as 'x', gives picture number 0
// without a message. Caption and default Vo depend on the variant alone.
TEST_F(Designer, CaptionPictureAndDefaultsPerVariant)
{
    const struct {
        char variant;
        char background;  // byte 10, 11 or 12
        int picture;
        const char* caption;
        float Vo;
    } cases[] = {
        {'0', '0', 239, "PWM单端反激变换器 Flyback", 12},
        {'0', '1', 268, "PWM单端反激变换器 Flyback", 12},
        {'1', '0', 255, "RCC自激式反激变换器 Ringing choke converter", 5},
        {'1', '1', 266, "RCC自激式反激变换器 Ringing choke converter", 5},
        {'2', '0', 260, "PSR Flyback 原边反馈型IC", 5},
        {'2', '1', 267, "PSR Flyback 原边反馈型IC", 5},
        {'2', 'x', 0, "PSR Flyback 原边反馈型IC", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The byte has to be written before Open, because the picture number is compared right
        // after opening without a further click or button press.
        settings::WriteByte(settings::kPwmBackground + (c.variant - '0'), c.background);
        CSchematicDlg& d = Open(c.variant);
        EXPECT_EQ(d.GetWindowText(), c.caption);
        EXPECT_EQ(d.BackgroundPicture(), c.picture);
        EXPECT_EQ(d.Design().Variant, static_cast<FlybackVariant>(c.variant - '0'));
        EXPECT_EQ(d.Design().Vo, c.Vo);
        EXPECT_TRUE(d.GetDlgItem(IDC_SCHEMATIC_PROGRESS).Exists());
        EXPECT_EQ(d.GetDlgItem(IDC_SCHEMATIC_PROGRESS).GetRect(), (ui::Rect{160, 396, 380, 412}));
        EXPECT_EQ(d.GetClientRect().Width(), 1050);
        EXPECT_EQ(d.GetClientRect().Height(), 480);
        d.DestroyWindow();
    }
    EXPECT_TRUE(drv.messages.empty());
}

// A variant byte outside '0' to '2' falls back to PWM with its defaults instead of refusing to
// open. '*' matters most here, as it is the mark a destroyed designer leaves in that byte, and
// '\0' is the case of a zero byte.
TEST_F(Designer, ByteFiveWithoutAVariantOpensThePwmDesigner)
{
    for (char b : {'*', '7', '\0'}) {
        CSchematicDlg& d = Open(b);
        EXPECT_EQ(d.Design().Variant, FlybackVariant::PWM) << int(b);
        EXPECT_EQ(d.Design().Efficiency, 80.0f) << int(b);  // set A
        EXPECT_EQ(d.GetWindowText(), "PWM单端反激变换器 Flyback");
        d.DestroyWindow();
    }
}

// The auxiliary winding's two hit areas are dropped for RCC, so a click there still updates the
// coordinate text but runs no dialog. The same two points are then clicked in a PWM designer,
// which shows that the variant makes the difference and not the coordinates.
TEST_F(Designer, RccOpeningIgnoresTheAuxiliaryParts)
{
    CSchematicDlg& d = Open('1');
    EXPECT_EQ(d.GetWindowText(), "RCC自激式反激变换器 Ringing choke converter");
    // No modal handler is queued for these clicks; modalRuns staying empty is the proof that no
    // dialog was opened.
    drv.Click(d, 547, 324);  // "Vf"
    drv.Click(d, 617, 323);  // "Df"
    EXPECT_TRUE(drv.modalRuns.empty());
    EXPECT_EQ(d.Status(), "Coordinate:617,323");
    EXPECT_EQ(TextAt(d, 615, 350)->text, "Ts:Unknown");
    // In the PWM variant the same points open the auxiliary dialogs.
    CSchematicDlg& pwm = Open('0');
    for (int id : {IDD_AUX_VOLTAGE, IDD_AUX_DIODE})
        drv.OnModal(id, [&](ui::Dialog& aux) { drv.Press(aux, ui::IDCANCEL); });
    drv.Click(pwm, 547, 324);
    drv.Click(pwm, 617, 323);
    EXPECT_EQ(drv.modalRuns, (std::vector<int>{IDD_AUX_VOLTAGE, IDD_AUX_DIODE}));
}

// Clicking a part runs its dialog and then the engine with a calculation kind fixed by the part.
// The input capacitor and the IC output take Dmax as given and derive Vor; the other ten take Vor
// as given and derive Dmax. A new part needs a row here with its kind.
TEST_F(Designer, EveryPartOpensItsDialogAndRunsItsKind)
{
    constexpr CalcKind duty = CalcKind::DutyGiven, vor = CalcKind::VorGiven;
    const struct {
        int x, y;
        int dialog;
        CalcKind kind;
    } parts[] = {{28, 76, IDD_AC_INPUT, vor},       {21, 112, IDD_EFFICIENCY, vor},
                 {250, 176, IDD_INPUT_CAP, duty},   {379, 264, IDD_IC_OUTPUT, duty},
                 {442, 315, IDD_SWITCH, vor},       {575, 23, IDD_LEAKAGE, vor},
                 {725, 25, IDD_TRANSFORMER, vor},   {818, 25, IDD_OUTPUT_DIODE, vor},
                 {960, 70, IDD_OUTPUT_CAP, vor},    {1023, 108, IDD_OUTPUT, vor},
                 {617, 323, IDD_AUX_DIODE, vor},    {547, 324, IDD_AUX_VOLTAGE, vor}};
    CSchematicDlg& d = Open('0');
    // Opening a designer already starts the completion animation. It must run out first, or the
    // Animating check after the click would hold without the click having done anything.
    drv.RunTimers();
    for (const auto& p : parts) {
        SCOPED_TRACE(p.dialog);
        // modalRuns collects the dialogs of all clicks so far, so it is emptied to compare with
        // just this part's dialog.
        drv.modalRuns.clear();
        drv.OnModal(p.dialog, [&](ui::Dialog& dlg) { drv.Press(dlg, ui::IDCANCEL); });
        // Vor and Dmax out of step: the run keeps the given one and moves the other.
        d.Design().Vor = 60;
        // The two values are set to a pair that does not belong together, so the side that moved
        // reveals the kind used. With Dmax given, 0.4 stays and Vor goes from 60 to about 44.89;
        // with Vor given, 60 stays and Dmax leaves 0.4.
        d.Design().Dmax = 0.4f;
        drv.Click(d, p.x, p.y);
        EXPECT_EQ(drv.modalRuns, std::vector<int>{p.dialog});
        if (p.kind == vor) {
            EXPECT_EQ(d.Design().Vor, 60.0f);
            EXPECT_NE(d.Design().Dmax, 0.4f);
        } else {
            EXPECT_EQ(d.Design().Dmax, 0.4f);
            EXPECT_NEAR(d.Design().Vor, 44.89, 0.01);
        }
        EXPECT_EQ(d.LastRepaint(), (ui::Rect{0, 0, 1050, 480}));
        // A cancelled dialog still runs the engine, which starts the animation again.
        EXPECT_TRUE(d.Animating());
        // The animation is finished again so that the next part's Animating check depends on its
        // own click.
        drv.RunTimers();
    }
    EXPECT_TRUE(drv.messages.empty());
}

// Hit areas are open rectangles: a point on an edge does not belong to the part. For the AC input
// with bounds 10, 46, 66 and 86, x from 11 to 45 and y from 67 to 85 hit, while x = 10 or y = 86
// does not. The table is tested through HitAt directly, without a window.
TEST(SchematicHits, StrictBoundsOfEveryPart)
{
    // left < x < right, top < y < bottom; the auxiliary parts are not there for RCC.
    const struct {
        int left, right, top, bottom;
        int dialog;
        bool rcc;
    } parts[] = {
        {10, 46, 66, 86, IDD_AC_INPUT, true},        {13, 30, 103, 122, IDD_EFFICIENCY, true},
        {235, 265, 166, 186, IDD_INPUT_CAP, true},   {358, 400, 252, 276, IDD_IC_OUTPUT, true},
        {424, 460, 307, 324, IDD_SWITCH, true},      {560, 590, 14, 32, IDD_LEAKAGE, true},
        {668, 783, 17, 34, IDD_TRANSFORMER, true},   {805, 832, 16, 35, IDD_OUTPUT_DIODE, true},
        {940, 981, 60, 79, IDD_OUTPUT_CAP, true},    {1003, 1043, 96, 120, IDD_OUTPUT, true},
        {605, 629, 314, 332, IDD_AUX_DIODE, false},  {534, 560, 315, 333, IDD_AUX_VOLTAGE, false},
    };
    // HitAt returns a null pointer where there is no part; it is mapped to 0 so that hits and
    // misses can be compared as plain dialog numbers.
    const auto DialogAt = [](int x, int y, FlybackVariant v) {
        const SchematicHit* h = HitAt(x, y, v);
        return h ? h->dialog : 0;
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.dialog);
        // The middle of the other axis is used for the edge checks, so that a miss there can be
        // due to the tested edge alone and not to a corner.
        const int mx = (p.left + p.right) / 2, my = (p.top + p.bottom) / 2;
        for (FlybackVariant v : {FlybackVariant::PWM, FlybackVariant::RCC, FlybackVariant::PSR}) {
            // For RCC the auxiliary parts are expected to miss even at their inner corners, so
            // their rows expect 0 everywhere.
            const int inside = v == FlybackVariant::RCC && !p.rcc ? 0 : p.dialog;
            EXPECT_EQ(DialogAt(p.left + 1, p.top + 1, v), inside);
            EXPECT_EQ(DialogAt(p.right - 1, p.bottom - 1, v), inside);
            EXPECT_EQ(DialogAt(p.left + 1, p.bottom - 1, v), inside);
            EXPECT_EQ(DialogAt(p.right - 1, p.top + 1, v), inside);
            EXPECT_EQ(DialogAt(p.left, my, v), 0);
            EXPECT_EQ(DialogAt(p.right, my, v), 0);
            EXPECT_EQ(DialogAt(mx, p.top, v), 0);
            EXPECT_EQ(DialogAt(mx, p.bottom, v), 0);
        }
    }
}

// The strict bounds again, this time through real clicks. The four points lie on the right, left,
// top and bottom edge of the AC input in that order. A miss still writes the coordinates and
// repaints just the status rectangle, while (45, 70), one pixel inside, opens the dialog.
TEST_F(Designer, ClickOnTheBoundOpensNothing)
{
    CSchematicDlg& d = Open('0');
    EXPECT_EQ(d.Status(), "");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{46, 70}, {10, 70}, {20, 66}, {20, 86}}) {
        drv.Click(d, x, y);
        EXPECT_EQ(d.Status(), StatusText(x, y));
        EXPECT_EQ(d.LastRepaint(), kStatusRect);
    }
    EXPECT_EQ(d.Status(), "Coordinate:20,86");
    EXPECT_TRUE(drv.modalRuns.empty());
    drv.OnModal(IDD_AC_INPUT, [&](ui::Dialog& dlg) { drv.Press(dlg, ui::IDCANCEL); });
    drv.Click(d, 45, 70);
    EXPECT_EQ(drv.modalRuns, std::vector<int>{IDD_AC_INPUT});
}

// This dialog is confirmed with IDC_AC_CONFIRM and not with IDOK, so helpers that press OK in part
// dialogs need an exception for it.
TEST_F(Designer, AcInputConfirmsWithItsOwnButton)
{
    CSchematicDlg& d = Open('0');
    drv.OnModal(IDD_AC_INPUT, [&](ui::Dialog& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "AC输入参数");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VAC_MIN), "90");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VAC_MAX), "270");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_FLINE), "50");
        drv.Type(dlg, IDC_VAC_MIN, "85");
        drv.Type(dlg, IDC_FLINE, "60");
        drv.Press(dlg, IDC_AC_CONFIRM);
    });
    drv.Click(d, 28, 76);
    EXPECT_EQ(d.Design().VacMin, 85.0f);
    EXPECT_EQ(d.Design().fLine, 60.0f);
    // The valley voltage follows the new minimum at once: 85 * 1.414 = 120.19 V peak, of which 62
    // % remain at the default ripple of 38 %, giving about 74.52 V.
    EXPECT_NEAR(d.Design().VdcMin, 85 * 1.414 * 0.62, 1e-3);
    EXPECT_EQ(TextAt(d, 12, 130)->text, "AC:85-270V");

    // A box that is not a number keeps the dialog open; cancelling changes nothing.
    drv.OnModal(IDD_AC_INPUT, [&](ui::Dialog& dlg) {
        drv.Type(dlg, IDC_VAC_MAX, "abc");
        drv.Press(dlg, IDC_AC_CONFIRM);
        // Checked inside the handler, right after the failed confirm: the dialog must still exist,
        // since the next step cancels it.
        EXPECT_TRUE(dlg.IsCreated());
        drv.Press(dlg, ui::IDCANCEL);
    });
    drv.Click(d, 28, 76);
    EXPECT_EQ(Texts(), std::vector<std::string>{"请键入一个数。"});
    EXPECT_EQ(d.Design().VacMax, 270.0f);
}

// One value box serves two quantities, and the selector decides which one it shows and which one
// OK stores. Changing the selector reloads the box from the record, and what is stored also sets
// CinMode, which tells the engine whether the ripple or the capacitance is the input.
TEST_F(Designer, InputCapacitorByRippleOrCapacitance)
{
    CSchematicDlg& d = Open('0');
    // Read before the dialog runs, because confirming it recalculates the design and may change
    // Cin.
    const float cin = d.Design().Cin;
    drv.OnModal(IDD_INPUT_CAP, [&](ui::Dialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_CIN_SETTING).GetCurSel(), 0);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_LABEL), "电压纹波百分比");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_UNIT), "%");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VALUE), "38");
        drv.Select(dlg, IDC_CIN_SETTING, 1);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_LABEL), "电容容量");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_UNIT), "uF");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VALUE), num::EditText(cin));
        drv.Select(dlg, IDC_CIN_SETTING, 0);
        // The label set by selecting the ripple again is shorter than the one the dialog opens
        // with, so the two texts are checked separately.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_LABEL), "纹波百分比");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_UNIT), "%");
        drv.Select(dlg, IDC_CIN_SETTING, 1);
        drv.Press(dlg, ui::IDOK);
    });
    drv.Click(d, 250, 176);
    // The capacitance of the first run finds the same valley again.
    EXPECT_EQ(d.Design().CinMode, CinSetting::CapacitanceGiven);
    EXPECT_NEAR(d.Design().VdcMin, 78.9, 1e-4);

    // With the capacitance given it still opens on the ripple percentage, now the computed one.
    const float ripple = d.Design().PerVinpp;
    drv.OnModal(IDD_INPUT_CAP, [&](ui::Dialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_CIN_SETTING).GetCurSel(), 0);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CIN_LABEL), "电压纹波百分比");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VALUE), num::EditText(ripple));
        // The selector is not touched here. It opened on the ripple, so confirming is enough to
        // switch CinMode back from the capacitance to the ripple.
        drv.Type(dlg, IDC_VALUE, "30");
        drv.Press(dlg, ui::IDOK);
    });
    drv.Click(d, 250, 176);
    EXPECT_EQ(d.Design().CinMode, CinSetting::RippleGiven);
    EXPECT_EQ(d.Design().PerVinpp, 30.0f);
}

// The dialog is shared by the three variants. Td/T and Vcs are live for PSR; for PWM and RCC the
// boxes are disabled, show 0 and have dashes as labels, and the record keeps 0 for both after OK.
TEST_F(Designer, IcOutputPerVariant)
{
    const struct {
        char variant;
        const char* caption;
        const char* frequency;
        bool psr;
    } cases[] = {{'0', "IC 输出", "工作频率", false},
                 {'1', "驱动", "最低频率", false},
                 {'2', "IC 输出", "最大频率", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        CSchematicDlg& d = Open(c.variant);
        drv.OnModal(IDD_IC_OUTPUT, [&](ui::Dialog& dlg) {
            EXPECT_EQ(dlg.GetWindowText(), c.caption);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_FREQ_LABEL), c.frequency);
            for (int id : {IDC_TDT, IDC_VCS, IDC_TDT_UNIT, IDC_VCS_UNIT})
                EXPECT_EQ(dlg.GetDlgItem(id).IsEnabled(), c.psr) << id;
            EXPECT_EQ(dlg.GetDlgItemText(IDC_TDT), c.psr ? "0.45" : "0");
            EXPECT_EQ(dlg.GetDlgItemText(IDC_VCS), c.psr ? "0.5" : "0");
            EXPECT_EQ(dlg.GetDlgItemText(IDC_TDT_LABEL), c.psr ? "输出占空比Td/T" : "---------");
            EXPECT_EQ(dlg.GetDlgItemText(IDC_VCS_LABEL), c.psr ? "Vcs电压" : "---------");
            // The red note on the maximum frequency, from pixel (23, 135), in the PSR variant only.
            const QImage shot = drv.Grab(dlg);
            // The note is found by its colour, not its text: the scan covers x 23 to 199 and y 135
            // to 151 and stops at the first strongly red pixel. The loose limits allow for
            // smoothed letter edges.
            bool red = false;
            for (int y = 135; y < 152 && !red; ++y)
                for (int x = 23; x < 200 && !red; ++x) {
                    const QColor px = shot.pixelColor(x, y);
                    red = px.red() > 200 && px.green() < 90 && px.blue() < 90;
                }
            EXPECT_EQ(red, c.psr);
            drv.Type(dlg, IDC_VALUE2, "0.35");
            drv.Press(dlg, ui::IDOK);
        });
        drv.Click(d, 379, 264);
        // The typed duty survives the calculation because this part runs with the duty given; with
        // Vor given it would be replaced by a derived value.
        EXPECT_FLOAT_EQ(d.Design().Dmax, 0.35f);
        EXPECT_FLOAT_EQ(d.Design().TdT, c.psr ? 0.45f : 0.0f);
        EXPECT_FLOAT_EQ(d.Design().Vcs, c.psr ? 0.5f : 0.0f);
        d.DestroyWindow();
    }
}

// Picking a core fills Ae, Le and the core label in the transformer dialog, and the record takes
// them over on OK. The picker learns who called it from a settings byte, which is '1' while it is
// open and '*' afterwards. Typing Ae by hand breaks the link to the picked type.
TEST_F(Designer, PickedCoreThenTypedAe)
{
    CSchematicDlg& d = Open('0');
    std::string type;
    float pickedAe = 0, pickedLe = 0;
    drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
        EXPECT_EQ(t.GetDlgItemText(IDC_CORE_LABEL), "磁芯:用户输入");
        drv.Type(t, IDC_BPK, "2400");  // typed before the picker: kept
        // The picker's handler is queued inside the transformer's, before the button is pressed:
        // the press runs the picker to its end before it returns.
        drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
            EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '1');
            ui::Control list = picker.GetDlgItem(cores::IDC_CORE_LIST);
            type = list.GetItemText(2, 0);
            // Column 4 of the list holds Ae and column 7 holds Le. The expected values are read
            // from the list itself, so the test does not depend on which core stands in row 2.
            pickedAe = std::stof(list.GetItemText(2, 4));
            pickedLe = std::stof(list.GetItemText(2, 7));
            drv.Select(picker, cores::IDC_CORE_LIST, 2);
            drv.Press(picker, ui::IDOK);
        });
        drv.Press(t, IDC_PICK_CORE);
        EXPECT_EQ(t.GetDlgItemText(IDC_CORE_LABEL), "磁芯:" + type);
        EXPECT_EQ(t.GetDlgItemText(IDC_AE), num::EditText(pickedAe));
        EXPECT_EQ(t.GetDlgItemText(IDC_LE), num::EditText(pickedLe));
        EXPECT_EQ(t.GetDlgItemText(IDC_BPK), "2400");
        drv.Press(t, ui::IDOK);
    });
    drv.Click(d, 725, 25);
    // Stops the test if the picker's handler did not run; the comparisons below would otherwise
    // work with an empty type.
    ASSERT_FALSE(type.empty());
    EXPECT_EQ(type.rfind("EE", 0), 0u) << type;
    EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '*');
    EXPECT_EQ(d.Design().CoreType, "磁芯:" + type);
    EXPECT_EQ(d.Design().Ae, pickedAe);
    EXPECT_EQ(d.Design().Le, pickedLe);
    EXPECT_EQ(d.Design().Bpk, 2400.0f);
    EXPECT_EQ(TextAt(d, 727, 288)->text, "磁芯:" + type);

    // Typing a new Ae makes it a user core at once, in the dialog and in the designer.
    drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
        EXPECT_EQ(t.GetDlgItemText(IDC_CORE_LABEL), "磁芯:" + type);
        drv.Type(t, IDC_AE, "120");
        EXPECT_EQ(t.GetDlgItemText(IDC_CORE_LABEL), "磁芯:用户输入");
        // Read while the dialog is still open: the core label in the record changes with the
        // typing, ahead of OK.
        EXPECT_EQ(d.Design().CoreType, "磁芯:用户输入");
        drv.Press(t, ui::IDOK);
    });
    drv.Click(d, 725, 25);
    EXPECT_EQ(d.Design().Ae, 120.0f);
    // The record and the drawing word a typed-in core differently: the record says user input, the
    // schematic says unknown type.
    EXPECT_EQ(TextAt(d, 727, 288)->text, "磁芯:未知型号");
}

// Neither way of leaving the picker empty-handed may alter the transformer's boxes. Cancelling is
// silent, and OK without a selected row gives one message. Ae keeps the typed 99, and Le stays at
// 56.
TEST_F(Designer, PickerCancelledOrWithoutSelection)
{
    CSchematicDlg& d = Open('0');
    drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
        drv.Type(t, IDC_AE, "99");
        drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& p) { drv.Press(p, ui::IDCANCEL); });
        drv.Press(t, IDC_PICK_CORE);
        EXPECT_EQ(t.GetDlgItemText(IDC_AE), "99");  // nothing handed over: the typed value stays
        drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& p) { drv.Press(p, ui::IDOK); });
        drv.Press(t, IDC_PICK_CORE);
        EXPECT_EQ(t.GetDlgItemText(IDC_CORE_LABEL), "磁芯:用户输入");
        drv.Press(t, ui::IDOK);
    });
    drv.Click(d, 725, 25);
    EXPECT_EQ(Texts(), std::vector<std::string>{"注意：没有选中列表中的任何磁芯!"});
    EXPECT_EQ(d.Design().Ae, 99.0f);
    EXPECT_EQ(d.Design().Le, 56.0f);
}

// The ripple box stands for r in CCM and for the dead time Tdie in DCM, and the mode selects which
// field it reads and writes. The value that does not apply in the current mode is struck out on
// the schematic.
TEST_F(Designer, TransformerModeAndStrikeOuts)
{
    CSchematicDlg& d = Open('0');
    EXPECT_TRUE(Struck(d, 292, 275));   // CCM: Tdie struck out
    EXPECT_FALSE(Struck(d, 727, 388));
    drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
        ui::Control mode = t.GetDlgItem(IDC_MODE);
        ASSERT_EQ(mode.GetCount(), 2);
        EXPECT_EQ(mode.GetLBText(0), "连续(CCM)");
        EXPECT_EQ(mode.GetLBText(1), "断续(DCM)");
        EXPECT_EQ(mode.GetCurSel(), 0);
        EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE_LABEL), "纹波率");
        EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE_UNIT), "0-2");
        EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE), "0.5");
        drv.Select(t, IDC_MODE, 1);
        EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE_LABEL), "死区比例");
        EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE_UNIT), "%");
        EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE), "20");
        // The 25 must land in Tdie alone; r is still 0.5 afterwards, so going back to CCM would
        // find its old value.
        drv.Type(t, IDC_RIPPLE, "25");
        drv.Press(t, ui::IDOK);
    });
    drv.Click(d, 725, 25);
    EXPECT_EQ(d.Design().Mode, FlybackMode::DCM);
    EXPECT_EQ(d.Design().Tdie, 25.0f);
    EXPECT_EQ(d.Design().r, 0.5f);
    EXPECT_TRUE(Struck(d, 727, 388));   // DCM: the ripple ratio struck out
    EXPECT_FALSE(Struck(d, 292, 275));
    EXPECT_EQ(TextAt(d, 727, 268)->text, "DCM模式");
}

// In these variants the mode is fixed, so the mode and ripple controls are disabled while Ae stays
// editable. RCC has a third entry, BCM, which is the selected one, yet after OK the record's Mode
// is DCM for RCC as well as for PSR.
TEST_F(Designer, TransformerOfRccAndPsr)
{
    const struct {
        char variant;
        int count, selected;
        std::vector<int> disabled;
        const char* rippleLabel;
    } cases[] = {
        {'1', 3, 2, {IDC_MODE_LABEL, IDC_MODE, IDC_MODE_NOTE, IDC_RIPPLE_LABEL, IDC_RIPPLE, IDC_RIPPLE_UNIT}, "纹波率"},
        {'2', 2, 1, {IDC_MODE_LABEL, IDC_MODE, IDC_MODE_NOTE, IDC_RIPPLE_LABEL, IDC_RIPPLE, IDC_RIPPLE_UNIT}, "死区比例"},
    };
    for (const auto& c : cases) {
        CSchematicDlg& d = Open(c.variant);
        drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
            ui::Control mode = t.GetDlgItem(IDC_MODE);
            EXPECT_EQ(mode.GetCount(), c.count);
            EXPECT_EQ(mode.GetCurSel(), c.selected);
            if (c.count == 3) {
                EXPECT_EQ(mode.GetLBText(2), "临界(BCM)");
            }
            for (int id : c.disabled)
                EXPECT_FALSE(t.GetDlgItem(id).IsEnabled()) << id;
            EXPECT_TRUE(t.GetDlgItem(IDC_AE).IsEnabled());
            EXPECT_EQ(t.GetDlgItemText(IDC_RIPPLE_LABEL), c.rippleLabel);
            drv.Press(t, ui::IDOK);
        });
        drv.Click(d, 725, 25);
        EXPECT_EQ(d.Design().Mode, FlybackMode::DCM);
        d.DestroyWindow();
    }
}

// A failed calculation shows its message and leaves the progress at 0, but the results reached
// before the failure stay in the record. Vswy is worked out with the typed value: 600 - 270 *
// 1.414 - 40 = 178.22.
TEST_F(Designer, ClampFailureShowsItsMessageAndStartsNoAnimation)
{
    CSchematicDlg& d = Open('0');
    // Without this the animation from opening would still be running, and the check after the
    // failure could not tell whether a new one had started.
    drv.RunTimers();
    EXPECT_FALSE(d.Animating());
    drv.OnModal(IDD_LEAKAGE, [&](ui::Dialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VALUE2), "105");
        drv.Type(dlg, IDC_VALUE2, "40");
        drv.Press(dlg, ui::IDOK);
    });
    drv.Click(d, 575, 23);
    EXPECT_EQ(Texts(), std::vector<std::string>{kClampPwm});
    EXPECT_FALSE(d.Animating());
    EXPECT_EQ(d.Progress(), 0);
    EXPECT_NEAR(d.Design().Vor, 44.886, 1e-3);
    EXPECT_NEAR(d.Design().Vswy, 600 - 270 * 1.414 - 40, 1e-3);
}


// Two timers take turns. The progress timer raises the count in step with the time up to 110, one
// step past the full bar, and then ends; the reset timer waits 1500 more and puts the count back
// to 0. Both ticks repaint just the bar's surroundings, not the whole window.
TEST_F(Designer, CompletionAnimationAndItsTimers)
{
    const std::string program = folder.path().string();
    drv.SetProgramFolder(program);
    CSchematicDlg& d = Open('0');
    EXPECT_TRUE(d.Animating());
    EXPECT_EQ(d.Progress(), 0);
    // Somewhere else as current folder: the next tick comes back to the working folder
    // (under a driver, the program folder).
    std::filesystem::create_directory(folder.path() / "elsewhere");
    ui::SetCurrentFolder((folder.path() / "elsewhere").string());
    drv.Advance(10);
    EXPECT_EQ(ui::CurrentFolder(), program);
    EXPECT_EQ(d.Progress(), 10);
    EXPECT_EQ(d.LastRepaint(), (ui::Rect{159, 395, 381, 414}));
    drv.Advance(90);
    EXPECT_EQ(d.Progress(), 100);
    EXPECT_EQ(d.GetDlgItem(IDC_SCHEMATIC_PROGRESS).GetPos(), 100);
    // At 100 the bar is full but the animation still counts as running; the step to 110 is what
    // ends it and hands over to the reset timer.
    EXPECT_TRUE(d.Animating());
    drv.Advance(10);
    EXPECT_EQ(d.Progress(), 110);
    EXPECT_FALSE(d.Animating());
    EXPECT_FALSE(d.HasTimer(kProgressTimer));
    EXPECT_TRUE(d.HasTimer(kResetTimer));
    // The wait is checked from both sides: nothing has changed at 1499, and one more completes the
    // 1500.
    drv.Advance(1499);
    EXPECT_EQ(d.Progress(), 110);
    drv.Advance(1);
    EXPECT_EQ(d.Progress(), 0);
    EXPECT_EQ(d.LastRepaint(), (ui::Rect{160, 396, 380, 413}));
    EXPECT_FALSE(d.HasTimer(kResetTimer));

    // A run while the animation goes on does not start it again.
    EXPECT_TRUE(d.Recalculate(CalcKind::VorGiven));
    drv.Advance(50);
    EXPECT_TRUE(d.Recalculate(CalcKind::VorGiven));
    EXPECT_EQ(d.Progress(), 50);
    // Ten more must add exactly ten. If the second run had started another progress timer, the
    // count would move on faster than the time.
    drv.Advance(10);
    EXPECT_EQ(d.Progress(), 60);
}

// The button swaps '0' and '1' in the byte of the designer's own variant and leaves the other two
// alone: PSR turns "111" into "110". A byte with another value is left as it is and keeps picture
// number 0, as the "x00" row shows.
TEST_F(Designer, BackgroundButtonTogglesTheVariantsByte)
{
    const struct {
        char variant;
        std::string before;  // bytes 10 to 12
        std::string after;
        int picture;
    } cases[] = {
        {'0', "000", "100", 268}, {'0', "100", "000", 239}, {'1', "000", "010", 266},
        {'2', "111", "110", 260}, {'0', "x00", "x00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        settings::WriteBytes(settings::kPwmBackground, c.before);
        CSchematicDlg& d = Open(c.variant);
        drv.Press(d, IDC_SCHEMATIC_BACKGROUND);
        EXPECT_EQ(settings::ReadBytes(settings::kPwmBackground, 3), c.after);
        EXPECT_EQ(d.BackgroundPicture(), c.picture);
        EXPECT_EQ(d.LastRepaint(), (ui::Rect{0, 0, 1050, 480}));
        d.DestroyWindow();
    }
}

TEST_F(Designer, BackgroundIsPaintedUnderTheTexts)
{
    // A spot of the picture's own background, away from parts and texts.
    const auto Spot = [&](CSchematicDlg& d) { return drv.Grab(d).pixelColor(100, 300); };
    // A tolerance of 3 per colour channel is enough to tell the two pictures' backgrounds apart.
    const auto Near = [](QColor c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 3 && std::abs(c.green() - g) <= 3 && std::abs(c.blue() - b) <= 3;
    };
    settings::WriteByte(settings::kPwmBackground, '0');
    CSchematicDlg& d = Open('0');
    EXPECT_TRUE(Near(Spot(d), 0xf7, 0xf5, 0xee)) << Spot(d).name().toStdString();
    drv.Press(d, IDC_SCHEMATIC_BACKGROUND);
    EXPECT_TRUE(Near(Spot(d), 0xc4, 0xef, 0xf1)) << Spot(d).name().toStdString();
    // The byte is changed behind the designer's back, without its button. The next grab already
    // lacks the picture, so painting reads the setting afresh and does not rely on what was loaded
    // at opening.
    settings::WriteByte(settings::kPwmBackground, '5');
    const QColor none = Spot(d);
    EXPECT_FALSE(Near(none, 0xf7, 0xf5, 0xee));
    EXPECT_FALSE(Near(none, 0xc4, 0xef, 0xf1));
}

// With the file gone the background byte reads as 0, which is neither '0' nor '1', so the button
// has nothing to swap and must not write a default either.
TEST_F(Designer, BackgroundButtonOnAnEmptyFileChangesNothing)
{
    std::filesystem::remove(settings::kFileName);
    CSchematicDlg& d = Open('0');
    // Taken after Open, so that whatever opening itself stores is not mistaken for a change made
    // by the button.
    const std::string before = settings::ReadBytes(0, 14);
    drv.Press(d, IDC_SCHEMATIC_BACKGROUND);
    EXPECT_EQ(settings::ReadBytes(0, 14), before);
    EXPECT_EQ(settings::ReadByte(settings::kPwmBackground), 0);
    EXPECT_EQ(d.BackgroundPicture(), 0);
}

TEST_F(Designer, FontButtonRunsTheFontDialog)
{
    CSchematicDlg& d = Open('0');
    // The dialog and its controls are addressed by number here: 1378 is the face list, whose entry
    // 3 is 宋体, and 1379 is the size box.
    drv.OnModal(265, [&](ui::Dialog& f) {
        EXPECT_EQ(f.GetParent(), &d);
        drv.Select(f, 1378, 3);
        drv.Type(f, 1379, "120");
        drv.Press(f, ui::IDOK);
    });
    // This sets LastRepaint to the small status area first; the full-window rectangle checked
    // below can then come from the font button alone.
    drv.Click(d, 500, 470);  // nothing there: only the status area is repainted
    drv.Press(d, IDC_SCHEMATIC_FONT);
    EXPECT_EQ(drv.modalRuns, std::vector<int>{265});
    EXPECT_EQ(d.LastRepaint(), (ui::Rect{0, 0, 1050, 480}));
    EXPECT_EQ(settings::ReadFontFace(), "宋体");
    EXPECT_EQ(settings::ReadFontSize(), 120);
    // The designer paints with it (the image is only looked at for not crashing and size).
    const QImage shot = drv.Grab(d);
    EXPECT_EQ(shot.width(), 1050);
}

// Three saves in a row: cancelled, confirmed with the Enter key, and with a name lacking its
// extension. The folder offered by the file dialog is remembered apart from the current folder,
// which returns to the program folder after a save.
TEST_F(Designer, SaveAsksForTheFileAndWritesTheReport)
{
    const std::string program = folder.path().string();
    drv.SetProgramFolder(program);
    CSchematicDlg& d = Open('0');
    std::filesystem::create_directory(folder.path() / "reports");
    const std::string path = (folder.path() / "reports" / "Volcrest Report-1.xls").string();

    drv.AnswerSaveFile(std::nullopt);
    drv.Press(d, IDC_SCHEMATIC_SAVE);
    ASSERT_EQ(drv.saveRequests.size(), 1u);
    EXPECT_EQ(drv.saveRequests[0].title, "设计数据另存为:");
    EXPECT_EQ(drv.saveRequests[0].initialName, "Volcrest Report-1");
    EXPECT_EQ(drv.saveRequests[0].defaultExtension, "xls");
    EXPECT_EQ(drv.saveRequests[0].filter, ".xls (EXCEL文档) (*.xls)");
    EXPECT_FALSE(std::filesystem::exists(path));

    // The Enter key saves too; afterwards the working folder (here the program folder) is current.
    drv.AnswerSaveFile(path);
    // The current folder is moved away on purpose; otherwise the check that saving brings it back
    // would pass without anything being done.
    ui::SetCurrentFolder((folder.path() / "reports").string());
    d.SendCommand(ui::IDOK, ui::Notify::Clicked);
    EXPECT_EQ(drv.saveRequests.size(), 2u);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ui::CurrentFolder(), program);
    xls::Book book;
    ASSERT_TRUE(book.load(path));
    EXPECT_EQ(book.sheet(0)->readStr(4, 1), "PWM—12V5A Flyback");
    EXPECT_EQ(book.sheet(0)->readStr(55, 0), "Nf");

    // The next dialog opens in the reports folder although the working folder is current again,
    // and a name typed without an extension is saved as an .xls file.
    drv.AnswerSaveFile((folder.path() / "reports" / "pfc150w").string());
    drv.Press(d, IDC_SCHEMATIC_SAVE);
    ASSERT_EQ(drv.saveRequests.size(), 3u);
    // The first request starts in the program folder as nothing has been saved yet; the third
    // starts in the folder of the last saved report.
    EXPECT_EQ(drv.saveRequests[0].folder, program);
    EXPECT_EQ(drv.saveRequests[2].folder, (folder.path() / "reports").string());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "reports" / "pfc150w.xls"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "reports" / "pfc150w"));
    EXPECT_TRUE(drv.messages.empty());
}

// The target folder does not exist, so the file cannot be created. The user gets one message, and
// the current folder is still the program folder afterwards.
TEST_F(Designer, FailedSaveIsReported)
{
    const std::string program = folder.path().string();
    drv.SetProgramFolder(program);
    CSchematicDlg& d = Open('0');
    drv.AnswerSaveFile((folder.path() / "no such folder" / "r.xls").string());
    drv.Press(d, IDC_SCHEMATIC_SAVE);
    EXPECT_EQ(Texts(), std::vector<std::string>{kMsgReportNotSaved});
    EXPECT_EQ(drv.messages[0].title, "Volcrest");
    EXPECT_EQ(ui::CurrentFolder(), program);
}

// The variant byte in the settings matters while a designer opens; from then on the variant lives
// in the designer's own record. Destroying a designer writes '*' to the byte even if others are
// still open, and these keep working with their variants.
TEST_F(Designer, DestructionMarksByteFiveAndDesignersKeepTheirVariants)
{
    CSchematicDlg& pwm = Open('0');
    CSchematicDlg& rcc = Open('1');
    CSchematicDlg& psr = Open('2');
    EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '2');
    EXPECT_EQ(pwm.Design().Variant, FlybackVariant::PWM);
    EXPECT_EQ(rcc.Design().Variant, FlybackVariant::RCC);
    EXPECT_EQ(psr.Design().Variant, FlybackVariant::PSR);
    // Four windows: the owner and the three designers.
    EXPECT_EQ(drv.Windows().size(), 4u);

    // Each works on its own record.
    drv.OnModal(IDD_OUTPUT, [&](ui::Dialog& o) {
        drv.Type(o, IDC_VO, "24");
        drv.Press(o, ui::IDOK);
    });
    // The click goes to the RCC designer although PSR was opened last, which shows that the
    // calculation works on the clicked window's record and not on the newest one.
    drv.Click(rcc, 1023, 108);
    EXPECT_EQ(rcc.Design().Vo, 24.0f);
    EXPECT_EQ(pwm.Design().Vo, 12.0f);
    EXPECT_EQ(psr.Design().Vo, 5.0f);

    drv.Press(rcc, ui::IDCANCEL);  // "返回(&B)"
    EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '*');
    EXPECT_EQ(drv.Windows().size(), 3u);
    EXPECT_EQ(pwm.GetWindowText(), "PWM单端反激变换器 Flyback");
    drv.SysCommand(pwm, ui::SC_CLOSE);  // the close box
    EXPECT_EQ(drv.Windows().size(), 2u);
    // The byte is '*' already from the earlier closings. Setting it to '1' makes sure that the
    // mark read below was written when the owner took the PSR designer down.
    settings::WriteByte(settings::kSchematicVariant, '1');
    owner.DestroyWindow();  // the owner takes the last one with it
    EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '*');
    EXPECT_TRUE(drv.Windows().empty());
}


} // namespace
