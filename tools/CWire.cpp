#include "tools/CWire.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;

ui::DialogTemplate WireTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    Group(c, "条件", y, 3);
    Row(c, "有效电流(A)", CWire::kCurrent, RowY(y, 0));
    Row(c, "导线直径(mm)", CWire::kStrandDiameter, RowY(y, 1));
    Row(c, "电流密度(cmil/A)", CWire::kDensity, RowY(y, 2));
    const int r = 102;
    Group(c, "结果", r, 1);
    Row(c, "导线根数", CWire::kStrands, r, true);
    c.push_back(CalcButton(CWire::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 86));
    c.push_back({-1, ui::Ctl::Static,
                 "cmil/A即每安培所需圆米尔数，圆米尔即直径为1米尔的圆的面积。电流密度一般取400—600cmil/A。",
                 kGroupLeft, 134, 272, 24});
    return PageTemplate(CWire::IDD, "导线计算", std::move(c));
}

} // namespace

CWire::CWire() : CCalculatorPage(WireTemplate(), kCalculate, {kStrands}) {}

void CWire::ExchangeFields(ui::Exchange& dx)
{
    dx.ddx(kCurrent, m_rec.I);
    dx.ddx(kStrandDiameter, m_rec.d);
    dx.ddx(kDensity, m_rec.J);
    dx.ddx(kStrands, m_rec.N);
}

eng::DomainTable CWire::Domain() { return tools::WireDomain(m_rec); }

void CWire::Calculate()
{
    RunCalculation("请输入完整的条件!", [this] { tools::ComputeWire(m_rec); });
}
