// The LED driver designer driven as a user drives it: scheme 0 at opening with the resource's
// labels, scheme changes with their labels, boxes, defaults and hyphens, live recalculation and
// the core picker.
#include "chips/CLedDriverDlg.h"

#include "ChipGuiSupport.h"
#include "cores/CCoreTableDlg.h"
#include "platform/numeric/NumberText.h"
#include "settings/SettingsFile.h"

using namespace chips;

namespace {

using LedWindow = chipstest::ChipWindowTest;

// Compares each listed control's text with its expected text. EXPECT, unlike ASSERT, carries on
// after a mismatch, so one run reports all the wrong boxes, each with the stage given in `when`
// and the control id.
void ExpectTexts(ui::Dialog& d, const std::vector<std::pair<int, std::string>>& texts, const char* when)
{
    for (const auto& [id, text] : texts)
        EXPECT_EQ(d.GetDlgItemText(id), text) << when << " " << id;
}

} // namespace

TEST_F(LedWindow, OpensOnSchemeZeroWithTheResourceLabels)
{
    CLedDriverDlg& d = Open<CLedDriverDlg>();
    EXPECT_EQ(d.GetWindowText(), "LED恒流驱动计算/Auto Processing...");
    ui::Control list = d.GetDlgItem(IDC_LED_SCHEME);
    // ASSERT ends the test here if the count is wrong, so the reads of rows 0 to 2 below don't ask
    // for a missing row.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLBText(0), "原边反馈PSR通用类");
    EXPECT_EQ(list.GetLBText(1), "SY5814非隔离PFC类");
    EXPECT_EQ(list.GetLBText(2), "SY5800隔离PFC类");
    EXPECT_EQ(list.GetCurSel(), 0);
    // These texts differ from the ones a later change back to scheme 0 sets, so the last test of
    // scheme changes expects other strings for the same two labels, frequency and Rcs.
    ExpectTexts(d, {{IDC_LED_LABEL_FS, "工作频率KHz)"}, {IDC_LED_LABEL_LP, "初级感量(μH)"},
                    {IDC_LED_LABEL_RCS, "采样Rcs(Ω)(0.5V)"}},
                "opening labels");
    ExpectTexts(d, {{IDC_LED_NP, "131"}, {IDC_LED_NS, "50"}, {IDC_LED_DP, "0.1484"},
                    {IDC_LED_DS, "0.2437"}, {IDC_LED_IPP, "0.5341"}, {IDC_LED_IPS, "1.32"},
                    {IDC_LED_N, "2.6046"}, {IDC_LED_VOR, "67.2"}, {IDC_LED_LP, "1210"},
                    {IDC_LED_NF, "24"}, {IDC_LED_RCS, "0.9359"}},
                "scheme 0");
    EXPECT_TRUE(drv.messages.empty());

    // Every change recalculates; an emptied box triggers nothing.
    drv.Type(d, IDC_LED_VO, "");
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_NS), "50");
    drv.Type(d, IDC_LED_VO, "30");
    // The expected text is calculated from the window's own inputs, so it would also match if the
    // typed 30 had never been taken in. The check after it, that the text is no longer 2.6046,
    // rules that out.
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_N), LedResultText(CalculateLedDriver(LedScheme::Psr, d.Inputs()).n));
    EXPECT_NE(d.GetDlgItemText(IDC_LED_N), "2.6046");
}

