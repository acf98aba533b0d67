#pragma once
// "LED恒流驱动计算/Auto Processing..." (dialog 275): the magnetics of an offline LED constant-
// current driver for one of three schemes (list 1418). A live calculator: every change of an
// input recomputes. A scheme change relabels the boxes whose meaning changes, enables or disables
// them, and starts again from the scheme's defaults. "磁芯(&C)" takes the core's Ae from the core
// picker (caller '3').
//
// Opened from the scheme list as a modeless window owned by the list page; "返回(&B)" and the
// close box only hide it; it is destroyed and freed with its owner.

#include "chips/CLiveDesignerDlg.h"
#include "chips/LedDriverDesign.h"
#include "cores/CoreCaller.h"

namespace chips {

inline constexpr int IDD_LED_DRIVER = 275;
inline constexpr int IDC_LED_SCHEME = 1418;
inline constexpr int IDC_LED_NOTE = 1435;
inline constexpr int IDC_LED_CORE = 1380;
// Inputs.
inline constexpr int IDC_LED_VACMIN = 1384, IDC_LED_VACMAX = 1385, IDC_LED_FLINE = 1386,
                     IDC_LED_EFF = 1019, IDC_LED_VO = 1034, IDC_LED_IO = 1035, IDC_LED_VFB = 1050,
                     IDC_LED_DMAX = 1036, IDC_LED_FS = 1356, IDC_LED_DOUT = 1038,
                     IDC_LED_VDC = 1052, IDC_LED_AE = 1029, IDC_LED_BPK = 1041, IDC_LED_J = 1027;
// Results.
inline constexpr int IDC_LED_LP = 1022, IDC_LED_NP = 1043, IDC_LED_NS = 1044, IDC_LED_N = 1326,
                     IDC_LED_VOR = 1039, IDC_LED_NF = 1040, IDC_LED_DP = 1045, IDC_LED_DS = 1046,
                     IDC_LED_IPP = 1047, IDC_LED_IPS = 1048, IDC_LED_RCS = 1049;
// The labels that change with the scheme.
inline constexpr int IDC_LED_LABEL_EFF = 1419, IDC_LED_LABEL_DMAX = 1420, IDC_LED_LABEL_FS = 1421,
                     IDC_LED_LABEL_DOUT = 1422, IDC_LED_LABEL_VDC = 1423, IDC_LED_LABEL_LP = 1424,
                     IDC_LED_LABEL_NP = 1425, IDC_LED_LABEL_NS = 1426, IDC_LED_LABEL_N = 1427,
                     IDC_LED_LABEL_VOR = 1428, IDC_LED_LABEL_DS = 1429, IDC_LED_LABEL_DP = 1430,
                     IDC_LED_LABEL_IPP = 1431, IDC_LED_LABEL_IPS = 1432, IDC_LED_LABEL_RCS = 1434;

const ui::DialogTemplate& LedDriverTemplate();

// The list items and scheme notes, by scheme.
inline constexpr const char* kLedSchemeItems[kLedSchemeCount] = {
    "原边反馈PSR通用类", "SY5814非隔离PFC类", "SY5800隔离PFC类"};
inline constexpr const char* kLedSchemeNotes[kLedSchemeCount] = {
    "适用不带PFC原边反馈恒流IC", "适用类似SY5814的降压非隔离", "适用类似SY5800隔离PFC方案"};

class CLedDriverDlg : public CLiveDesignerDlg, public cores::CoreCaller {
public:
    explicit CLedDriverDlg(ui::Dialog* parent = nullptr);

    const LedInputs& Inputs() const { return in_; }
    const LedResults& Results() const { return out_; }
    LedScheme Scheme();
    bool Shown() const { return shown_; }

    // Reads the boxes (once the window has shown its first results) and recalculates. A box that
    // is no number tells the user, unless `quiet`: then only the failure state shows.
    void Calculate(bool quiet = false);

    void setCoreAe(float ae) override { in_.Ae = ae; }

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnInput(int, bool quiet) override { Calculate(quiet); }
    void OnCorePicked() override { Calculate(); }
    void OnSelChange(int id) override;

private:
    void ShowFailure();
    void ApplyScheme(LedScheme s);

    LedInputs in_ = LedSchemeDefaults(LedScheme::Psr);
    LedResults out_;
    bool shown_ = false;
};

} // namespace chips
