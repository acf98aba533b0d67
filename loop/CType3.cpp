#include "loop/CType3.h"

#include "loop/CBodeDlg.h"
#include "loop/GuidanceDlgs.h"
#include "loop/LoopDomain.h"
#include "loop/PageLayout.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"

namespace {

using loop::layout::Row;

ui::DialogTemplate PageTemplate()
{
    using C = CType3;
    ui::DialogTemplate t{C::IDD, "电压模式Ⅲ型补偿网络 ", 605, 368, "宋体", 9, 0, {}};
    auto& c = t.controls;
    c.push_back({C::kInputGroup, ui::Ctl::GroupBox, "放置零极点", 5, 8, 305, 124});
    Row(c, -1, "极点fp1(KHz)", C::kFp1, 12, 24, 72, 60, false);
    Row(c, -1, "极点fp2(KHz)", C::kFp2, 12, 50, 72, 60, false);
    Row(c, -1, "零点fz1(KHz)", C::kFz1, 12, 76, 72, 60, false);
    Row(c, -1, "零点fz2(KHz)", C::kFz2, 12, 102, 72, 60, false);
    Row(c, -1, "开环穿越频率(KHz)", C::kFc, 160, 24, 76, 62, false);
    Row(c, -1, "调节器直流增益(dB)", C::kGdB, 160, 50, 76, 62, false);
    Row(c, -1, "R1（KΩ）", C::kR1, 160, 76, 76, 62, false);
    c.push_back({C::kResultGroup, ui::Ctl::GroupBox, "所需元件参数", 5, 140, 305, 100});
    Row(c, -1, "C1(nF)", C::kC1, 12, 158, 72, 60, true);
    Row(c, -1, "C2(nF)", C::kC2, 12, 184, 72, 60, true);
    Row(c, -1, "C3(pF)", C::kC3, 12, 210, 72, 60, true);
    Row(c, -1, "R2(KΩ)", C::kR2, 160, 158, 76, 62, true);
    Row(c, -1, "R3(KΩ)", C::kR3, 160, 184, 76, 62, true);
    Row(c, -1, "运放穿越频率(KHz)", C::kF0, 160, 210, 76, 62, true);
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
    : CLoopPage(PageTemplate(), kCalculate, {kC1, kC2, kC3, kR2, kR3, kF0}), m_network(207), m_sketch(206)
{
}

void CType3::ExchangeFields(ui::Exchange& dx)
{
    loop::TypeThreeRecord& r = m_rec;
    dx.ddx(kFp1, r.fp1);
    dx.ddx(kFp2, r.fp2);
    dx.ddx(kFz1, r.fz1);
    dx.ddx(kFz2, r.fz2);
    dx.ddx(kFc, r.fc);
    dx.ddx(kGdB, r.GdB);
    dx.ddx(kR1, r.R1);
    dx.ddx(kC1, r.C1);
    dx.ddx(kC2, r.C2);
    dx.ddx(kC3, r.C3);
    dx.ddx(kR2, r.R2);
    dx.ddx(kR3, r.R3);
    dx.ddx(kF0, r.f0);
}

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
    return loop::TypeThreeLoop(m_rec, BodeWindow() ? BodeWindow()->Stage() : loop::TypeThreeStage{});
}

void CType3::OnPaint(ui::Painter& dc)
{
    const ui::Rect net = GetDlgItem(kNetworkGroup).GetRect();
    dc.DrawPicture(m_network, ui::XYWH(480, 19, net.Width(), net.Height()),
                   {0, 0, m_network.Width() + 2, m_network.Height() + 10});
    const ui::Rect sketch = GetDlgItem(kSketchGroup).GetRect();
    dc.DrawPicture(m_sketch, ui::XYWH(480, 325, sketch.Width(), sketch.Height()),
                   {0, 0, m_sketch.Width() + 2, m_sketch.Height() + 10});
    dc.SelectPen(1, {0, 0, 255});
    dc.MoveTo(90, 504);
    dc.LineTo(293, 504);
}
