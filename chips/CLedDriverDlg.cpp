#include "chips/CLedDriverDlg.h"

#include "chips/ChipDomain.h"
#include "platform/ui/DomainLine.h"

#include <array>

namespace chips {

namespace {

struct InputBox {
    int id;
    float LedInputs::*field;
    int labelId;        // -1: a label that never changes
    const char* label;  // as the window opens
};
constexpr std::array<InputBox, 14> kInputs{{
    {IDC_LED_VACMIN, &LedInputs::VacMin, -1, "最低输入(VAc)"},
    {IDC_LED_VACMAX, &LedInputs::VacMax, -1, "最高输入(VAc)"},
    {IDC_LED_FLINE, &LedInputs::fLine, -1, "电网频率(Hz)"},
    {IDC_LED_EFF, &LedInputs::eff, IDC_LED_LABEL_EFF, "变压器效率(%)"},
    {IDC_LED_VO, &LedInputs::Vo, -1, "输出电压(Vo)"},
    {IDC_LED_IO, &LedInputs::Io, -1, "输出电流(A)"},
    {IDC_LED_VFB, &LedInputs::Vfb, -1, "反馈电压(V)"},
    {IDC_LED_DMAX, &LedInputs::DmaxOrVmos, IDC_LED_LABEL_DMAX, "最大占空比(%)"},
    {IDC_LED_FS, &LedInputs::fs, IDC_LED_LABEL_FS, "工作频率KHz)"},
    {IDC_LED_DOUT, &LedInputs::DoutOrCoss, IDC_LED_LABEL_DOUT, "输出占空比(%)"},
    {IDC_LED_VDC, &LedInputs::VdcOrVf, IDC_LED_LABEL_VDC, "最低整流电压(V)"},
    {IDC_LED_AE, &LedInputs::Ae, -1, "磁芯Ae(mm2)"},
    {IDC_LED_BPK, &LedInputs::Bpk, -1, "峰值磁密(GS)"},
    {IDC_LED_J, &LedInputs::J, -1, "电流密度(A/mm2)"},
}};

struct ResultBox {
    int id;
    float LedResults::*field;
    int labelId;
    const char* label;
};
// The transformer ("Main") and the others ("Add").
constexpr std::array<ResultBox, 6> kMain{{
    {IDC_LED_LP, &LedResults::Lp, IDC_LED_LABEL_LP, "初级感量(μH)"},
    {IDC_LED_NP, &LedResults::Np, IDC_LED_LABEL_NP, "初级匝数(Ts)"},
    {IDC_LED_NS, &LedResults::Ns, IDC_LED_LABEL_NS, "次级匝数(Ts)"},
    {IDC_LED_N, &LedResults::n, IDC_LED_LABEL_N, "初/次匝比"},
    {IDC_LED_VOR, &LedResults::Vor, IDC_LED_LABEL_VOR, "折射电压(Vor)"},
    {IDC_LED_NF, &LedResults::Nf, -1, "反馈匝数(Nf)"},
}};
constexpr std::array<ResultBox, 5> kAdd{{
    {IDC_LED_DP, &LedResults::dp, IDC_LED_LABEL_DP, "初级线径(mm)"},
    {IDC_LED_DS, &LedResults::ds, IDC_LED_LABEL_DS, "次级线径(mm)"},
    {IDC_LED_IPP, &LedResults::Ipp, IDC_LED_LABEL_IPP, "初级峰值(A)"},
    {IDC_LED_IPS, &LedResults::Ips, IDC_LED_LABEL_IPS, "次级峰值(A)"},
    {IDC_LED_RCS, &LedResults::Rcs, IDC_LED_LABEL_RCS, "采样Rcs(Ω)(0.5V)"},
}};

// The order the results are written in.
constexpr std::array<int, 11> kDisplayOrder{IDC_LED_NP,  IDC_LED_NS,  IDC_LED_DP, IDC_LED_DS,
                                            IDC_LED_IPP, IDC_LED_IPS, IDC_LED_N,  IDC_LED_VOR,
                                            IDC_LED_LP,  IDC_LED_NF,  IDC_LED_RCS};

float LedResults::*FieldOf(int id)
{
    for (const ResultBox& b : kMain)
        if (b.id == id)
            return b.field;
    for (const ResultBox& b : kAdd)
        if (b.id == id)
            return b.field;
    return nullptr;
}

struct SchemeLabels {
    int id;
    const char* text[kLedSchemeCount];
};
constexpr const char* kNotUse = "Not Use";
constexpr std::array<SchemeLabels, 15> kSchemeLabels{{
    {IDC_LED_LABEL_EFF, {"变压器效率(%)", "转换效率(%)", "转换效率(%)"}},
    {IDC_LED_LABEL_DMAX, {"最大占空比(%)", kNotUse, "MOS耐压(V)"}},
    {IDC_LED_LABEL_FS, {"工作频率(KHz)", "最低频率(KHz)", "最低频率(KHz)"}},
    {IDC_LED_LABEL_DOUT, {"输出占空比(%)", kNotUse, "Mos结电容(nF)"}},
    {IDC_LED_LABEL_VDC, {"最低整流电压(V)", kNotUse, "输出管压降(V)"}},
    {IDC_LED_LABEL_LP, {"初级感量(uH)", "主绕组感量(uH)", "初级感量(uH)"}},
    {IDC_LED_LABEL_NP, {"初级匝数(Ts)", "主绕组圈数(Ts)", "初级匝数(Ts)"}},
    {IDC_LED_LABEL_NS, {"次级匝数(Ts)", kNotUse, "次级匝数(Ts)"}},
    {IDC_LED_LABEL_N, {"初/次匝比", kNotUse, "初/次匝比"}},
    {IDC_LED_LABEL_VOR, {"折射电压(Vor)", kNotUse, "折射电压(Vor)"}},
    {IDC_LED_LABEL_DP, {"初级线径(mm)", "主绕组线径(mm)", "初级线径(mm)"}},
    {IDC_LED_LABEL_DS, {"次级线径(mm)", kNotUse, "次级线径(mm)"}},
    {IDC_LED_LABEL_IPP, {"初级峰值(A)", "电感峰值(A)", "初级峰值(A)"}},
    {IDC_LED_LABEL_IPS, {"次级峰值(A)", kNotUse, "次级峰值(A)"}},
    {IDC_LED_LABEL_RCS, {"采样(Ω)(At0.5V)", "采样(Ω)(At0.3V)", "采样(Ω)(At0.3V)"}},
}};

// The boxes a scheme without them disables.
constexpr std::array<int, 3> kSchemeBoxes{IDC_LED_DMAX, IDC_LED_DOUT, IDC_LED_VDC};

template <std::size_t N>
void AddRows(std::vector<ui::ControlDef>& c, const std::array<ResultBox, N>& rows, int x, int top)
{
    for (std::size_t i = 0; i < N; ++i) {
        const int y = top + static_cast<int>(i) * 15;
        c.push_back({rows[i].labelId, ui::Ctl::Static, rows[i].label, x, y + 2, 84, 10});
        c.push_back({rows[i].id, ui::Ctl::Edit, "", x + 86, y, 62, 12, ui::kReadOnly});
    }
}

ui::DialogTemplate BuildTemplate()
{
    ui::DialogTemplate t{IDD_LED_DRIVER, "LED恒流驱动计算/Auto Processing...", 344, 278, "宋体", 9,
                         ui::kCaption | ui::kSysMenu | ui::kMinimizeBox, {}};
    auto& c = t.controls;
    c.push_back({-1, ui::Ctl::Static, "LED恒流方案", 8, 9, 50, 10});
    c.push_back({IDC_LED_SCHEME, ui::Ctl::Combo, "", 60, 7, 104, 80});
    c.push_back({IDC_LED_NOTE, ui::Ctl::Static, kLedSchemeNotes[0], 172, 9, 166, 10});
    c.push_back({-1, ui::Ctl::GroupBox, "Condition", 6, 24, 166, 226});
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const int y = 38 + static_cast<int>(i) * 15;
        c.push_back({kInputs[i].labelId, ui::Ctl::Static, kInputs[i].label, 12, y + 2, 92, 10});
        c.push_back({kInputs[i].id, ui::Ctl::Edit, "", 106, y, 58, 12});
    }
    c.push_back({-1, ui::Ctl::GroupBox, "Main", 178, 24, 160, 106});
    AddRows(c, kMain, 184, 38);
    c.push_back({-1, ui::Ctl::GroupBox, "Add", 178, 134, 160, 90});
    AddRows(c, kAdd, 184, 148);
    c.push_back({IDC_LED_CORE, ui::Ctl::Button, "磁芯(&C)", 190, 232, 60, 16});
    c.push_back({ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 266, 232, 60, 16});
    c.push_back(ui::DomainLineControl(6, 256, 332, 20));
    return t;
}

std::vector<int> InputIds()
{
    std::vector<int> ids;
    for (const InputBox& b : kInputs)
        ids.push_back(b.id);
    return ids;
}

} // namespace

