/*
 * The page that designs the compensation of a current-mode loop for either of two amplifiers. One
 * field table lays out the boxes, moves their values to and from m_rec and names the results to be
 * emptied. Calculate runs on that record and then shows or clears the Bode window, whose loop
 * BodeLoop builds from the same record. The amplifier list is the other input: calculation,
 * domain, Bode loop and painted network each read it when they need it, and a new choice discards
 * the old results.
 */
#include "loop/CICtrl.h"

#include "loop/GuidanceDlgs.h"
#include "loop/LoopDomain.h"
#include "window_bases/CalculatorFields.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"

namespace {

using C = CICtrl;
using R = loop::CurrentModeRecord;

// The power stage and the amplifier on the left, the network in the middle column.
enum Column { kInputs, kResults };

// Each row ties a record member to its control and label, so a new field needs only a row here.
// The order within a column is the order on the page: gm stands among the results in this table
// but is an input, so it is neither marked as a result nor emptied with them.
constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::Vo, .id = 1030, .label = "输出电压(V)"},
    {.member = &R::Io, .id = 1031, .label = "负载电流(A)"},
    {.member = &R::Co, .id = 1032, .label = "输出电容(μF)"},
    {.member = &R::ESR, .id = 1033, .label = "电容ESR(Ω)"},
    {.member = &R::D, .id = 1034, .label = "占空比(Max)"},
    {.member = &R::Vin, .id = 1035, .label = "最低输入电压(V)"},
    {.member = &R::L, .id = 1036, .label = "电感(μH)"},
    {.member = &R::Vs, .id = 1037, .label = "斜率补偿电压(V)"},
    {.member = &R::Ri, .id = 1038, .label = "电流传递电阻(Ω)"},
    {.member = &R::fs, .id = 1039, .label = "工作频率(KHz)"},
    {.member = &R::fc, .id = 1040, .label = "穿越频率(KHz)"},
    {.member = &R::R1, .id = 1043, .label = "取样电阻R1(Ω)"},
    {.member = &R::GdB, .id = C::kGdB, .label = "调节器直流增益dB", .column = kResults, .result = true},
    {.member = &R::C1, .id = C::kC1, .label = "C1(μF)", .column = kResults, .result = true},
    {.member = &R::R2, .id = C::kR2, .label = "R2(Ω)", .column = kResults, .result = true},
    {.member = &R::C2, .id = C::kC2, .label = "C2(μF)", .column = kResults, .result = true},
    {.member = &R::fp, .id = C::kFp, .label = "输出极点(Hz)", .column = kResults, .result = true},
    {.member = &R::fz, .id = C::kFz, .label = "ESR零点(Hz)", .column = kResults, .result = true},
    {.member = &R::gm, .id = C::kGm, .label = "跨导gm"},
    {.member = &R::fI, .id = C::kFI, .label = "运放穿越频率(Hz)", .column = kResults, .result = true},
    {.member = &R::Vref, .id = 1052, .label = "运放参考电压(V)"},
};

ui::DialogTemplate PageTemplate()
{
    ui::DialogTemplate t{CICtrl::IDD, "电流模式控制环路补偿", 600, 380, "宋体", 9, 0, {}};
    auto& c = t.controls;
    // Fourteen input rows, 23 apart from y 20, put the last at 319, inside the group's end at 350.
    // Another row still fits, at 342, only if the group is made taller.
    c.push_back({CICtrl::kInputGroup, ui::Ctl::GroupBox, "控制到输出参数", 5, 5, 138, 345});
    pagefields::Rows(c, kFields, kInputs, {.x = 12, .y = 20, .pitch = 23, .labelWidth = 72, .boxWidth = 52});
    // The amplifier list takes the top of this group; the seven result rows start below it at 46
    // and, 26 apart, end at 202, above the group's lower edge at 237.
    c.push_back({CICtrl::kResultGroup, ui::Ctl::GroupBox, "确定补偿元件参数", 148, 5, 140, 232});
    c.push_back({-1, ui::Ctl::Static, "补偿器类型", 155, 22, 50, 9});
    c.push_back({CICtrl::kAmplifier, ui::Ctl::Combo, {}, 208, 20, 74, 60});
    pagefields::Rows(c, kFields, kResults, {.x = 155, .y = 46, .pitch = 26, .labelWidth = 70, .boxWidth = 56});
    c.push_back({CICtrl::kCalculate, ui::Ctl::DefButton, "计算(&C)", 183, 250, 70, 18});
    c.push_back(ui::DomainLineControl(150, 274, 138, 82));
    // Right of the ESR link, below the room the page keeps for its notes.
    c.push_back({CLoopPage::kBodeButton, ui::Ctl::Button, "波特图(&B)", 214, 358, 70, 16, ui::kDisabled});
    // The link sits where the page underlines it (pixels 95 to 305 at y 558).
    c.push_back({CICtrl::kEsrLink, ui::Ctl::Static, "不知道如何确定电容的ESR？请点击这里", 63, 364, 140, 8,
                 ui::kNotify});
    // The pictures are stretched into these two boxes.
    c.push_back({CICtrl::kNetworkGroup, ui::Ctl::GroupBox, "电流模式补偿", 293, 8, 303, 183});
    c.push_back({CICtrl::kSlopeGroup, ui::Ctl::GroupBox, "斜率补偿", 293, 192, 303, 183});
    return t;
}

