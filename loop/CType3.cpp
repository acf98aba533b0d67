/*
 * Runs one calculator page from a single table, kFields, which ties each record member to its box,
 * label and column. PageTemplate lays out the controls from it, ResultIds picks the result boxes
 * for the base class, and ExchangeFields moves the same rows between boxes and m_rec. A
 * calculation works on m_rec and then shows or clears the Bode chart; Domain and BodeLoop draw on
 * that same record.
 */
#include "loop/CType3.h"

#include "loop/CBodeDlg.h"
#include "loop/GuidanceDlgs.h"
#include "loop/LoopDomain.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"
#include "window_bases/CalculatorFields.h"

namespace {

using C = CType3;
using R = loop::TypeThreeRecord;

// Two columns of inputs above two columns of results.
enum Column { kPolesAndZeros, kLoop, kCapacitors, kResistors };

// Rows that name no column take Field's default, and the template relies on that being
// kPolesAndZeros, so that enumerator has to stay first. Only computed values carry .result.
constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::fp1, .id = C::kFp1, .label = "极点fp1(KHz)"},
    {.member = &R::fp2, .id = C::kFp2, .label = "极点fp2(KHz)"},
    {.member = &R::fz1, .id = C::kFz1, .label = "零点fz1(KHz)"},
    {.member = &R::fz2, .id = C::kFz2, .label = "零点fz2(KHz)"},
    {.member = &R::fc, .id = C::kFc, .label = "开环穿越频率(KHz)", .column = kLoop},
    {.member = &R::GdB, .id = C::kGdB, .label = "调节器直流增益(dB)", .column = kLoop},
    {.member = &R::R1, .id = C::kR1, .label = "R1（KΩ）", .column = kLoop},
    {.member = &R::C1, .id = C::kC1, .label = "C1(nF)", .column = kCapacitors, .result = true},
    {.member = &R::C2, .id = C::kC2, .label = "C2(nF)", .column = kCapacitors, .result = true},
    {.member = &R::C3, .id = C::kC3, .label = "C3(pF)", .column = kCapacitors, .result = true},
    {.member = &R::R2, .id = C::kR2, .label = "R2(KΩ)", .column = kResistors, .result = true},
    {.member = &R::R3, .id = C::kR3, .label = "R3(KΩ)", .column = kResistors, .result = true},
    {.member = &R::f0, .id = C::kF0, .label = "运放穿越频率(KHz)", .column = kResistors, .result = true},
};

ui::DialogTemplate PageTemplate()
{
    ui::DialogTemplate t{C::IDD, "电压模式Ⅲ型补偿网络 ", 605, 368, "宋体", 9, 0, {}};
    auto& c = t.controls;
    c.push_back({C::kInputGroup, ui::Ctl::GroupBox, "放置零极点", 5, 8, 305, 124});
    // Four rows at pitch 26 from y 24 put the last at 24 + 3 * 26 = 102, inside the frame that
    // ends at 8 + 124 = 132; a fifth would start at 128 and run over it.
    pagefields::Rows(c, kFields, kPolesAndZeros, {.x = 12, .y = 24, .pitch = 26, .labelWidth = 72, .boxWidth = 60});
    pagefields::Rows(c, kFields, kLoop, {.x = 160, .y = 24, .pitch = 26, .labelWidth = 76, .boxWidth = 62});
    c.push_back({C::kResultGroup, ui::Ctl::GroupBox, "所需元件参数", 5, 140, 305, 100});
    pagefields::Rows(c, kFields, kCapacitors, {.x = 12, .y = 158, .pitch = 26, .labelWidth = 72, .boxWidth = 60});
    pagefields::Rows(c, kFields, kResistors, {.x = 160, .y = 158, .pitch = 26, .labelWidth = 76, .boxWidth = 62});
    c.push_back({C::kCalculate, ui::Ctl::DefButton, "计算(&C)", 122, 258, 70, 18});
    c.push_back(ui::DomainLineControl(10, 282, 300, 42));
    // Below the hint link, under the room the page keeps for its notes.
    c.push_back({CLoopPage::kBodeButton, ui::Ctl::Button, "波特图(&B)", 122, 342, 70, 16, ui::kDisabled});
    // Underlined at pixels (90, 504)-(293, 504).
    c.push_back({C::kHintLink, ui::Ctl::Static, "不知道如何设置这些参数？请点击这里", 60, 328, 140, 8,
                 ui::kNotify});
    c.push_back({C::kNetworkGroup, ui::Ctl::GroupBox, "Ⅲ型补偿网络", 317, 8, 283, 200});
    c.push_back({C::kSketchGroup, ui::Ctl::GroupBox, "零极点设置", 317, 212, 283, 150});
    return t;
}

} // namespace

CType3::CType3()
    : CLoopPage(PageTemplate(), kCalculate, pagefields::ResultIds(kFields)), m_network(207), m_sketch(206)
{
}

void CType3::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

void CType3::OnFirstShow()
{
    EmptyResults();
    SetColours({{kInputGroup, {255, 0, 0}},
                {kResultGroup, {0, 0, 255}},
                {kHintLink, {0, 0, 255}},
                {kNetworkGroup, {200, 0, 128}},
                {kSketchGroup, {64, 0, 128}}});
}

void CType3::OnClicked(int id)
{
    if (id == kHintLink) {
        CType3TipDlg tip(this);
        tip.DoModal();
    } else {
        CLoopPage::OnClicked(id);
    }
}

eng::DomainTable CType3::Domain() { return loop::TypeThreeDomain(m_rec); }

void CType3::Calculate()
{
    if (RunCalculation("  请输入完整的条件!  ", [&] { loop::CalculateTypeThree(m_rec); }))
        ShowBode();
    else
        ClearBode();
}

loop::PageLoop CType3::BodeLoop()
{
    // The power stage is no row of kFields, so it comes from the chart window; while there is
    // none, a default-built stage is used and the null pointer is never followed.
    return loop::TypeThreeLoop(m_rec, BodeWindow() ? BodeWindow()->Stage() : loop::TypeThreeStage{});
}

void CType3::OnPaint(ui::Painter& dc)
{
    const ui::Rect net = GetDlgItem(kNetworkGroup).GetRect();
    // The size follows the group box but the origin is fixed in pixels, so moving the group in the
    // template does not move the picture.
    dc.DrawPicture(m_network, ui::XYWH(480, 19, net.Width(), net.Height()),
                   {0, 0, m_network.Width() + 2, m_network.Height() + 10});
    const ui::Rect sketch = GetDlgItem(kSketchGroup).GetRect();
    dc.DrawPicture(m_sketch, ui::XYWH(480, 325, sketch.Width(), sketch.Height()),
                   {0, 0, m_sketch.Width() + 2, m_sketch.Height() + 10});
    // The link sits in dialog units and this line in pixels: x 60 and bottom edge 328 + 8 = 336
    // become 90 and 504 at 1.5 pixels per unit. Both have to be changed together.
    dc.SelectPen(1, {0, 0, 255});
    dc.MoveTo(90, 504);
    dc.LineTo(293, 504);
}
