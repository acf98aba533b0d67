#include "tools/CPFC.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;
using R = tools::PfcInductorRecord;

constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::Po, .id = CPFC::kPower, .label = "输出功率(W)"},
    {.member = &R::eff, .id = CPFC::kEfficiency, .label = "效率(%)"},
    {.member = &R::Vo, .id = CPFC::kOutputVoltage, .label = "输出电压(V)"},
    {.member = &R::fs, .id = CPFC::kFrequency, .label = "开关频率(KHz)"},
    {.member = &R::Vac, .id = CPFC::kLowestInput, .label = "最低交流输入(V)"},
    {.member = &R::Ipk, .id = CPFC::kPeakCurrent, .label = "电感峰值电流(A)", .result = true},
    {.member = &R::dI, .id = CPFC::kRipple, .label = "电感电流纹波(A)", .result = true},
    {.member = &R::L, .id = CPFC::kInductance, .label = "电感量(μH)", .result = true},
};

ui::DialogTemplate PfcTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    GroupRows(c, "", y, kFields, Boxes::Inputs);
    GroupRows(c, "", 138, kFields, Boxes::Results);
    c.push_back(CalcButton(CPFC::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 150));
    return PageTemplate(CPFC::IDD, "PFC电感", std::move(c));
}

} // namespace

CPFC::CPFC() : CCalculatorPage(PfcTemplate(), kCalculate, pagefields::ResultIds(kFields)) {}

void CPFC::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

eng::DomainTable CPFC::Domain() { return tools::PfcInductorDomain(m_rec); }

void CPFC::Calculate()
{
    RunCalculation("请输入完整的条件！", [this] { tools::ComputePfcInductor(m_rec); });
}
