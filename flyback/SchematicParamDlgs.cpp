#include "flyback/SchematicParamDlgs.h"

#include "cores/CCoreTableDlg.h"
#include "flyback/CCoreAdviserDlg.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/Painter.h"
#include "settings/SettingsFile.h"

#include <map>

namespace flyback {

namespace {

using ui::Ctl;

// One labelled number box: label, box id, unit, at a row of the dialog.
struct Row {
    std::string label;
    int id;
    std::string unit;
    int labelId = -1;
    int unitId = -1;
    unsigned flags = 0;
};

constexpr int kLabelX = 10, kLabelW = 72, kBoxX = 86, kBoxW = 60, kUnitX = 150, kUnitW = 34;
constexpr int kRowTop = 12, kRowStep = 20;

// The controls of a template.
using Controls = decltype(ui::DialogTemplate::controls);

// A dialog of rows, optional extra controls, and 确定 / 取消 below.
ui::DialogTemplate Rows(int idd, const std::string& caption, const std::vector<Row>& rows,
                        Controls extra = {}, int okId = ui::IDOK,
                        int extraHeight = 0, int width = 196)
{
    ui::DialogTemplate t{idd, caption, width, 0, "宋体", 9, ui::kCaption | ui::kSysMenu, {}};
    int y = kRowTop;
    for (const Row& r : rows) {
        t.controls.push_back({r.labelId, Ctl::Static, r.label, kLabelX, y + 2, kLabelW, 10});
        t.controls.push_back({r.id, Ctl::Edit, "", kBoxX, y, kBoxW, 13, r.flags});
        if (!r.unit.empty() || r.unitId != -1)
            t.controls.push_back({r.unitId, Ctl::Static, r.unit, kUnitX, y + 2, kUnitW, 10});
        y += kRowStep;
    }
    y += extraHeight;
    for (auto& c : extra)
        t.controls.push_back(c);
    y += 6;
    const int buttonsX = width / 2 - 58;
    t.controls.push_back({okId, Ctl::DefButton, "确定", buttonsX, y, 50, 14});
    t.controls.push_back({ui::IDCANCEL, Ctl::Button, "取消", buttonsX + 66, y, 50, 14});
    t.height = y + 22;
    return t;
}

std::map<int, ui::DialogTemplate> MakeTemplates()
{
    std::map<int, ui::DialogTemplate> m;
    const auto Add = [&](ui::DialogTemplate t) { m.emplace(t.id, std::move(t)); };

    Add(Rows(IDD_AC_INPUT, "AC输入参数",
             {{"最低输入", IDC_VAC_MIN, "Vrms"}, {"最高输入", IDC_VAC_MAX, "Vrms"},
              {"电网频率", IDC_FLINE, "Hz"}},
             {}, IDC_AC_CONFIRM));
    Add(Rows(IDD_EFFICIENCY, "估计变换器效率", {{"效率", IDC_VALUE, "%"}}));
    {
        const int y = kRowTop + kRowStep;
        ui::DialogTemplate t = Rows(
            IDD_INPUT_CAP, "输入电容端电压", {},
            {{-1, Ctl::Static, "设定方式", kLabelX, kRowTop + 2, kLabelW, 10},
             {IDC_CIN_SETTING, Ctl::Combo, "", kBoxX, kRowTop, kBoxW + 20, 60},
             {IDC_CIN_LABEL, Ctl::Static, "电压纹波百分比", kLabelX, y + 2, kLabelW, 10},
             {IDC_VALUE, Ctl::Edit, "", kBoxX, y, kBoxW, 13},
             {IDC_CIN_UNIT, Ctl::Static, "%", kUnitX, y + 2, kUnitW, 10},
             {-1, Ctl::Static, "百分比纹波建议为输入的5%-8%", kLabelX, y + kRowStep + 2, 176, 10}},
            ui::IDOK, 3 * kRowStep);
        Add(std::move(t));
    }
    {
        ui::DialogTemplate t = Rows(
            IDD_IC_OUTPUT, "IC 输出",
            {{"工作频率", IDC_VALUE, "KHz", IDC_FREQ_LABEL},
             {"最大占空比", IDC_VALUE2, ""},
             {"输出占空比Td/T", IDC_TDT, "", IDC_TDT_LABEL, IDC_TDT_UNIT},
             {"Vcs电压", IDC_VCS, "V", IDC_VCS_LABEL, IDC_VCS_UNIT}},
            {}, ui::IDOK, 16);
        Add(std::move(t));
    }
    Add(Rows(IDD_SWITCH, "开关管参数",
             {{"耐压", IDC_VALUE, "V"}, {"耐压余量", IDC_VALUE2, "V", -1, -1, ui::kDisabled}}));
    Add(Rows(IDD_LEAKAGE, "漏感参数",
             {{"漏感占一次感量的", IDC_VALUE, "%"}, {"尖峰电压(平均值)", IDC_VALUE2, "V"}},
             {{-1, Ctl::Static, "  尖峰电压平均值建议设置为次级折射电压的1 .4倍", kLabelX,
               kRowTop + 2 * kRowStep + 2, 200, 10}},
             ui::IDOK, kRowStep, 220));
    {
        // Transformer: the mode on top, the core data, and the picker beside them.
        ui::DialogTemplate t = Rows(
            IDD_TRANSFORMER, "变压器参数",
            {{"", -2, ""},  // room for the mode row
             {"Ae", IDC_AE, "mm2"},
             {"Le", IDC_LE, "mm"},
             {"峰值磁密", IDC_BPK, "高斯"},
             {"饱和磁密", IDC_BSAT, "高斯"},
             {"纹波率", IDC_RIPPLE, "0-2", IDC_RIPPLE_LABEL, IDC_RIPPLE_UNIT},
             {"次级折射电压", IDC_VOR, "V"},
             {"电流密度", IDC_CMIL, "cmil/A"}},
            {{IDC_MODE_LABEL, Ctl::Static, "工作模式", kLabelX, kRowTop + 2, kLabelW, 10},
             {IDC_MODE, Ctl::Combo, "", kBoxX, kRowTop, kBoxW + 14, 60},
             {IDC_MODE_NOTE, Ctl::Static, "At normal load", 168, kRowTop + 2, 70, 10},
             {IDC_PICK_CORE, Ctl::Button, "指定磁芯", 196, kRowTop + kRowStep, 56, 16},
             {IDC_ADVISE_CORE, Ctl::Button, "磁芯推荐", 196, kRowTop + 2 * kRowStep, 56, 16},
             {IDC_CORE_LABEL, Ctl::Static, "", 190, kRowTop + 3 * kRowStep + 2, 80, 44}},
            ui::IDOK, 0, 280);
        // The placeholder row of the mode is not a control.
        std::erase_if(t.controls, [](const auto& c) { return c.id == -2; });
        t.controls.erase(t.controls.begin());  // its empty label
        Add(std::move(t));
    }
    Add(Rows(IDD_OUTPUT_DIODE, "输出二极管", {{"输出二极管压降", IDC_VALUE, "V"}}));
    Add(Rows(IDD_OUTPUT_CAP, "输出电容", {{"电容ESR", IDC_VALUE, "Ω", -1, -1, ui::kDisabled}},
             {{-1, Ctl::Static, "电解电容的R*C为（65~80）*10-6次方", kLabelX, kRowTop + kRowStep + 2,
               176, 10}},
             ui::IDOK, kRowStep));
    Add(Rows(IDD_OUTPUT, "输出",
             {{"输出电压", IDC_VO, "V"}, {"输出电流", IDC_IO, "A"}, {"输出纹波", IDC_VOPP, "mV"}}));
    Add(Rows(IDD_AUX_DIODE, "辅助绕组二极管", {{"管压降", IDC_VALUE, "V"}}));
    Add(Rows(IDD_AUX_VOLTAGE, "辅助端电压", {{"电压", IDC_VALUE, "V"}}));
    return m;
}

const char* FrequencyLabel(FlybackVariant v)
{
    switch (v) {
    case FlybackVariant::RCC: return "最低频率";
    case FlybackVariant::PSR: return "最大频率";
    default: return "工作频率";
    }
}

} // namespace

const ui::DialogTemplate& ParamTemplate(int idd)
{
    static const std::map<int, ui::DialogTemplate> templates = MakeTemplates();
    return templates.at(idd);
}

// ---------------------------------------------------------------------------------------------

CParamDlg::CParamDlg(const ui::DialogTemplate& tmpl, ui::Dialog* parent, FlybackDesign& design,
                     std::vector<Binding> bindings)
    : ui::Dialog(tmpl, parent), design_(design), bindings_(std::move(bindings)),
      values_(bindings_.size(), 0.0f)
{
}

void CParamDlg::DoDataExchange(ui::Exchange& dx)
{
    if (!initialised_) {
        initialised_ = true;
        for (std::size_t i = 0; i < bindings_.size(); ++i)
            values_[i] = design_.*(bindings_[i].field);
        Load();
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        dx.ddx(bindings_[i].id, values_[i]);
}

void CParamDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].writeBack)
            design_.*(bindings_[i].field) = values_[i];
    Store();
    EndDialog(ui::IDOK);
}

