#include "tools/CYIJIE.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;

ui::DialogTemplate YijieTemplate()
{
    std::vector<ui::ControlDef> c;
    ListRow(c, "类型", CYIJIE::kType);
    const int y = 40;
    Group(c, "一阶电路条件", y, 6);
    Row(c, "初始值(V)(A)", CYIJIE::kInitial, RowY(y, 0));
    Row(c, "稳态值(V)(A)", CYIJIE::kFinal, RowY(y, 1));
    Row(c, "电阻(Ω)", CYIJIE::kResistance, RowY(y, 2));
    Row(c, "电容(μF)", CYIJIE::kCapacitance, RowY(y, 3), false, CYIJIE::kCapacitanceLabel);
    Row(c, "电感(μH)", CYIJIE::kInductance, RowY(y, 4), false, CYIJIE::kInductanceLabel);
    Row(c, "时间(μS)", CYIJIE::kTime, RowY(y, 5), false, CYIJIE::kTimeLabel);
    const int r = 168;
    Group(c, "结果", r, 2);
    Row(c, "瞬时值(V)(A)", CYIJIE::kValue, RowY(r, 0), true);
    Row(c, "时间常数τ", CYIJIE::kTimeConstant, RowY(r, 1), true);
    c.push_back(CalcButton(CYIJIE::kCalculate, "计算(&C)", y));
    c.push_back(SideNote("注：单位按对应关系，即电压对应电压，电流对应电流。", RowY(y, 1) + 2, 44));
    c.push_back(SideNote("RC电路τ为R*C,RL电路为L/R。", RowY(y, 4), 24));
    c.push_back(ui::DomainLineControl(kSideLeft, RowY(y, 4) + 26, kSideWidth, r - RowY(y, 4) - 28));
    c.push_back(SideNote("f(t)=f(∞)+[f(0)-f(∞)]e-t/τ", r, 24));
    return PageTemplate(CYIJIE::IDD, "一阶电路", std::move(c));
}

} // namespace

CYIJIE::CYIJIE() : CCalculatorPage(YijieTemplate(), kCalculate, {kValue, kTimeConstant}) {}

void CYIJIE::ExchangeFields(ui::Exchange& dx)
{
    dx.ddx(kInitial, m_rec.x0);
    dx.ddx(kFinal, m_rec.xinf);
    dx.ddx(kResistance, m_rec.R);
    dx.ddx(kCapacitance, m_rec.C);
    dx.ddx(kInductance, m_rec.L);
    dx.ddx(kTime, m_rec.t);
    dx.ddx(kValue, m_rec.x);
    dx.ddx(kTimeConstant, m_rec.tau);
}

void CYIJIE::OnFirstShow()
{
    EmptyResults();
    ui::Control type = GetDlgItem(kType);
    type.AddString("RC电路");
    type.AddString("RL电路");
    type.SetCurSel(0);
    EnableComponents(true);
}

void CYIJIE::EnableComponents(bool rc)
{
    GetDlgItem(kCapacitance).Enable(rc);
    GetDlgItem(kCapacitanceLabel).Enable(rc);
    GetDlgItem(kInductance).Enable(!rc);
    GetDlgItem(kInductanceLabel).Enable(!rc);
}

void CYIJIE::OnSelChange(int id)
{
    if (id == kType)
        EnableComponents(GetDlgItem(kType).GetCurSel() != 1);
}

eng::DomainTable CYIJIE::Domain()
{
    const bool rl = GetDlgItem(kType).GetCurSel() == 1;
    return tools::FirstOrderDomain(m_rec, rl ? tools::CircuitType::RL : tools::CircuitType::RC);
}

void CYIJIE::Calculate()
{
    RunCalculation("请输入完整的条件！", [this] {
        const bool rl = GetDlgItem(kType).GetCurSel() == 1;
        tools::ComputeFirstOrder(m_rec, rl ? tools::CircuitType::RL : tools::CircuitType::RC);
    });
}
