/*
 * Draws a line and a percentage from m_value, which timer 2 advances until the dialog ends itself;
 * the first data exchange starts that timer.
 */
#include "window_bases/ProcessingDlg.h"

#include "platform/ui/Painter.h"
#include "window_bases/ProgressPaint.h"

namespace {

const ui::DialogTemplate kTemplate{CProcessingDlg::IDD, "", 179, 19, "宋体", 10, ui::kBorder,
                                   {{-1, ui::Ctl::Static, "Processing...", 1, 0, 50, 9}}};

// RandomPick returns 0 to 9, so this table must keep ten entries.
constexpr ui::Rgb kColours[10] = {
    {160, 180, 200}, {255, 0, 0},   {0, 255, 0}, {0, 0, 255},    {201, 19, 172},
    {254, 254, 24},  {0, 128, 192}, {128, 0, 0}, {128, 128, 64}, {0, 128, 128},
};

} // namespace

CProcessingDlg::CProcessingDlg(ui::Dialog* parent) : ui::Dialog(kTemplate, parent) {}

void CProcessingDlg::DoDataExchange(ui::Exchange&)
{
    // A repeated exchange must not restart the count.
    if (m_initDone)
        return;
    m_initDone = true;
    m_value = 0;
    SetTimer(2, 10);
}

void CProcessingDlg::OnTimer(int id)
{
    if (id != 2)
        return;
    m_value += 3;
    Invalidate();
    // Tick 33 gives 99 and tick 34 gives 102, which ends the run.
    if (m_value >= 100) {
        KillTimer(2);
        EndDialog(ui::IDOK);
    }
}

void CProcessingDlg::OnPaint(ui::Painter& dc)
{
    // The pick is seeded with whole seconds, so repaints within one second share a colour.
    dc.SelectPen(13, kColours[bases::RandomPick()]);
    dc.MoveTo(1, 21);
    dc.LineTo(static_cast<int>(m_value * 3.3), 21);
    dc.SetTransparent(true);
    dc.SetTextColor({0, 0, 255});
    dc.SelectPointFont(110, "楷体");
    dc.TextOut(90, 0, bases::PercentText(m_value));
}
