#include "tools/CEMIDM.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;
using R = tools::DmSaturationRecord;

constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::Pin, .id = CEMIDM::kPower, .label = "输入功率(W)"},
    {.member = &R::Cin, .id = CEMIDM::kCapacitance, .label = "输入电容(μF)"},
    {.member = &R::Vmin, .id = CEMIDM::kLowestVoltage, .label = "最低电压(Vrms)"},
    {.member = &R::fL, .id = CEMIDM::kLineFrequency, .label = "电网频率(Hz)", .labelId = CEMIDM::kLineFrequencyLabel},
    {.member = &R::Iavg, .id = CEMIDM::kAverage, .label = "电流均值(A)", .result = true},
    {.member = &R::Irms, .id = CEMIDM::kRms, .label = "电流有效值(A)", .result = true},
    {.member = &R::Ipk, .id = CEMIDM::kPeak, .label = "电流峰值(A)", .result = true},
};

ui::DialogTemplate EmidmTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    GroupRows(c, "条件", y, kFields, Boxes::Inputs);
    const int r = 120;
    GroupRows(c, "结果", r, kFields, Boxes::Results);
    c.push_back(CalcButton(CEMIDM::kCalculate, "计算(&D)", y));
    c.push_back(SideNote("注：针对整流后带电解电容的电路", r, 34));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, r - y - 26));
    return PageTemplate(CEMIDM::IDD, "DM饱和电流计算", std::move(c));
}

} // namespace

CEMIDM::CEMIDM() : CCalculatorPage(EmidmTemplate(), kCalculate, pagefields::ResultIds(kFields)) {}

void CEMIDM::ExchangeFields(ui::Exchange& dx)
{
    // A read that holds the user on the page takes the inputs only (see the header).
    pagefields::Exchange(dx, kFields, m_rec, dx.Saving() && !m_calculating ? Boxes::Inputs : Boxes::All);
}

eng::DomainTable CEMIDM::Domain() { return tools::DmSaturationDomain(m_rec); }

void CEMIDM::Calculate()
{
    m_calculating = true;
    const bool read = ReadForCalculate();
    m_calculating = false;
    if (!read) {
        // The exchange flag stays set (see the header).
        ui::MessageBox(this, "请输入正确的条件!");
        EmptyResults();
        return;
    }
    if (tools::CapacitorTooSmall(m_rec))
        ui::MessageBox(this, tools::kMsgCapacitorTooSmall);
    EmptyResults();
    ShowProgress();
    tools::ComputeDmSaturation(m_rec);
    WriteBack();
    ShowDomain();
}
