// The start-up animation and the welcome countdown of the main window.

#include "shell/StartProgressDlg.h"
#include "shell/WelcomeDlg.h"

#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"

#include "shell/ShellTestSupport.h"
#include "TempFolder.h"
#include "ui/QtTestApp.h"
#include "window_bases/ProgressPixels.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <vector>

namespace {

using progresstest::BluePixels;
using progresstest::InTable;

TEST(StartProgress, BarColoursAndLength)
{
    // The first phase may use any of these ten colours, so the test checks membership and then
    // compares other pixels with the colour it found.
    const std::vector<QColor> firstPhase = {
        {255, 0, 0}, {255, 255, 0}, {0, 0, 255},   {128, 0, 128},   {0, 0, 0},
        {0, 128, 128}, {255, 128, 0}, {255, 0, 255}, {64, 128, 128}, {160, 180, 200}};
    ui::TestDriver drv;
    CStartProgressDlg dlg;
    drv.OnModal(CStartProgressDlg::IDD, [&](ui::Dialog& d) {
        // The value starts at 1 and grows by one every 15 ms: 1 + 29 = 30, and at 4 pixels per
        // unit the bar ends at x = 120.
        drv.Advance(15 * 29);  // value 30: the bar reaches x = 120
        ASSERT_EQ(dlg.Value(), 30);
        QImage img = drv.Grab(d);
        const QColor bar(img.pixel(60, 22));
        EXPECT_TRUE(InTable(bar, firstPhase)) << bar.name().toStdString();
        EXPECT_EQ(QColor(img.pixel(110, 22)), bar);
        EXPECT_NE(QColor(img.pixel(130, 22)), bar);
        EXPECT_GT(BluePixels(img, {90, 0, 200, 14}), 10);  // the percentage at (90, 0)

        // 70 more steps bring the value to 100, which starts the second phase at 0. That phase
        // adds 4 per millisecond, so 3 ms give 12 and a length of 48 pixels.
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
    // The handler stops at 96 and the dialog then finishes by itself when the driver lets the time
    // run on.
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
    // 99 steps of 15 ms fill the first phase from 1 to 100, and 25 steps of 1 ms the second from 0
    // to 100, 1510 ms in all.
    EXPECT_EQ(drv.Now(), 15 * 99 + 25);
    EXPECT_TRUE(drv.unanswered.empty());
}


TEST(Welcome, CountsNineSecondsThenWritesTheMark)
{
    TempFolder dir;
    shelltest::SetSettings("X10");
    ui::TestDriver drv;
    CWelcomeDlg dlg;
    std::vector<int> seen;
    drv.OnModal(CWelcomeDlg::IDD, [&](ui::Dialog& d) {
        // Eight seconds take the counter from 9 to 1. The last second is left over, so the mark
        // can be checked as not yet written.
        for (int i = 0; i < 8; ++i) {
            seen.push_back(dlg.Counter());
            drv.Advance(1000);
        }
        seen.push_back(dlg.Counter());
        EXPECT_NE(settings::ReadByte(settings::kWelcomeDone), '@');
        drv.SysCommand(d, ui::SC_CLOSE);  // cannot be cut short
        drv.Press(d, ui::IDCANCEL);
        // The countdown timer is still running after both attempts to close.
        EXPECT_TRUE(d.HasTimer(3));
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(seen, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(dlg.Counter(), 0);
    EXPECT_EQ(drv.Now(), 9000);
    EXPECT_EQ(shelltest::SettingsBytes(), "@10");  // byte 0 only
}


} // namespace
