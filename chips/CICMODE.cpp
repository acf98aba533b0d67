#include "chips/CICMODE.h"

#include "chips/CLedDriverDlg.h"
#include "chips/CMT7930Dlg.h"
#include "chips/CPeakBuckDlg.h"
#include "chips/CSingleStagePfcDlg.h"
#include "flyback/CSchematicDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/System.h"
#include "window_bases/CalculatorLayout.h"
#include "settings/SettingsFile.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace chips {

const ui::DialogTemplate& SchemeListTemplate()
{
    // The size of the sheet's other pages.
    using pagelayout::kPageHeight;
    using pagelayout::kPageWidth;
    static const ui::DialogTemplate t = pagelayout::PageTemplate(
        IDD_ICMODE, "通用方案",
        {{-1, ui::Ctl::Static, "选择方案进入设计", 12, 10, 120, 10},
         {IDC_SCHEME_LIST, ui::Ctl::ListView, "", 12, 24, kPageWidth - 24, kPageHeight - 34, ui::kListMode}});
    return t;
}

CICMODE::CICMODE() : ui::PropertyPage(SchemeListTemplate()) {}

void CICMODE::DoDataExchange(ui::Exchange& dx)
{
    if (dx.Saving() || filled_)
        return;
    filled_ = true;
    ui::Control list = GetDlgItem(IDC_SCHEME_LIST);
    list.SetListStyle(true, true);
    int width = kSchemeColumnWidth;
    if (QWidget* w = ControlWidget(IDC_SCHEME_LIST)) {
        const QFontMetrics fm(w->font());
        for (const SchemeEntry& e : kSchemeEntries)
            width = std::max(width, fm.horizontalAdvance(QString::fromUtf8(e.text)) + 16);
    }
    list.InsertColumn(0, "类型", width);
    for (int i : kSchemeInsertOrder)
        list.InsertItem(0, kSchemeEntries[static_cast<std::size_t>(i)].text);
}

void CICMODE::OnItemClick(int id)
{
    if (id != IDC_SCHEME_LIST)
        return;
    ui::Control list = GetDlgItem(id);
    const int row = list.GetSelectedIndex();
    if (row >= 0)
        Launch(row);
    // Clicking the same entry again launches again.
    list.SetSelectedIndex(-1);
}

namespace {
template <class Dlg>
void OpenOwned(ui::Dialog& owner)
{
    auto* dlg = new Dlg(&owner);
    dlg->Create();
}
} // namespace

void CICMODE::Launch(int index)
{
    if (index < 0 || index >= static_cast<int>(kSchemeEntries.size()))
        return;
    switch (kSchemeEntries[static_cast<std::size_t>(index)].action) {
    case SchemeAction::PeakBuck: OpenOwned<CPeakBuckDlg>(*this); break;
    case SchemeAction::LedDriver: OpenOwned<CLedDriverDlg>(*this); break;
    case SchemeAction::Psr:
        settings::WriteByte(settings::kSchematicVariant, kPsrVariantByte);
        OpenSchematicDesigner(*this);
        break;
    case SchemeAction::PfcFlyback: OpenOwned<CSingleStagePfcDlg>(*this); break;
    case SchemeAction::Corvane: StartCorvane(); break;
    case SchemeAction::Mt7930: OpenOwned<CMT7930Dlg>(*this); break;
    }
}

void CICMODE::StartCorvane()
{
    // A process start with an argument list (none), never a command line.
    const std::string path = CorvanePath(ui::ProgramFile());
    if (!ui::StartProcess(path, {}, ui::ShowState::Minimized))
        ui::MessageBox(this, CorvaneMissingText(path));
}

} // namespace chips
