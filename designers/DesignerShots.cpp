// Gallery shots of the edit-box designers: each after a calculation with its picture, and the
// push-pull designer with a custom layout and custom formulas.
#include "designers/CTransformerDlg.h"
#include "designers/CDcDcDlg.h"
#include "designers/CFlybackDlg.h"
#include "designers/CForwardDlg.h"
#include "designers/CRccDlg.h"
#include "platform/ui/Gallery.h"
#include "scripting/DeliveredFiles.h"

#include <fstream>
#include <string>

namespace {

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// The files of a first start hold '#' only: built-in formulas, built-in labels.
void BuiltInFiles(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        WriteFile(n, "#");
}

template <class Dlg>
Dlg& Open()
{
    auto* dlg = new Dlg;  // modeless: frees itself when destroyed
    dlg->Create();
    return *dlg;
}

ui::GalleryShot shotFlyback("designers-flyback", [](ui::GalleryContext& g) {
    using namespace scripting;
    BuiltInFiles({kFlybackLayout, kCcmFlybackFormulas, kDcmFlybackFormulas});
    auto& dlg = Open<CFlybackDlg>();
    g.Driver().Press(dlg, CFlybackDlg::kCoreButton);
    g.Driver().Type(dlg, 1029, "50");
    g.Driver().Type(dlg, 1031, "60");
    g.Driver().Press(dlg, CFlybackDlg::kVerifyButton);
    g.Driver().Press(dlg, CFlybackDlg::kSnubberButton);
    g.Save(dlg);
    g.Driver().Select(dlg, designers::kFlybackModeCombo, 1);
    g.Driver().Press(dlg, CFlybackDlg::kCoreButton);
    g.Save(dlg, "dcm");
    // A switch rating that leaves no reflected voltage: the red line names what cannot be built.
    g.Driver().Select(dlg, designers::kFlybackModeCombo, 0);
    g.Driver().Type(dlg, 1023, "450");
    g.Driver().Type(dlg, 1029, "50");
    g.Driver().Type(dlg, 1031, "60");
    g.Driver().Press(dlg, CFlybackDlg::kVerifyButton);
    g.Save(dlg, "domain");
    dlg.DestroyWindow();
});

ui::GalleryShot shotForward("designers-forward", [](ui::GalleryContext& g) {
    BuiltInFiles({scripting::kForwardLayout, scripting::kForwardFormulas});
    auto& dlg = Open<CForwardDlg>();
    g.Driver().Press(dlg, CForwardDlg::kCoreButton);
    g.Driver().Type(dlg, 1046, "100");
    g.Driver().Press(dlg, CForwardDlg::kVerifyButton);
    g.Save(dlg);
    g.Driver().Type(dlg, 1046, "-50");
    g.Driver().Press(dlg, CForwardDlg::kVerifyButton);
    g.Save(dlg, "domain");
    dlg.DestroyWindow();
});

// The calculation of the defaults; then, with `box` set to `impossible`, the red line.
template <class Dlg>
void OneButton(ui::GalleryContext& g, std::initializer_list<const char*> files, int box,
               const char* impossible)
{
    BuiltInFiles(files);
    auto& dlg = Open<Dlg>();
    g.Driver().Press(dlg, 3);
    g.Save(dlg);
    g.Driver().Type(dlg, box, impossible);
    g.Driver().Press(dlg, 3);
    g.Save(dlg, "domain");
    dlg.DestroyWindow();
}

ui::GalleryShot shotHalf("designers-halfbridge", [](ui::GalleryContext& g) {
    OneButton<CHalfBridgeDlg>(g, {scripting::kHalfBridgeLayout, scripting::kHalfBridgeFormulas}, 1150, "1");
});
ui::GalleryShot shotFull("designers-fullbridge", [](ui::GalleryContext& g) {
    OneButton<CFullBridgeDlg>(g, {scripting::kFullBridgeLayout, scripting::kFullBridgeFormulas}, 1164, "500");
});
ui::GalleryShot shotPushPull("designers-pushpull", [](ui::GalleryContext& g) {
    OneButton<CPushPullDlg>(g, {scripting::kPushPullLayout, scripting::kPushPullFormulas}, 1121, "0");
});
ui::GalleryShot shotRcc("designers-rcc", [](ui::GalleryContext& g) {
    OneButton<CRccDlg>(g, {scripting::kRccLayout, scripting::kRccFormulas}, 1033, "400");
});

ui::GalleryShot shotDcDc("designers-dcdc", [](ui::GalleryContext& g) {
    using namespace scripting;
    BuiltInFiles({kDcDcLayout, kCcmBuckFormulas, kCcmBoostFormulas, kCcmBuckBoostFormulas,
                  kDcmBuckFormulas, kDcmBoostFormulas, kDcmBuckBoostFormulas});
    auto& dlg = Open<CDcDcDlg>();
    g.Driver().Press(dlg, 3);
    g.Save(dlg, "buck");
    g.Driver().Select(dlg, designers::kDcDcTopologyCombo, 1);
    g.Driver().Type(dlg, 1047, "36");
    g.Driver().Press(dlg, 3);
    g.Save(dlg, "boost");
    g.Driver().Select(dlg, designers::kDcDcTopologyCombo, 2);
    g.Driver().Select(dlg, designers::kDcDcModeCombo, 1);
    g.Driver().Press(dlg, 3);
    g.Save(dlg, "buckboost-dcm");
    g.Driver().Type(dlg, 1057, "1e6");
    g.Driver().Press(dlg, 3);
    g.Save(dlg, "domain");
    dlg.DestroyWindow();
});

// Labels named after the formula variables, and a formula file that computes the turns itself.
ui::GalleryShot shotCustom("designers-pushpull-custom", [](ui::GalleryContext& g) {
    WriteFile(scripting::kPushPullLayout,
              "1=VinMin(V);2=VinMax(V);3=Vo(V);4=Io(A);5=f(kHz);6=Eff(%);7=Vdf(V);8=Dmax;9=DB(GS);"
              "10=Cmil;11=Ae(mm2);12=Np;13=Ns;14=Dp(mm);15=Ds(mm);16=Irmsp(A);17=Irmss(A);18=Lo(uH);\n#");
    WriteFile(scripting::kPushPullFormulas, "Np = 40;\nNs = 2;\nLo = Vo / Io;\n#");
    auto& dlg = Open<CPushPullDlg>();
    g.Driver().Press(dlg, 3);
    g.Save(dlg);
    dlg.DestroyWindow();
});

} // namespace
