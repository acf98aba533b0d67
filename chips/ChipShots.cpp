// Gallery shots of the chip designers: each after its first calculation, the MT7930 designer with
// warnings showing, the LED driver in each scheme, the PFC flyback before and after its fine plot,
// and each with the red line of a design that cannot be built.
// The scheme list page is shot with the tools sheet.
#include "chips/CLedDriverDlg.h"
#include "chips/CMT7930Dlg.h"
#include "chips/CPeakBuckDlg.h"
#include "chips/CSingleStagePfcDlg.h"

#include "platform/ui/Gallery.h"

namespace {

using namespace chips;

constexpr int IDD_SHOT_OWNER = 9257;
const ui::DialogTemplate kOwnerTemplate{IDD_SHOT_OWNER, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};

// The list page's stand-in, on the stack of the shot.
class Owner : public ui::Dialog {
public:
    Owner() : ui::Dialog(kOwnerTemplate) {}

protected:
    void PostNcDestroy() override {}
};

template <class Dlg, class Steps>
void Shot(ui::GalleryContext& g, const std::string& suffix, Steps steps)
{
    Owner owner;
    owner.Create();
    auto* dlg = new Dlg(&owner);
    dlg->Create();
    steps(*dlg, g.Driver());
    g.Save(*dlg, suffix);
    owner.DestroyWindow();
}

ui::GalleryShot shotMt7930("chips-mt7930", [](ui::GalleryContext& g) {
    Shot<CMT7930Dlg>(g, "first", [](CMT7930Dlg&, ui::TestDriver&) {});
    Shot<CMT7930Dlg>(g, "warnings", [](CMT7930Dlg& d, ui::TestDriver& drv) {
        drv.Type(d, IDC_MT_DMAX, "0.46");
        drv.Type(d, IDC_MT_BPK, "0.35");
    });
    Shot<CMT7930Dlg>(g, "hint", [](CMT7930Dlg& d, ui::TestDriver& drv) { drv.Focus(d, IDC_MT_J); });
    // The idle-time warning comes and goes: the result box keeps its read-only face.
    Shot<CMT7930Dlg>(g, "warning-gone", [](CMT7930Dlg& d, ui::TestDriver& drv) {
        drv.Type(d, IDC_MT_DMAX, "0.44");
        drv.Type(d, IDC_MT_DMAX, "0.38");
    });
    Shot<CMT7930Dlg>(g, "domain", [](CMT7930Dlg& d, ui::TestDriver& drv) { drv.Type(d, IDC_MT_AE, "5000"); });
});

ui::GalleryShot shotPfc("chips-pfc-flyback", [](ui::GalleryContext& g) {
    Shot<CSingleStagePfcDlg>(g, "first", [](CSingleStagePfcDlg&, ui::TestDriver&) {});
    Shot<CSingleStagePfcDlg>(g, "fine", [](CSingleStagePfcDlg& d, ui::TestDriver& drv) {
        drv.Type(d, IDC_PF_VACMAX, "240");
        drv.Advance(kFinePlotDelay);
    });
    // An input that is no number yet: the results and the curves go together.
    Shot<CSingleStagePfcDlg>(g, "no-number", [](CSingleStagePfcDlg& d, ui::TestDriver& drv) {
        drv.Advance(kFinePlotDelay);
        drv.Type(d, IDC_PF_EFF, "8e");
    });
    Shot<CSingleStagePfcDlg>(g, "domain", [](CSingleStagePfcDlg& d, ui::TestDriver& drv) {
        drv.Type(d, IDC_PF_VBV, "400");
        drv.Advance(kFinePlotDelay);
    });
});

ui::GalleryShot shotLed("chips-led-driver", [](ui::GalleryContext& g) {
    Shot<CLedDriverDlg>(g, "first", [](CLedDriverDlg&, ui::TestDriver&) {});
    Shot<CLedDriverDlg>(g, "scheme1", [](CLedDriverDlg& d, ui::TestDriver& drv) {
        drv.Select(d, IDC_LED_SCHEME, 1);
    });
    Shot<CLedDriverDlg>(g, "scheme2", [](CLedDriverDlg& d, ui::TestDriver& drv) {
        drv.Select(d, IDC_LED_SCHEME, 2);
    });
    Shot<CLedDriverDlg>(g, "domain", [](CLedDriverDlg& d, ui::TestDriver& drv) {
        drv.Select(d, IDC_LED_SCHEME, 1);
        drv.Type(d, IDC_LED_VO, "200");
    });
});

ui::GalleryShot shotBuck("chips-peak-buck", [](ui::GalleryContext& g) {
    Shot<CPeakBuckDlg>(g, "opened", [](CPeakBuckDlg&, ui::TestDriver&) {});
    Shot<CPeakBuckDlg>(g, "first", [](CPeakBuckDlg& d, ui::TestDriver& drv) {
        drv.Press(d, IDC_PB_CALCULATE);
    });
    Shot<CPeakBuckDlg>(g, "domain", [](CPeakBuckDlg& d, ui::TestDriver& drv) {
        drv.Type(d, IDC_PB_AE, "0");
        drv.Press(d, IDC_PB_CALCULATE);
    });
});

} // namespace
