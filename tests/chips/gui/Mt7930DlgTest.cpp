// The MT7930 designer driven as a user drives it: its first results, live recalculation while
// typing, the Tips panel with warnings and hints, the red boxes and the core picker.
#include "chips/CMT7930Dlg.h"

#include "ChipGuiSupport.h"
#include "cores/CCoreTableDlg.h"
#include "platform/numeric/NumberText.h"
#include "settings/SettingsFile.h"

using namespace chips;
using chipstest::ChipWindowTest;

namespace {

using Mt7930Window = ChipWindowTest;

const std::string kOk = kMt7930TipsOk;

} // namespace

TEST_F(Mt7930Window, OpensWithTheDefaultsTheirResultsAndTheWelcome)
{
    CMT7930Dlg& d = Open<CMT7930Dlg>();
    EXPECT_EQ(d.GetWindowText(), "Volcrest For 美芯晟MT7930 / Auto Processing......");
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_VACMIN), "85");
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_DMAX), "0.38");
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_BPK), "0.25");
    // Results in FormatSig7, in their boxes.
    const std::pair<int, const char*> shown[] = {
        {IDC_MT_LP, "296.5496"}, {IDC_MT_NP, "29.58956"}, {IDC_MT_NS, "12.72351"},
        {IDC_MT_NA, "4.645561"}, {IDC_MT_N, "2.325581"},  {IDC_MT_DP, "0.4564368"},
        {IDC_MT_DS, "0.6891057"}, {IDC_MT_TON, "1.679434"}, {IDC_MT_TDM, "7.767259"},
        {IDC_MT_TID, "3.232741"}, {IDC_MT_FMIN, "56.36364"}, {IDC_MT_FMAX, "78.86787"},
        {IDC_MT_IPP, "2.61921"},  {IDC_MT_IPS, "6.091187"}, {IDC_MT_RCS, "0.7286822"},
        {IDC_MT_RDSEN, "4.819041"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(d.GetDlgItemText(id), text) << id;
    EXPECT_EQ(d.Tips(), kMt7930TipsWelcome);
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_TIPS), kMt7930TipsWelcome);
    EXPECT_TRUE(drv.messages.empty());

    // No warning: the first edit turns the Tips text into the OK text.
    drv.Type(d, IDC_MT_VACMAX, "265");
    EXPECT_EQ(d.Tips(), kOk);
    EXPECT_EQ(d.Inputs().VacMax, 265);
}

