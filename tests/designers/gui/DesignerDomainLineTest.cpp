// The red line of the edit-box designers: it names the impossible input or the unbuildable
// result after an action, whatever computed the results, without a message box and without
// changing the boxes, and it goes once the design holds or the results are cleared.

#include "DesignerGuiSupport.h"

#include "designers/CDcDcDlg.h"
#include "designers/CForwardDlg.h"
#include "designers/CTransformerDlg.h"
#include "designers/DcDcDesigner.h"
#include "platform/ui/DomainLine.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

using namespace designertest;

TEST_F(DesignerWindowTest, DomainLineAppearsAfterAnImpossibleDesignAndGoes)
{
    auto& fwd = Open<CForwardDlg>();
    EXPECT_EQ(fwd.GetDlgItemText(ui::kDomainLine), "");
    drv.Type(fwd, 1046, "-50");  // Ae
    drv.Press(fwd, CForwardDlg::kVerifyButton);
    EXPECT_EQ(fwd.GetDlgItemText(ui::kDomainLine), "Ae 必须大于 0");
    EXPECT_EQ(fwd.ControlWidget(ui::kDomainLine)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The numbers stand as computed, and no message box came.
    EXPECT_EQ(fwd.GetDlgItemText(1103), "-100");
    EXPECT_EQ(fwd.GetDlgItemText(1104), "-4");
    EXPECT_TRUE(drv.messages.empty());

    drv.Type(fwd, 1046, "1000");
    drv.Press(fwd, CForwardDlg::kVerifyButton);
    EXPECT_EQ(fwd.GetDlgItemText(ui::kDomainLine), "Np 为 0 匝，无法绕制；Ns 为 0 匝，无法绕制");

    drv.Type(fwd, 1046, "100");
    drv.Press(fwd, CForwardDlg::kVerifyButton);
    EXPECT_EQ(fwd.GetDlgItemText(ui::kDomainLine), "");
    EXPECT_TRUE(drv.messages.empty());
}

// A user formula file's results are held to the same table as the built-in ones.
TEST_F(DesignerWindowTest, DomainLineChecksWhatAFormulaFileComputed)
{
    WriteFile("推挽变换器 cfg.txt",
              "Np = 0.4;\r\nNs = 2;\r\nDp = 1;\r\nDs = 1;\r\nIrmsp = 1;\r\nIrmss = 1;\r\nLo = 3;\r\n#");
    auto& pp = Open<CPushPullDlg>();
    drv.Press(pp, 3);
    EXPECT_EQ(pp.GetDlgItemText(1127), "0.4");
    EXPECT_EQ(pp.GetDlgItemText(ui::kDomainLine), "Np 为 0.4 匝，无法绕制");
}

// Clearing the results (a topology change) takes the line away with them.
TEST_F(DesignerWindowTest, DomainLineGoesWithTheResults)
{
    auto& dc = Open<CDcDcDlg>();
    drv.Type(dc, 1045, "0");  // r
    drv.Press(dc, 3);
    EXPECT_EQ(dc.GetDlgItemText(ui::kDomainLine), "r 必须大于 0");
    drv.Select(dc, designers::kDcDcTopologyCombo, 2);
    EXPECT_EQ(dc.GetDlgItemText(ui::kDomainLine), "");
}
