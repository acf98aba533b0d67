#pragma once
// What the three pages of the loop sheet share: the calculator-page pattern. The exchange flag,
// set at construction and by the page's own calculation, lets the data exchange move the record
// between fields and boxes only then, so switching tabs never validates or reformats the boxes;
// the first exchange also does the page's one-time set-up.

#include "platform/ui/PropertySheet.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class CCalcPage : public ui::PropertyPage {
    Q_OBJECT
public:
    explicit CCalcPage(const ui::DialogTemplate& tmpl) : ui::PropertyPage(tmpl) {}

protected:
    // Moves every numeric field; runs only while the exchange flag is set.
    virtual void ExchangeFields(ui::Exchange& dx) = 0;
    // The one-time set-up of the first exchange, after the defaults went into the boxes.
    virtual void FirstShow() {}

    void DoDataExchange(ui::Exchange& dx) final;
    // Esc on a page (the cancel command) closes the sheet, as it does on the sheet's own buttons.
    void OnClicked(int id) override;

    // A calculation: the result boxes get "0" so that they parse and every box is read. When a
    // box does not parse (the toolkit has said so and selected it), the results are emptied, the
    // message `incomplete` is shown and false returned. Otherwise `compute` works on the record,
    // the results are emptied, the processing window runs and every box shows the record.
    bool RunCalculation(std::initializer_list<int> results, const std::string& incomplete,
                        const std::function<void()>& compute);
    void SetTexts(std::initializer_list<int> ids, const std::string& text);
    // Text colours of group boxes and links, on their transparent backgrounds.
    void SetColours(std::initializer_list<std::pair<int, ui::Rgb>> colours);
    // A message box with one OK button and the application's name as title.
    void Tell(const std::string& text);

private:
    bool m_exchange = true;
    bool m_firstShown = false;
};
