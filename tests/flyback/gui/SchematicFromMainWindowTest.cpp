// The schematic designer opened from the main window's buttons, as the program opens it: directly
// by the stored interface, on a first start, and through the interface chooser.

#include "flyback/CSchematicDlg.h"
#include "flyback/SchematicOpener.h"

#include "TempFolder.h"
#include "platform/ui/TestDriver.h"
#include "shell/MainDlg.h"
#include "shell/ModeDlg.h"
#include "settings/SettingsFile.h"
#include "shell/StartProgressDlg.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>

using namespace flyback;

namespace {

// Both designers stay open side by side: each button press returns while its designer is still up,
// so the handler can look it up and compare the two before kQuit ends the main dialog.
TEST(SchematicFromMainWindow, FlybackAndRccButtonsOpenTheDesigner)
{
    TempFolder folder;
    ui::TestDriver drv;
    flyback::RegisterOpeners();
    // Welcomed; both buttons open the schematic interface directly.
    settings::WriteBytes(0, "@1111");
    drv.OnModal(CStartProgressDlg::IDD, [](ui::Dialog&) {});
    // The checks run inside this handler, while main.DoModal() below is still running. A failed
    // ASSERT returns from the lambda only and so skips the kQuit press.
    drv.OnModal(CMainDlg::IDD, [&](ui::Dialog& main) {
        drv.Press(main, CMainDlg::kFlyback);
        auto* first = dynamic_cast<CSchematicDlg*>(drv.Find(IDD_SCHEMATIC));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetParent(), &main);
        EXPECT_EQ(first->Design().Variant, FlybackVariant::PWM);
        EXPECT_EQ(first->Design().Efficiency, 80.0f);  // set A
        drv.Press(main, CMainDlg::kRcc);
        auto* second = dynamic_cast<CSchematicDlg*>(drv.Find(IDD_SCHEMATIC));
        ASSERT_NE(second, nullptr);
        // Find must now give the second window. The first one is still alive, which is why its
        // variant can be read again below to show that opening the RCC designer did not change it.
        ASSERT_NE(second, first);
        EXPECT_EQ(second->GetWindowText(), "RCC自激式反激变换器 Ringing choke converter");
        EXPECT_EQ(second->Design().Efficiency, 70.0f);  // set B
        EXPECT_EQ(first->Design().Variant, FlybackVariant::PWM);
        drv.Press(main, CMainDlg::kQuit);
    });
    CMainDlg main;
    main.DoModal();
    EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '*');
}

TEST(SchematicFromMainWindow, FirstStartShowsThePictureAndTheBackgroundButtonToggles)
{
    TempFolder folder;  // no System.cfg: the very first start (animation and welcome end themselves)
    ui::TestDriver drv;
    flyback::RegisterOpeners();
    // Compares each colour channel with a tolerance of 3. The two pictures differ far more at the
    // sampled pixel: red is 0xf7 (247) in one and 0xc4 (196) in the other, so a match cannot be
    // mistaken.
    const auto Near = [](QColor c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 3 && std::abs(c.green() - g) <= 3 && std::abs(c.blue() - b) <= 3;
    };
    drv.OnModal(CMainDlg::IDD, [&](ui::Dialog& main) {
        drv.Press(main, CMainDlg::kFlyback);  // a new file opens the schematic directly
        auto* d = dynamic_cast<CSchematicDlg*>(drv.Find(IDD_SCHEMATIC));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->BackgroundPicture(), 239);
        EXPECT_TRUE(Near(drv.Grab(*d).pixelColor(100, 300), 0xf7, 0xf5, 0xee));
        drv.Press(*d, IDC_SCHEMATIC_BACKGROUND);
        // The setting is read while the designer is still open, so the button has to store it at
        // once and not on closing.
        EXPECT_EQ(settings::ReadByte(settings::kPwmBackground), '1');
        EXPECT_EQ(d->BackgroundPicture(), 268);
        EXPECT_TRUE(Near(drv.Grab(*d).pixelColor(100, 300), 0xc4, 0xef, 0xf1));
        drv.Press(*d, IDC_SCHEMATIC_BACKGROUND);
        EXPECT_EQ(d->BackgroundPicture(), 239);
        drv.Press(main, CMainDlg::kQuit);
    });
    CMainDlg main;
    main.DoModal();
    // No handler is registered for the start dialog here, so its place at the front of modalRuns
    // is what shows that it ran before the main dialog.
    EXPECT_EQ(drv.modalRuns.front(), CStartProgressDlg::IDD);
    EXPECT_EQ(settings::ReadBytes(settings::kRccBackground, 2), "00");  // the others untouched
}

TEST(SchematicFromMainWindow, ChooserPathOpensTheRccDesigner)
{
    TempFolder folder;
    ui::TestDriver drv;
    flyback::RegisterOpeners();
    // Welcomed, hint shown, ask with the chooser every time.
    settings::WriteBytes(0, "@0001");
    drv.OnModal(CStartProgressDlg::IDD, [](ui::Dialog&) {});
    drv.OnModal(CMainDlg::IDD, [&](ui::Dialog& main) {
        // The chooser's handler has to be in place before kRcc is pressed, because the chooser
        // runs inside that press. Once the press returns, the choice is confirmed and the designer
        // can be found.
        drv.OnModal(CModeDlg::IDD, [&](ui::Dialog& chooser) {
            drv.Press(chooser, CModeDlg::kSchematic);
            drv.Press(chooser, ui::IDOK);
        });
        drv.Press(main, CMainDlg::kRcc);
        auto* designer = dynamic_cast<CSchematicDlg*>(drv.Find(IDD_SCHEMATIC));
        ASSERT_NE(designer, nullptr);
        EXPECT_EQ(designer->Design().Variant, FlybackVariant::RCC);
        EXPECT_EQ(designer->GetWindowText(), "RCC自激式反激变换器 Ringing choke converter");
        drv.Press(*designer, ui::IDCANCEL);
        EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '*');
        drv.Press(main, CMainDlg::kQuit);
    });
    CMainDlg main;
    main.DoModal();
}

} // namespace
