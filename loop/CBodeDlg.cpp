/*
 * Shows a page's loop as a plot with its figures in a window that is created only when first
 * needed. Refresh asks the page's callback for the loop, evaluates it, creates the window if
 * necessary and has Fill write the texts and draw the plot. Editing a stage box stores the number
 * and goes through Refresh again. Loop and evaluation are kept together as members, so the texts
 * and the curves come from the same calculation.
 */
#include "loop/CBodeDlg.h"

#include "loop/BodePlot.h"
#include "loop/PageLayout.h"
#include "platform/numeric/NumberText.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

ui::DialogTemplate BodeTemplate(const std::string& pageCaption, bool stageInputs)
{
    using C = CBodeDlg;
    // Trailing blanks of the page's caption would otherwise end up in the window title.
    std::string page = pageCaption;
    while (!page.empty() && page.back() == ' ')
        page.pop_back();
    ui::DialogTemplate t{C::IDD, "波特图 - " + page, 440, 400, "宋体", 9, ui::kCaption | ui::kSysMenu, {}};
    auto& c = t.controls;
    // This frame only reserves the place; OnInitDialog puts the plot there and hides it.
    c.push_back({C::kPlot, ui::Ctl::Frame, {}, 5, 5, 430, 262});
    c.push_back({C::kRequest, ui::Ctl::Static, {}, 8, 272, 424, 10});
    c.push_back({C::kPageLine, ui::Ctl::Static, {}, 8, 285, 424, 10});
    c.push_back({C::kFullerLine, ui::Ctl::Static, {}, 8, 298, 424, 20});
    c.push_back({C::kVerdict, ui::Ctl::Static, {}, 8, 320, 424, 32});
    if (stageInputs) {
        c.push_back({C::kStageNote, ui::Ctl::Static, "本页的功率级(仅用于本图)：", 8, 360, 104, 10});
        loop::layout::Row(c, -1, "LC双重极点(KHz)", C::kLcPole, 114, 358, 66, 44, false);
        loop::layout::Row(c, -1, "ESR零点(KHz)", C::kEsrZero, 234, 358, 52, 44, false);
    }
    c.push_back({ui::IDCANCEL, ui::Ctl::Button, "关闭", 370, 380, 62, 16});
    return t;
}

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string Printf(const char* format, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Four digits for the achieved figures.
std::string Hz(double f)
{
    // 850 gives "850 Hz" and 12340 gives "12.34 kHz". The unit is chosen before rounding, so
    // 999.96 reads "1000 Hz".
    return std::fabs(f) < 1000 ? Printf("%.4g Hz", f) : Printf("%.4g kHz", f / 1000);
}

} // namespace

namespace loop {

// This only words the request; the verdict shown below it comes from the evaluation.
std::string RequestText(const PageLoop& p)
{
    std::string text = "要求：穿越频率" + FrequencyText(p.fc) + "(±20%)，相位裕度";
    if (p.pmTarget)
        text += "不低于期望的" + Printf("%.1f°", *p.pmTarget) + "减5°";
    else
        text += "不低于45°(本页不设期望值)";
    return text;
}

std::string MarginsText(const char* model, const Bode& b)
{
    const num::LoopMargins& m = b.margins;
    std::string text = std::string(model) + "：";
    // Without a crossover there is no phase margin to read, so the text ends here.
    if (!m.crossover)
        return text + "在图示频率范围内环路增益不穿越0dB";
    text += "穿越频率" + Hz(*m.crossover) + "，相位裕度" + Printf("%.1f°", *m.phaseMargin) + "，增益裕度";
    if (m.gainMargin)
        text += Printf("%.1f dB", *m.gainMargin) + "(于" + Hz(*m.phaseCrossover) + ")";
    else
        text += "无(相位不过-180°)";
    if (m.crossings > 1)
        text += "；共" + std::to_string(m.crossings) + "处穿越0dB，取最高者";
    return text;
}

} // namespace loop

CBodeDlg::CBodeDlg(ui::Dialog* page, const std::string& pageCaption, bool stageInputs,
                   std::function<loop::PageLoop()> build)
    : ui::Dialog(BodeTemplate(pageCaption, stageInputs), page), build_(std::move(build)), stageInputs_(stageInputs)
{
}

// Creates the plot, which Fill and Clear use without a check.
bool CBodeDlg::OnInitDialog()
{
    QWidget* frame = ControlWidget(kPlot);
    plot_ = new CBodePlot(this);
    plot_->setGeometry(frame->geometry());
    frame->hide();
    GetDlgItem(kVerdict).SetTextColor({255, 0, 0});
    // The boxes are filled while ready_ is still false, so a change notice from them cannot start
    // a Refresh in the middle of the setup.
    if (stageInputs_) {
        SetDlgItemText(kLcPole, num::EditText(stage_.fLC));
        SetDlgItemText(kEsrZero, num::EditText(stage_.fesr));
    }
    // Beside the sheet where the screen has room, else against the screen's right edge.
    QWidget* sheet = GetParent() ? GetParent()->window() : nullptr;
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && sheet) {
        const QRect area = screen->availableGeometry(), s = sheet->frameGeometry();
        // With a screen edge at 1919 and a window 660 wide, a sheet ending at 900 puts the window
        // at 908, while one ending at 1500 gets 1259, overlapping the sheet. The maximum below
        // keeps the left edge on the screen if the window is wider than the room.
        const int x = std::min(s.right() + 8, area.right() - frameGeometry().width());
        move(std::max(area.left(), x), std::max(area.top(), s.top()));
    }
    ready_ = true;
    return false;
}

void CBodeDlg::Refresh()
{
    // The callback runs before the window exists, so on the first call it sees stage_ with its
    // initial values.
    loop_ = build_();
    bode_ = loop::EvaluatePage(loop_);
    if (!IsCreated())
        Create();
    Fill();
    show();
    raise();
}

void CBodeDlg::Clear()
{
    // A window that was never created has no plot and no earlier result to drop.
    if (!IsCreated())
        return;
    loop_ = {};
    bode_ = {};
    // The lines are blanked directly because Fill would still write a request, which RequestText
    // words for any loop.
    for (int id : {kRequest, kPageLine, kFullerLine, kVerdict})
        SetDlgItemText(id, {});
    plot_->Draw(loop_, bode_);
}

// For a loop that cannot be built, the reason takes the verdict's red line and both lines of
// figures stay blank.
void CBodeDlg::Fill()
{
    SetDlgItemText(kRequest, loop::RequestText(loop_));
    const bool drawn = loop_.unbuildable.empty();
    SetDlgItemText(kPageLine, drawn ? loop::MarginsText("本页模型", bode_.page) : std::string());
    SetDlgItemText(kFullerLine, drawn && bode_.fuller
                                    ? loop::MarginsText("完整模型(含右半平面零点和fs/2采样双极点)", *bode_.fuller)
                                    : std::string());
    SetDlgItemText(kVerdict, drawn ? bode_.verdict : loop_.unbuildable);
    plot_->Draw(loop_, bode_);
}

void CBodeDlg::OnEditChange(int id)
{
    if (!ready_ || (id != kLcPole && id != kEsrZero))
        return;
    float value = 0;
    if (!num::ParseEditFloat(GetDlgItemText(id), value))
        return;  // the plot stays that of the last number
    (id == kLcPole ? stage_.fLC : stage_.fesr) = value;
    // Refresh does not write to the two boxes, so the text being typed stays as it is.
    Refresh();
}