void CParamDlg::OnClicked(int id)
{
    // The AC input dialog confirms with its own button.
    if (id == IDC_AC_CONFIRM && TemplateId() == IDD_AC_INPUT)
        return OnOK();
    ui::Dialog::OnClicked(id);
}

int RunParamDialog(int idd, ui::Dialog* parent, FlybackDesign& design,
                   std::optional<cores::PickedCore>* picked, const SwitchParts& parts)
{
    using D = FlybackDesign;
    const auto Simple = [&](std::vector<CParamDlg::Binding> b) {
        CParamDlg dlg(ParamTemplate(idd), parent, design, std::move(b));
        return dlg.DoModal();
    };
    switch (idd) {
    case IDD_AC_INPUT:
        return Simple({{IDC_VAC_MIN, &D::VacMin, true}, {IDC_VAC_MAX, &D::VacMax, true},
                       {IDC_FLINE, &D::fLine, true}});
    case IDD_EFFICIENCY: return Simple({{IDC_VALUE, &D::Efficiency, true}});
    case IDD_INPUT_CAP: {
        CInputCapDlg dlg(parent, design);
        return dlg.DoModal();
    }
    case IDD_IC_OUTPUT: {
        CIcOutputDlg dlg(parent, design);
        return dlg.DoModal();
    }
    case IDD_SWITCH:
        return Simple({{IDC_VALUE, &D::VMos, true}, {IDC_VALUE2, &D::Vswy, false}});
    case IDD_LEAKAGE:
        return Simple({{IDC_VALUE, &D::PerLLK, true}, {IDC_VALUE2, &D::Vz, true}});
    case IDD_TRANSFORMER: {
        CTransformerDlg dlg(parent, design, parts);
        const int result = dlg.DoModal();
        if (result == ui::IDOK && picked && dlg.Picked())
            *picked = dlg.Picked();
        return result;
    }
    case IDD_OUTPUT_DIODE: return Simple({{IDC_VALUE, &D::Vdo, true}});
    case IDD_OUTPUT_CAP: return Simple({{IDC_VALUE, &D::ESR, false}});
    case IDD_OUTPUT:
        return Simple({{IDC_VO, &D::Vo, true}, {IDC_IO, &D::Io, true}, {IDC_VOPP, &D::Vopp, true}});
    case IDD_AUX_DIODE: return Simple({{IDC_VALUE, &D::Vdf, true}});
    case IDD_AUX_VOLTAGE: return Simple({{IDC_VALUE, &D::Vf, true}});
    default: return ui::IDCANCEL;
    }
}

