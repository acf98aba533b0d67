#include "scripting/CEditPage.h"

#include "platform/ui/System.h"
#include "scripting/EditorFiles.h"

namespace {

const ui::DialogTemplate kTemplate{
    CEditPage::IDD, "公式界面编辑", 292, 214, "宋体", 9, 0,
    {{CEditPage::kTitle, ui::Ctl::Static, "Volcrest编辑器", 10, 10, 272, 12, ui::kCenter},
     {CEditPage::kFormulaGroup, ui::Ctl::GroupBox, "公式：", 10, 30, 272, 44},
     {CEditPage::kFormulaList, ui::Ctl::Combo, "", 24, 48, 150, 120, ui::kEditable},
     {CEditPage::kOpenFormula, ui::Ctl::Button, "打开(&O)", 194, 47, 56, 15},
     {CEditPage::kLayoutGroup, ui::Ctl::GroupBox, "界面：", 10, 84, 272, 44},
     {CEditPage::kLayoutList, ui::Ctl::Combo, "", 24, 102, 150, 90, ui::kEditable},
     {CEditPage::kOpenLayout, ui::Ctl::Button, "打开(&E)", 194, 101, 56, 15},
     {-1, ui::Ctl::Static,
      "打开的是程序工作文件夹中正在使用的公式文件和界面文件，同时以最小化方式打开该拓扑的参考图"
      "（电路、变量名和主要公式）。保存后，设计器在下一次计算（公式）或下一次打开（界面）时即采用。",
      10, 140, 272, 40}}};

// Opens the entry's file, shown normally, then its picture, minimised. An entry that is not found
// (a typed text that matches no item) opens nothing.
void OpenEntry(const scripting::EditorEntry* entry)
{
    if (!entry)
        return;
    ui::ShellOpen(entry->file, ui::ShowState::Normal);
    ui::ShellOpen(scripting::PicturePath(ui::WorkingFolder(), entry->picture), ui::ShowState::Minimized);
}

} // namespace

CEditPage::CEditPage() : ui::PropertyPage(kTemplate) {}

void CEditPage::DoDataExchange(ui::Exchange& dx)
{
    if (dx.Saving() || m_filled)
        return;
    m_filled = true;
    ui::Control formulas = GetDlgItem(kFormulaList);
    for (const auto& e : scripting::kFormulaEntries)
        formulas.AddString(e.text);
    formulas.SetCurSel(0);
    ui::Control layouts = GetDlgItem(kLayoutList);
    for (const auto& e : scripting::kLayoutEntries)
        layouts.AddString(e.text);
    layouts.SetCurSel(0);
    GetDlgItem(kFormulaGroup).SetTextColor({0, 0, 255});
    GetDlgItem(kLayoutGroup).SetTextColor({0, 0, 255});
    GetDlgItem(kTitle).SetTextColor({200, 0, 200});
}

void CEditPage::OnClicked(int id)
{
    // The lists take typing: the entry is the one whose text the field shows.
    if (id == kOpenFormula)
        OpenEntry(scripting::FindFormulaEntry(GetDlgItemText(kFormulaList)));
    else if (id == kOpenLayout)
        OpenEntry(scripting::FindLayoutEntry(GetDlgItemText(kLayoutList)));
}
