#include "loop/LoopPage.h"

#include "platform/ui/MessageBox.h"
#include "window_bases/ProcessingDlg.h"

void CLoopPage::ShowProgress()
{
    CProcessingDlg processing(this);
    processing.DoModal();
}

void CLoopPage::SetColours(std::initializer_list<std::pair<int, ui::Rgb>> colours)
{
    for (const auto& [id, colour] : colours)
        GetDlgItem(id).SetTextColor(colour);
}

void CLoopPage::Tell(const std::string& text)
{
    ui::MessageBox(this, text);
}
