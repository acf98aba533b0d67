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
        m_firstShown = true;
        FirstShow();
    }
}

bool CCalcPage::ReadBoxes()
{
    m_exchange = true;
    if (UpdateData(true))
        return true;
    m_exchange = false;
    return false;
}

void CCalcPage::ShowResults()
{
    m_exchange = true;
    CProcessingDlg processing(this);
    processing.DoModal();
    UpdateData(false);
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