TEST_F(LedWindow, ASchemeChangeRelabelsAndStartsFromTheSchemeDefaults)
{
    CLedDriverDlg& d = Open<CLedDriverDlg>();
    drv.Type(d, IDC_LED_VACMIN, "100");  // typed values go with the scheme change

    drv.Select(d, IDC_LED_SCHEME, 1);
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_VACMIN), "90");
    ExpectTexts(d, {{IDC_LED_NOTE, "适用类似SY5814的降压非隔离"}, {IDC_LED_LABEL_EFF, "转换效率(%)"},
                    {IDC_LED_LABEL_DMAX, "Not Use"}, {IDC_LED_LABEL_FS, "最低频率(KHz)"},
                    {IDC_LED_LABEL_LP, "主绕组感量(uH)"}, {IDC_LED_LABEL_NS, "Not Use"},
                    {IDC_LED_LABEL_RCS, "采样(Ω)(At0.3V)"}, {IDC_LED_DMAX, "0"}, {IDC_LED_VO, "75"}},
                "scheme 1");
    // Scheme 1 locks these three boxes; the change to scheme 2 below must unlock them again.
    for (int id : {IDC_LED_DMAX, IDC_LED_DOUT, IDC_LED_VDC})
        EXPECT_FALSE(d.GetDlgItem(id).IsEnabled()) << id;
    // Results that scheme 1 does not give show hyphens instead of a number. The runs have two
    // lengths, and the comparison is exact, so the length counts.
    ExpectTexts(d, {{IDC_LED_LP, "555"}, {IDC_LED_IPP, "1.0666"}, {IDC_LED_NP, "163"},
                    {IDC_LED_DP, "0.2439"}, {IDC_LED_RCS, "0.625"}, {IDC_LED_NF, "26"},
                    {IDC_LED_NS, "-----------"}, {IDC_LED_N, "-----------"}, {IDC_LED_DS, "-----------"},
                    {IDC_LED_VOR, "----------"}, {IDC_LED_IPS, "----------"}},
                "scheme 1 results");

    drv.Select(d, IDC_LED_SCHEME, 2);
    for (int id : {IDC_LED_DMAX, IDC_LED_DOUT, IDC_LED_VDC})
        EXPECT_TRUE(d.GetDlgItem(id).IsEnabled()) << id;
    // Scheme 2 uses the same three boxes for other quantities: the Dmax box holds the MOS voltage
    // rating (600 V), the Dout box a capacitance (0.3 nF) and the Vdc box the output diode's drop
    // (1 V). The control names therefore don't tell what a value means; the current scheme does.
    ExpectTexts(d, {{IDC_LED_LABEL_DMAX, "MOS耐压(V)"}, {IDC_LED_LABEL_DOUT, "Mos结电容(nF)"},
                    {IDC_LED_LABEL_VDC, "输出管压降(V)"}, {IDC_LED_LABEL_NS, "次级匝数(Ts)"},
                    {IDC_LED_DMAX, "600"}, {IDC_LED_DOUT, "0.3"}, {IDC_LED_VDC, "1"}},
                "scheme 2");
    // The secondary wire with the valley delay in microseconds: 0.40495 mm.
    ExpectTexts(d, {{IDC_LED_N, "1.3570"}, {IDC_LED_LP, "559"}, {IDC_LED_VOR, "116.704"},
                    {IDC_LED_IPP, "2.2261"}, {IDC_LED_IPS, "3.0209"}, {IDC_LED_NP, "40"},
                    {IDC_LED_NS, "29"}, {IDC_LED_NF, "4"}, {IDC_LED_RCS, "0.2056"},
                    {IDC_LED_DP, "0.2786"}, {IDC_LED_DS, "0.4049"}},
                "scheme 2 results");

    // Coming back by way of schemes 1 and 2 must give the opening Lp of 1210 again, so no input of
    // theirs may linger.
    drv.Select(d, IDC_LED_SCHEME, 0);
    ExpectTexts(d, {{IDC_LED_LABEL_FS, "工作频率(KHz)"}, {IDC_LED_LABEL_RCS, "采样(Ω)(At0.5V)"},
                    {IDC_LED_NOTE, "适用不带PFC原边反馈恒流IC"}, {IDC_LED_LP, "1210"}},
                "back to scheme 0");
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(LedWindow, TypingAndLeavingABoxWithoutANumber)
{
    CLedDriverDlg& d = Open<CLedDriverDlg>();
    drv.Focus(d, IDC_LED_IO);
    drv.Type(d, IDC_LED_IO, ".");
    // A failed read blanks the results to a single space, not to an empty text.
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_NP), " ");
    drv.Type(d, IDC_LED_IO, ".5");
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_FLOAT_EQ(d.Inputs().Io, 0.5f);
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_NP), "131");  // Np does not depend on Io

    drv.Type(d, IDC_LED_IO, "abc");
    Leave(d, IDC_LED_AE);
    // The list was still empty after ".5", so both messages stem from "abc" and leaving its box.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "输入参数错误!"}));
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_LP), " ");
}

TEST_F(LedWindow, TheCorePickerSetsAe)
{
    CLedDriverDlg& d = Open<CLedDriverDlg>();
    char code = 0;
    // The answer must be registered before the button is pressed, because the picker runs modally
    // inside that press. The caller code is read while the picker is open; the MT7930 test shows
    // it back at '*' afterwards.
    drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
        code = settings::ReadByte(settings::kCorePickerCaller);
        EXPECT_EQ(static_cast<cores::CCoreTableDlg&>(picker).Recommendation(), cores::kNoRecommendation);
        drv.Select(picker, cores::IDC_CORE_LIST, 0);
        drv.Press(picker, ui::IDOK);
    });
    drv.Press(d, IDC_LED_CORE);
    EXPECT_EQ(code, '3');
    // Without this check an unchanged Ae of 19 would pass, since the two comparisons below only
    // hold the boxes against the window's own inputs.
    EXPECT_NE(d.Inputs().Ae, 19);
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_AE), num::EditText(d.Inputs().Ae));
    EXPECT_EQ(d.GetDlgItemText(IDC_LED_NP),
              LedResultText(CalculateLedDriver(LedScheme::Psr, d.Inputs()).Np));
}
