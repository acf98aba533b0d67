#pragma once
// What the three pages of the loop sheet add to the calculator page: the processing animation
// (CProcessingDlg) before their results, Esc closing the sheet, and the text colours of their
// group boxes and links.

#include "window_bases/CalculatorPage.h"

#include <initializer_list>
#include <utility>

class CLoopPage : public CCalculatorPage {
    Q_OBJECT
public:
    using CCalculatorPage::CCalculatorPage;

protected:
    void ShowProgress() override;
    // Text colours on transparent backgrounds.
    void SetColours(std::initializer_list<std::pair<int, ui::Rgb>> colours);
    // A message box with one OK button and the application's name as title.
    void Tell(const std::string& text);
};
