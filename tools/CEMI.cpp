#include "tools/CEMI.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;
using R = tools::EmiChokeRecord;

constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::fs, .id = CEMI::kFrequency, .label = "开关频率(KHz)"},
    {.member = &R::A, .id = CEMI::kAttenuation, .label = "衰减(dB)"},
    {.member = &R::Z, .id = CEMI::kImpedance, .label = "测试阻抗(Ω)"},
    {.member = &R::zeta, .id = CEMI::kDamping, .label = "阻尼因数"},
    {.member = &R::fo, .id = CEMI::kCorner, .label = "转折频率(KHz)", .result = true},
    {.member = &R::L, .id = CEMI::kInductance, .label = "电感(μH)", .result = true},
    {.member = &R::C, .id = CEMI::kCapacitance, .label = "电容(μF)", .result = true,
     .labelId = CEMI::kCapacitanceLabel},
};

ui::DialogTemplate EmiTemplate()
{
    std::vector<ui::ControlDef> c;
    ListRow(c, "类型", CEMI::kType);
    const int y = kBelowListY;
    GroupRows(c, "条件", y, kFields, Boxes::Inputs);
    const int r = 140;
    GroupRows(c, "参数", r, kFields, Boxes::Results);
    c.push_back(CalcButton(CEMI::kCalculate, "计算(&C)", y));
    c.push_back(SideNote("注：电容缩小几倍，电感需扩大几倍。", r, 34));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, r - y - 26));
    return PageTemplate(CEMI::IDD, "EMI参数计算", std::move(c));
}

} // namespace

CEMI::CEMI() : CCalculatorPage(EmiTemplate(), kCalculate, pagefields::ResultIds(kFields)) {}

void CEMI::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

void CEMI::OnFirstShow()
{
    ui::Control type = GetDlgItem(kType);
    type.AddString("共模扼流圈");
    type.AddString("差模扼流圈");
    type.SetCurSel(0);
    SetDlgItemText(kFrequency, "20");
    SetDlgItemText(kAttenuation, "-24");
    SetDlgItemText(kImpedance, "50");
    SetDlgItemText(kDamping, "0.707");
    EmptyResults();
}

tools::ChokeType CEMI::Type()
{
    return GetDlgItem(kType).GetCurSel() == 1 ? tools::ChokeType::DifferentialMode
                                              : tools::ChokeType::CommonMode;
}

void CEMI::OnSelChange(int id)
{
    if (id != kType)
        return;
    const bool commonMode = Type() == tools::ChokeType::CommonMode;
    GetDlgItem(kCapacitance).Enable(commonMode);
    GetDlgItem(kCapacitanceLabel).Enable(commonMode);
    EmptyResults();
}

eng::DomainTable CEMI::Domain() { return tools::EmiChokeDomain(m_rec, Type()); }

void CEMI::Calculate()
{
    const tools::ChokeType type = Type();
    const bool done =
        RunCalculation("请输入完整的设计条件！", [this, type] { tools::ComputeEmiChoke(m_rec, type); });
    // A differential-mode choke has no capacitance to show.
    if (done && type == tools::ChokeType::DifferentialMode)
        SetDlgItemText(kCapacitance, "");
}
