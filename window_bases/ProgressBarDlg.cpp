/*
 * Advances a progress bar on timer 2 and then ends the dialog; the first data exchange creates the
 * bar and starts the timer.
 */
#include "window_bases/ProgressBarDlg.h"

namespace {
const ui::DialogTemplate kTemplate{CProgressBarDlg::IDD, "", 180, 11, "宋体", 9, ui::kBorder, {}};
} // namespace

CProgressBarDlg::CProgressBarDlg(ui::Dialog* parent) : ui::Dialog(kTemplate, parent) {}

void CProgressBarDlg::DoDataExchange(ui::Exchange&)
{
    if (m_initDone)
        return;
    m_initDone = true;
    SetTimer(2, 10);
    CreateProgressBar(kBarId, {0, 0, 270, 17}).SetPos(m_value);
}

void CProgressBarDlg::OnTimer(int id)
{
    if (id != 2)
        return;
    m_value += 4;
    // Tick 25 sets the bar to 100; tick 26 reaches 104 and returns before SetPos.
    if (m_value > 100) {
        KillTimer(2);
        EndDialog(ui::IDOK);
        return;
    }
    Invalidate();
    GetDlgItem(kBarId).SetPos(m_value);
}