// ---------------------------------------------------------------------------------------------
// 242: the setting list decides whether the box holds the ripple percentage or the capacitance.

CInputCapDlg::CInputCapDlg(ui::Dialog* parent, FlybackDesign& design)
    : ui::Dialog(ParamTemplate(IDD_INPUT_CAP), parent), design_(design)
{
}

void CInputCapDlg::DoDataExchange(ui::Exchange& dx)
{
    if (!initialised_ && !dx.Saving()) {
        initialised_ = true;
        ui::Control list = GetDlgItem(IDC_CIN_SETTING);
        list.AddString("纹波百分比");
        list.AddString("指定容量");
        list.SetCurSel(0);
        setting_ = 0;
        value_ = design_.PerVinpp;
    }
    dx.ddx(IDC_VALUE, value_);
}

void CInputCapDlg::ShowSetting(int index)
{
    setting_ = index == 1 ? 1 : 0;
    if (setting_ == 1) {
        SetDlgItemText(IDC_CIN_LABEL, "电容容量");
        SetDlgItemText(IDC_CIN_UNIT, "uF");
        value_ = design_.Cin;
    } else {
        SetDlgItemText(IDC_CIN_LABEL, "纹波百分比");
        SetDlgItemText(IDC_CIN_UNIT, "%");
        value_ = design_.PerVinpp;
    }
    UpdateData(false);
}