const ui::DialogTemplate& LedDriverTemplate()
{
    static const ui::DialogTemplate t = BuildTemplate();
    return t;
}

CLedDriverDlg::CLedDriverDlg(ui::Dialog* parent) : CLiveDesignerDlg(LedDriverTemplate(), parent, InputIds(), IDC_LED_CORE,
                       cores::kCallerLedDriver) {}

LedScheme CLedDriverDlg::Scheme()
{
    const int sel = GetDlgItem(IDC_LED_SCHEME).GetCurSel();
    return sel >= 0 && sel < kLedSchemeCount ? static_cast<LedScheme>(sel) : LedScheme::Psr;
}

void CLedDriverDlg::DoDataExchange(ui::Exchange& dx)
{
    for (const InputBox& b : kInputs)
        dx.ddx(b.id, in_.*b.field);
    for (const ResultBox& b : kMain)
        dx.ddx(b.id, out_.*b.field);
    for (const ResultBox& b : kAdd)
        dx.ddx(b.id, out_.*b.field);
    if (dx.Saving() || shown_)
        return;
    // The end of the first exchange: the first results (scheme 0), then the list.
    Calculate();
    shown_ = true;
    ui::Control list = GetDlgItem(IDC_LED_SCHEME);
    for (const char* item : kLedSchemeItems)
        list.AddString(item);
    list.SetCurSel(0);
}

