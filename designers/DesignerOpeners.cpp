// The main window's designer buttons open these windows modeless, owned by the main window;
// each frees itself when its window is destroyed.
#include "designers/DesignerOpeners.h"

#include "designers/CTransformerDlg.h"
#include "designers/CDcDcDlg.h"
#include "designers/CFlybackDlg.h"
#include "designers/CForwardDlg.h"
#include "designers/CRccDlg.h"
#include "window_bases/ModuleOpeners.h"

namespace designers {

namespace {
template <class Dlg>
bases::ModuleOpeners::Opener OpenerOf()
{
    return [](ui::Dialog& owner) {
        auto* dlg = new Dlg(&owner);
        dlg->Create();
    };
}
} // namespace

void RegisterOpeners()
{
    using bases::ModuleOpeners;
    ModuleOpeners::Register(bases::kDcDcDesigner, OpenerOf<CDcDcDlg>());
    ModuleOpeners::Register(bases::kFlybackEditDesigner, OpenerOf<CFlybackDlg>());
    ModuleOpeners::Register(bases::kForwardDesigner, OpenerOf<CForwardDlg>());
    ModuleOpeners::Register(bases::kHalfBridgeDesigner, OpenerOf<CHalfBridgeDlg>());
    ModuleOpeners::Register(bases::kRccEditDesigner, OpenerOf<CRccDlg>());
    ModuleOpeners::Register(bases::kPushPullDesigner, OpenerOf<CPushPullDlg>());
    ModuleOpeners::Register(bases::kFullBridgeDesigner, OpenerOf<CFullBridgeDlg>());
}

} // namespace designers
