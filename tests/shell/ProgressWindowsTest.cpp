#include "window_bases/ProcessingDlg.h"
#include "window_bases/ProgressBarDlg.h"
#include "window_bases/ProgressPaint.h"
#include "shell/StartProgressDlg.h"
#include "shell/WelcomeDlg.h"

#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"

#include "ShellTestSupport.h"
#include "TempFolder.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <vector>

namespace {

TEST(ProgressText, TensAndUnitsDigits)
{
    EXPECT_EQ(bases::PercentText(7), " (07)% ...");
    EXPECT_EQ(bases::PercentText(0), " (00)% ...");
    EXPECT_EQ(bases::PercentText(99), " (99)% ...");
    EXPECT_EQ(bases::PercentText(100), " (00)% ...");  // the tens and units digits only
    EXPECT_EQ(bases::PercentText(102), " (02)% ...");  // the processing window's last paint
}

bool InTable(QColor c, const std::vector<QColor>& table)
{
    return std::find(table.begin(), table.end(), c) != table.end();
}

// Pixels near pure blue (antialiased text) inside a rectangle.
int BluePixels(const QImage& img, ui::Rect r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const QColor c(img.pixel(x, y));
            n += c.blue() > 200 && c.red() < 90 && c.green() < 90 ? 1 : 0;
        }
    return n;
}

TEST(StartProgress, BarColoursAndLength)
{
    const std::vector<QColor> firstPhase = {
        {255, 0, 0}, {255, 255, 0}, {0, 0, 255},   {128, 0, 128},   {0, 0, 0},
        {0, 128, 128}, {255, 128, 0}, {255, 0, 255}, {64, 128, 128}, {160, 180, 200}};
    ui::TestDriver drv;
    CStartProgressDlg dlg;
    drv.OnModal(CStartProgressDlg::IDD, [&](ui::Dialog& d) {
        drv.Advance(15 * 29);  // value 30: the bar reaches x = 120
        ASSERT_EQ(dlg.Value(), 30);
        QImage img = drv.Grab(d);
        const QColor bar(img.pixel(60, 22));
        EXPECT_TRUE(InTable(bar, firstPhase)) << bar.name().toStdString();
        EXPECT_EQ(QColor(img.pixel(110, 22)), bar);
        EXPECT_NE(QColor(img.pixel(130, 22)), bar);
        EXPECT_GT(BluePixels(img, {90, 0, 200, 14}), 10);  // the percentage at (90, 0)

        drv.Advance(15 * 70 + 3);  // second phase, value 12: green up to x = 48
        ASSERT_EQ(dlg.Phase(), 2);
        ASSERT_EQ(dlg.Value(), 12);
        img = drv.Grab(d);
        EXPECT_EQ(QColor(img.pixel(30, 22)), QColor(0, 255, 0));
        EXPECT_EQ(QColor(img.pixel(30, 16)), QColor(0, 255, 0));  // 14 pixels wide
        EXPECT_EQ(QColor(img.pixel(30, 28)), QColor(0, 255, 0));
        EXPECT_NE(QColor(img.pixel(60, 22)), QColor(0, 255, 0));
    });
    dlg.DoModal();
}

TEST(StartProgress, TwoPhasesThenClosesItself)
{
    ui::TestDriver drv;
    CStartProgressDlg dlg;
    drv.OnModal(CStartProgressDlg::IDD, [&](ui::Dialog&) {
        EXPECT_EQ(dlg.Value(), 1);
        EXPECT_EQ(dlg.Phase(), 1);
        drv.Advance(15 * 98);
        EXPECT_EQ(dlg.Value(), 99);
        drv.Advance(15);  // 100: the second phase starts from 0
        EXPECT_EQ(dlg.Phase(), 2);
        EXPECT_EQ(dlg.Value(), 0);
        drv.Advance(24);
        EXPECT_EQ(dlg.Value(), 96);
        EXPECT_TRUE(dlg.HasTimer(2));
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.Value(), 100);
    EXPECT_EQ(drv.Now(), 15 * 99 + 25);
    EXPECT_TRUE(drv.unanswered.empty());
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

TEST(Welcome, CountsNineSecondsThenWritesTheMark)
{
    TempFolder dir;
    shelltest::SetSettings("X10");
    ui::TestDriver drv;
    CWelcomeDlg dlg;
    std::vector<int> seen;
    drv.OnModal(CWelcomeDlg::IDD, [&](ui::Dialog& d) {
        for (int i = 0; i < 8; ++i) {
            seen.push_back(dlg.Counter());
            drv.Advance(1000);
        }
        seen.push_back(dlg.Counter());
        EXPECT_NE(settings::ReadByte(settings::kWelcomeDone), '@');
        drv.SysCommand(d, ui::SC_CLOSE);  // cannot be cut short
        drv.Press(d, ui::IDCANCEL);
        EXPECT_TRUE(d.HasTimer(3));
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(seen, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(dlg.Counter(), 0);
    EXPECT_EQ(drv.Now(), 9000);
    EXPECT_EQ(shelltest::SettingsBytes(), "@10");  // byte 0 only
}

} // namespace
