#include "tools/CPFC.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;

ui::DialogTemplate PfcTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    Group(c, "", y, 5);
    Row(c, "输出功率(W)", CPFC::kPower, RowY(y, 0));
    Row(c, "效率(%)", CPFC::kEfficiency, RowY(y, 1));
    Row(c, "输出电压(V)", CPFC::kOutputVoltage, RowY(y, 2));
    Row(c, "开关频率(KHz)", CPFC::kFrequency, RowY(y, 3));
    Row(c, "最低交流输入(V)", CPFC::kLowestInput, RowY(y, 4));
    const int r = 138;
    Group(c, "", r, 3);
    Row(c, "电感峰值电流(A)", CPFC::kPeakCurrent, RowY(r, 0), true);
    Row(c, "电感电流纹波(A)", CPFC::kRipple, RowY(r, 1), true);
    Row(c, "电感量(μH)", CPFC::kInductance, RowY(r, 2), true);
    c.push_back(CalcButton(CPFC::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 150));
    return PageTemplate(CPFC::IDD, "PFC电感", std::move(c));
}

} // namespace

CPFC::CPFC() : CCalculatorPage(PfcTemplate(), kCalculate, {kPeakCurrent, kRipple, kInductance}) {}

void CPFC::ExchangeFields(ui::Exchange& dx)
{
    dx.ddx(kPower, m_rec.Po);
    dx.ddx(kEfficiency, m_rec.eff);
    dx.ddx(kOutputVoltage, m_rec.Vo);
    dx.ddx(kFrequency, m_rec.fs);
    dx.ddx(kLowestInput, m_rec.Vac);
    dx.ddx(kPeakCurrent, m_rec.Ipk);
    dx.ddx(kRipple, m_rec.dI);
    dx.ddx(kInductance, m_rec.L);
}

eng::DomainTable CPFC::Domain() { return tools::PfcInductorDomain(m_rec); }

void CPFC::Calculate()
{
    RunCalculation("请输入完整的条件！", [this] { tools::ComputePfcInductor(m_rec); });
}