void CInputCapDlg::OnSelChange(int id)
{
    if (id == IDC_CIN_SETTING)
        ShowSetting(GetDlgItem(IDC_CIN_SETTING).GetCurSel());
}

void CInputCapDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (setting_ == 1) {
        design_.Cin = value_;
        design_.CinMode = CinSetting::CapacitanceGiven;
    } else {
        design_.PerVinpp = value_;
        design_.CinMode = CinSetting::RippleGiven;
    }
    EndDialog(ui::IDOK);
}

// ---------------------------------------------------------------------------------------------
// 243: Td/T and Vcs belong to the PSR variant only.

CIcOutputDlg::CIcOutputDlg(ui::Dialog* parent, FlybackDesign& design)
    : CParamDlg(ParamTemplate(IDD_IC_OUTPUT), parent, design,
                {{IDC_VALUE, &FlybackDesign::fosc, true},
                 {IDC_VALUE2, &FlybackDesign::Dmax, true},
                 {IDC_TDT, &FlybackDesign::TdT, true},
                 {IDC_VCS, &FlybackDesign::Vcs, true}})
{
}

bool CIcOutputDlg::OnInitDialog()
{
    SetDlgItemText(IDC_FREQ_LABEL, FrequencyLabel(design_.Variant));
    if (design_.Variant != FlybackVariant::PSR) {
        SetDlgItemText(IDC_TDT_LABEL, "---------");
        SetDlgItemText(IDC_VCS_LABEL, "---------");
        for (int id : {IDC_TDT, IDC_VCS, IDC_TDT_UNIT, IDC_VCS_UNIT})
            GetDlgItem(id).Enable(false);
        if (design_.Variant == FlybackVariant::RCC)
            SetWindowText("驱动");
    }
    return CParamDlg::OnInitDialog();
}

void CIcOutputDlg::Load()
{
    // Td/T and Vcs show 0 outside the PSR variant, and "确定" stores those zeros.
    if (design_.Variant != FlybackVariant::PSR) {
        values_[2] = 0;
        values_[3] = 0;
    }
}

void CIcOutputDlg::OnPaint(ui::Painter& dc)
{
    if (design_.Variant != FlybackVariant::PSR)
        return;
    dc.SetTransparent(true);
    dc.SetTextColor({255, 0, 0});
    dc.SelectPointFont(90, "楷体");
    dc.TextOut(kNoteX, kNoteY, kMaxFrequencyNote);
}

// ---------------------------------------------------------------------------------------------
// 246: the transformer and its core.

CTransformerDlg::CTransformerDlg(ui::Dialog* parent, FlybackDesign& design, const SwitchParts& parts)
    : ui::Dialog(ParamTemplate(IDD_TRANSFORMER), parent), design_(design), parts_(parts)
{
}

void CTransformerDlg::setCoreAe(float ae)
{
    Ae_ = ae;
    coreHanded_ = true;
}

void CTransformerDlg::setCoreLe(float le)
{
    Le_ = le;
    coreHanded_ = true;
}

void CTransformerDlg::setCoreLabel(const std::string& label)
{
    coreType_ = label;
    // "确定" without a selection: the core is the user's again.
    if (label == kUserCoreText)
        picked_.reset();
}

void CTransformerDlg::setPickedCore(const cores::PickedCore& core)
{
    picked_ = core;
}

void CTransformerDlg::ShowRipple(int index)
{
    if (index == 1) {
        ripple_ = Tdie_;
        SetDlgItemText(IDC_RIPPLE_LABEL, "死区比例");
        SetDlgItemText(IDC_RIPPLE_UNIT, "%");
    } else {
        ripple_ = r_;
        SetDlgItemText(IDC_RIPPLE_LABEL, "纹波率");
        SetDlgItemText(IDC_RIPPLE_UNIT, "0-2");
    }
}

