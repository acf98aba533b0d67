#include "designers/DesignerFrame.h"

#include "platform/ui/DomainLine.h"
#include "platform/ui/Painter.h"
#include "scripting/FormulaEngine.h"
#include "window_bases/ProcessingDlg.h"

#include <algorithm>

using designers::ActionInfo;
using designers::AfterFormula;
using designers::FieldInfo;
using designers::GroupColour;

namespace {

ui::Rgb ColourOf(GroupColour c)
{
    switch (c) {
    case GroupColour::Red: return {255, 0, 0};
    case GroupColour::Blue: return {0, 0, 255};
    case GroupColour::Purple: return {200, 0, 255};
    case GroupColour::Default: break;
    }
    return {0, 0, 0};
}

} // namespace

CDesignerFrame::CDesignerFrame(const designers::DesignerInfo& info, const ui::DialogTemplate& tmpl,
                               ui::Dialog* parent)
    : ui::Dialog(tmpl, parent), info_(info), sink_(this)
{
    for (const designers::PictureInfo& p : info.pictures)
        pictures_.emplace_back(p.resource, p.width, p.height);
}

void CDesignerFrame::DoDataExchange(ui::Exchange& dx)
{
    for (const designers::BoundField& b : fields_)
        dx.ddx(b.info->editId, *b.value);
}

bool CDesignerFrame::OnInitDialog()
{
    ui::Dialog::OnInitDialog();  // the boxes from the record
    if (initDone_)
        return true;
    initDone_ = true;
    for (const FieldInfo& f : info_.fields)
        if (f.startsEmpty)
            GetDlgItem(f.editId).SetText({});
    for (const designers::GroupBoxInfo& g : info_.groups)
        if (g.colour != GroupColour::Default)
            GetDlgItem(g.id).SetTextColor(ColourOf(g.colour));
    for (const designers::HintInfo& h : info_.hints)
        GetDlgItem(h.id).SetText(h.lastLine.empty() ? std::string(h.text)
                                                    : std::string(h.text) + "\n" + std::string(h.lastLine));
    SetupControls();
    customLayout_ = ApplyLayout();
    AfterLayout(customLayout_);
    ComposeCaption();
    for (const designers::HintInfo& h : info_.hints)
        GetDlgItem(h.id).Enable(!customFormula_);
    return true;
}

bool CDesignerFrame::ApplyLayout()
{
    const std::vector<int> labels = designers::LabelWindows(info_);
    return CFormulaEngine::Shared().ApplyLayoutFile(
        std::string(info_.layoutFile), static_cast<int>(labels.size()),
        [&](int number, const std::string& text) {
            if (number >= 1 && number <= static_cast<int>(labels.size()))
                GetDlgItem(labels[number - 1]).SetText(text);
        },
        sink_);
}

void CDesignerFrame::ComposeCaption()
{
    customFormula_ = formula::FormulaFileLooksCustom(FormulaFileName());
    SetWindowText(formula::Caption(std::string(info_.captionBase), customLayout_, customFormula_, info_.captionStyle));
}

int CDesignerFrame::EditOf(std::string_view name) const
{
    const FieldInfo* f = designers::FindField(info_, name);
    return f ? f->editId : -1;
}

void CDesignerFrame::SetBoxText(std::string_view name, const std::string& text)
{
    GetDlgItem(EditOf(name)).SetText(text);
}

std::string CDesignerFrame::BoxText(std::string_view name) { return GetDlgItem(EditOf(name)).GetText(); }

bool CDesignerFrame::BoxEmpty(std::string_view name) { return BoxText(name).empty(); }

void CDesignerFrame::SetBoxes(std::span<const std::string_view> names, const std::string& text)
{
    for (std::string_view n : names)
        SetBoxText(n, text);
}

void CDesignerFrame::ClearResults()
{
    SetBoxes(info_.results, {});
    ClearDomain();
}

void CDesignerFrame::ShowProcessing()
{
    CProcessingDlg dlg(this);
    dlg.DoModal();
}

void CDesignerFrame::ReportNonFinite()
{
    const std::vector<std::string> titles = designers::NonFiniteOf(info_, fields_);
    if (!titles.empty())
        sink_.show(designers::NonFiniteMessage(titles));
}