// Covers the network picture, drawn from (445, 19), and stops above the slope picture at y 296,
// which does not depend on the amplifier.
constexpr ui::Rect kPictureRect{440, 18, 895, 283};

} // namespace

// The result ids come from the field table, so the base class works with the same set of boxes
// that the page lays out.
CICtrl::CICtrl()
    : CLoopPage(PageTemplate(), kCalculate, pagefields::ResultIds(kFields)), m_transconductance(192), m_opAmp(191),
      m_slope(190)
{
}

void CICtrl::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

void CICtrl::OnFirstShow()
{
    EmptyResults();
    ui::Control list = GetDlgItem(kAmplifier);
    // The order of the two strings is fixed: index 0 is the transconductance amplifier and index 1
    // the operational amplifier wherever the selection is read.
    list.AddString("跨导运放");
    list.AddString("普通运放");
    list.SetCurSel(0);
    GetDlgItem(kGm).Enable(true);
    SetColours({{kInputGroup, {255, 0, 0}},
                {kResultGroup, {0, 0, 255}},
                {kEsrLink, {0, 0, 255}},
                {kNetworkGroup, {64, 0, 128}},
                {kSlopeGroup, {64, 0, 128}}});
}

void CICtrl::OnClicked(int id)
{
    if (id == kEsrLink) {
        CEsrTipDlg tip(this);
        tip.DoModal();
    } else {
        // All other buttons, calculation and Bode plot included, are left to the base class.
        CLoopPage::OnClicked(id);
    }
}

void CICtrl::OnSelChange(int id)
{
    if (id != kAmplifier)
        return;
    // Only the transconductance amplifier has a gm to enter.
    GetDlgItem(kGm).Enable(GetDlgItem(kAmplifier).GetCurSel() == 0);
    // The results and the Bode plot belong to the amplifier chosen before, so both go until the
    // next calculation.
    EmptyResults();
    ClearBode();
    InvalidateRect(kPictureRect);  // the other network
}

eng::DomainTable CICtrl::Domain()
{
    return loop::CurrentModeDomain(m_rec, Chosen());
}

loop::Amplifier CICtrl::Chosen()
{
    // Anything but index 1, even no selection, counts as transconductance; OnPaint picks its
    // picture by the same test.
    return GetDlgItem(kAmplifier).GetCurSel() == 1 ? loop::Amplifier::OpAmp : loop::Amplifier::Transconductance;
}

void CICtrl::Calculate()
{
    // The choice is read once, before the calculation, and handed to it by the lambda.
    const loop::Amplifier amplifier = Chosen();
    // A calculation that fails must not leave the curves of an earlier one on show beside it.
    if (RunCalculation("   请输入完整的参数!  ", [&] { loop::CalculateCurrentMode(m_rec, amplifier); }))
        ShowBode();
    else
        ClearBode();
}

loop::PageLoop CICtrl::BodeLoop()
{
    // The choice still matches the results in m_rec, because changing it empties them and clears
    // the plot.
    return loop::CurrentModeLoop(m_rec, Chosen());
}

void CICtrl::OnPaint(ui::Painter& dc)
{
    const ui::Picture& network = GetDlgItem(kAmplifier).GetCurSel() == 1 ? m_opAmp : m_transconductance;
    // The group boxes give only the size of the pictures; their position is fixed in pixels, so
    // moving a group in the template means changing it here too.
    const ui::Rect box = GetDlgItem(kNetworkGroup).GetRect();
    dc.DrawPicture(network, ui::XYWH(445, 19, box.Width(), box.Height()),
                   {0, 0, network.Width() + 2, network.Height() + 10});
    const ui::Rect slope = GetDlgItem(kSlopeGroup).GetRect();
    dc.DrawPicture(m_slope, ui::XYWH(442, 296, slope.Width(), slope.Height()),
                   {0, 0, m_slope.Width() + 2, m_slope.Height() + 10});
    // The link's underline is painted by hand at fixed pixels and must move along with kEsrLink.
    dc.SelectPen(1, {0, 0, 255});
    dc.MoveTo(95, 558);
    dc.LineTo(305, 558);
}
