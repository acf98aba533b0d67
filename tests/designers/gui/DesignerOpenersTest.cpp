// The main window's designer buttons open the designers modeless, owned by the main window.

#include "DesignerGuiSupport.h"

#include "designers/DesignerOpeners.h"
#include "shell/MainDlg.h"
#include "window_bases/ModuleOpeners.h"
#include "settings/SettingsFile.h"

using namespace designertest;

TEST_F(DesignerWindowTest, ModulesOpenTheirDesignersModeless)
{
    const std::pair<const char*, int> modules[] = {
        {bases::kDcDcDesigner, 165},      {bases::kFlybackEditDesigner, 129},
        {bases::kForwardDesigner, 130},   {bases::kHalfBridgeDesigner, 135},
        {bases::kRccEditDesigner, 134},   {bases::kPushPullDesigner, 137},
        {bases::kFullBridgeDesigner, 136},
    };
    designers::RegisterOpeners();
    ui::DialogTemplate ownerTemplate;
    ownerTemplate.id = 1;
    ownerTemplate.width = 100;
    ownerTemplate.height = 60;
    ui::Dialog owner(ownerTemplate);
    owner.Create();
    for (const auto& [module, idd] : modules) {
        SCOPED_TRACE(module);
        ASSERT_TRUE(bases::ModuleOpeners::Open(module, owner));
        ui::Dialog* d = drv.Find(idd);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->IsModal());
        EXPECT_EQ(d->GetParent(), &owner);
        EXPECT_TRUE(d->isVisible());
    }
    // Two of a kind at once, each with its own record.
    bases::ModuleOpeners::Open(bases::kForwardDesigner, owner);
    int forwards = 0;
    for (ui::Dialog* w : drv.Windows())
        forwards += w->TemplateId() == 130;
    EXPECT_EQ(forwards, 2);
    owner.DestroyWindow();  // takes the designers with it
    EXPECT_EQ(drv.Find(130), nullptr);
}

// The buttons of the main window itself; flyback and RCC with the edit-box interface stored.
TEST_F(DesignerWindowTest, MainWindowButtonsOpenTheDesigners)
{
    designers::RegisterOpeners();
    settings::WriteByte(settings::kWelcomeDone, '@');
    settings::WriteBytes(settings::kFlybackInterface, "001");  // edit boxes for both, open directly
    settings::WriteBytes(settings::kFlybackEditWarning, "00");
    auto& main = *new CMainDlg;
    main.Create();
    const std::pair<int, int> buttons[] = {
        {CMainDlg::kDcDc, 165},     {CMainDlg::kFlyback, 129},  {CMainDlg::kForward, 130},
        {CMainDlg::kHalfBridge, 135}, {CMainDlg::kRcc, 134},    {CMainDlg::kPushPull, 137},
        {CMainDlg::kFullBridge, 136},
    };
    for (const auto& [button, idd] : buttons) {
        SCOPED_TRACE(idd);
        drv.Press(main, button);
        ui::Dialog* d = drv.Find(idd);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->IsModal());
        EXPECT_EQ(d->GetParent(), &main);
    }
    EXPECT_TRUE(drv.messages.empty());
    main.DestroyWindow();
}
