/*
 * Drives a two-stage calculation over one record: Calculate derives the power stage's
 * characteristic, and Step4 derives the compensation network from that characteristic and the
 * placement inputs. The model list decides which formulas run, which boxes are enabled and which
 * sketch is painted, so it is read afresh through Model() wherever it matters. Step4 takes the
 * characteristic from its boxes, not from what Calculate left in m_rec, so step 2 can be skipped
 * or its boxes edited. m_step4Shown records which of the two ran last, and Domain picks its table
 * by it.
 */
#include "loop/CVCtrl.h"

#include "loop/GuidanceDlgs.h"
#include "loop/LoopDomain.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"
#include "window_bases/CalculatorFields.h"

#include <vector>

namespace {

using C = CVCtrl;
using R = loop::TypeTwoRecord;

// One column of rows per step. In the forward model fp1 and fz1 are results of step 4, yet the
// user may edit them in the flyback model: their boxes are never read-only.
enum Column { kStep1, kStep2, kStep3, kStep4 };

// The .result rows are those ResultIds hands to the base class. fp1 and fz1 lack the mark because
// they are inputs in the flyback model, which is why the two calculations treat them separately
// through ZeroUnreadableResults.
constexpr pagefields::Field<R> kFields[] = {
    {.member = &R::Vo, .id = 1195, .label = "输出电压(V)"},
    {.member = &R::Io, .id = 1196, .label = "额定负载电流(A)"},
    {.member = &R::Iomin, .id = 1197, .label = "最小负载电流(A)"},
    {.member = &R::Vinmax, .id = 1198, .label = "最高直流输入(V)"},
    {.member = &R::Vinmin, .id = 1199, .label = "最低直流输入(V)"},
    {.member = &R::fs, .id = 1200, .label = "开关频率(kHz)"},
    {.member = &R::Co, .id = 1201, .label = "输出电容(μF)"},
    {.member = &R::ESR, .id = 1202, .label = "电容ESR(Ω)"},
    {.member = &R::Vref, .id = 1203, .label = "运放参考电压(V)"},
    {.member = &R::Vramp, .id = 1204, .label = "三角波电压(V)"},
    {.member = &R::L, .id = C::kL, .label = "输出电感(μH)", .labelId = C::kInductorLabel},
    {.member = &R::D, .id = 1206, .label = "最大占空比"},
    {.member = &R::f1, .id = C::kF1, .label = "LC双重极点(kHz)", .column = kStep2, .result = true,
     .labelId = C::kPoleLabel},
    {.member = &R::fesr, .id = C::kFesr, .label = "ESR零点(KHz)", .column = kStep2, .result = true},
    {.member = &R::Gesr, .id = C::kGesr, .label = "增益(dB)(ESR Zero)", .column = kStep2, .result = true},
    {.member = &R::fp1, .id = C::kFp1, .label = "fp1(KHz)(图中P3)", .column = kStep3, .labelId = C::kFp1Label},
    {.member = &R::fz1, .id = C::kFz1, .label = "fz1(KHz)(图中P5)", .column = kStep3, .labelId = C::kFz1Label},
    {.member = &R::fc, .id = C::kFc, .label = "环路穿越频率(KHz)", .column = kStep3},
    {.member = &R::PMset, .id = C::kPMset, .label = "期望相位裕量(°)", .column = kStep3, .labelId = C::kPmLabel},
    {.member = &R::R1, .id = C::kR1, .label = "R1(Ω)", .column = kStep3},
    {.member = &R::C1, .id = C::kC1, .label = "C1(pF)", .column = kStep4, .result = true},
    {.member = &R::C2, .id = C::kC2, .label = "C2(pF)", .column = kStep4, .result = true},
    {.member = &R::R2, .id = C::kR2, .label = "R2(Ω)", .column = kStep4, .result = true},
    {.member = &R::PM, .id = C::kPM, .label = "相位裕量(°)", .column = kStep4, .result = true},
};

ui::DialogTemplate PageTemplate()
{
    ui::DialogTemplate t{C::IDD, "电压模式Ⅱ型补偿网络", 640, 440, "宋体", 9, 0, {}};
    auto& c = t.controls;
    // Step 1, top left; its link is underlined at pixels (24, 370)-(144, 370).
    c.push_back({C::kStep1Group, ui::Ctl::GroupBox, "第一步：输入控制到输出参数(可选)", 5, 5, 195, 258});
    // Twelve rows at pitch 18 from y 20 put the last at 20 + 11 * 18 = 218, just above the link at
    // 238; another row would start at 236 and collide with it.
    pagefields::Rows(c, kFields, kStep1, {.x = 14, .y = 20, .pitch = 18, .labelWidth = 84, .boxWidth = 70});
    c.push_back({C::kOtherLink, ui::Ctl::Static, "其他参数？请点击这里", 16, 238, 82, 8, ui::kNotify});
    // Step 2, bottom left, below the hand pointing down.
    c.push_back({C::kStep2Group, ui::Ctl::GroupBox, "第二步：计算出控制到输出特性", 5, 318, 160, 115});
    c.push_back({-1, ui::Ctl::Static, "电路形式", 12, 336, 44, 9});
    c.push_back({C::kModel, ui::Ctl::Combo, {}, 60, 334, 70, 60});
    pagefields::Rows(c, kFields, kStep2, {.x = 12, .y = 354, .pitch = 18, .labelWidth = 84, .boxWidth = 60});
    c.push_back({C::kStep2, ui::Ctl::DefButton, "计算(&C)", 50, 410, 60, 16});
    // Step 3, bottom middle, right of the hand pointing right; its link is underlined at pixels
    // (318, 531)-(508, 531).
    c.push_back({C::kStep3Group, ui::Ctl::GroupBox, "第三步:放置补偿点（Ⅱ型）", 204, 222, 173, 211});
    pagefields::Rows(c, kFields, kStep3, {.x = 212, .y = 240, .pitch = 20, .labelWidth = 90, .boxWidth = 62});
    c.push_back({C::kCriteriaLink, ui::Ctl::Static, "不知道稳定的增益准则？请点击这里", 212, 346, 130, 8,
                 ui::kNotify});
    c.push_back(ui::DomainLineControl(212, 360, 160, 70));
    // Step 4, top middle, above the hand pointing up.
    c.push_back({C::kStep4Group, ui::Ctl::GroupBox, "第四步:得到所需元件参数", 204, 5, 173, 182});
    pagefields::Rows(c, kFields, kStep4, {.x = 212, .y = 24, .pitch = 24, .labelWidth = 72, .boxWidth = 80});
    c.push_back({C::kStep4, ui::Ctl::Button, "计算(&K)", 255, 130, 70, 18});
    c.push_back({CLoopPage::kBodeButton, ui::Ctl::Button, "波特图(&B)", 255, 156, 70, 18, ui::kDisabled});
    // The network and the gain sketch are stretched into these two boxes.
    c.push_back({C::kNetworkGroup, ui::Ctl::GroupBox, "Ⅱ型补偿网络", 380, 8, 253, 180});
    c.push_back({C::kSketchGroup, ui::Ctl::GroupBox, "增益曲线", 380, 193, 253, 240});
    return t;
}

// The sketch group in pixels, at 1.5 per dialog unit: 380 and 193 give 570 and 289.5, and the far
// corner 633 and 433 gives 949.5 and 649.5. It has to follow any change to that group's position
// in the template.
constexpr ui::Rect kPictureRect{570, 290, 950, 650};
// The same boxes as the kStep4 rows of kFields; a row added there has to be added here too, or
// step 4 would neither zero nor empty its box.
const std::vector<int> kStep4Results{CVCtrl::kC1, CVCtrl::kC2, CVCtrl::kR2, CVCtrl::kPM};

} // namespace

