// The peak-limited buck designer driven as a user drives it: empty results at opening, "计算"
// with the defaults, a result box typed over, and an empty input.
#include "chips/CPeakBuckDlg.h"

#include "ChipGuiSupport.h"

using namespace chips;

namespace {

using PeakBuckWindow = chipstest::ChipWindowTest;

const int kResultIds[] = {IDC_PB_L, IDC_PB_N, IDC_PB_NF, IDC_PB_FMAX};

} // namespace

TEST_F(PeakBuckWindow, CalculatesOnTheButtonAndOverwritesTypedResults)
{
    CPeakBuckDlg& d = Open<CPeakBuckDlg>();
    EXPECT_EQ(d.GetWindowText(), "临界模式限峰值LED恒流BUCK");
    EXPECT_EQ(d.GetDlgItemText(IDC_PB_VMAX), "400");
    for (int id : kResultIds)
        EXPECT_EQ(d.GetDlgItemText(id), "") << id;

    drv.Type(d, IDC_PB_VO, "81");  // typing alone calculates nothing
    EXPECT_EQ(d.GetDlgItemText(IDC_PB_L), "");
    drv.Type(d, IDC_PB_VO, "80");
    drv.Type(d, IDC_PB_N, "999");
    drv.Press(d, IDC_PB_CALCULATE);
    // The highest frequency is that of a whole period at 400 V: 117.333 kHz.
    EXPECT_EQ(d.GetDlgItemText(IDC_PB_L), "1.08996");
    EXPECT_EQ(d.GetDlgItemText(IDC_PB_N), "162.338");
    EXPECT_EQ(d.GetDlgItemText(IDC_PB_NF), "14.2045");
    EXPECT_EQ(d.GetDlgItemText(IDC_PB_FMAX), "117.333");
    EXPECT_TRUE(drv.messages.empty());

    // Enter presses "计算".
    drv.Type(d, IDC_PB_FMIN, "50");
    d.SendCommand(IDC_PB_CALCULATE, ui::Notify::Clicked);
    EXPECT_NE(d.GetDlgItemText(IDC_PB_L), "1.08996");
}

TEST_F(PeakBuckWindow, AnEmptyInputTellsTheUserAndEmptiesTheResults)
{
    CPeakBuckDlg& d = Open<CPeakBuckDlg>();
    drv.Press(d, IDC_PB_CALCULATE);
    drv.Type(d, IDC_PB_AE, "");
    drv.Press(d, IDC_PB_CALCULATE);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请键入一个数。", "参数错误!"}));
    for (int id : kResultIds)
        EXPECT_EQ(d.GetDlgItemText(id), "") << id;
    EXPECT_TRUE(d.isVisible());
}
