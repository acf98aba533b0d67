#include "platform/ui/DomainLine.h"

namespace ui {

void ShowDomainLine(Dialog& dlg, const std::string& text)
{
    Control line = dlg.GetDlgItem(kDomainLine);
    line.SetTextColor({255, 0, 0});
    line.SetText(text);
}

} // namespace ui
