// Gallery shots of the loop sheet: each page at first show and after calculating (the current-mode
// page for both amplifiers, the Type II page for both models) with the Bode window it opens, and
// the four guidance dialogs.
#include "loop/CBodeDlg.h"
#include "loop/CLoop.h"
#include "loop/GuidanceDlgs.h"

#include "platform/ui/Gallery.h"

namespace {

// Runs the sheet with `page` active and hands it to `shoot`.
void Sheet(ui::GalleryContext& g, int page, const std::function<void(CLoop&)>& shoot)
{
    CLoop sheet;
    g.Driver().OnModal(CLoop::kSheetId, [&](ui::Dialog&) {
        sheet.SetActivePage(page);
        shoot(sheet);
        g.Driver().Press(sheet, ui::IDCANCEL);
    });
    sheet.DoModal();
}

ui::GalleryShot shotCurrent("loop-current", [](ui::GalleryContext& g) {
    Sheet(g, 0, [&](CLoop& s) {
        g.Save(s, "first");
        g.Driver().Press(s.CurrentPage(), CICtrl::kCalculate);
        g.Save(s, "transconductance");
        g.Save(*s.CurrentPage().BodeWindow(), "transconductance-bode");
        g.Driver().Select(s.CurrentPage(), CICtrl::kAmplifier, 1);
        g.Driver().Press(s.CurrentPage(), CICtrl::kCalculate);
        g.Save(s, "opamp");
        // A sound design: crossover 2 kHz with the switching at 100 kHz.
        g.Driver().Type(s.CurrentPage(), 1040, "2");
        g.Driver().Type(s.CurrentPage(), 1039, "100");
        g.Driver().Press(s.CurrentPage(), CICtrl::kCalculate);
        g.Save(*s.CurrentPage().BodeWindow(), "opamp-2kHz-bode");
        g.Driver().Type(s.CurrentPage(), 1033, "0");  // no ESR: the zero and C2 cannot be had
        g.Driver().Press(s.CurrentPage(), CICtrl::kCalculate);
        g.Save(s, "domain");
    });
});

ui::GalleryShot shotTypeTwo("loop-type2", [](ui::GalleryContext& g) {
    Sheet(g, 1, [&](CLoop& s) {
        CVCtrl& p = s.TypeTwoPage();
        g.Save(s, "first");
        g.Driver().Press(p, CVCtrl::kStep2);
        g.Driver().Press(p, CVCtrl::kStep4);
        g.Save(s, "forward");
        g.Save(*p.BodeWindow(), "forward-bode");
        g.Driver().Select(p, CVCtrl::kModel, 0);
        g.Driver().Type(p, CVCtrl::kFp1, "80");
        g.Driver().Type(p, CVCtrl::kFz1, "5");
        g.Driver().Press(p, CVCtrl::kStep2);
        g.Driver().Press(p, CVCtrl::kStep4);
        g.Save(s, "dcm");
        g.Save(*p.BodeWindow(), "dcm-bode");
        g.Driver().Type(p, CVCtrl::kFp1, "-80");
        g.Driver().Press(p, CVCtrl::kStep4);
        g.Save(s, "domain");
    });
});

ui::GalleryShot shotTypeThree("loop-type3", [](ui::GalleryContext& g) {
    Sheet(g, 2, [&](CLoop& s) {
        g.Save(s, "first");
        CType3& p = s.TypeThreePage();
        g.Driver().Press(p, CType3::kCalculate);
        g.Save(s, "calculated");
        g.Save(*p.BodeWindow(), "calculated-bode");
        g.Driver().Type(p, CType3::kFz1, "1.959");
        g.Driver().Press(p, CType3::kCalculate);
        g.Save(*p.BodeWindow(), "zero-off-bode");
        // Every placement off its mark, and a lower margin: the longest red line the page writes.
        g.Driver().Type(p, CType3::kFz2, "1.5");
        g.Driver().Type(p, CType3::kFp1, "30");
        g.Driver().Type(p, CType3::kFp2, "120");
        g.Driver().Press(p, CType3::kCalculate);
        g.Save(*p.BodeWindow(), "misplaced-bode");
        g.Driver().Type(s.TypeThreePage(), CType3::kFz2, "40");  // above fp1: the network cannot be had
        g.Driver().Press(s.TypeThreePage(), CType3::kCalculate);
        g.Save(s, "domain");
    });
});

template <class Dlg>
void Guidance(ui::GalleryContext& g, const std::string& suffix)
{
    g.Driver().OnModal(Dlg::IDD, [&](ui::Dialog& d) {
        g.Save(d, suffix);
        g.Driver().Press(d, ui::IDOK);
    });
    Dlg dlg;
    dlg.DoModal();
}

ui::GalleryShot shotGuidance("loop-guidance", [](ui::GalleryContext& g) {
    Guidance<CTopologyNoteDlg>(g, "200-topology");
    Guidance<CGainCriteriaDlg>(g, "201-criteria");
    Guidance<CEsrTipDlg>(g, "202-esr");
    Guidance<CType3TipDlg>(g, "208-type3");
});

} // namespace
