#include "tools/CJifu.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;

ui::DialogTemplate JifuTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    Group(c, "条件", y, 2);
    Row(c, "工作频率(KHz)", CJifu::kFrequency, RowY(y, 0));
    Row(c, "最大温度(°C)", CJifu::kTemperature, RowY(y, 1));
    const int r = 84;
    Group(c, "结果", r, 1);
    Row(c, "集肤深度(mm)", CJifu::kDepth, r, true);
    c.push_back(CalcButton(CJifu::kCalculate, "计算(&C)", y));
    c.push_back(SideNote("请估计线圈最高温度。", RowY(y, 1) + 2, 24));
    c.push_back(ui::DomainLineControl(kSideLeft, RowY(y, 1) + 30, kSideWidth, 60));
    return PageTemplate(CJifu::IDD, "集肤效应", std::move(c));
}

} // namespace

CJifu::CJifu() : CCalculatorPage(JifuTemplate(), kCalculate, {kDepth}) {}

void CJifu::ExchangeFields(ui::Exchange& dx)
{
    dx.ddx(kFrequency, m_rec.f);
    dx.ddx(kTemperature, m_rec.T);
    dx.ddx(kDepth, m_rec.delta);
}

eng::DomainTable CJifu::Domain() { return tools::SkinDepthDomain(m_rec); }

void CJifu::Calculate()
{
    RunCalculation("请输入完整的条件！", [this] { tools::ComputeSkinDepth(m_rec); });
}