CVCtrl::CVCtrl()
    : CLoopPage(PageTemplate(), kStep2, pagefields::ResultIds(kFields)), m_down(194), m_right(195), m_up(196),
      m_network(197), m_singlePole(203), m_lcPole(204)
{
}

void CVCtrl::ExchangeFields(ui::Exchange& dx) { pagefields::Exchange(dx, kFields, m_rec); }

void CVCtrl::OnFirstShow()
{
    EmptyResults();
    ui::Control list = GetDlgItem(kModel);
    list.AddString("DCM反激");
    list.AddString("正激类");
    list.SetCurSel(1);
    // Puts the boxes in the state OnSelChange gives for the forward model just selected: fp1 and
    // fz1 are not for the user to fill in.
    for (int id : {kFp1Label, kFz1Label, kFp1, kFz1})
        GetDlgItem(id).Enable(false);
    GetDlgItem(kL).Enable(true);
    GetDlgItem(kInductorLabel).Enable(true);
    SetColours({{kStep1Group, {255, 0, 0}},
                {kStep4Group, {100, 0, 170}},
                {kStep2Group, {200, 0, 128}},
                {kStep3Group, {64, 0, 128}},
                {kNetworkGroup, {64, 0, 128}},
                {kOtherLink, {0, 0, 255}},
                {kCriteriaLink, {0, 0, 255}}});
}

