#pragma once
// "临界模式限峰值LED恒流BUCK" (dialog 280): the inductor of a peak-limited LED buck in critical
// conduction. It calculates when "计算" is pressed (Enter presses it too); the result boxes are
// ordinary boxes, overwritten by the next calculation.
//
// Opened from the scheme list as a modeless window owned by the list page; "返回" and the close
// box only hide it; it is destroyed and freed with its owner.

#include "chips/PeakBuckDesign.h"
#include "platform/ui/Dialog.h"

namespace chips {

inline constexpr int IDD_PEAK_BUCK = 280;
inline constexpr int IDC_PB_CALCULATE = 1416;
inline constexpr int IDC_PB_VMIN = 1361, IDC_PB_VMAX = 1362, IDC_PB_VO = 1047, IDC_PB_IO = 1033,
                     IDC_PB_EFF = 1019, IDC_PB_FMIN = 1035, IDC_PB_AE = 1029, IDC_PB_BPK = 1037,
                     IDC_PB_VFB = 1050;
inline constexpr int IDC_PB_L = 1031, IDC_PB_N = 1034, IDC_PB_NF = 1040, IDC_PB_FMAX = 1042;

const ui::DialogTemplate& PeakBuckTemplate();

class CPeakBuckDlg : public ui::Dialog {
public:
    explicit CPeakBuckDlg(ui::Dialog* parent = nullptr);

    const PeakBuckInputs& Inputs() const { return in_; }
    const PeakBuckResults& Results() const { return out_; }
    void Calculate();

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnClicked(int id) override;

private:
    void EmptyResults();

    PeakBuckInputs in_;
    PeakBuckResults out_;
    bool shown_ = false;
};

} // namespace chips
