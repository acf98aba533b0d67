#include "tools/CWire.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;
using R = tools::WireRecord;

constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::I, .id = CWire::kCurrent, .label = "有效电流(A)"},
    {.member = &R::d, .id = CWire::kStrandDiameter, .label = "导线直径(mm)"},
    {.member = &R::J, .id = CWire::kDensity, .label = "电流密度(cmil/A)"},
    {.member = &R::N, .id = CWire::kStrands, .label = "导线根数", .result = true},
};

ui::DialogTemplate WireTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    GroupRows(c, "条件", y, kFields, Boxes::Inputs);
    GroupRows(c, "结果", 102, kFields, Boxes::Results);
    c.push_back(CalcButton(CWire::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 86));
    c.push_back({-1, ui::Ctl::Static,
                 "cmil/A即每安培所需圆米尔数，圆米尔即直径为1米尔的圆的面积。电流密度一般取400—600cmil/A。",
                 kGroupLeft, 134, 272, 24});
    return PageTemplate(CWire::IDD, "导线计算", std::move(c));
}

} // namespace

CWire::CWire() : CCalculatorPage(WireTemplate(), kCalculate, pagefields::ResultIds(kFields)) {}

void CWire::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

eng::DomainTable CWire::Domain() { return tools::WireDomain(m_rec); }

void CWire::Calculate()
{
    RunCalculation("请输入完整的条件!", [this] { tools::ComputeWire(m_rec); });
}
