// The design checks window: one row per check with its verdict, the first warning selected and its
// advice below, the advice following the selection.

#include "flyback/CDesignCheckDlg.h"

#include "platform/common/MessageSink.h"
#include "platform/ui/TestDriver.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

using namespace flyback;

namespace {

FlybackDesign Opened()
{
    NullSink sink;
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    d.Calculate(CalcKind::DutyGiven, sink);
    return d;
}

TEST(DesignCheckDlg, ListsEveryCheckAndShowsTheSelectedAdvice)
{
    ui::TestDriver drv;
    const DesignCheckList checks = CheckDesign(Opened(), nullptr);
    bool shown = false;
    drv.OnModal(IDD_DESIGN_CHECKS, [&](ui::Dialog& d) {
        shown = true;
        EXPECT_EQ(d.GetDlgItemText(IDC_CHECK_SUMMARY), "3项警告，5项未检查，共19项");
        ui::Control list = d.GetDlgItem(IDC_CHECK_LIST);
        ASSERT_EQ(list.GetItemCount(), kCheckCount);
        EXPECT_EQ(list.GetItemText(0, 0), "效率");
        EXPECT_EQ(list.GetItemText(0, 1), "80%");
        EXPECT_EQ(list.GetItemText(0, 3), "通过");
        const int fill = static_cast<int>(CheckId::WindowFill);
        EXPECT_EQ(list.GetItemText(fill, 1), "—");
        EXPECT_EQ(list.GetItemText(fill, 3), "未检查");
        // The first warning, the primary wire, is selected and explained.
        const int skin = static_cast<int>(CheckId::SkinPrimary);
        EXPECT_EQ(list.GetSelectedIndex(), skin);
        EXPECT_EQ(list.GetItemText(skin, 2), "≤ 2δ = 0.4832mm");
        EXPECT_EQ(list.GetItemText(skin, 3), "警告");
        EXPECT_EQ(d.GetDlgItemText(IDC_CHECK_DETAIL),
                  "初级线径与集肤深度：警告。" + DescribeCheck(checks, CheckId::SkinPrimary).advice);
        // Another row: its verdict with the reason, then its advice.
        drv.Select(d, IDC_CHECK_LIST, fill);
        EXPECT_EQ(d.GetDlgItemText(IDC_CHECK_DETAIL),
                  "窗口填充系数：未检查：磁芯为用户输入，没有从磁芯表中选取。"
                  "从磁芯表中选取磁芯后才能核对绕组是否绕得下。");
        drv.Press(d, ui::IDOK);
    });
    CDesignCheckDlg dlg(nullptr, checks);
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_TRUE(shown);
}

} // namespace
