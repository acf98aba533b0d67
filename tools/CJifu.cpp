#include "tools/CJifu.h"

#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;
using R = tools::SkinDepthRecord;

constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::f, .id = CJifu::kFrequency, .label = "工作频率(KHz)"},
    {.member = &R::T, .id = CJifu::kTemperature, .label = "最大温度(°C)"},
    {.member = &R::delta, .id = CJifu::kDepth, .label = "集肤深度(mm)", .result = true},
};

ui::DialogTemplate JifuTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    GroupRows(c, "条件", y, kFields, Boxes::Inputs);
    GroupRows(c, "结果", 84, kFields, Boxes::Results);
    c.push_back(CalcButton(CJifu::kCalculate, "计算(&C)", y));
    c.push_back(SideNote("请估计线圈最高温度。", RowY(y, 1) + 2, 24));
    c.push_back(ui::DomainLineControl(kSideLeft, RowY(y, 1) + 30, kSideWidth, 60));
    return PageTemplate(CJifu::IDD, "集肤效应", std::move(c));
}

} // namespace

CJifu::CJifu() : CCalculatorPage(JifuTemplate(), kCalculate, pagefields::ResultIds(kFields)) {}

void CJifu::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

eng::DomainTable CJifu::Domain() { return tools::SkinDepthDomain(m_rec); }

void CJifu::Calculate()
{
    RunCalculation("请输入完整的条件！", [this] { tools::ComputeSkinDepth(m_rec); });
}
