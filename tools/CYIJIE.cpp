/*
 * Builds the page from one field table and connects its buttons and list to the first-order
 * calculation. The table supplies the rows, the data exchange and the result box ids, while the
 * type list alone decides which component counts. That choice is not stored in the record:
 * Calculate and Domain each read it from the list, and both treat anything but index 1 as RC.
 */
#include "tools/CYIJIE.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;
using R = tools::FirstOrderRecord;

// Every row goes through the exchange, so the disabled component's box is read and written along
// with the others.
constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::x0, .id = CYIJIE::kInitial, .label = "初始值(V)(A)"},
    {.member = &R::xinf, .id = CYIJIE::kFinal, .label = "稳态值(V)(A)"},
    {.member = &R::R, .id = CYIJIE::kResistance, .label = "电阻(Ω)"},
    {.member = &R::C, .id = CYIJIE::kCapacitance, .label = "电容(μF)", .labelId = CYIJIE::kCapacitanceLabel},
    {.member = &R::L, .id = CYIJIE::kInductance, .label = "电感(μH)", .labelId = CYIJIE::kInductanceLabel},
    {.member = &R::t, .id = CYIJIE::kTime, .label = "时间(μS)", .labelId = CYIJIE::kTimeLabel},
    {.member = &R::x, .id = CYIJIE::kValue, .label = "瞬时值(V)(A)", .result = true},
    {.member = &R::tau, .id = CYIJIE::kTimeConstant, .label = "时间常数τ", .result = true},
};

ui::DialogTemplate YijieTemplate()
{
    std::vector<ui::ControlDef> c;
    ListRow(c, "类型", CYIJIE::kType);
    const int y = 40;
    GroupRows(c, "一阶电路条件", y, kFields, Boxes::Inputs);
    const int r = 168;
    GroupRows(c, "结果", r, kFields, Boxes::Results);
    c.push_back(CalcButton(CYIJIE::kCalculate, "计算(&C)", y));
    c.push_back(SideNote("注：单位按对应关系，即电压对应电压，电流对应电流。", RowY(y, 1) + 2, 44));
    c.push_back(SideNote("RC电路τ为R*C,RL电路为L/R。", RowY(y, 4), 24));
    // The red line fills the gap between the note above and the results row: it starts at 40 + 72
    // + 26 = 138 and is 168 - 112 - 28 = 28 high, ending at 166.
    c.push_back(ui::DomainLineControl(kSideLeft, RowY(y, 4) + 26, kSideWidth, r - RowY(y, 4) - 28));
    c.push_back(SideNote("f(t)=f(∞)+[f(0)-f(∞)]e-t/τ", r, 24));
    return PageTemplate(CYIJIE::IDD, "一阶电路", std::move(c));
}

} // namespace

CYIJIE::CYIJIE() : CCalculatorPage(YijieTemplate(), kCalculate, pagefields::ResultIds(kFields)) {}

void CYIJIE::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

void CYIJIE::OnFirstShow()
{
    EmptyResults();
    ui::Control type = GetDlgItem(kType);
    type.AddString("RC电路");
    type.AddString("RL电路");
    type.SetCurSel(0);
    // Matches the RC entry selected just above, so the list and the enabled boxes agree from the
    // start.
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
    // Read again here because the rules must cover the same component that the calculation used.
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