TEST_F(Mt7930Window, WarningsColourTheirBoxesAndKeepTheHintsAway)
{
    CMT7930Dlg& d = Open<CMT7930Dlg>();
    drv.Focus(d, IDC_MT_VOR);
    EXPECT_EQ(d.Tips(), Mt7930Hint(IDC_MT_VOR));
    drv.Focus(d, IDC_MT_VOUT);  // a box without a hint leaves the text
    EXPECT_EQ(d.Tips(), Mt7930Hint(IDC_MT_VOR));

    drv.Type(d, IDC_MT_VOR, "150");  // keeps the idle time above 3 µs
    drv.Type(d, IDC_MT_DMAX, "0.45");
    EXPECT_EQ(d.Tips(), "o'My God!   Dmax太大!   ");
    EXPECT_TRUE(Red(d, IDC_MT_DMAX));
    EXPECT_FALSE(Red(d, IDC_MT_BPK));
    drv.Focus(d, IDC_MT_J);  // while a warning stands, a hint does not replace it
    EXPECT_EQ(d.Tips(), "o'My God!   Dmax太大!   ");

    drv.Type(d, IDC_MT_DMAX, "0.449");
    EXPECT_EQ(d.Tips(), kOk);
    EXPECT_FALSE(Red(d, IDC_MT_DMAX));

    // Several warnings in the order of the checks, each box red.
    drv.Type(d, IDC_MT_VOR, "100");
    drv.Type(d, IDC_MT_DMAX, "0.5");
    drv.Type(d, IDC_MT_EFF, "70");
    drv.Type(d, IDC_MT_BPK, "0.34");
    drv.Type(d, IDC_MT_VDD, "8");
    EXPECT_EQ(d.Tips(), "o'My God!   Dmax太大!   空闲时间太小! 效率太低!   峰值磁密太高! 欠压保护!  ");
    for (int id : {IDC_MT_DMAX, IDC_MT_TID, IDC_MT_EFF, IDC_MT_BPK, IDC_MT_VDD})
        EXPECT_TRUE(Red(d, id)) << id;
    EXPECT_FALSE(Red(d, IDC_MT_VOR));
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_TIPS), d.Tips());
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(Mt7930Window, TypingIsNeverInterruptedAndLeavingABadBoxTellsOnce)
{
    CMT7930Dlg& d = Open<CMT7930Dlg>();
    drv.Focus(d, IDC_MT_IOUT);
    // ".5" key by key: the "." alone shows the failure state quietly.
    drv.Type(d, IDC_MT_IOUT, "");
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_LP), "296.5496");  // an emptied box triggers nothing
    drv.Type(d, IDC_MT_IOUT, ".");
    EXPECT_EQ(d.Tips(), kMt7930TipsError);
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_LP), " ");
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_IOUT), ".");  // still what the user typed, not selected
    drv.Type(d, IDC_MT_IOUT, ".5");
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_FLOAT_EQ(d.Inputs().Iout, 0.5f);
    EXPECT_EQ(d.Tips(), kOk);
    EXPECT_NE(d.GetDlgItemText(IDC_MT_LP), " ");
    drv.Type(d, IDC_MT_IOUT, ".5e");  // on the way to an exponent
    drv.Type(d, IDC_MT_IOUT, ".5e0");
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_FLOAT_EQ(d.Inputs().Iout, 0.5f);

    // Leaving a box that holds no number: the two messages, once, and the failure state.
    drv.Type(d, IDC_MT_IOUT, "abc");
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_EQ(d.PendingBox(), IDC_MT_IOUT);
    Leave(d, IDC_MT_VOR);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "输入参数错误!"}));
    EXPECT_EQ(d.Tips(), kMt7930TipsError);
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_RCS), " ");
    // The failed read put the focus back on the box; its coming back again (as after a message
    // box) enters no box and leaves the error text.
    drv.Focus(d, IDC_MT_IOUT);
    EXPECT_EQ(d.Tips(), kMt7930TipsError);
    Leave(d, IDC_MT_VACMIN);
    EXPECT_EQ(drv.messages.size(), 2u);

    // Enter in the box does the same.
    drv.messages.clear();
    drv.Focus(d, IDC_MT_IOUT);
    drv.Type(d, IDC_MT_IOUT, "-");
    EXPECT_TRUE(drv.messages.empty());
    d.SendCommand(ui::IDOK, ui::Notify::Clicked);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "输入参数错误!"}));
    EXPECT_TRUE(d.isVisible());  // Enter does not end the window

    // Mended, the next change calculates again.
    drv.Type(d, IDC_MT_IOUT, "0.6");
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_LP), "296.5496");
    EXPECT_EQ(drv.messages.size(), 2u);
}

TEST_F(Mt7930Window, TheCorePickerSetsAe)
{
    CMT7930Dlg& d = Open<CMT7930Dlg>();
    char code = 0;
    drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
        code = settings::ReadByte(settings::kCorePickerCaller);
        drv.Select(picker, cores::IDC_CORE_LIST, 2);
        drv.Press(picker, ui::IDOK);
    });
    drv.Press(d, IDC_MT_CORE);
    EXPECT_EQ(code, '4');
    EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '*');
    EXPECT_NE(d.Inputs().Ae, 105);
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_AE), num::EditText(d.Inputs().Ae));
    // The design follows the new core.
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_NP), num::FormatSig7(CalculateMt7930(d.Inputs()).Np));
    EXPECT_TRUE(drv.unanswered.empty());
}
