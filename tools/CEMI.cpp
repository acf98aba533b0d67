#include "tools/CEMI.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;

ui::DialogTemplate EmiTemplate()
{
    std::vector<ui::ControlDef> c;
    ListRow(c, "类型", CEMI::kType);
    const int y = kBelowListY;
    Group(c, "条件", y, 4);
    Row(c, "开关频率(KHz)", CEMI::kFrequency, RowY(y, 0));
    Row(c, "衰减(dB)", CEMI::kAttenuation, RowY(y, 1));
    Row(c, "测试阻抗(Ω)", CEMI::kImpedance, RowY(y, 2));
    Row(c, "阻尼因数", CEMI::kDamping, RowY(y, 3));
    const int r = 140;
    Group(c, "参数", r, 3);
    Row(c, "转折频率(KHz)", CEMI::kCorner, RowY(r, 0), true);
    Row(c, "电感(μH)", CEMI::kInductance, RowY(r, 1), true);
    Row(c, "电容(μF)", CEMI::kCapacitance, RowY(r, 2), true, CEMI::kCapacitanceLabel);
    c.push_back(CalcButton(CEMI::kCalculate, "计算(&C)", y));
    c.push_back(SideNote("注：电容缩小几倍，电感需扩大几倍。", r, 34));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, r - y - 26));
    return PageTemplate(CEMI::IDD, "EMI参数计算", std::move(c));
}

} // namespace

CEMI::CEMI() : CCalculatorPage(EmiTemplate(), kCalculate, {kCorner, kInductance, kCapacitance}) {}

void CEMI::ExchangeFields(ui::Exchange& dx)
{
    dx.ddx(kFrequency, m_rec.fs);
    dx.ddx(kAttenuation, m_rec.A);
    dx.ddx(kImpedance, m_rec.Z);
    dx.ddx(kDamping, m_rec.zeta);
    dx.ddx(kCorner, m_rec.fo);
    dx.ddx(kInductance, m_rec.L);
    dx.ddx(kCapacitance, m_rec.C);
}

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
