#include "chips/CMT7930Dlg.h"

#include "chips/ChipDomain.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"

#include <array>

namespace chips {

namespace {

constexpr ui::Rgb kRed{255, 0, 0};

struct InputBox {
    int id;
    float Mt7930Inputs::*field;
    const char* label;
};
constexpr std::array<InputBox, 14> kInputs{{
    {IDC_MT_VACMIN, &Mt7930Inputs::VacMin, "最低输入(VacMin)"},
    {IDC_MT_VACMAX, &Mt7930Inputs::VacMax, "最高输入(VacMax)"},
    {IDC_MT_VOUT, &Mt7930Inputs::Vout, "输出电压(Vout)"},
    {IDC_MT_IOUT, &Mt7930Inputs::Iout, "输出电流(A)"},
    {IDC_MT_VDD, &Mt7930Inputs::Vdd, "芯片供电电压(Vdd)"},
    {IDC_MT_DMAX, &Mt7930Inputs::Dmax, "最大占空比(Dmax)"},
    {IDC_MT_VOR, &Mt7930Inputs::Vor, "次级折射电压(Vor)"},
    {IDC_MT_VRDS, &Mt7930Inputs::Vrds, "MOS压降(Vrdson)"},
    {IDC_MT_VD, &Mt7930Inputs::Vd, "输出管压降(Vds)"},
    {IDC_MT_VOV, &Mt7930Inputs::Vov, "空载限压(Vout-oV)"},
    {IDC_MT_EFF, &Mt7930Inputs::eff, "传输效率(eff-%)"},
    {IDC_MT_AE, &Mt7930Inputs::Ae, "磁芯Ae(mm^2)"},
    {IDC_MT_BPK, &Mt7930Inputs::Bpk, "峰值磁密(Tesla)"},
    {IDC_MT_J, &Mt7930Inputs::J, "电流密度(Cmil/A)"},
}};

struct ResultBox {
    int id;
    float Mt7930Results::*field;
    const char* label;
};
// In the order the results are written.
constexpr std::array<ResultBox, 16> kResults{{
    {IDC_MT_LP, &Mt7930Results::Lp, "初级电感量(μH)"},
    {IDC_MT_NP, &Mt7930Results::Np, "初级匝数(Ts)"},
    {IDC_MT_NS, &Mt7930Results::Ns, "次级匝数(Ts)"},
    {IDC_MT_NA, &Mt7930Results::Na, "反馈绕组(Ts)"},
    {IDC_MT_N, &Mt7930Results::n, "初/次匝比"},
    {IDC_MT_DP, &Mt7930Results::dp, "初级线径(mm)"},
    {IDC_MT_DS, &Mt7930Results::ds, "次级线径(mm)"},
    {IDC_MT_TON, &Mt7930Results::Ton, "最小导通时间(μS)"},
    {IDC_MT_TDM, &Mt7930Results::Tdm, "最大去磁时间(μS)"},
    {IDC_MT_TID, &Mt7930Results::Tid, "最小空闲时间(μS)"},
    {IDC_MT_FMIN, &Mt7930Results::fmin, "最小工作频率(KHz)"},
    {IDC_MT_FMAX, &Mt7930Results::fmax, "最大工作频率(KHz)"},
    {IDC_MT_IPP, &Mt7930Results::Ipp, "初级电流峰值(A)"},
    {IDC_MT_IPS, &Mt7930Results::Ips, "次级电流峰值(A)"},
    {IDC_MT_RCS, &Mt7930Results::Rcs, "电流检测电阻(Ω)"},
    {IDC_MT_RDSEN, &Mt7930Results::Rdsen, "Dsen上下电阻比率"},
}};

struct Hint {
    int id;
    const char* text;
};
constexpr std::array<Hint, 9> kHints{{
    {IDC_MT_VACMIN, "输入最低交流电压!"},
    {IDC_MT_VACMAX, "输入最高交流电压!"},
    {IDC_MT_VOR, "次级折射到初级的电压，单端反激Vor一般75-100V，除小功率PSR电源需要设置较低外!!"},
    {IDC_MT_VRDS, "MOS导通压降，几伏左右!"},
    {IDC_MT_VD, "输出二极管的导通压降!"},
    {IDC_MT_VOV, "这是空载电压参数!"},
    {IDC_MT_EFF, "估计的变换器效率!"},
    {IDC_MT_BPK, "峰值磁通密度最好设置在3000GS也就是0.3T内!"},
    {IDC_MT_J, "电流密度，1cmil/A即每安培多少圆密尔，圆密尔即直径1mil的圆的面积，1mil=0.0254mm!"},
}};

// Rows of 15 dialog units; a label and its box on each.
constexpr int kRowTop = 20;
constexpr int kRowStep = 15;

ui::DialogTemplate BuildTemplate()
{
    ui::DialogTemplate t{IDD_MT7930, "Volcrest For 美芯晟MT7930 / Auto Processing......", 496, 275,
                         "宋体", 9, ui::kCaption | ui::kSysMenu | ui::kMinimizeBox, {}};
    auto& c = t.controls;
    c.push_back({-1, ui::Ctl::GroupBox, "设计条件", 6, 6, 166, 228});
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const int y = kRowTop + static_cast<int>(i) * kRowStep;
        c.push_back({-1, ui::Ctl::Static, kInputs[i].label, 12, y + 2, 94, 10});
        c.push_back({kInputs[i].id, ui::Ctl::Edit, "", 108, y, 56, 12});
    }
    c.push_back({-1, ui::Ctl::GroupBox, "计算结果", 178, 6, 170, 258});
    for (std::size_t i = 0; i < kResults.size(); ++i) {
        const int y = kRowTop + static_cast<int>(i) * kRowStep;
        c.push_back({-1, ui::Ctl::Static, kResults[i].label, 184, y + 2, 96, 10});
        c.push_back({kResults[i].id, ui::Ctl::Edit, "", 282, y, 58, 12, ui::kReadOnly});
    }
    c.push_back({IDC_MT_CORE, ui::Ctl::Button, "磁芯(&C)", 20, 246, 60, 16});
    c.push_back({ui::IDCANCEL, ui::Ctl::Button, "回家(&B)", 98, 246, 60, 16});
    c.push_back({IDC_MT_LOGO_AREA, ui::Ctl::GroupBox, "", 355, 14, 134, 62, ui::kHidden});
    c.push_back({-1, ui::Ctl::GroupBox, "Tips", 354, 88, 136, 176});
    c.push_back({IDC_MT_TIPS, ui::Ctl::Static, "", 361, 102, 123, 52});
    // What cannot be built stands below the Tips text, in the same red.
    c.push_back(ui::DomainLineControl(361, 156, 123, 102));
    return t;
}

} // namespace

