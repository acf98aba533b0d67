#pragma once
// The boxes of a calculator page as one table: each row names the record member behind an edit
// box, the box's id, its label (with the label's own id where the page addresses it), the column
// of rows the box stands in and whether it is a read-only result. The page's template takes its
// rows from the table, its data exchange runs down the table, and its result boxes are the
// table's results:
//
//   using R = loop::TypeThreeRecord;
//   constexpr pagefields::Field<R> kFields[] = {
//       {.member = &R::fp1, .id = CType3::kFp1, .label = "极点fp1(KHz)"},
//       {.member = &R::C1, .id = CType3::kC1, .label = "C1(nF)", .column = 1, .result = true},
//   };
//   pagefields::Rows(controls, kFields, 0,                                          // the template
//                    {.x = 12, .y = 24, .pitch = 26, .labelWidth = 72, .boxWidth = 60});
//   pagefields::Exchange(dx, kFields, m_rec);                                       // ExchangeFields
//   pagefields::ResultIds(kFields);                                                 // the result boxes
//
// The exchange goes in table order, which is also the order of the rows within a column; the
// columns go into the template where the page puts them (the tools sheet's group boxes, one of
// inputs and one of results: pagelayout::GroupRows).

#include "platform/ui/Exchange.h"
#include "platform/ui/Template.h"

#include <cstddef>
#include <vector>

namespace pagefields {

// A float or double member of a record: the box shows and reads it as the exchange does for its
// type (6 or 15 significant digits).
template <class Rec>
class Member {
public:
    constexpr Member(float Rec::*m) : float_(m) {}
    constexpr Member(double Rec::*m) : double_(m) {}

    void Exchange(ui::Exchange& dx, int id, Rec& r) const
    {
        if (float_)
            dx.ddx(id, r.*float_);
        else
            dx.ddx(id, r.*double_);
    }

private:
    float Rec::*float_ = nullptr;
    double Rec::*double_ = nullptr;
};

template <class Rec>
struct Field {
    Member<Rec> member;
    int id;               // the edit box
    const char* label;    // the static before it
    int column = 0;       // the column of rows it stands in
    bool result = false;  // read-only, filled by the calculation
    int labelId = -1;     // the label's id where the page addresses it, else -1
};

// Which boxes of a table an operation takes.
enum class Boxes { All, Inputs, Results };

template <class Rec>
constexpr bool Takes(Boxes boxes, const Field<Rec>& f)
{
    return boxes == Boxes::All || f.result == (boxes == Boxes::Results);
}

// Where the rows of a column stand, in dialog units: the first label at (x, y + 2), its box at
// (x + labelWidth + 2, y); each next row `pitch` lower. Labels and boxes are one line of the 9-pt
// font high unless the page makes them taller.
struct Column {
    int x, y, pitch;
    int labelWidth, boxWidth;
    int labelHeight = 9, boxHeight = 12;
};

// A field's edit box (read-only for a result) and its label, at the rectangles given.
template <class Rec>
ui::ControlDef BoxOf(const Field<Rec>& f, int x, int y, int w, int h)
{
    return {f.id, ui::Ctl::Edit, {}, x, y, w, h, f.result ? unsigned(ui::kReadOnly) : 0u};
}

template <class Rec>
ui::ControlDef LabelOf(const Field<Rec>& f, int x, int y, int w, int h)
{
    return {f.labelId, ui::Ctl::Static, f.label, x, y, w, h};
}

// The rows of the fields `pick` takes, in table order: a label and its edit box each.
template <class Rec, std::size_t N, class Pick>
void RowsWhere(std::vector<ui::ControlDef>& c, const Field<Rec> (&fields)[N], const Column& at, Pick pick)
{
    int y = at.y;
    for (const Field<Rec>& f : fields) {
        if (!pick(f))
            continue;
        c.push_back(LabelOf(f, at.x, y + 2, at.labelWidth, at.labelHeight));
        c.push_back(BoxOf(f, at.x + at.labelWidth + 2, y, at.boxWidth, at.boxHeight));
        y += at.pitch;
    }
}

// The rows of one column.
template <class Rec, std::size_t N>
void Rows(std::vector<ui::ControlDef>& c, const Field<Rec> (&fields)[N], int column, const Column& at)
{
    RowsWhere(c, fields, at, [column](const Field<Rec>& f) { return f.column == column; });
}

// The fields in table order (all of them, or the inputs or the results only).
template <class Rec, std::size_t N>
void Exchange(ui::Exchange& dx, const Field<Rec> (&fields)[N], Rec& r, Boxes boxes = Boxes::All)
{
    for (const Field<Rec>& f : fields)
        if (Takes(boxes, f))
            f.member.Exchange(dx, f.id, r);
}

// The result boxes in table order.
template <class Rec, std::size_t N>
std::vector<int> ResultIds(const Field<Rec> (&fields)[N])
{
    std::vector<int> ids;
    for (const Field<Rec>& f : fields)
        if (Takes(Boxes::Results, f))
            ids.push_back(f.id);
    return ids;
}

} // namespace pagefields
