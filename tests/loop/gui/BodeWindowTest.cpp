// The Bode window of each loop page as a user meets it: it appears after a calculation with the
// plot and the achieved figures, "关闭" hides it and "波特图(&B)" brings it back, what empties the
// results empties it, and the Type III window's power stage redraws the plot.

#include "loop/BodePlot.h"
#include "loop/CBodeDlg.h"
#include "loop/CLoop.h"

#include "SheetFixture.h"
#include "ui/QtTestApp.h"

#include <QChart>
#include <QLegendMarker>
#include <QLegend>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class BodeWindowTest : public SheetFixture {
protected:
    // The names of the curves the legend shows, in order.
    static std::vector<std::string> Legend(QChart* chart)
    {
        std::vector<std::string> names;
        for (QLegendMarker* m : chart->legend()->markers())
            if (m->isVisible())
                names.push_back(m->label().toStdString());
        return names;
    }

    static std::size_t Points(QChart* chart, const char* name)
    {
        for (QAbstractSeries* s : chart->series())
            if (s->name() == QString::fromUtf8(name))
                return static_cast<std::size_t>(static_cast<QXYSeries*>(s)->count());
        return 0;
    }
};

TEST_F(BodeWindowTest, TheCurrentModePageShowsBothModelsAfterItsCalculation)
{
    Run(0, [&](CLoop& s) {
        CICtrl& p = s.CurrentPage();
        EXPECT_EQ(p.BodeWindow(), nullptr);
        EXPECT_FALSE(p.GetDlgItem(CLoopPage::kBodeButton).IsEnabled());
        drv.Press(p, CICtrl::kCalculate);
        CBodeDlg* w = p.BodeWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->IsModal());
        EXPECT_EQ(w->GetWindowText(), "波特图 - 电流模式控制环路补偿");
        EXPECT_TRUE(p.GetDlgItem(CLoopPage::kBodeButton).IsEnabled());
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kRequest), "要求：穿越频率20 kHz(±20%)，相位裕度不低于45°(本页不设期望值)");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine),
                  "本页模型：穿越频率19.98 kHz，相位裕度90.3°，增益裕度无(相位不过-180°)");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kFullerLine),
                  "完整模型(含右半平面零点和fs/2采样双极点)：穿越频率46.37 kHz，相位裕度-136.2°，增益裕度-9.3 dB(于20.94 kHz)");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kVerdict), w->Result().verdict);
        EXPECT_TRUE(w->Result().missed);
        QChart* gain = w->Plot()->GainChart();
        EXPECT_EQ(Legend(gain), (std::vector<std::string>{"功率级", "补偿器", "环路", "功率级(完整模型)", "环路(完整模型)"}));
        EXPECT_EQ(Points(gain, "环路"), 1000u);
        EXPECT_EQ(Points(w->Plot()->PhaseChart(), "环路(完整模型)"), 1000u);
        EXPECT_TRUE(drv.messages.empty());

        // "关闭" hides it, the button shows it again with the same figures.
        drv.Press(*w, ui::IDCANCEL);
        EXPECT_FALSE(w->isVisible());
        drv.Press(p, CLoopPage::kBodeButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine).rfind("本页模型：穿越频率19.98 kHz", 0), 0u);

        // Another amplifier empties the results: the window keeps nothing, the button is off.
        drv.Select(p, CICtrl::kAmplifier, 1);
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine), "");
        EXPECT_EQ(Points(gain, "环路"), 0u);
        EXPECT_FALSE(p.GetDlgItem(CLoopPage::kBodeButton).IsEnabled());
        drv.Press(p, CICtrl::kCalculate);
        EXPECT_EQ(w->Loop().model.comp.kind, loop::Compensator::Kind::TypeTwo);  // the op-amp's network
    });
}

