#pragma once
// What the three pages of the loop sheet add to the calculator page: the processing animation
// (CProcessingDlg) before their results, Esc closing the sheet, the text colours of their group
// boxes and links, and the Bode window of the loop their components make: shown after each
// calculation that yields components, reopened by the page's "波特图(&B)" (enabled while there
// are components to show).

#include "loop/PageLoops.h"
#include "window_bases/CalculatorPage.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CBodeDlg;

class CLoopPage : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int kBodeButton = 1300;

    CLoopPage(const ui::DialogTemplate& tmpl, int calculateButton, std::vector<int> resultBoxes);
    ~CLoopPage() override;

    // The page's Bode window; nullptr before the first calculation.
    CBodeDlg* BodeWindow() const { return m_bode.get(); }

protected:
    void ShowProgress() override;
    void OnClicked(int id) override;
    // Text colours on transparent backgrounds.
    void SetColours(std::initializer_list<std::pair<int, ui::Rgb>> colours);
    // A message box with one OK button and the application's name as title.
    void Tell(const std::string& text);

    // The loop of the page's components as they stand in the record.
    virtual loop::PageLoop BodeLoop() = 0;
    // The Type III page asks its window for the power stage as well.
    virtual bool BodeAsksForStage() const { return false; }
    // After a calculation that yielded components: the window shows their loop.
    void ShowBode();
    // The components are gone (emptied, or the calculation failed): the window shows nothing.
    void ClearBode();

private:
    std::unique_ptr<CBodeDlg> m_bode;
};