const ui::DialogTemplate& Mt7930Template()
{
    static const ui::DialogTemplate t = BuildTemplate();
    return t;
}

const char* Mt7930Hint(int id)
{
    for (const Hint& h : kHints)
        if (h.id == id)
            return h.text;
    return nullptr;
}

namespace {
std::vector<int> InputIds()
{
    std::vector<int> ids;
    for (const InputBox& f : kInputs)
        ids.push_back(f.id);
    return ids;
}

const std::vector<int>& ResultIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        for (const ResultBox& r : kResults)
            v.push_back(r.id);
        return v;
    }();
    return ids;
}

ui::Picture Logo()
{
    const ui::ControlDef* area = Mt7930Template().Find(IDC_MT_LOGO_AREA);
    const ui::Rect r = Mt7930Template().ToPixels(area->x, area->y, area->w, area->h);
    return ui::Picture(279, r.Width(), r.Height());
}
} // namespace

CMT7930Dlg::CMT7930Dlg(ui::Dialog* parent)
    : CLiveDesignerDlg(Mt7930Template(), parent, InputIds(), IDC_MT_CORE, cores::kCallerMt7930), logo_(Logo())
{
}

bool CMT7930Dlg::OnInitDialog()
{
    CLiveDesignerDlg::OnInitDialog();
    // The window itself holds the focus, so that activating it puts the focus in no box.
    setFocus(Qt::OtherFocusReason);
    return false;
}

void CMT7930Dlg::DoDataExchange(ui::Exchange& dx)
{
    for (const InputBox& f : kInputs)
        dx.ddx(f.id, in_.*f.field);
    for (const ResultBox& r : kResults)
        dx.ddx(r.id, out_.*r.field);
    if (dx.Saving() || shown_)
        return;
    // The end of the first exchange: the first results, from the defaults.
    GetDlgItem(IDC_MT_TIPS).SetTextColor(kRed);
    Calculate();
    shown_ = true;
    ShowTips(kMt7930TipsWelcome);
}

void CMT7930Dlg::ShowTips(const std::string& text)
{
    tips_ = text;
    SetDlgItemText(IDC_MT_TIPS, tips_);
}

void CMT7930Dlg::ShowFailure()
{
    ShowTips(kMt7930TipsError);
    ui::ShowDomainLine(*this, std::string());
    for (int id : ResultIds())
        SetDlgItemText(id, " ");
}

void CMT7930Dlg::Calculate(bool quiet)
{
    Busy busy(*this);
    if (!busy)
        return;
    if (shown_ && (quiet || !ReadBoxes(ResultIds(), kMt7930MsgBadInput))) {
        ShowFailure();
        return;
    }
    out_ = CalculateMt7930(in_);
    const Mt7930Verdict v = CheckMt7930(in_, out_);
    warn_ = v.flags;
    ShowTips(v.tips);
    for (const ResultBox& r : kResults)
        SetDlgItemText(r.id, num::FormatSig7(out_.*r.field));
    // A design that cannot be built gets no success text: the red line below says why.
    const eng::DomainTable domain = Mt7930Domain(in_, out_);
    ui::ShowDomainLine(*this, domain, 4);
    if (tips_ == kMt7930TipsStart && eng::Failing(domain).empty())
        ShowTips(kMt7930TipsOk);
    // The boxes whose colour changed repaint themselves; nothing the window draws itself changes.
    ApplyWarningColours();
}

void CMT7930Dlg::ApplyWarningColours()
{
    const std::pair<int, bool> boxes[] = {{IDC_MT_DMAX, warn_.duty},
                                          {IDC_MT_BPK, warn_.flux},
                                          {IDC_MT_EFF, warn_.efficiency},
                                          {IDC_MT_TID, warn_.idle},
                                          {IDC_MT_VDD, warn_.supply}};
    for (const auto& [id, on] : boxes) {
        if (on)
            GetDlgItem(id).SetTextColor(kRed);
        else
            GetDlgItem(id).SetDefaultTextColor();
    }
}

void CMT7930Dlg::OnFocusEnter(int id)
{
    if (warn_.Any())
        return;
    if (const char* hint = Mt7930Hint(id))
        ShowTips(hint);
}

void CMT7930Dlg::OnPaint(ui::Painter& dc)
{
    const ui::Rect area = GetDlgItem(IDC_MT_LOGO_AREA).GetRect();
    dc.DrawPicture(logo_, ui::XYWH(kMt7930LogoX, kMt7930LogoY, area.Width(), area.Height()),
                   {0, 0, logo_.Width(), logo_.Height() + 10});
}

} // namespace chips