void CTransformerDlg::DoDataExchange(ui::Exchange& dx)
{
    if (coreOnly_) {
        dx.ddx(IDC_AE, Ae_);
        dx.ddx(IDC_LE, Le_);
        return;
    }
    if (!initialised_ && !dx.Saving()) {
        initialised_ = true;
        Ae_ = design_.Ae;
        Le_ = design_.Le;
        Bpk_ = design_.Bpk;
        Bsat_ = design_.Bsat;
        Vor_ = design_.Vor;
        Cmil_ = design_.Cmil;
        r_ = design_.r;
        Tdie_ = design_.Tdie;
        coreType_ = design_.CoreType;

        ui::Control mode = GetDlgItem(IDC_MODE);
        mode.AddString("连续(CCM)");
        mode.AddString("断续(DCM)");
        const int index = design_.Mode == FlybackMode::DCM ? 1 : 0;
        mode.SetCurSel(index);
        ShowRipple(index);
        if (design_.Variant == FlybackVariant::RCC) {
            mode.AddString("临界(BCM)");
            mode.SetCurSel(2);
            for (int id : {IDC_MODE_LABEL, IDC_MODE, IDC_MODE_NOTE, IDC_RIPPLE_LABEL, IDC_RIPPLE,
                           IDC_RIPPLE_UNIT})
                GetDlgItem(id).Enable(false);
        } else if (design_.Variant == FlybackVariant::PSR) {
            mode.SetCurSel(1);
            for (int id : {IDC_MODE_LABEL, IDC_MODE, IDC_MODE_NOTE})
                GetDlgItem(id).Enable(false);
            ShowRipple(1);
            for (int id : {IDC_RIPPLE_LABEL, IDC_RIPPLE_UNIT, IDC_RIPPLE})
                GetDlgItem(id).Enable(false);
        }
        GetDlgItem(IDC_CORE_LABEL).SetTextColor({255, 0, 0});
        SetDlgItemText(IDC_CORE_LABEL, coreType_);
    }
    dx.ddx(IDC_AE, Ae_);
    dx.ddx(IDC_LE, Le_);
    dx.ddx(IDC_BPK, Bpk_);
    dx.ddx(IDC_BSAT, Bsat_);
    dx.ddx(IDC_RIPPLE, ripple_);
    dx.ddx(IDC_VOR, Vor_);
    dx.ddx(IDC_CMIL, Cmil_);
}

void CTransformerDlg::OnSelChange(int id)
{
    if (id != IDC_MODE)
        return;
    ShowRipple(GetDlgItem(IDC_MODE).GetCurSel());
    // Only the ripple box takes the other field; what was typed elsewhere stays.
    SetDlgItemText(IDC_RIPPLE, num::EditText(ripple_));
}

void CTransformerDlg::OnEditChange(int id)
{
    // A value typed into Ae or Le is no longer the picked core's.
    if (id != IDC_AE && id != IDC_LE)
        return;
    coreType_ = kUserCoreText;
    design_.CoreType = kUserCoreText;
    picked_.reset();
    SetDlgItemText(IDC_CORE_LABEL, coreType_);
}

void CTransformerDlg::OnClicked(int id)
{
    if (id == IDC_ADVISE_CORE)
        return AdviseCore();
    if (id != IDC_PICK_CORE)
        return ui::Dialog::OnClicked(id);
    settings::WriteByte(settings::kCorePickerCaller, cores::kCallerTransformer);
    coreHanded_ = false;
    cores::CCoreTableDlg picker(this, this);
    picker.DoModal();
    ShowHandedCore();
}

void CTransformerDlg::ShowHandedCore()
{
    // The picked core's boxes are refreshed from the fields; this is not a user edit, and what the
    // user typed into the other boxes stays.
    if (coreHanded_) {
        coreOnly_ = true;
        UpdateData(false);
        coreOnly_ = false;
    }
    SetDlgItemText(IDC_CORE_LABEL, coreType_);
}

void CTransformerDlg::AdviseCore()
{
    // The design as "确定" would leave it with the boxes as they stand, each core put in its place.
    if (!UpdateData(true))
        return;
    FlybackDesign inputs = design_;
    StoreInto(inputs);
    coreHanded_ = false;
    CCoreAdviserDlg adviser(this, inputs, parts_, *this);
    adviser.DoModal();
    ShowHandedCore();
}

void CTransformerDlg::StoreInto(FlybackDesign& d)
{
    const int index = GetDlgItem(IDC_MODE).GetCurSel();
    d.Mode = index == 0 ? FlybackMode::CCM : FlybackMode::DCM;
    d.Ae = Ae_;
    d.Le = Le_;
    d.Bpk = Bpk_;
    d.Bsat = Bsat_;
    d.Vor = Vor_;
    d.Cmil = Cmil_;
    d.CoreType = coreType_;
    if (index == 0)
        d.r = ripple_;
    else
        d.Tdie = ripple_;
}

void CTransformerDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    StoreInto(design_);
    EndDialog(ui::IDOK);
}

} // namespace flyback