TEST_F(BodeWindowTest, TheTypeTwoPageShowsItsLoopAfterStepFourOnly)
{
    Run(1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        drv.Press(p, CVCtrl::kStep2);
        EXPECT_EQ(p.BodeWindow(), nullptr);
        drv.Press(p, CVCtrl::kStep4);
        CBodeDlg* w = p.BodeWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetWindowText(), "波特图 - 电压模式Ⅱ型补偿网络");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kRequest), "要求：穿越频率20 kHz(±20%)，相位裕度不低于期望的45.0°减5°");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine),
                  "本页模型：穿越频率18.17 kHz，相位裕度47.1°，增益裕度无(相位不过-180°)");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kFullerLine), "");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kVerdict), "");
        // The DCM model at its defaults misses the crossover and says why.
        drv.Select(p, CVCtrl::kModel, 0);
        EXPECT_FALSE(p.GetDlgItem(CLoopPage::kBodeButton).IsEnabled());
        drv.Type(p, CVCtrl::kFp1, "80");
        drv.Type(p, CVCtrl::kFz1, "5");
        drv.Press(p, CVCtrl::kStep2);
        drv.Press(p, CVCtrl::kStep4);
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kVerdict),
                  "未达到要求：穿越频率1.91 kHz，偏离要求的20 kHz超过20%。原因：补偿器极点fp1(80 kHz)高于穿越频率(20 "
                  "kHz)，而增益按极点低于穿越频率计算。");
        // A new step 2 makes the network stale.
        drv.Press(p, CVCtrl::kStep2);
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kVerdict), "");
        EXPECT_FALSE(p.GetDlgItem(CLoopPage::kBodeButton).IsEnabled());
        // Forward with 90° asked: no factor, no network to draw; the page's own message follows.
        drv.Select(p, CVCtrl::kModel, 1);
        drv.Type(p, CVCtrl::kPMset, "90");
        drv.Press(p, CVCtrl::kStep2);
        drv.Press(p, CVCtrl::kStep4);
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kVerdict), "补偿元件不是正的有限值，网络无法实现，画不出波特图");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine), "");
        ASSERT_EQ(drv.messages.size(), 1u);
        EXPECT_EQ(drv.messages[0].text, CVCtrl::kNoFactorMessage);
    });
}

TEST_F(BodeWindowTest, TheTypeThreeWindowTakesThePowerStageAndRedraws)
{
    Run(2, [&](CLoop& s) {
        CType3& p = s.TypeThreePage();
        drv.Press(p, CType3::kCalculate);
        CBodeDlg* w = p.BodeWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetWindowText(), "波特图 - 电压模式Ⅲ型补偿网络");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kLcPole), "3.918");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kEsrZero), "10.5");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine),
                  "本页模型：穿越频率49.95 kHz，相位裕度77.0°，增益裕度无(相位不过-180°)");
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kVerdict), "");
        // The LC pole at twice the zeros: the zeros are off it, the crossover falls.
        drv.Type(*w, CBodeDlg::kLcPole, "7.836");
        EXPECT_FLOAT_EQ(w->Stage().fLC, 7.836f);
        EXPECT_NE(w->GetDlgItemText(CBodeDlg::kVerdict).find("零点fz1(3.92 kHz)偏离LC双重极点(7.84 kHz)"), std::string::npos);
        // What does not parse leaves the last plot.
        const std::string before = w->GetDlgItemText(CBodeDlg::kPageLine);
        drv.Type(*w, CBodeDlg::kEsrZero, "x");
        EXPECT_EQ(w->Stage().fesr, 10.5f);
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine), before);
        // A calculation keeps the stage the window holds.
        drv.Press(p, CType3::kCalculate);
        EXPECT_FLOAT_EQ(w->Loop().model.stage.factors[1].f, 7836.0f);
        // A box that does not parse: the page's messages, nothing drawn.
        drv.Type(p, CType3::kFc, "");
        drv.Press(p, CType3::kCalculate);
        EXPECT_EQ(w->GetDlgItemText(CBodeDlg::kPageLine), "");
        EXPECT_FALSE(p.GetDlgItem(CLoopPage::kBodeButton).IsEnabled());
        EXPECT_EQ(drv.messages.size(), 2u);
    });
}

} // namespace
