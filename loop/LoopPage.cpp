/*
 * Gives the loop pages one lazily created Bode window and keeps its button in step with it:
 * ShowBode enables the button, ClearBode disables it.
 */
#include "loop/LoopPage.h"

#include "loop/CBodeDlg.h"
#include "platform/ui/MessageBox.h"
#include "window_bases/ProcessingDlg.h"

#include <utility>

CLoopPage::CLoopPage(const ui::DialogTemplate& tmpl, int calculateButton, std::vector<int> resultBoxes)
    : CCalculatorPage(tmpl, calculateButton, std::move(resultBoxes))
{
}

// Defined here because the header only forward-declares CBodeDlg, and unique_ptr needs the
// complete type to delete it.
CLoopPage::~CLoopPage() = default;

void CLoopPage::ShowProgress()
{
    CProcessingDlg processing(this);
    processing.DoModal();
}

void CLoopPage::OnClicked(int id)
{
    if (id == kBodeButton && m_bode)
        m_bode->Refresh();
    else
        CCalculatorPage::OnClicked(id);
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

void CLoopPage::ShowBode()
{
    // Created once and reused; the callback asks the page for its loop anew, so later calculations
    // are picked up.
    if (!m_bode)
        m_bode = std::make_unique<CBodeDlg>(this, Template().caption, BodeAsksForStage(), [this] { return BodeLoop(); });
    m_bode->Refresh();
    GetDlgItem(kBodeButton).Enable(true);
}

void CLoopPage::ClearBode()
{
    if (m_bode)
        m_bode->Clear();
    GetDlgItem(kBodeButton).Enable(false);
}
