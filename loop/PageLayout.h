#pragma once
// A row of a loop window's template outside a field table (the pages bind theirs through
// window_bases/CalculatorFields.h): a label on the left and its edit box to the right, in dialog
// units.

#include "platform/ui/Template.h"

#include <vector>

namespace loop::layout {

// A label (id -1 when nothing addresses it) at (x, y + 2) `labelWidth` wide, and the edit box
// at (x + labelWidth + 2, y), `editWidth` wide; result boxes are read-only.
inline void Row(std::vector<ui::ControlDef>& c, int labelId, const char* label, int editId, int x, int y,
                int labelWidth, int editWidth, bool result)
{
    c.push_back({labelId, ui::Ctl::Static, label, x, y + 2, labelWidth, 9});
    c.push_back({editId, ui::Ctl::Edit, {}, x + labelWidth + 2, y, editWidth, 12,
                 result ? unsigned(ui::kReadOnly) : 0u});
}

} // namespace loop::layout
