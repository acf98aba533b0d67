#pragma once
// The calculator pages of the tools sheet: the page's record is exchanged with its boxes only while
// the page allows it, so switching tabs never reads, validates or reformats a box.
//
// The exchange flag is set at construction and by the page around its own Calculate, and cleared
// after every exchange that went through. A page derives from CCalculatorPage with its template,
// its Calculate button and its result boxes, binds its record in ExchangeFields (template, result
// boxes and binding from one field table, CalculatorFields.h) and does its one-time set-up in
// OnFirstShow (by default: empty result boxes), which runs once, after the first exchange has
// written the record into the boxes. The button runs Calculate, usually
//
//   void CWire::Calculate() { RunCalculation("请输入完整的条件!", [this] { ComputeWire(m_rec); }); }
//
// and a page whose frame differs builds it from ReadForCalculate, EmptyResults, ShowProgress and
// WriteBack. A read that fails leaves the flag set; a page that lets its tab be left again
// clears it (AllowExchange(false)).

#include "platform/domain/DomainRules.h"
#include "platform/ui/PropertySheet.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CCalculatorPage : public ui::PropertyPage {
    Q_OBJECT
public:
    CCalculatorPage(const ui::DialogTemplate& tmpl, int calculateButton, std::vector<int> resultBoxes)
        : ui::PropertyPage(tmpl), m_calculateButton(calculateButton), m_results(std::move(resultBoxes))
    {
    }

    bool ExchangeAllowed() const { return m_exchange; }
    bool FirstShown() const { return m_firstShown; }

protected:
    // The record's binding to the boxes (dx.ddx for every field).
    virtual void ExchangeFields(ui::Exchange& dx) = 0;
    // What the Calculate button does.
    virtual void Calculate() = 0;
    // Once, after the first exchange: list items, default texts; the default empties the results.
    virtual void OnFirstShow() { EmptyResults(); }
    // The domain table of what the page shows after its last calculation (see
    // platform/domain/DomainRules.h); its failing rules stand in the page's red line
    // (ui::kDomainLine, placed by the page's template). The default: nothing to check.
    virtual eng::DomainTable Domain() { return {}; }

    void DoDataExchange(ui::Exchange& dx) final;
    void OnClicked(int id) override;
    void AllowExchange(bool on) { m_exchange = on; }

    // The usual Calculate: "0" into the result boxes, allow the exchange, read every box. When a box
    // does not parse: forbid the exchange, empty the result boxes and show `failMessage`; false.
    // Otherwise: empty the result boxes, run the progress window, `compute`, and write the record
    // back into the boxes; true.
    bool RunCalculation(const char* failMessage, const std::function<void()>& compute);
    // Writes "0" into the result boxes so that they parse, allows the exchange and reads every box.
    // False when a box does not parse (the platform's message has been shown; the flag stays set).
    bool ReadForCalculate();
    // Allows the exchange and writes the record into the boxes.
    void WriteBack();
    // The red line from Domain() (at most `maxItems` rules), or blank.
    void ShowDomain(std::size_t maxItems = 3);
    void ClearDomain();
    // Empties the result boxes, and the red line with them.
    void EmptyResults();
    void SetBoxesText(const std::vector<int>& ids, const std::string& text);
    // The short animation before the results, modal until it closes itself: CProgressBarDlg on
    // the tool pages; the loop pages show CProcessingDlg.
    virtual void ShowProgress();

private:
    const int m_calculateButton;
    const std::vector<int> m_results;
    bool m_exchange = true;
    bool m_firstShown = false;
};
