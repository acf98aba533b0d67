#include "cores/CCorePages.h"

#include "cores/CoreSizingDomain.h"
#include "platform/ui/DomainLine.h"
#include "window_bases/CalculatorLayout.h"

namespace {

using namespace pagelayout;

// The handbook the two volume rules come from.
#define CORE_RULES_SOURCE "（据 S. Maniktala《Switching Power Supplies A to Z》）"

// The power's label names what it is for; the area's is the sign before its box.
constexpr pagefields::Field<cores::CoreAreaRecord> kCoreFields[] = {
    {.member = &cores::CoreAreaRecord::P, .id = CCore::kPower, .label = "任意拓扑"},
    {.member = &cores::CoreAreaRecord::Ae, .id = CCore::kArea, .label = ">", .result = true},
};

ui::DialogTemplate CoreTemplate()
{
    const auto& [power, area] = kCoreFields;
    std::vector<ui::ControlDef> c;
    const int y = 22;
    Group(c, "磁芯承载功率", y, 1);
    // The boxes leave room for their units inside the frames.
    const int boxWidth = kBoxWidth - 16;
    c.push_back(pagefields::BoxOf(power, kBoxLeft, y, boxWidth, kBoxHeight));
    c.push_back({-1, ui::Ctl::Static, "W", kBoxLeft + boxWidth + 3, y + 2, 8, 10});
    c.push_back(pagefields::LabelOf(power, kLabelLeft, y + 2, kLabelWidth, 10));
    const int r = 66;
    Group(c, "磁芯截面面积", r, 1);
    c.push_back(pagefields::LabelOf(area, kBoxLeft - 8, r + 2, 6, 10));
    c.push_back(pagefields::BoxOf(area, kBoxLeft, r, boxWidth, kBoxHeight));
    c.push_back({-1, ui::Ctl::Static, "mm2", kBoxLeft + boxWidth + 3, r + 2, 14, 10});
    c.push_back(CalcButton(CCore::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 52));
    c.push_back({-1, ui::Ctl::Static, "注：磁芯承载功率为输入功率，所指截面面积包括侧柱。", kGroupLeft, 100, 272, 12});
    return PageTemplate(CCore::IDD, "磁芯计算1", std::move(c));
}

constexpr pagefields::Field<cores::FlybackVolumeRecord> kCore2Fields[] = {
    {.member = &cores::FlybackVolumeRecord::P, .id = CCore2::kPower, .label = "输出功率(W)"},
    {.member = &cores::FlybackVolumeRecord::f, .id = CCore2::kFrequency, .label = "开关频率(KHz)"},
    {.member = &cores::FlybackVolumeRecord::Ve, .id = CCore2::kVolume, .label = "Ve(mm3)", .result = true},
};

ui::DialogTemplate Core2Template()
{
    std::vector<ui::ControlDef> c;
    const int y = 22;
    GroupRows(c, "条件", y, kCore2Fields, Boxes::Inputs);
    GroupRows(c, "结果", 84, kCore2Fields, Boxes::Results);
    c.push_back(CalcButton(CCore2::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 66));
    c.push_back({-1, ui::Ctl::Static,
                 "注：仅适用于反激变换器。按电流纹波率 r = 0.4、饱和磁密 Bsat = 0.3 T、最低输入 90 Vac、"
                 "磁导率 μ = 2000、效率 100% 估算" CORE_RULES_SOURCE "。",
                 kGroupLeft, 116, 272, 36});
    return PageTemplate(CCore2::IDD, "磁芯计算2", std::move(c));
}

constexpr pagefields::Field<cores::ForwardVolumeRecord> kCore3Fields[] = {
    {.member = &cores::ForwardVolumeRecord::P, .id = CCore3::kPower, .label = "输入功率(W)"},
    {.member = &cores::ForwardVolumeRecord::dB, .id = CCore3::kFluxSwing, .label = "△B(T)"},
    {.member = &cores::ForwardVolumeRecord::f, .id = CCore3::kFrequency, .label = "工作频率(KHz)"},
    {.member = &cores::ForwardVolumeRecord::Ve, .id = CCore3::kVolume, .label = "Ve(mm3)", .result = true},
};

ui::DialogTemplate Core3Template()
{
    std::vector<ui::ControlDef> c;
    ListRow(c, "拓扑", CCore3::kTopology);
    const int y = kBelowListY;
    GroupRows(c, "条件", y, kCore3Fields, Boxes::Inputs);
    const int r = 122;
    GroupRows(c, "结果", r, kCore3Fields, Boxes::Results);
    c.push_back(CalcButton(CCore3::kCalculate, "计算(&C)", y));
    c.push_back(ui::DomainLineControl(kSideLeft, y + 22, kSideWidth, 84));
    c.push_back({-1, ui::Ctl::Static, "注：正激类拓扑的快速磁芯选择" CORE_RULES_SOURCE "。",
                 kGroupLeft, 154, 272, 24});
    return PageTemplate(CCore3::IDD, "磁芯计算3", std::move(c));
}

#undef CORE_RULES_SOURCE

} // namespace

// ---------------------------------------------------------------------------------------------

CCore::CCore() : CCalculatorPage(CoreTemplate(), kCalculate, pagefields::ResultIds(kCoreFields)) {}

void CCore::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kCoreFields, m_rec); }

eng::DomainTable CCore::Domain() { return cores::CoreAreaDomain(m_rec); }

void CCore::Calculate()
{
    RunCalculation("请输入磁芯承载功率！！", [this] { cores::ComputeCoreArea(m_rec); });
}

// ---------------------------------------------------------------------------------------------

CCore2::CCore2() : CCalculatorPage(Core2Template(), kCalculate, pagefields::ResultIds(kCore2Fields)) {}

void CCore2::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kCore2Fields, m_rec); }

eng::DomainTable CCore2::Domain() { return cores::FlybackVolumeDomain(m_rec); }

void CCore2::Calculate()
{
    RunCalculation("请输入完整的条件！", [this] { cores::ComputeFlybackVolume(m_rec); });
}

// ---------------------------------------------------------------------------------------------

CCore3::CCore3() : CCalculatorPage(Core3Template(), kCalculate, pagefields::ResultIds(kCore3Fields)) {}

void CCore3::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kCore3Fields, m_rec); }

void CCore3::OnFirstShow()
{
    ui::Control topology = GetDlgItem(kTopology);
    for (const char* item : {"正激拓扑", "半桥/全桥", "全波中心抽头"})
        topology.AddString(item);
    topology.SetCurSel(0);
    EmptyResults();
}

eng::DomainTable CCore3::Domain() { return cores::ForwardVolumeDomain(m_rec); }

void CCore3::Calculate()
{
    const int index = GetDlgItem(kTopology).GetCurSel();
    const auto topology = index == 1   ? cores::ForwardTopology::Bridge
                          : index == 2 ? cores::ForwardTopology::CentreTap
                                       : cores::ForwardTopology::Forward;
    RunCalculation("请输入完整的参数！", [this, topology] { cores::ComputeForwardVolume(m_rec, topology); });
}