// Depends on the order in which OnFirstShow adds the entries. Only index 0 means flyback; every
// other value, including no selection at all, counts as forward.
loop::PowerStage CVCtrl::Model()
{
    return GetDlgItem(kModel).GetCurSel() == 0 ? loop::PowerStage::DcmFlyback : loop::PowerStage::Forward;
}

void CVCtrl::OnClicked(int id)
{
    switch (id) {
    case kStep4: Step4(); break;
    case kOtherLink: {
        CTopologyNoteDlg note(this);
        note.DoModal();
        break;
    }
    case kCriteriaLink: {
        CGainCriteriaDlg criteria(this);
        criteria.DoModal();
        break;
    }
    default: CLoopPage::OnClicked(id); break;
    }
}

void CVCtrl::OnSelChange(int id)
{
    if (id != kModel)
        return;
    // The two models swap inputs: flyback takes fp1 and fz1 from the user, forward takes the
    // wanted phase margin. Results of the previous model no longer apply, so they and the chart go
    // as well.
    const bool dcm = Model() == loop::PowerStage::DcmFlyback;
    for (int c : {kFp1, kFz1, kFp1Label, kFz1Label})
        GetDlgItem(c).Enable(dcm);
    for (int c : {kPMset, kPmLabel})
        GetDlgItem(c).Enable(!dcm);
    SetDlgItemText(kInductorLabel, dcm ? "一次电感(μH)" : "输出电感(μH)");
    SetDlgItemText(kPoleLabel, dcm ? "极点频率(KHz)" : "LC双重极点(KHz)");
    EmptyResults();
    ClearBode();
    InvalidateRect(kPictureRect);  // the other gain sketch
}

std::vector<int> CVCtrl::ZeroUnreadableResults()
{
    std::vector<int> zeroed;
    // In the flyback model these boxes are user input, so bad text is left in place for the read
    // to reject instead of silently becoming 0.
    if (Model() != loop::PowerStage::Forward)
        return zeroed;
    for (int id : {kFp1, kFz1}) {
        float value = 0;
        if (!num::ParseEditFloat(GetDlgItemText(id), value)) {
            SetDlgItemText(id, "0");
            zeroed.push_back(id);
        }
    }
    return zeroed;
}

eng::DomainTable CVCtrl::Domain()
{
    return m_step4Shown ? loop::TypeTwoStep4Domain(m_rec, Model()) : loop::TypeTwoStep2Domain(m_rec, Model());
}

void CVCtrl::Calculate()
{
    // Cleared before the calculation so that Domain already answers with the step 2 table, even if
    // step 4 ran earlier.
    m_step4Shown = false;
    const loop::PowerStage stage = Model();
    const std::vector<int> zeroed = ZeroUnreadableResults();
    ClearBode();  // the network is stale or gone either way
    if (RunCalculation("  请输入完整的参数!  ", [&] { loop::TypeTwoStep2(m_rec, stage); }))
        SetBoxesText(kStep4Results, {});  // a new characteristic makes the network stale
    // Needed on both outcomes: after a success the record holds the 0 that was read from these
    // boxes, and it would otherwise stay on show as if it were a result.
    SetBoxesText(zeroed, {});
}

