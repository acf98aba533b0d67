// The processing and progress-bar windows of the calculator pages and designers, and the
// percentage text they share with the start-up animation.

#include "window_bases/ProcessingDlg.h"
#include "window_bases/ProgressBarDlg.h"
#include "window_bases/ProgressPaint.h"

#include "platform/ui/TestDriver.h"

#include "ProgressPixels.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <vector>

namespace {

using progresstest::BluePixels;
using progresstest::InTable;

TEST(ProgressText, TensAndUnitsDigits)
{
    EXPECT_EQ(bases::PercentText(7), " (07)% ...");
    EXPECT_EQ(bases::PercentText(0), " (00)% ...");
    EXPECT_EQ(bases::PercentText(99), " (99)% ...");
    EXPECT_EQ(bases::PercentText(100), " (00)% ...");  // the tens and units digits only
    EXPECT_EQ(bases::PercentText(102), " (02)% ...");  // the processing window's last paint
}

TEST(Processing, ClosesAfterAThirdOfASecond)
{
    ui::TestDriver drv;
    CProcessingDlg dlg;
    drv.OnModal(CProcessingDlg::IDD, [&](ui::Dialog& d) {
        EXPECT_EQ(dlg.Value(), 0);
        drv.Advance(100);
        EXPECT_EQ(dlg.Value(), 30);  // the bar reaches x = 99
        const QImage img = drv.Grab(d);
        const QColor bar(img.pixel(50, 21));
        const std::vector<QColor> colours = {
            {255, 0, 0},   {0, 255, 0},   {0, 0, 255},    {201, 19, 172}, {254, 254, 24},
            {0, 128, 192}, {128, 0, 0},   {128, 128, 64}, {0, 128, 128},  {160, 180, 200}};
        EXPECT_TRUE(InTable(bar, colours)) << bar.name().toStdString();
        EXPECT_EQ(QColor(img.pixel(90, 21)), bar);
        EXPECT_EQ(QColor(img.pixel(50, 16)), bar);  // 13 pixels wide
        EXPECT_EQ(QColor(img.pixel(50, 26)), bar);
        EXPECT_NE(QColor(img.pixel(110, 21)), bar);
        EXPECT_GT(BluePixels(img, {90, 0, 200, 14}), 10);  // the percentage at (90, 0)
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.Value(), 102);
    EXPECT_EQ(drv.Now(), 340);
}


TEST(ProgressBar, TheBarFollowsTheValueThenTheWindowCloses)
{
    ui::TestDriver drv;
    CProgressBarDlg dlg;
    drv.OnModal(CProgressBarDlg::IDD, [&](ui::Dialog& d) {
        ui::Control bar = d.GetDlgItem(CProgressBarDlg::kBarId);
        ASSERT_TRUE(bar.Exists());
        EXPECT_EQ(bar.GetRect(), (ui::Rect{0, 0, 270, 17}));
        EXPECT_EQ(bar.GetPos(), 0);
        drv.Advance(100);
        EXPECT_EQ(bar.GetPos(), 40);
        drv.Advance(150);
        EXPECT_EQ(bar.GetPos(), 100);
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(drv.Now(), 260);
}


} // namespace
