// The red line of the chip designers: it names what cannot be built as the user types, keeps the
// MT7930's Tips panel from its success text while it stands, and goes with a sound design.

#include "chips/CLedDriverDlg.h"
#include "chips/CMT7930Dlg.h"
#include "chips/CPeakBuckDlg.h"
#include "chips/CSingleStagePfcDlg.h"

#include "ChipGuiSupport.h"
#include "platform/ui/DomainLine.h"

using namespace chips;
using chipstest::ChipWindowTest;

TEST_F(ChipWindowTest, Mt7930NamesANegativeCurrentAndHoldsBackTheSuccessText)
{
    CMT7930Dlg& d = Open<CMT7930Dlg>();
    EXPECT_EQ(d.GetDlgItemText(ui::kDomainLine), "");
    drv.Type(d, IDC_MT_IOUT, "-0.6");
    EXPECT_EQ(d.GetDlgItemText(ui::kDomainLine), "输出电流 必须大于 0");
    EXPECT_EQ(d.Tips(), kMt7930TipsStart);  // not "OK ! ... GoodLuck!"
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_LP), "-296.5496");  // the numbers stand as computed
    EXPECT_EQ(d.GetDlgItemText(IDC_MT_DP), "nan");
    EXPECT_TRUE(Red(d, ui::kDomainLine));
    drv.Type(d, IDC_MT_IOUT, "0.6");
    EXPECT_EQ(d.GetDlgItemText(ui::kDomainLine), "");
    EXPECT_EQ(d.Tips(), kMt7930TipsOk);
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(ChipWindowTest, DomainLineOfTheOtherChipDesignersAppearsAndGoes)
{
    CSingleStagePfcDlg& pfc = Open<CSingleStagePfcDlg>();
    drv.Type(pfc, IDC_PF_VBV, "400");
    EXPECT_EQ(pfc.GetDlgItemText(ui::kDomainLine), "开关管裕量 为 -113.296，不能小于 0");
    drv.Type(pfc, IDC_PF_VBV, "600");
    EXPECT_EQ(pfc.GetDlgItemText(ui::kDomainLine), "");

    CLedDriverDlg& led = Open<CLedDriverDlg>();
    drv.Type(led, IDC_LED_DOUT, "0");
    EXPECT_EQ(led.GetDlgItemText(ui::kDomainLine), "输出占空比 必须大于 0 且不大于 100");
    drv.Select(led, IDC_LED_SCHEME, 2);  // the scheme's own defaults
    EXPECT_EQ(led.GetDlgItemText(ui::kDomainLine), "");

    CPeakBuckDlg& buck = Open<CPeakBuckDlg>();
    drv.Type(buck, IDC_PB_VO, "120");
    drv.Press(buck, IDC_PB_CALCULATE);
    EXPECT_EQ(buck.GetDlgItemText(ui::kDomainLine), "输出电压 不能大于 最低整流电压");
    drv.Type(buck, IDC_PB_VO, "80");
    drv.Press(buck, IDC_PB_CALCULATE);
    EXPECT_EQ(buck.GetDlgItemText(ui::kDomainLine), "");
    EXPECT_TRUE(drv.messages.empty());
}
