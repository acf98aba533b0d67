/*
 * Writes the text for failed domain rules in red into the dialog's kDomainLine control; the table
 * overload formats, then calls the text overload.
 */
#include "platform/ui/DomainLine.h"

namespace ui {

void ShowDomainLine(Dialog& dlg, const std::string& text)
{
    Control line = dlg.GetDlgItem(kDomainLine);
    line.SetTextColor({255, 0, 0});
    line.SetText(text);
}

void ShowDomainLine(Dialog& dlg, const eng::DomainTable& table, std::size_t maxItems)
{
    ShowDomainLine(dlg, eng::DomainLine(table, eng::Language::Chinese, maxItems));
}

} // namespace ui