void CDesignerFrame::ShowDomain(std::size_t index)
{
    ui::ShowDomainLine(*this, designers::DomainOf(domain_, fields_, index, DomainMode()), domainItems_);
}

void CDesignerFrame::ClearDomain() { ui::ShowDomainLine(*this, {}); }

void CDesignerFrame::RunAction(std::size_t index, const std::function<bool()>& builtIn)
{
    RunAction(index, builtIn, ActionHooks{});
}

void CDesignerFrame::RunAction(std::size_t index, const std::function<bool()>& builtIn,
                               const ActionHooks& hooks)
{
    const ActionInfo& a = info_.actions[index];
    if (hooks.before && !hooks.before())
        return;
    ClearDomain();
    for (std::string_view name : a.requiredTexts)
        if (BoxEmpty(name)) {
            SetBoxes(a.zeroed, {});
            sink_.show(std::string(a.requiredMessage));
            return;
        }
    // Optional boxes that are empty now get their empty text back at the end.
    std::vector<std::string_view> wasEmpty;
    for (std::string_view name : a.optional)
        if (BoxEmpty(name))
            wasEmpty.push_back(name);
    const auto restoreEmpty = [&] {
        for (std::string_view name : a.restoreEmpty)
            if (std::find(wasEmpty.begin(), wasEmpty.end(), name) != wasEmpty.end())
                SetBoxText(name, {});
    };

    SetBoxes(a.zeroed, "0");
    for (std::string_view name : wasEmpty)
        SetBoxText(name, "0");
    if (!UpdateData(true)) {
        SetBoxes(a.zeroed, {});
        for (std::string_view name : wasEmpty)
            SetBoxText(name, {});
        if (hooks.readFailed)
            hooks.readFailed();
        sink_.show(std::string(a.incompleteMessage));
        return;
    }
    if (hooks.emptyAgainAfterRead)
        restoreEmpty();

    const std::string file = FormulaFileName();
    const formula::FormulaSource source = formula::ChooseFormulaSource(file, sink_);
    if (source == formula::FormulaSource::Unavailable) {
        SetBoxes(a.zeroed, {});
        for (std::string_view name : wasEmpty)
            SetBoxText(name, {});
        return;
    }
    bool ok = false;
    bool finish = false;
    if (source == formula::FormulaSource::BuiltIn) {
        ok = builtIn();
        finish = ok || a.afterFormula == AfterFormula::WriteBackAlways;
        if (!ok && !finish)
            SetBoxes(a.zeroed, {});  // the calculation refused the conditions and said why
    } else {
        ok = formula::RunHeld(CFormulaEngine::Shared(), file, designers::ToVariables(fields_),
                              designers::FieldsNamed(fields_, a.held), sink_);
        finish = ok || a.afterFormula != AfterFormula::FinishOnSuccess;
    }
    if (finish) {
        if (a.afterFormula == AfterFormula::WriteBackAlways) {
            UpdateData(false);
        } else {
            SetBoxes(a.zeroed, {});
            if (hooks.beforeShow)
                hooks.beforeShow();
            ShowProcessing();
            UpdateData(false);
        }
    }
    restoreEmpty();
    SetBoxes(a.emptiedAtEnd, {});
    if (finish) {
        ShowDomain(index);
        ReportNonFinite();
    }
}

void CDesignerFrame::OnPaint(ui::Painter& dc)
{
    const int i = PictureIndex();
    if (i < 0 || i >= static_cast<int>(pictures_.size()))
        return;
    const designers::PictureInfo& p = info_.pictures[i];
    const ui::Rect frame = GetDlgItem(p.frameId).GetRect();
    dc.DrawPicture(pictures_[i], ui::XYWH(p.x, p.y, frame.Width(), frame.Height()),
                   ui::XYWH(0, 0, p.width + p.extraWidth, p.height + p.extraHeight));
}

// Enter without a default push button: read every box and close when that succeeds.
void CDesignerFrame::OnOK()
{
    if (UpdateData(true))
        DestroyWindow();
}

// "返回(&B)", Esc and the close box: the window goes away and the designer frees itself.
void CDesignerFrame::OnCancel() { DestroyWindow(); }
