/*
 * Gates the exchange between record and boxes with a one-time flag. A calculation raises it twice,
 * once to read the boxes and once to write the results, and each successful exchange lowers it
 * again.
 */
#include "window_bases/CalculatorPage.h"

#include "platform/ui/DomainLine.h"
#include "platform/ui/MessageBox.h"
#include "window_bases/ProgressBarDlg.h"

void CCalculatorPage::DoDataExchange(ui::Exchange& dx)
{
    if (m_exchange) {
        ExchangeFields(dx);  // a box that does not parse leaves here, with the flag still set
        m_exchange = false;
    }
    if (!m_firstShown && !dx.Saving()) {
        // Set before the call, so an exchange started inside OnFirstShow cannot run the set-up
        // twice.
        m_firstShown = true;
        OnFirstShow();
    }
}

void CCalculatorPage::OnClicked(int id)
{
    if (id == m_calculateButton)
        Calculate();
}

bool CCalculatorPage::ReadForCalculate()
{
    SetBoxesText(m_results, "0");
    m_exchange = true;
    return UpdateData(true);
}

void CCalculatorPage::WriteBack()
{
    // The successful read cleared the flag; without raising it again the update would skip
    // ExchangeFields.
    m_exchange = true;
    UpdateData(false);
}

void CCalculatorPage::ShowDomain(std::size_t maxItems)
{
    ui::ShowDomainLine(*this, Domain(), maxItems);
}

void CCalculatorPage::ClearDomain() { ui::ShowDomainLine(*this, {}); }

void CCalculatorPage::EmptyResults()
{
    SetBoxesText(m_results, "");
    ClearDomain();
}

void CCalculatorPage::SetBoxesText(const std::vector<int>& ids, const std::string& text)
{
    for (int id : ids)
        SetDlgItemText(id, text);
}

void CCalculatorPage::ShowProgress()
{
    CProgressBarDlg progress(this);
    progress.DoModal();
}

bool CCalculatorPage::RunCalculation(const char* failMessage, const std::function<void()>& compute)
{
    if (!ReadForCalculate()) {
        // Left set, the flag would make the next exchange read the bad box again.
        m_exchange = false;
        EmptyResults();
        ui::MessageBox(this, failMessage);
        return false;
    }
    // Removes the placeholder zeros so they don't pass for results while the progress window runs.
    EmptyResults();
    ShowProgress();
    compute();
    WriteBack();
    ShowDomain();
    return true;
}
