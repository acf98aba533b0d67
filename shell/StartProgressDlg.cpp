#include "shell/StartProgressDlg.h"

#include "platform/ui/Painter.h"
#include "window_bases/ProgressPaint.h"

namespace {

// No font of its own: the System font (8 x 16 base units), 368 x 32 pixels.
const ui::DialogTemplate kTemplate{CStartProgressDlg::IDD, "", 184, 16, "", 12, ui::kBorder, {}};

constexpr ui::Rgb kFirstPhase[10] = {
    {160, 180, 200}, {255, 0, 0},   {255, 255, 0}, {0, 0, 255},   {128, 0, 128},
    {0, 0, 0},       {0, 128, 128}, {255, 128, 0}, {255, 0, 255}, {64, 128, 128},
};

} // namespace

CStartProgressDlg::CStartProgressDlg(ui::Dialog* parent) : ui::Dialog(kTemplate, parent) {}

void CStartProgressDlg::DoDataExchange(ui::Exchange&)
{
    if (m_initDone)
        return;
    m_initDone = true;
    m_value = 1;
    m_phase = 1;
    SetTimer(1, 15);
}

void CStartProgressDlg::OnTimer(int id)
{
    if (id == 1) {
        ++m_value;
        Invalidate();
        if (m_value >= 100) {
            KillTimer(1);
            m_phase = 2;
            m_value = 0;
            SetTimer(2, 1);
        }
    } else if (id == 2) {
        m_value += 4;
        if (m_value >= 100) {
            KillTimer(2);
            EndDialog(ui::IDOK);
        }
        Invalidate();
    }
}

void CStartProgressDlg::OnPaint(ui::Painter& dc)
{
    const int r = bases::RandomPick();
    const ui::Rgb colour = m_phase == 1 ? kFirstPhase[r] : ui::Rgb{0, 255, 0};
    dc.SelectPen(14, colour);
    dc.MoveTo(1, 22);
    dc.LineTo(4 * m_value, 22);
    dc.SetTransparent(true);
    dc.SetTextColor({0, 0, 255});
    dc.SelectPointFont(110, "楷体");
    dc.TextOut(90, 0, bases::PercentText(m_value));
    dc.SetTextColor({0, 0, 0});
    dc.SelectDefaultFont();
    dc.TextOut(0, 0, "Initializing");
}
