#pragma once
// "Volcrest For 美芯晟MT7930 / Auto Processing......" (dialog 276): the MT7930 PSR flyback
// designer. A live calculator: every change of an input recomputes every result; the Tips panel
// shows the warnings of the last calculation or a hint for the focused box. "磁芯(&C)" takes the
// core's Ae from the core picker (caller '4').
//
// Opened from the scheme list as a modeless window owned by the list page; "回家(&B)" and the
// close box only hide it; it is destroyed and freed with its owner.

#include "chips/CLiveDesignerDlg.h"
#include "chips/Mt7930Design.h"
#include "cores/CoreCaller.h"
#include "platform/ui/Picture.h"

#include <string>

namespace chips {

inline constexpr int IDD_MT7930 = 276;
inline constexpr int IDC_MT_TIPS = 1306;
inline constexpr int IDC_MT_CORE = 1389;
inline constexpr int IDC_MT_LOGO_AREA = 1415;  // hidden: its size is the logo's
// Inputs.
inline constexpr int IDC_MT_VACMIN = 1361, IDC_MT_VACMAX = 1362, IDC_MT_VOUT = 1413,
                     IDC_MT_IOUT = 1414, IDC_MT_VDD = 1365, IDC_MT_DMAX = 1366, IDC_MT_VOR = 1367,
                     IDC_MT_VRDS = 1368, IDC_MT_VD = 1369, IDC_MT_VOV = 1370, IDC_MT_EFF = 1371,
                     IDC_MT_AE = 1372, IDC_MT_BPK = 1373, IDC_MT_J = 1374;
// Results, in the order they are written.
inline constexpr int IDC_MT_LP = 1390, IDC_MT_NP = 1391, IDC_MT_NS = 1392, IDC_MT_NA = 1393,
                     IDC_MT_N = 1394, IDC_MT_DP = 1395, IDC_MT_DS = 1396, IDC_MT_TON = 1397,
                     IDC_MT_TDM = 1398, IDC_MT_TID = 1399, IDC_MT_FMIN = 1400, IDC_MT_FMAX = 1401,
                     IDC_MT_IPP = 1402, IDC_MT_IPS = 1403, IDC_MT_RCS = 1411, IDC_MT_RDSEN = 1412;

// Where the logo is drawn (client pixels); its size is that of the hidden box 1415.
inline constexpr int kMt7930LogoX = 532;
inline constexpr int kMt7930LogoY = 30;

const ui::DialogTemplate& Mt7930Template();

// The hint a box shows when it takes the focus, or nullptr.
const char* Mt7930Hint(int id);

class CMT7930Dlg : public CLiveDesignerDlg, public cores::CoreCaller {
public:
    explicit CMT7930Dlg(ui::Dialog* parent = nullptr);

    const Mt7930Inputs& Inputs() const { return in_; }
    const Mt7930Results& Results() const { return out_; }
    const Mt7930Warnings& Warnings() const { return warn_; }
    const std::string& Tips() const { return tips_; }
    bool Shown() const { return shown_; }

    // Reads the boxes (once the window has shown its first results) and recalculates. A box that
    // is no number tells the user, unless `quiet`: then only the failure state shows.
    void Calculate(bool quiet = false);

    void setCoreAe(float ae) override { in_.Ae = ae; }

protected:
    // No box takes the focus at opening, so that the welcome text stays until the user goes into
    // one (a box's hint replaces it then).
    bool OnInitDialog() override;
    void DoDataExchange(ui::Exchange& dx) override;
    void OnInput(int, bool quiet) override { Calculate(quiet); }
    void OnCorePicked() override { Calculate(); }
    void OnFocusEnter(int id) override;
    void OnPaint(ui::Painter& dc) override;

private:
    void ShowTips(const std::string& text);
    void ShowFailure();
    void ApplyWarningColours();

    Mt7930Inputs in_;
    Mt7930Results out_;
    Mt7930Warnings warn_;
    std::string tips_;
    bool shown_ = false;
    ui::Picture logo_;
};

} // namespace chips
