/*
 * Runs a calculation as two exchanges around compute, each armed separately through m_exchange,
 * which DoDataExchange clears after one pass.
 */
#include "loop/CalcPage.h"

#include "platform/ui/MessageBox.h"
#include "shell/ProcessingDlg.h"

void CCalcPage::DoDataExchange(ui::Exchange& dx)
{
    if (m_exchange) {
        ExchangeFields(dx);
        m_exchange = false;
    }
    if (!m_firstShown) {
        // Set before the call, so an exchange started from within FirstShow cannot run the set-up
        // a second time.
        m_firstShown = true;
        FirstShow();
    }
}

void CCalcPage::OnClicked(int id)
{
    if (id == ui::IDCANCEL && Sheet())
        Sheet()->SendCommand(ui::IDCANCEL, ui::Notify::Clicked);
}

bool CCalcPage::RunCalculation(std::initializer_list<int> results, const std::string& incomplete,
                               const std::function<void()>& compute)
{
    SetTexts(results, "0");
    m_exchange = true;
    if (!UpdateData(true)) {
        // Disarms the flag in case the failed read stopped before DoDataExchange did so.
        m_exchange = false;
        SetTexts(results, {});
        Tell(incomplete);
        return false;
    }
    compute();
    // The read has used up the flag; without this the final UpdateData would leave the result
    // boxes empty.
    m_exchange = true;
    SetTexts(results, {});
    CProcessingDlg processing(this);
    processing.DoModal();
    UpdateData(false);
    return true;
}

void CCalcPage::SetTexts(std::initializer_list<int> ids, const std::string& text)
{
    for (int id : ids)
        SetDlgItemText(id, text);
}

void CCalcPage::Tell(const std::string& text)
{
    ui::MessageBox(this, text);
}

void CCalcPage::SetColours(std::initializer_list<std::pair<int, ui::Rgb>> colours)
{
    for (const auto& [id, colour] : colours)
        GetDlgItem(id).SetTextColor(colour);
}