void CLedDriverDlg::ShowFailure()
{
    for (int id : kDisplayOrder)
        SetDlgItemText(id, " ");
    ui::ShowDomainLine(*this, std::string());
}

void CLedDriverDlg::Calculate(bool quiet)
{
    Busy busy(*this);
    if (!busy)
        return;
    static const std::vector<int> results(kDisplayOrder.begin(), kDisplayOrder.end());
    if (shown_ && (quiet || !ReadBoxes(results, kLedMsgBadInput))) {
        ShowFailure();
        return;
    }
    const LedScheme scheme = shown_ ? Scheme() : LedScheme::Psr;
    out_ = CalculateLedDriver(scheme, in_, out_);
    for (int id : kDisplayOrder)
        SetDlgItemText(id, LedResultText(out_.*FieldOf(id)));
    if (scheme == LedScheme::BuckPfc) {
        for (int id : {IDC_LED_NS, IDC_LED_N, IDC_LED_DS})
            SetDlgItemText(id, kLedUnused11);
        for (int id : {IDC_LED_VOR, IDC_LED_IPS})
            SetDlgItemText(id, kLedUnused10);
    }
    ui::ShowDomainLine(*this, LedDriverDomain(scheme, in_, out_), 4);
}

void CLedDriverDlg::ApplyScheme(LedScheme s)
{
    for (const SchemeLabels& l : kSchemeLabels)
        SetDlgItemText(l.id, l.text[static_cast<int>(s)]);
    SetDlgItemText(IDC_LED_NOTE, kLedSchemeNotes[static_cast<int>(s)]);
    for (int id : kSchemeBoxes)
        GetDlgItem(id).Enable(s != LedScheme::BuckPfc);
    // A scheme starts again from its own defaults; what was typed before is gone.
    ForgetPending();
    in_ = LedSchemeDefaults(s);
    out_ = {};
    UpdateData(false);
    Calculate();
}

void CLedDriverDlg::OnSelChange(int id)
{
    if (id == IDC_LED_SCHEME)
        ApplyScheme(Scheme());
}

} // namespace chips
