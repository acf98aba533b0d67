#pragma once
// The red line with which a calculating window names, after each calculation, the inputs outside
// their physical domain or the results no design can be built from (see
// platform/domain/DomainRules.h). It is a static text of the window's template, placed by the
// window where it has room, and blank while everything holds; it never opens a message box.

#include "platform/domain/DomainRules.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Template.h"

#include <string>

namespace ui {

// The control id of the line in every template that has one.
inline constexpr int kDomainLine = 2990;

// The line's place in a template (dialog units); its text wraps within the rectangle.
inline ControlDef DomainLineControl(int x, int y, int w, int h)
{
    return {kDomainLine, Ctl::Static, {}, x, y, w, h};
}

// Shows `text` in the window's line, in red; the empty text leaves it blank.
void ShowDomainLine(Dialog& dlg, const std::string& text);
// Shows the failing rules of `table` in Chinese, at most `maxItems` of them (as many as the
// window's room takes); blank when every rule holds.
void ShowDomainLine(Dialog& dlg, const eng::DomainTable& table, std::size_t maxItems);

} // namespace ui
