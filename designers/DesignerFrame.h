#pragma once
// CDesignerFrame: what every edit-box designer window shares. A designer is its record (bound
// through its box table), a template, its built-in calculations and a short class that hands
// them to the frame:
//
//   class CRccDlg : public CDesignerFrame {
//       CRccDlg(ui::Dialog* parent)
//           : CDesignerFrame(designers::RccInfo(), RccTemplate(), parent) { Attach(Bind(m_rec)); }
//       void OnClicked(int id) override { if (id == 3) RunAction(0, [&] { return Calculate(m_rec); }); ... }
//   };
//
// The frame binds every field to its edit box, does the first display (results emptied, the
// designer's own set-up, label windows and layout file, group colours, caption, hints), runs the
// calculating actions (zeroed and optional boxes, the read, the incomplete-input message, the
// choice between built-in and user formulas with the held fields, the processing animation, the
// write-back and the empty texts given back) and paints the topology picture.

#include "designers/DesignerDomain.h"
#include "designers/DesignerInfo.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "scripting/FormulaSet.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CDesignerFrame : public ui::Dialog {
    Q_OBJECT
public:
    CDesignerFrame(const designers::DesignerInfo& info, const ui::DialogTemplate& tmpl,
                   ui::Dialog* parent);

    const designers::DesignerInfo& Info() const { return info_; }
    // The layout file was applied at the last attempt (the caption's layout part).
    bool CustomLayout() const { return customLayout_; }
    bool CustomFormula() const { return customFormula_; }
    // Every field of the record with its box.
    const std::vector<designers::BoundField>& Fields() const { return fields_; }

protected:
    // What a designer hands the frame about its record: every field bound to its box. The
    // formula variables and the check for non-finite results work on these.
    void Attach(std::vector<designers::BoundField> fields) { fields_ = std::move(fields); }
    // The designer's domain rules, for the red line of its template that names, after each
    // action, the inputs or results that fail them (at most `maxItems`, as many as its room takes).
    void AttachDomain(std::span<const designers::FieldRule> rules, std::size_t maxItems = 4)
    {
        domain_ = rules;
        domainItems_ = maxItems;
    }

    // The formula file of the current topology and mode.
    virtual std::string FormulaFileName() const = 0;
    // The designer's own part of the first display (combo boxes, enabled boxes), after the
    // results have been emptied and before the layout file is applied.
    virtual void SetupControls() {}
    // After the layout file has been tried at first display (true: it was applied).
    virtual void AfterLayout(bool /*custom*/) {}
    // Which of the designer's pictures is drawn (DC-DC: the topology).
    virtual int PictureIndex() const { return 0; }
    // The mode whose domain rules apply (CCM 0, DCM 1).
    virtual int DomainMode() const { return 0; }

    // Steps of an action that a designer may add to.
    struct ActionHooks {
        std::function<bool()> before;       // runs first; false stops the action
        std::function<void()> readFailed;   // after the frame's handling of a failed read
        std::function<void()> beforeShow;   // right before the processing animation
        // The optional boxes that get their empty text back at the end get it already once the
        // read has succeeded, so that they stand empty while the action calculates.
        bool emptyAgainAfterRead = false;
    };
    // Runs action `index` of the designer's table with `builtIn` as its built-in calculation
    // (true when it succeeded; it shows its own messages).
    void RunAction(std::size_t index, const std::function<bool()>& builtIn, const ActionHooks& hooks);
    void RunAction(std::size_t index, const std::function<bool()>& builtIn);

    // Helpers on boxes by field name.
    int EditOf(std::string_view name) const;
    void SetBoxText(std::string_view name, const std::string& text);
    std::string BoxText(std::string_view name);
    bool BoxEmpty(std::string_view name);
    // Gives each result box the empty text.
    void ClearResults();
    void SetBoxes(std::span<const std::string_view> names, const std::string& text);
    // The modal processing animation.
    void ShowProcessing();
    // Applies the layout file to the label windows; true when it was applied.
    bool ApplyLayout();
    // Composes and sets the caption from the current layout state and the formula file.
    void ComposeCaption();
    // Tells the user about non-finite results of the record, if any.
    void ReportNonFinite();
    // The red line after action `index`: the failing inputs or results of the record, or blank.
    void ShowDomain(std::size_t index);
    void ClearDomain();

    ui::BoxSink& Sink() { return sink_; }
    bool customLayout_ = false;
    bool customFormula_ = false;

    bool OnInitDialog() override;
    void DoDataExchange(ui::Exchange& dx) override;
    void OnPaint(ui::Painter& dc) override;
    void OnOK() override;
    void OnCancel() override;

private:
    const designers::DesignerInfo& info_;
    std::vector<designers::BoundField> fields_;
    std::span<const designers::FieldRule> domain_;
    std::size_t domainItems_ = 4;
    std::vector<ui::Picture> pictures_;
    ui::BoxSink sink_;
    bool initDone_ = false;
};
