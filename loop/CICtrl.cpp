#include "loop/CICtrl.h"

#include "loop/GuidanceDlgs.h"
#include "loop/LoopDomain.h"
#include "loop/PageLayout.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"

namespace {

using loop::layout::Row;

ui::DialogTemplate PageTemplate()
{
    ui::DialogTemplate t{CICtrl::IDD, "电流模式控制环路补偿", 600, 380, "宋体", 9, 0, {}};
    auto& c = t.controls;
    c.push_back({CICtrl::kInputGroup, ui::Ctl::GroupBox, "控制到输出参数", 5, 5, 138, 345});
    const std::pair<int, const char*> inputs[] = {
        {1030, "输出电压(V)"},    {1031, "负载电流(A)"},     {1032, "输出电容(μF)"},
        {1033, "电容ESR(Ω)"},     {1034, "占空比(Max)"},     {1035, "最低输入电压(V)"},
        {1036, "电感(μH)"},       {1037, "斜率补偿电压(V)"}, {1038, "电流传递电阻(Ω)"},
        {1039, "工作频率(KHz)"},  {1040, "穿越频率(KHz)"},   {1043, "取样电阻R1(Ω)"},
        {1050, "跨导gm"},         {1052, "运放参考电压(V)"},
    };
    int y = 20;
    for (const auto& [id, label] : inputs) {
        Row(c, -1, label, id, 12, y, 72, 52, false);
        y += 23;
    }
    c.push_back({CICtrl::kResultGroup, ui::Ctl::GroupBox, "确定补偿元件参数", 148, 5, 140, 232});
    c.push_back({-1, ui::Ctl::Static, "补偿器类型", 155, 22, 50, 9});
    c.push_back({CICtrl::kAmplifier, ui::Ctl::Combo, {}, 208, 20, 74, 60});
    const std::pair<int, const char*> results[] = {
        {CICtrl::kGdB, "调节器直流增益dB"}, {CICtrl::kC1, "C1(μF)"},         {CICtrl::kR2, "R2(Ω)"},
        {CICtrl::kC2, "C2(μF)"},            {CICtrl::kFp, "输出极点(Hz)"},   {CICtrl::kFz, "ESR零点(Hz)"},
        {CICtrl::kFI, "运放穿越频率(Hz)"},
    };
    y = 46;
    for (const auto& [id, label] : results) {
        Row(c, -1, label, id, 155, y, 70, 56, true);
        y += 26;
    }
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

constexpr ui::Rect kPictureRect{440, 18, 895, 283};

} // namespace

CICtrl::CICtrl()
    : CLoopPage(PageTemplate(), kCalculate, {kGdB, kC1, kR2, kC2, kFp, kFz, kFI}), m_transconductance(192),
      m_opAmp(191), m_slope(190)
{
}

void CICtrl::ExchangeFields(ui::Exchange& dx)
{
    loop::CurrentModeRecord& r = m_rec;
    dx.ddx(1030, r.Vo);
    dx.ddx(1031, r.Io);
    dx.ddx(1032, r.Co);
    dx.ddx(1033, r.ESR);
    dx.ddx(1034, r.D);
    dx.ddx(1035, r.Vin);
    dx.ddx(1036, r.L);
    dx.ddx(1037, r.Vs);
    dx.ddx(1038, r.Ri);
    dx.ddx(1039, r.fs);
    dx.ddx(1040, r.fc);
    dx.ddx(1043, r.R1);
    dx.ddx(kGdB, r.GdB);
    dx.ddx(kC1, r.C1);
    dx.ddx(kR2, r.R2);
    dx.ddx(kC2, r.C2);
    dx.ddx(kFp, r.fp);
    dx.ddx(kFz, r.fz);
    dx.ddx(kGm, r.gm);
    dx.ddx(kFI, r.fI);
    dx.ddx(1052, r.Vref);
}

void CICtrl::OnFirstShow()
{
    EmptyResults();
    ui::Control list = GetDlgItem(kAmplifier);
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
        CLoopPage::OnClicked(id);
    }
}

void CICtrl::OnSelChange(int id)
{
    if (id != kAmplifier)
        return;
    GetDlgItem(kGm).Enable(GetDlgItem(kAmplifier).GetCurSel() == 0);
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
    return GetDlgItem(kAmplifier).GetCurSel() == 1 ? loop::Amplifier::OpAmp : loop::Amplifier::Transconductance;
}

void CICtrl::Calculate()
{
    const loop::Amplifier amplifier = Chosen();
    if (RunCalculation("   请输入完整的参数!  ", [&] { loop::CalculateCurrentMode(m_rec, amplifier); }))
        ShowBode();
    else
        ClearBode();
}

loop::PageLoop CICtrl::BodeLoop()
{
    return loop::CurrentModeLoop(m_rec, Chosen());
}

void CICtrl::OnPaint(ui::Painter& dc)
{
    const ui::Picture& network = GetDlgItem(kAmplifier).GetCurSel() == 1 ? m_opAmp : m_transconductance;
    const ui::Rect box = GetDlgItem(kNetworkGroup).GetRect();
    dc.DrawPicture(network, ui::XYWH(445, 19, box.Width(), box.Height()),
                   {0, 0, network.Width() + 2, network.Height() + 10});
    const ui::Rect slope = GetDlgItem(kSlopeGroup).GetRect();
    dc.DrawPicture(m_slope, ui::XYWH(442, 296, slope.Width(), slope.Height()),
                   {0, 0, m_slope.Width() + 2, m_slope.Height() + 10});
    dc.SelectPen(1, {0, 0, 255});
    dc.MoveTo(95, 558);
    dc.LineTo(305, 558);
}
