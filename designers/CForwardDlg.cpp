#include "designers/CForwardDlg.h"

#include "designers/DesignerLayout.h"
#include "platform/ui/DomainLine.h"

using namespace designers;

namespace {

ui::DialogTemplate ForwardTemplate()
{
    const int apTop = 143;
    return BuildTemplate(
        ForwardInfo(), 430, 282,
        {{.groupId = 1109, .x = 5, .y = 5, .w = 135, .labelWidth = 78},
         {.groupId = 1110, .x = 144, .y = 5, .w = 122, .labelWidth = 76},
         {.groupId = 1139, .x = 144, .y = 109, .w = 122, .labelWidth = 76},
         {.groupId = 1112, .x = 144, .y = apTop, .w = 122, .labelWidth = 76, .extraRows = 1},
         {.groupId = 1071, .x = 144, .y = 191, .w = 122, .labelWidth = 76}},
        {{-1, ui::Ctl::Static, "cm4", 149, RowTop(apTop, 0) + 2, 70, 10, ui::kRight},
         {-1, ui::Ctl::Static, "AP=Ae*Wa (Wa---窗口面积)", 149, RowTop(apTop, 1) + 2, 112, 10},
         {1113, ui::Ctl::GroupBox, "注意：", 270, 153, 153, 124},
         {1306, ui::Ctl::Static, {}, 275, 165, 143, 108},
         {CForwardDlg::kCoreButton, ui::Ctl::Button, {}, 5, 182, 52, 15},
         {CForwardDlg::kVerifyButton, ui::Ctl::Button, {}, 61, 182, 38, 15},
         {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 103, 182, 37, 15},
         ui::DomainLineControl(5, 202, 135, 74)});
}

} // namespace

CForwardDlg::CForwardDlg(ui::Dialog* parent) : CDesignerFrame(ForwardInfo(), ForwardTemplate(), parent)
{
    Attach(Bind(m_rec));
    AttachDomain(ForwardDomain());
}

std::string CForwardDlg::FormulaFileName() const { return std::string(FormulaFile(m_rec)); }

void CForwardDlg::OnClicked(int id)
{
    if (id == kCoreButton) {
        ActionHooks hooks;
        hooks.readFailed = [this] { SetBoxText("Ap", {}); };
        hooks.emptyAgainAfterRead = true;  // an empty Ae box is empty again while it calculates
        // The built-in core step shows the animation before it calculates.
        RunAction(kForwardCoreStep,
                  [this] {
                      ClearResults();
                      SetBoxText("Ap", {});
                      ShowProcessing();
                      return designers::CoreStep(m_rec, Sink());
                  },
                  hooks);
        return;
    }
    if (id == kVerifyButton) {
        ActionHooks hooks;
        hooks.emptyAgainAfterRead = true;  // and an empty Ap box while it verifies
        RunAction(kForwardVerification, [this] { return designers::Verify(m_rec, Sink()); }, hooks);
        return;
    }
    CDesignerFrame::OnClicked(id);
}
