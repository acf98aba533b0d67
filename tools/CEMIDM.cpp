#include "tools/CEMIDM.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"
#include "tools/ToolDomain.h"

namespace {

using namespace pagelayout;

ui::DialogTemplate EmidmTemplate()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    Group(c, "条件", y, 4);
    Row(c, "输入功率(W)", CEMIDM::kPower, RowY(y, 0));
    Row(c, "输入电容(μF)", CEMIDM::kCapacitance, RowY(y, 1));
    Row(c, "最低电压(Vrms)", CEMIDM::kLowestVoltage, RowY(y, 2));
    Row(c, "电网频率(Hz)", CEMIDM::kLineFrequency, RowY(y, 3), false, CEMIDM::kLineFrequencyLabel);
    const int r = 120;
    Group(c, "结果", r, 3);
    Row(c, "电流均值(A)", CEMIDM::kAverage, RowY(r, 0), true);
    Row(c, "电流有效值(A)", CEMIDM::kRms, RowY(r, 1), true);
    Row(c, "电流峰值(A)", CEMIDM::kPeak, RowY(r, 2), true);
    c.push_back(CalcButton(CEMIDM::kCalculate, "计算(&D)", y));
    c.push_back(SideNote("注：针对整流后带电解电容的电路", r, 34));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, r - y - 26));
    return PageTemplate(CEMIDM::IDD, "DM饱和电流计算", std::move(c));
}

} // namespace

CEMIDM::CEMIDM() : CCalculatorPage(EmidmTemplate(), kCalculate, {kAverage, kRms, kPeak}) {}

void CEMIDM::ExchangeFields(ui::Exchange& dx)
{
    dx.ddx(kPower, m_rec.Pin);
    dx.ddx(kCapacitance, m_rec.Cin);
    dx.ddx(kLowestVoltage, m_rec.Vmin);
    dx.ddx(kLineFrequency, m_rec.fL);
    if (dx.Saving() && !m_calculating)
        return;
    dx.ddx(kAverage, m_rec.Iavg);
    dx.ddx(kRms, m_rec.Irms);
    dx.ddx(kPeak, m_rec.Ipk);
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
