#pragma once
// The common geometry of the calculator pages (dialog units of 9-pt 宋体): groups of rows on the
// left, each row a label and its edit box from the page's field table (CalculatorFields.h); the
// Calculate button and the notes in the column on the right. Every page has the options page's
// size, so the sheet fits them all.

#include "platform/ui/Template.h"
#include "window_bases/CalculatorFields.h"

#include <cstddef>
#include <vector>

namespace pagelayout {

inline constexpr int kPageWidth = 292;
inline constexpr int kPageHeight = 214;

inline constexpr int kGroupLeft = 10;
inline constexpr int kGroupWidth = 190;
inline constexpr int kLabelLeft = 20;
inline constexpr int kLabelWidth = 88;
inline constexpr int kBoxLeft = 110;
inline constexpr int kBoxWidth = 80;
inline constexpr int kBoxHeight = 13;
inline constexpr int kRowPitch = 18;
inline constexpr int kSideLeft = 210;   // the right column: button and notes
inline constexpr int kSideWidth = 76;
inline constexpr int kButtonWidth = 56;
inline constexpr int kButtonHeight = 15;

// A drop-down list and its label on the row above the groups (the page's first row).
inline void ListRow(std::vector<ui::ControlDef>& c, const char* label, int listId)
{
    c.push_back({-1, ui::Ctl::Static, label, kLabelLeft, 12, kLabelWidth, 10});
    c.push_back({listId, ui::Ctl::Combo, "", kBoxLeft, 10, kBoxWidth, 60});
}

// The first row of the groups below a ListRow.
inline constexpr int kBelowListY = 42;

// A group box around `rows` rows whose first box starts at `firstY`.
inline void Group(std::vector<ui::ControlDef>& c, const char* caption, int firstY, int rows)
{
    const int top = firstY - 13;
    c.push_back({-1, ui::Ctl::GroupBox, caption, kGroupLeft, top, kGroupWidth,
                 13 + (rows - 1) * kRowPitch + kBoxHeight + 7});
}

// The y of row `i` of a group whose first box starts at `firstY`.
constexpr int RowY(int firstY, int i)
{
    return firstY + i * kRowPitch;
}

// The rows of a group whose first box starts at `firstY`: labels at kLabelLeft, boxes at kBoxLeft.
constexpr pagefields::Column GroupColumn(int firstY)
{
    static_assert(kBoxLeft == kLabelLeft + kLabelWidth + 2, "a row's box follows its label");
    return {.x = kLabelLeft, .y = firstY, .pitch = kRowPitch, .labelWidth = kLabelWidth, .boxWidth = kBoxWidth,
            .labelHeight = 10, .boxHeight = kBoxHeight};
}

using pagefields::Boxes;

// A group box around the input or the result rows of a page's field table, and the rows, the
// first box at `firstY`.
template <class Rec, std::size_t N>
void GroupRows(std::vector<ui::ControlDef>& c, const char* caption, int firstY,
               const pagefields::Field<Rec> (&fields)[N], Boxes boxes)
{
    const auto pick = [boxes](const pagefields::Field<Rec>& f) { return pagefields::Takes(boxes, f); };
    int rows = 0;
    for (const pagefields::Field<Rec>& f : fields)
        rows += pick(f);
    Group(c, caption, firstY, rows);
    pagefields::RowsWhere(c, fields, GroupColumn(firstY), pick);
}

inline ui::ControlDef CalcButton(int id, const char* text, int y)
{
    return {id, ui::Ctl::Button, text, kSideLeft + 4, y, kButtonWidth, kButtonHeight};
}

inline ui::ControlDef SideNote(const char* text, int y, int h)
{
    return {-1, ui::Ctl::Static, text, kSideLeft, y, kSideWidth, h};
}

inline ui::DialogTemplate PageTemplate(int id, const char* caption, std::vector<ui::ControlDef> controls)
{
    return {id, caption, kPageWidth, kPageHeight, "宋体", 9, 0, std::move(controls)};
}

} // namespace pagelayout
