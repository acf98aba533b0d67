#pragma once
// "Corvane单级PFC / Auto Processing..." (dialog 271): the single-stage PFC flyback designer on
// the 8-pin Corvane controller. A live calculator: every change of an input recomputes; the MULT
// divider boxes keep each other consistent; the window plots the switching frequency over a half
// line cycle at the lowest and the highest line, first quickly at 1° steps and, one second after
// the last calculation, finely at 0.006° steps. "磁芯(&C)" takes the core's Ae from the core
// picker (caller '2'), which also recommends a smallest area product from this designer's inputs.
//
// Opened from the scheme list as a modeless window owned by the list page; "返回(&B)" and the
// close box only hide it; it is destroyed and freed with its owner.

#include "chips/CLiveDesignerDlg.h"
#include "chips/PfcFrequencyPlot.h"
#include "chips/SingleStagePfcDesign.h"
#include "cores/CoreCaller.h"
#include "platform/ui/Picture.h"

namespace chips {

inline constexpr int IDD_PFC_FLYBACK = 271;
inline constexpr int IDC_PF_CORE = 1380;
// Inputs.
inline constexpr int IDC_PF_VACMIN = 1361, IDC_PF_VACMAX = 1362, IDC_PF_FL = 1381, IDC_PF_VO = 1033,
                     IDC_PF_IO = 1034, IDC_PF_VRIP = 1035, IDC_PF_FMIN = 1036, IDC_PF_VOR = 1037,
                     IDC_PF_VF = 1038, IDC_PF_VSW = 1039, IDC_PF_VBV = 1040, IDC_PF_EFF = 1041,
                     IDC_PF_J = 1042, IDC_PF_AE = 1069, IDC_PF_BPK = 1070;
// The MULT divider.
inline constexpr int IDC_PF_VMULT = 1043, IDC_PF_RUP = 1044, IDC_PF_RLOW = 1045;
// Results.
inline constexpr int IDC_PF_VCS = 1046, IDC_PF_RS = 1047, IDC_PF_PRS = 1055, IDC_PF_LP = 1048,
                     IDC_PF_IPP = 1049, IDC_PF_IRP = 1050, IDC_PF_IPS = 1051, IDC_PF_IRS = 1052,
                     IDC_PF_NP = 1064, IDC_PF_NS = 1065, IDC_PF_DP = 1056, IDC_PF_DS = 1054,
                     IDC_PF_VRR = 1058, IDC_PF_ID = 1059, IDC_PF_PD = 1066, IDC_PF_CO = 1067,
                     IDC_PF_VMG = 1068;

// The note the plot shows while its curves are drawn.
inline constexpr const char* kPfcScanning = "Scanning......";

// Timer 1: the fine redraw of the plot, 1000 ms after a calculation.
inline constexpr int kFinePlotTimer = 1;
inline constexpr int kFinePlotDelay = 1000;

const ui::DialogTemplate& PfcFlybackTemplate();

class CSingleStagePfcDlg : public CLiveDesignerDlg, public cores::CoreCaller {
public:
    explicit CSingleStagePfcDlg(ui::Dialog* parent = nullptr);

    const PfcFlybackDesign& Design() const { return d_; }
    bool Ready() const { return ready_; }
    bool FinePlot() const { return fine_; }
    bool Plotted() const { return plotted_; }

    // Reads every box and recalculates (nothing before the first results). A box that is no
    // number tells the user, unless `quiet`: then the results are only emptied.
    void Recalculate(bool quiet = false);

    // Everything the window paints under its controls: the shape values, the plot at 1° (or at
    // 0.006° when `fine`) and the chip picture.
    void PaintPlot(ui::Painter& dc, bool fine);

    void setCoreAe(float ae) override { d_.in.Ae = ae; }
    std::optional<cores::PfcCoreInputs> pfcCoreInputs() const override;

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnInput(int id, bool quiet) override;
    bool IsOwnWrite(int id) const override;
    void OnCorePicked() override { Recalculate(); }
    void OnTimer(int id) override;
    void OnPaint(ui::Painter& dc) override;

private:
    void RecalculateNow(bool quiet);
    // The frequency labels, the two curves and the scanning note, in the current font.
    void PaintCurves(ui::Painter& dc, bool fine);
    void Calculate();
    void EmptyResults();
    void VmultEdit(bool quiet);
    // A resistor edit: writes the other resistor `target` of the divider, from `value`.
    void ResistorEdit(bool quiet, int target, double (*value)(const PfcFlybackInputs&), bool& echo);

    PfcFlybackDesign d_;
    bool ready_ = false;
    bool fine_ = false;
    // Whether the plot and the shape values belong to the results on show: not after an input
    // that left the results empty.
    bool plotted_ = false;
    // Echo guards: the Vmult edit's write into the lower resistor, and each resistor edit's
    // write into the other resistor box.
    bool vmultWritesLower_ = false;
    bool upperWritesLower_ = false;
    bool lowerWritesUpper_ = false;
    ui::Picture chip_;
};

} // namespace chips