void CVCtrl::Step4()
{
    // Step 4 reads the characteristic from its boxes; boxes still empty count as 0 and are
    // empty again afterwards, whatever happens.
    const int step2[3] = {kF1, kFesr, kGesr};
    bool wasEmpty[3];
    for (int i = 0; i < 3; ++i) {
        // Noted before the "0" goes in, since afterwards an empty box could not be told from one
        // where the user typed 0. With only the first box empty, only that one is zeroed and later
        // emptied; the other two keep their numbers.
        wasEmpty[i] = GetDlgItemText(step2[i]).empty();
        if (wasEmpty[i])
            SetDlgItemText(step2[i], "0");
    }
    const auto restore = [&] {
        for (int i = 0; i < 3; ++i)
            if (wasEmpty[i])
                SetDlgItemText(step2[i], {});
    };
    const std::vector<int> zeroed = ZeroUnreadableResults();
    // Removed before the read, so that a failed read leaves no range line from an earlier
    // calculation.
    ClearDomain();
    // Its own frame: only the network's boxes are zeroed, emptied and refilled.
    SetBoxesText(kStep4Results, "0");
    AllowExchange(true);
    if (!UpdateData(true)) {
        AllowExchange(false);
        SetBoxesText(kStep4Results, {});
        Tell(" 请输入完整的参数! ");
        ClearBode();
        restore();
        SetBoxesText(zeroed, {});
        return;
    }
    // The outcome is kept until the end: even without a spread factor the boxes, range line and
    // chart are updated first, and the message comes last.
    const loop::TypeTwoGain gain = loop::TypeTwoStep4(m_rec, Model());
    SetBoxesText(kStep4Results, {});
    ShowProgress();
    WriteBack();
    // Has to follow WriteBack, because the exchange covers every row of kFields and would put the
    // zeros back. The zeroed fp1 and fz1 are not emptied on this path, since step 4 has written
    // them.
    restore();
    // Set before ShowDomain, which would otherwise get the step 2 table from Domain.
    m_step4Shown = true;
    ShowDomain();
    ShowBode();
    if (!gain.factorFound)
        Tell(kNoFactorMessage);
}

loop::PageLoop CVCtrl::BodeLoop()
{
    return loop::TypeTwoLoop(m_rec, Model());
}

void CVCtrl::OnPaint(ui::Painter& dc)
{
    dc.CopyPicture(110, 416, 45, 55, m_down);
    dc.CopyPicture(250, 505, 55, 45, m_right);
    dc.CopyPicture(411, 283, 55, 45, m_up);
    const ui::Rect net = GetDlgItem(kNetworkGroup).GetRect();
    dc.DrawPicture(m_network, ui::XYWH(575, 18, net.Width(), net.Height()),
                   {0, 0, m_network.Width() + 2, m_network.Height() + 10});
    // Chosen at paint time from the list, so a change of model only has to invalidate the sketch's
    // area.
    const ui::Picture& sketch = Model() == loop::PowerStage::DcmFlyback ? m_singlePole : m_lcPole;
    const ui::Rect box = GetDlgItem(kSketchGroup).GetRect();
    dc.DrawPicture(sketch, ui::XYWH(575, 295, box.Width(), box.Height()),
                   {0, 0, sketch.Width() + 2, sketch.Height() + 10});
    // Underlines the two links at fixed pixels; for the second, 212 and 346 + 8 = 354 dialog units
    // become 318 and 531.
    dc.SelectPen(1, {0, 0, 255});
    dc.MoveTo(24, 370);
    dc.LineTo(144, 370);
    dc.MoveTo(318, 531);
    dc.LineTo(508, 531);
}
