#include "designers/CFlybackDlg.h"

#include "designers/DesignerLayout.h"
#include "platform/ui/DomainLine.h"

using namespace designers;

namespace {

ui::DialogTemplate FlybackTemplate()
{
    const int modeTop = 208;
    const int clampTop = 109;
    return BuildTemplate(
        FlybackInfo(), 608, 275,
        {{.groupId = 1069, .x = 5, .y = 5, .w = 130, .labelWidth = 72},
         {.groupId = 1051, .x = 5, .y = 224, .w = 130, .labelWidth = 72, .extraRows = 1},
         {.groupId = 1070, .x = 140, .y = 5, .w = 130, .labelWidth = 72},
         {.groupId = 1072, .x = 140, .y = 123, .w = 130, .labelWidth = 72},
         {.groupId = 1071, .x = 288, .y = 121, .w = 180, .labelWidth = 90},
         {.groupId = 1073, .x = 473, .y = 5, .w = 130, .labelWidth = 72},
         {.groupId = 1074, .x = 473, .y = clampTop, .w = 130, .labelWidth = 80, .extraRows = 1}},
        {{-1, ui::Ctl::Static, "工作模式:", 10, modeTop + 2, 50, 10},
         {kFlybackModeCombo, ui::Ctl::Combo, {}, 60, modeTop, 75, 60},
         {CFlybackDlg::kCoreNote, ui::Ctl::Static, "(铁氧体)经验公式", 10, RowTop(224, 1) + 2, 120, 10},
         {CFlybackDlg::kSnubberButton, ui::Ctl::Button, {}, 473 + 5 + 80, RowTop(clampTop, 3), 40, 13},
         {CFlybackDlg::kCoreButton, ui::Ctl::Button, {}, 293, 202, 60, 15},
         {CFlybackDlg::kVerifyButton, ui::Ctl::Button, {}, 358, 202, 50, 15},
         {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 413, 202, 50, 15},
         ui::DomainLineControl(290, 224, 312, 46)});
}

} // namespace

CFlybackDlg::CFlybackDlg(ui::Dialog* parent) : CDesignerFrame(FlybackInfo(), FlybackTemplate(), parent)
{
    Attach(Bind(m_rec));
    AttachDomain(FlybackDomain());
}

std::string CFlybackDlg::FormulaFileName() const { return std::string(FormulaFile(m_mode)); }

void CFlybackDlg::SetupControls()
{
    ui::Control combo = GetDlgItem(kFlybackModeCombo);
    for (std::string_view item : kFlybackModeItems)
        combo.AddString(std::string(item));
    combo.SetCurSel(0);
    GetDlgItem(FlybackDisabledBox(m_mode)).Enable(false);
}

void CFlybackDlg::AfterLayout(bool custom)
{
    SetDlgItemText(kCoreGroup, custom ? std::string(kFlybackCustomCoreGroup)
                                      : std::string(FlybackSystemTexts(m_mode).coreGroup));
}

void CFlybackDlg::OnClicked(int id)
{
    switch (id) {
    case kCoreButton: CoreStep(); return;
    case kVerifyButton: Verify(); return;
    case kSnubberButton: Snubber(); return;
    default: CDesignerFrame::OnClicked(id); return;
    }
}

void CFlybackDlg::OnSelChange(int id)
{
    if (id == kFlybackModeCombo)
        ChangeMode();
}

void CFlybackDlg::CoreStep()
{
    ActionHooks hooks;
    hooks.readFailed = [this] { SetBoxText("Ve", {}); };
    hooks.beforeShow = [this] { SetBoxText("Ve", {}); };
    RunAction(kFlybackCoreStep, [this] { return designers::CoreStep(m_rec, m_mode, Sink()); }, hooks);
}

void CFlybackDlg::Verify()
{
    RunAction(kFlybackVerification, [this] { return designers::Verify(m_rec, m_mode, Sink()); });
}

void CFlybackDlg::Snubber()
{
    ActionHooks hooks;
    hooks.before = [this] { return SnubberHasInductance(m_rec, Sink()); };
    RunAction(kFlybackSnubber, [this] { return designers::Snubber(m_rec); }, hooks);
}

void CFlybackDlg::SetCoreTexts(bool customLayout)
{
    const FlybackModeTexts texts = FlybackSystemTexts(m_mode);
    if (customLayout) {
        SetDlgItemText(kCoreGroup, std::string(kFlybackCustomCoreGroup));
    } else {
        SetDlgItemText(kCoreGroup, std::string(texts.coreGroup));
        SetDlgItemText(kCoreLabel, std::string(texts.coreLabel));
    }
    SetDlgItemText(kCoreNote, std::string(texts.coreNote));
}

void CFlybackDlg::ChangeMode()
{
    const int sel = GetDlgItem(kFlybackModeCombo).GetCurSel();
    m_mode = sel == 1 ? FlybackMode::DCM : FlybackMode::CCM;
    designers::ChangeMode(m_rec);
    ClearResults();
    for (std::string_view name : {"Ae", "Le", "Ve"})
        SetBoxText(name, {});
    GetDlgItem(FlybackDisabledBox(m_mode)).Enable(false);
    GetDlgItem(FlybackEnabledBox(m_mode)).Enable(true);
    customLayout_ = ApplyLayout();
    SetCoreTexts(customLayout_);
    ComposeCaption();
}
