// The main window's designer buttons open these windows modeless, owned by the main window;
// each frees itself when its window is destroyed.
#include "designers/DesignerOpeners.h"

#include "designers/CTransformerDlg.h"
#include "designers/CDcDcDlg.h"
#include "designers/CFlybackDlg.h"
#include "designers/CForwardDlg.h"
#include "designers/CRccDlg.h"
#include "shell/ModuleOpeners.h"

namespace designers {

namespace {
template <class Dlg>
shell::ModuleOpeners::Opener OpenerOf()
{
    return [](ui::Dialog& owner) {
        auto* dlg = new Dlg(&owner);
        dlg->Create();
    };
}
} // namespace

void RegisterOpeners()
{
    using shell::ModuleOpeners;
    ModuleOpeners::Register(shell::kDcDcDesigner, OpenerOf<CDcDcDlg>());
    ModuleOpeners::Register(shell::kFlybackEditDesigner, OpenerOf<CFlybackDlg>());
    ModuleOpeners::Register(shell::kForwardDesigner, OpenerOf<CForwardDlg>());
    ModuleOpeners::Register(shell::kHalfBridgeDesigner, OpenerOf<CHalfBridgeDlg>());
    ModuleOpeners::Register(shell::kRccEditDesigner, OpenerOf<CRccDlg>());
    ModuleOpeners::Register(shell::kPushPullDesigner, OpenerOf<CPushPullDlg>());
    ModuleOpeners::Register(shell::kFullBridgeDesigner, OpenerOf<CFullBridgeDlg>());
}

} // namespace designers
