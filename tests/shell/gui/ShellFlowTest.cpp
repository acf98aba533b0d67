// One user's way through the shell: first start, the welcome countdown, "反激" with the chooser,
// "原理图界面", the hint, and the schematic designer opening with its variant.

#include "shell/MainDlg.h"

#include "platform/ui/TestDriver.h"
#include "shell/ModeDlg.h"
#include "shell/StartProgressDlg.h"
#include "shell/WelcomeDlg.h"

#include "shell/ShellTestSupport.h"
#include "TempFolder.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ShellFlow, FirstStartWelcomeChooserAndSchematicDesigner)
{
    TempFolder dir;
    ui::TestDriver drv;
    shelltest::StubOpeners stubs;

    std::vector<int> countdown;
    drv.OnModal(CStartProgressDlg::IDD, [](ui::Dialog&) {});
    drv.OnModal(CWelcomeDlg::IDD, [&](ui::Dialog& d) {
        auto& w = static_cast<CWelcomeDlg&>(d);
        countdown.push_back(w.Counter());
        while (w.Counter() > 0) {
            drv.Advance(1000);
            countdown.push_back(w.Counter());
        }
    });
    drv.OnModal(CMainDlg::IDD, [&](ui::Dialog& main) {
        // The new file: the welcome mark and the light background pictures (bytes 10 to 12).
        EXPECT_EQ(shelltest::SettingsBytes(), std::string("@\0\0\0\0\0\0\0\0\0" "000", 13));
        // The options say: ask every time, edit-box interface stored for flyback.
        settings::WriteByte(settings::kFlybackInterface, '0');
        settings::WriteByte(settings::kOpenDirectly, '0');
        drv.OnModal(CModeDlg::IDD, [&](ui::Dialog& chooser) {
            EXPECT_EQ(chooser.GetWindowText(), "请选择使用的界面方式");
            EXPECT_EQ(chooser.GetCheckedRadioButton(CModeDlg::kEditBox, CModeDlg::kSchematic),
                      CModeDlg::kEditBox);
            drv.Press(chooser, CModeDlg::kSchematic);
            drv.Press(chooser, ui::IDOK);
        });
        drv.Press(main, CMainDlg::kFlyback);
        EXPECT_EQ(settings::ReadByte(settings::kFlybackInterface), '1');
        EXPECT_EQ(settings::ReadByte(settings::kOptionsHintShown), '1');
        EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '0');
        ASSERT_EQ(stubs.opened.size(), 1u);
        EXPECT_EQ(stubs.opened[0].module, "schematic");
        EXPECT_EQ(stubs.opened[0].variant, '0');
        EXPECT_EQ(stubs.opened[0].owner, &main);

        // Again: the chooser now shows the stored choice, the hint is not repeated.
        drv.OnModal(CModeDlg::IDD, [&](ui::Dialog& chooser) {
            EXPECT_EQ(chooser.GetCheckedRadioButton(CModeDlg::kEditBox, CModeDlg::kSchematic),
                      CModeDlg::kSchematic);
            drv.Press(chooser, ui::IDOK);
        });
        drv.Press(main, CMainDlg::kFlyback);
        EXPECT_EQ(stubs.opened.size(), 2u);
        drv.Press(main, CMainDlg::kQuit);
    });

    CMainDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(countdown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(drv.modalRuns, (std::vector<int>{CStartProgressDlg::IDD, CWelcomeDlg::IDD, CMainDlg::IDD,
                                               CModeDlg::IDD, CModeDlg::IDD}));
    ASSERT_EQ(drv.messages.size(), 1u);
    EXPECT_EQ(drv.messages[0].text, "你可以通过 工具-选项设置 设定默认打开的模块!");
    EXPECT_EQ(drv.messages[0].title, "Volcrest");
    EXPECT_TRUE(drv.unanswered.empty());
    EXPECT_EQ(shelltest::SettingsBytes(), std::string("@1\0" "010\0\0\0\0" "000", 13));
}

} // namespace
