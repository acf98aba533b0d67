/*
 * Runs a calculator window for a PFC flyback that recomputes as its boxes change, and paints its
 * frequency plot. OnInput sends edits of the divider to VmultEdit or ResistorEdit and other edits
 * to RecalculateNow, which reads the boxes into d_.in and calls Calculate to fill and show d_.out.
 * Edits are ignored until the first exchange has set ready_, and the echo flags mark divider boxes
 * that the code itself is writing. Calculate also starts a timer whose tick sets fine_ for one
 * finely stepped paint, while plotted_ says whether there is a design to draw.
 */
#include "chips/CSingleStagePfcDlg.h"

#include "chips/ChipDomain.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Painter.h"
#include "settings/SettingsFile.h"

#include <array>
#include <cmath>

namespace chips {

namespace {

struct InputBox {
    int id;
    float PfcFlybackInputs::*field;
    const char* label;
};
constexpr std::array<InputBox, 15> kConditions{{
    {IDC_PF_VACMIN, &PfcFlybackInputs::VacMin, "最低输入(Vrms)"},
    {IDC_PF_VACMAX, &PfcFlybackInputs::VacMax, "最高输入(Vrms)"},
    {IDC_PF_FL, &PfcFlybackInputs::fL, "电网频率f(Hz)"},
    {IDC_PF_VO, &PfcFlybackInputs::Vo, "输出电压(V)"},
    {IDC_PF_IO, &PfcFlybackInputs::Io, "输出电流(A)"},
    {IDC_PF_VRIP, &PfcFlybackInputs::Vrip, "2*f输出纹波(V)"},
    {IDC_PF_FMIN, &PfcFlybackInputs::fmin, "最小频率(KHz)"},
    {IDC_PF_VOR, &PfcFlybackInputs::Vor, "次级反射电压(Vor)"},
    {IDC_PF_VF, &PfcFlybackInputs::Vf, "输出管压降(V)"},
    {IDC_PF_VSW, &PfcFlybackInputs::Vsw, "开关管压降(V)"},
    {IDC_PF_VBV, &PfcFlybackInputs::Vbv, "开关管耐压(V)"},
    {IDC_PF_EFF, &PfcFlybackInputs::eff, "估计效率(%)"},
    {IDC_PF_J, &PfcFlybackInputs::J, "电流密度(Cmil/A)"},
    {IDC_PF_AE, &PfcFlybackInputs::Ae, "Ae(mm2)"},
    {IDC_PF_BPK, &PfcFlybackInputs::Bpk, "Bpk(高斯)"},
}};
constexpr std::array<InputBox, 3> kDivider{{
    {IDC_PF_VMULT, &PfcFlybackInputs::Vmult, "Vmult(V)"},
    {IDC_PF_RUP, &PfcFlybackInputs::Rup, "上电阻(MΩ)"},
    {IDC_PF_RLOW, &PfcFlybackInputs::Rlow, "下电阻(KΩ)"},
}};

struct ResultBox {
    int id;
    float PfcFlybackResults::*field;
    const char* label;
};
constexpr std::array<ResultBox, 3> kSense{{
    {IDC_PF_VCS, &PfcFlybackResults::Vcs, "Vcs(V)"},
    {IDC_PF_RS, &PfcFlybackResults::Rs, "Rs小于(Ω)"},
    {IDC_PF_PRS, &PfcFlybackResults::PRs, "Rs功耗(W)"},
}};
constexpr std::array<ResultBox, 7> kTransformer{{
    {IDC_PF_LP, &PfcFlybackResults::Lp, "N1感量(μH)"},
    {IDC_PF_IPP, &PfcFlybackResults::Ipp, "初级峰值(A)"},
    {IDC_PF_IRP, &PfcFlybackResults::Irp, "初级有效(A)"},
    {IDC_PF_IPS, &PfcFlybackResults::Ips, "次级峰值(A)"},
    {IDC_PF_IRS, &PfcFlybackResults::Irs, "次级有效(A)"},
    {IDC_PF_NP, &PfcFlybackResults::Np, "初级匝数(Ts)"},
    {IDC_PF_NS, &PfcFlybackResults::Ns, "次级匝数(Ts)"},
}};
constexpr std::array<ResultBox, 7> kOutput{{
    {IDC_PF_DP, &PfcFlybackResults::dp, "初级线径(mm)"},
    {IDC_PF_DS, &PfcFlybackResults::ds, "次级线径(mm)"},
    {IDC_PF_VRR, &PfcFlybackResults::Vrr, "输出管耐压(V)"},
    {IDC_PF_ID, &PfcFlybackResults::Id, "输出管电流(A)"},
    {IDC_PF_PD, &PfcFlybackResults::Pd, "输出管功耗(W)"},
    {IDC_PF_CO, &PfcFlybackResults::Co, "输出电容(μF)"},
    {IDC_PF_VMG, &PfcFlybackResults::Vmg, "开关管裕量(V)"},
}};

// The order the results are written in.
constexpr std::array<int, 17> kWriteOrder{IDC_PF_VCS, IDC_PF_RS,  IDC_PF_PRS, IDC_PF_LP,  IDC_PF_IPP,
                                          IDC_PF_IRP, IDC_PF_IPS, IDC_PF_IRS, IDC_PF_NP,  IDC_PF_DP,
                                          IDC_PF_DS,  IDC_PF_VRR, IDC_PF_ID,  IDC_PF_PD,  IDC_PF_CO,
                                          IDC_PF_NS,  IDC_PF_VMG};

float PfcFlybackResults::*FieldOf(int id)
{
    for (const auto* rows : {kSense.data(), kTransformer.data(), kOutput.data()}) {
        // The row count is 3 for kSense and a fixed 7 for the other two tables. Resizing
        // kTransformer or kOutput means changing this number too, or rows are missed or read past
        // the end.
        const std::size_t n = rows == kSense.data() ? kSense.size() : 7;
        for (std::size_t i = 0; i < n; ++i)
            if (rows[i].id == id)
                return rows[i].field;
    }
    // Calculate uses the returned pointer without a test, so each id in kWriteOrder needs a row in
    // one of the three tables: 3 + 7 + 7 rows match its 17 entries.
    return nullptr;
}

constexpr int kRowStep = 20;

template <class Row, std::size_t N>
void AddRows(std::vector<ui::ControlDef>& c, const std::array<Row, N>& rows, int x, int top,
             int labelWidth, int editWidth, unsigned flags)
{
    // For the 15 conditions with top 18, the last row starts at 18 + 14 * 20 = 298 and ends at
    // 310, inside a frame that ends at 320. Their edits start at 9 + 70 + 2 = 81 and end at 125,
    // just short of the frame's right edge at 128.
    for (std::size_t i = 0; i < N; ++i) {
        const int y = top + static_cast<int>(i) * kRowStep;
        c.push_back({-1, ui::Ctl::Static, rows[i].label, x, y + 2, labelWidth, 10});
        c.push_back({rows[i].id, ui::Ctl::Edit, "", x + labelWidth + 2, y, editWidth, 12, flags});
    }
}

ui::DialogTemplate BuildTemplate()
{
    ui::DialogTemplate t{IDD_PFC_FLYBACK, "Corvane单级PFC / Auto Processing...", 500, 352, "宋体", 9,
                         ui::kCaption | ui::kSysMenu | ui::kMinimizeBox, {}};
    auto& c = t.controls;
    c.push_back({-1, ui::Ctl::GroupBox, "设计条件", 4, 4, 124, 316});
    AddRows(c, kConditions, 9, 18, 70, 44, 0);
    c.push_back({-1, ui::Ctl::GroupBox, "MULT 分压电阻(pin.3)", 132, 4, 116, 72});
    AddRows(c, kDivider, 137, 18, 54, 54, 0);
    c.push_back({-1, ui::Ctl::GroupBox, "CS 检测电阻(pin.4)", 132, 80, 116, 72});
    AddRows(c, kSense, 137, 94, 54, 54, ui::kReadOnly);
    c.push_back({-1, ui::Ctl::GroupBox, "变压器、输出参数", 132, 156, 116, 152});
    AddRows(c, kTransformer, 137, 170, 54, 54, ui::kReadOnly);
    AddRows(c, kOutput, 254, 172, 62, 54, ui::kReadOnly);
    c.push_back({IDC_PF_CORE, ui::Ctl::Button, "磁芯(&C)", 256, 312, 52, 16});
    c.push_back({ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 318, 312, 52, 16});
    c.push_back(ui::DomainLineControl(6, 332, 488, 18));
    return t;
}

// Built from the same two tables that DoDataExchange walks, so the ids handed to the base class
// and the boxes that are read cannot drift apart.
std::vector<int> InputIds()
{
    std::vector<int> ids;
    for (const InputBox& b : kConditions)
        ids.push_back(b.id);
    for (const InputBox& b : kDivider)
        ids.push_back(b.id);
    return ids;
}

// Sets a flag for the life of a write, so that the write's own change notification is known.
class Echo {
public:
    // The flag is held by reference and must outlive the guard. The destructor sets it to false
    // rather than to its earlier value, so two guards on one flag must not be nested.
    explicit Echo(bool& flag) : flag_(flag) { flag_ = true; }
    ~Echo() { flag_ = false; }
    Echo(const Echo&) = delete;
    Echo& operator=(const Echo&) = delete;

private:
    bool& flag_;
};

ui::Rect Px(const PixelRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Left, top, right and bottom in window pixels. The constructor also sizes the picture from it,
// 115 by 135, so moving or resizing the chip needs a change here only.
constexpr ui::Rect kChipRect{600, 350, 715, 485};

} // namespace

const ui::DialogTemplate& PfcFlybackTemplate()
{
    static const ui::DialogTemplate t = BuildTemplate();
    return t;
}

CSingleStagePfcDlg::CSingleStagePfcDlg(ui::Dialog* parent)
    : CLiveDesignerDlg(PfcFlybackTemplate(), parent, InputIds(), IDC_PF_CORE, cores::kCallerPfcFlyback),
      chip_(274, kChipRect.Width(), kChipRect.Height())
{
}

std::optional<cores::PfcCoreInputs> CSingleStagePfcDlg::pfcCoreInputs() const
{
    const PfcFlybackInputs& in = d_.in;
    // The values are matched by position, so their order must follow the members of PfcCoreInputs.
    // They are those held since the last exchange, not text still waiting in the boxes.
    return cores::PfcCoreInputs{in.Vo, in.Io, in.eff, in.fmin, in.VacMin, in.Vsw, in.Vor};
}

void CSingleStagePfcDlg::DoDataExchange(ui::Exchange& dx)
{
    for (const InputBox& b : kConditions)
        dx.ddx(b.id, d_.in.*b.field);
    for (const InputBox& b : kDivider)
        dx.ddx(b.id, d_.in.*b.field);
    if (dx.Saving() || ready_)
        return;
    // The first exchange: the stored Vcs and the first results.
    d_.out.Vcs = CsVoltage(d_.in);
    fine_ = false;
    Calculate();
    // Set last: while it is false, OnInput drops the change notifications caused by filling the
    // boxes and writing the first results.
    ready_ = true;
}

void CSingleStagePfcDlg::EmptyResults()
{
    for (int id : kWriteOrder)
        SetDlgItemText(id, "");
    // No curves nor shape values of a design that is no longer on show.
    plotted_ = false;
    // A tick still pending from the last calculation would otherwise ask for a fine redraw of a
    // plot that has no curves left.
    KillTimer(kFinePlotTimer);
    InvalidateRect(Px(kPlotRect));
    InvalidateRect(Px(kShapeRect));
    ui::ShowDomainLine(*this, std::string());
}

void CSingleStagePfcDlg::Calculate()
{
    CalculatePfcFlyback(d_);
    plotted_ = true;
    for (int id : kWriteOrder)
        SetDlgItemText(id, num::FormatSig7(d_.out.*FieldOf(id)));
    ui::ShowDomainLine(*this, PfcFlybackDomain(d_.in, d_.out), 4);
    SetTimer(kFinePlotTimer, kFinePlotDelay);
    InvalidateRect(Px(kShapeRect));
}

// Takes no Busy itself, because OnInput already holds one when it calls this, directly or through
// VmultEdit. Recalculate is the entry for callers that hold none.
void CSingleStagePfcDlg::RecalculateNow(bool quiet)
{
    if (!ready_)
        return;
    // A quiet call does not even read the boxes: it blanks the results and shows no message.
    if (quiet) {
        EmptyResults();
        return;
    }
    if (!UpdateData(true)) {
        ui::MessageBox(this, kPfcMsgBadInput);
        EmptyResults();
        return;
    }
    Calculate();
}

void CSingleStagePfcDlg::Recalculate(bool quiet)
{
    Busy busy(*this);
    if (busy)
        RecalculateNow(quiet);
}

// Checks the new Vmult, recalculates, then fits the lower resistor to it. A value out of range or
// a Vcs at or above kVcsLimit ends in a message, with the result boxes and the resistor left as
// they were.
void CSingleStagePfcDlg::VmultEdit(bool quiet)
{
    if (quiet)
        return;
    if (!UpdateData(true)) {
        ui::MessageBox(this, kPfcMsgBadCondition);
        return;
    }
    if (!VmultInRange(d_.in.Vmult)) {
        ui::MessageBox(this, kPfcMsgVmultRange);
        return;
    }
    // Must come before RecalculateNow, since Calculate writes Vcs to its box from d_.out.
    d_.out.Vcs = CsVoltage(d_.in);
    if (d_.out.Vcs >= kVcsLimit) {
        ui::MessageBox(this, kPfcMsgVcsLimit);
        return;
    }
    RecalculateNow(false);
    // The guard covers just the one write, so that IsOwnWrite answers true for the lower resistor
    // during it and false again for the user's next edit.
    Echo guard(vmultWritesLower_);
    SetDlgItemText(IDC_PF_RLOW, num::FormatSig7(LowerResistor(d_.in)));
}

// Keeps Vmult fixed and solves for the other resistor: an edit of the upper one writes the lower,
// and the reverse. The results are not recalculated, and d_.in takes up the written value only at
// the next read of the boxes.
void CSingleStagePfcDlg::ResistorEdit(bool quiet, int target,
                                      double (*value)(const PfcFlybackInputs&), bool& echo)
{
    if (quiet)
        return;
    if (!UpdateData(true)) {
        ui::MessageBox(this, kPfcMsgBadDivider);
        return;
    }
    if (!VmultInRange(d_.in.Vmult)) {
        ui::MessageBox(this, kPfcMsgBadVmult);
        return;
    }
    Echo guard(echo);
    SetDlgItemText(target, num::FormatSig7(value(d_.in)));
}

bool CSingleStagePfcDlg::IsOwnWrite(int id) const
{
    // The lower resistor has two possible writers, the Vmult edit and the upper resistor edit,
    // while the upper has one. A new write between these boxes needs its own flag here, or it
    // would pass for typing by the user.
    return (id == IDC_PF_RLOW && (vmultWritesLower_ || upperWritesLower_)) ||
           (id == IDC_PF_RUP && lowerWritesUpper_);
}

void CSingleStagePfcDlg::OnInput(int id, bool quiet)
{
    if (!ready_)
        return;
    Busy busy(*this);
    if (!busy)
        return;
    switch (id) {
    case IDC_PF_VMULT: VmultEdit(quiet); break;
    case IDC_PF_RUP: ResistorEdit(quiet, IDC_PF_RLOW, LowerResistor, upperWritesLower_); break;
    case IDC_PF_RLOW: ResistorEdit(quiet, IDC_PF_RUP, UpperResistor, lowerWritesUpper_); break;
    default: RecalculateNow(quiet); break;
    }
}

void CSingleStagePfcDlg::OnTimer(int id)
{
    if (id != kFinePlotTimer)
        return;
    // Stopping the timer makes it fire once per calculation; left running, it would repeat the
    // costly fine plot every second.
    KillTimer(kFinePlotTimer);
    fine_ = true;
    InvalidateRect(Px(kPlotRect));
}

void CSingleStagePfcDlg::OnPaint(ui::Painter& dc)
{
    PaintPlot(dc, fine_);
    // The fine plot is good for one paint. At 0.006° a half cycle takes 30000 steps against 180 at
    // 1°, so later repaints go back to the coarse step.
    fine_ = false;
}

void CSingleStagePfcDlg::PaintPlot(ui::Painter& dc, bool fine)
{
    dc.SetTransparent(true);
    // Shape values.
    dc.SelectPointFont(90, "宋体");
    dc.SetTextColor({0, 128, 0});
    const PfcShapes& s = d_.shapes;
    if (plotted_) {
        dc.TextOut(608, 275, "F1(kv)=" + num::FormatSig7(s.F1));
        dc.TextOut(608, 295, "F2(kv)=" + num::FormatSig7(s.F2));
        dc.TextOut(608, 315, "F3(kv)=" + num::FormatSig7(s.F3));
        dc.TextOut(608, 335, "H2(kv)=" + num::FormatSig7(s.H2));
    }

    // Grid: ten lines across, one down at every 45°.
    dc.SelectPen(1, {0, 255, 0});
    for (int i = 0; i < 10; ++i) {
        const int y = static_cast<int>(48 + 17.4 * i);
        dc.MoveTo(400, y);
        dc.LineTo(736, y);
    }
    // The plot runs from x = 400 at phase 0 to x = 736 at π. That is 336 pixels, so 45° is 84
    // pixels and the lines fall at 484, 568, 652 and 736.
    for (int j = 0; j < 4; ++j) {
        dc.MoveTo(484 + 84 * j, 36);
        dc.LineTo(484 + 84 * j, 222);
    }

    // Axis texts.
    dc.SelectPointFont(90, "楷体");
    dc.SetTextColor({0, 0, 0});
    dc.TextOut(532, 227, "    相角");
    dc.TextOut(495, 15, "      开关频率(KHz)");
    dc.SelectPointFont(110, "楷体");
    dc.SetTextColor({128, 64, 0});
    dc.TextOut(398, 227, "0");
    dc.TextOut(728, 227, "π");
    dc.SelectPointFont(100, "楷体");
    dc.SetTextColor({0, 0, 255});
    dc.TextOut(440, 232, "---@Vin(Min)");
    dc.SetTextColor({255, 0, 0});
    dc.TextOut(610, 232, "---@Vin(Max)");

    dc.SelectPointFont(90, "楷体");
    if (plotted_)
        PaintCurves(dc, fine);

    dc.DrawPicture(chip_, kChipRect);
}

void CSingleStagePfcDlg::PaintCurves(ui::Painter& dc, bool fine)
{
    // The frequency scale.
    const PfcPlotData p = PlotData(d_);
    dc.SetTextColor({255, 128, 0});
    for (const PlotLabel& l : FrequencyLabels(p))
        dc.TextOut(l.x, l.y, l.text);

    dc.SetTextColor({255, 0, 0});
    dc.TextOut(398, 15, kPfcScanning);

    // The two curves: lowest line in blue, highest in red.
    const double step = fine ? kFineStep : kCoarseStep;
    for (const bool highest : {false, true}) {
        dc.SelectPen(1, highest ? ui::Rgb{255, 0, 0} : ui::Rgb{0, 0, 255});
        for (const auto& line : CurvePolylines(p, highest, step)) {
            // front() needs at least one point in each polyline. Each starts with its own MoveTo,
            // so separate pieces of a curve are not joined.
            dc.MoveTo(line.front().x, line.front().y);
            for (std::size_t i = 1; i < line.size(); ++i)
                dc.LineTo(line[i].x, line[i].y);
        }
    }

    // The note is taken off again once the curves stand: drawn opaque in the window's own face
    // colour, so that nothing of it stays (white would stay visible on this face).
    const QColor face = palette().color(QPalette::Window);
    const ui::Rgb faceRgb{face.red(), face.green(), face.blue()};
    dc.SetTransparent(false);
    dc.SetBkColor(faceRgb);
    dc.SetTextColor(faceRgb);
    // Text, position and font must be the same as in the first drawing of the note, or parts of it
    // would remain. No font may therefore be selected in between.
    dc.TextOut(398, 15, kPfcScanning);
    dc.SetTransparent(true);
}

} // namespace chips
