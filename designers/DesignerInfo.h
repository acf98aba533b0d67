#pragma once
// What every edit-box designer shares: the description of its boxes, group boxes, actions and
// caption as plain data, so that one designer frame can bind and lay out any designer. A field's
// value at construction is its record's member initialiser; the table does not repeat it.

#include "scripting/FormulaSet.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace designers {

enum class GroupColour { Default, Red, Blue, Purple };

struct GroupBoxInfo {
    int id;
    std::string_view text;
    GroupColour colour;
};

// One numeric edit box and the record field behind it.
struct FieldInfo {
    std::string_view name{};   // record field and formula variable name
    int editId = 0;            // the edit box
    std::string_view label{};  // built-in label text ("" where the box has no label of its own)
    int labelId = 0;           // static control that shows the label (0: none)
    int layoutNo = 0;          // number of that label in the layout file, from 1 (0: none)
    int groupId = 0;           // group box the edit box lies in
    bool startsEmpty = false;  // the box is shown empty when the window opens (its field is 0)
    bool result = false;       // read-only result box, filled by the calculation
    bool optional = false;     // may stay empty: an action fills it with "0" before reading
};

// A record field together with its description; the designers' tables are arrays of these:
//
//   {.member = &R::Np, .info = {.name = "Np", .editId = 1103, .label = "初级匝数NP(Ts)", .labelId = 1259,
//                               .layoutNo = 12, .groupId = 1110, .startsEmpty = true, .result = true}},
template <class Record>
struct FieldEntry {
    float Record::*member;
    FieldInfo info;
};

// A field of one particular record.
struct BoundField {
    const FieldInfo* info;
    float* value;
};

// What the frame does after a user formula file ran in place of the built-in calculation.
enum class AfterFormula {
    FinishOnSuccess,  // on success as after the built-in calculation; on failure nothing is shown
    FinishAlways,     // as after the built-in calculation whatever the outcome
    WriteBackAlways,  // the record is written back whatever the outcome
};

// One button that calculates. Field lists hold record field names.
struct ActionInfo {
    int buttonId = 0;
    std::string_view buttonText{};
    // Boxes that must hold text before anything else happens, and the message when one is empty.
    std::span<const std::string_view> requiredTexts{};
    std::string_view requiredMessage{};
    // Result boxes that get "0" before the read (so that they parse).
    std::span<const std::string_view> zeroed{};
    // Optional boxes that get "0" before the read when they are empty.
    std::span<const std::string_view> optional{};
    // Optional boxes that get their empty text back at the end when they were empty before.
    std::span<const std::string_view> restoreEmpty{};
    // Boxes given the empty text at the end of the action whatever they held.
    std::span<const std::string_view> emptiedAtEnd{};
    // Shown (application title) when reading the boxes fails.
    std::string_view incompleteMessage{};
    // Fields saved, set to 1.0 while a formula file runs and restored afterwards.
    std::span<const std::string_view> held{};
    AfterFormula afterFormula = AfterFormula::FinishOnSuccess;
};

// A topology picture: resource number and size, where it is drawn, and the source rectangle
// (the picture's size plus the given extra columns and rows).
struct PictureInfo {
    int resource = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int frameId = 0;
    int extraWidth = 0;
    int extraHeight = 0;
};

// A hint static: its text, and a last line that stands on a line of its own below it ("" when
// there is none).
struct HintInfo {
    int id;
    std::string_view text;
    std::string_view lastLine;
};

struct DesignerInfo {
    std::string_view className{};
    int dialogId = 0;
    std::string_view resourceCaption{};
    std::string_view captionBase{};
    // How the caption suffixes are spaced.
    formula::CaptionStyle captionStyle = formula::CaptionStyle::Standard;
    std::string_view layoutFile{};
    std::span<const FieldInfo> fields{};          // in formula-table (and layout) order
    std::span<const std::string_view> results{};  // the result boxes in the designer's order
    std::span<const GroupBoxInfo> groups{};
    std::span<const HintInfo> hints{};            // greyed out when the formula file is custom
    std::span<const ActionInfo> actions{};
    std::span<const PictureInfo> pictures{};      // DC-DC: one per topology, in combo-box order
    int defaultButton = 0;                        // default push button (0: none)
};

// The field description by name, or null.
const FieldInfo* FindField(const DesignerInfo& d, std::string_view name);
// The label windows for the layout file, in the order of their numbers.
std::vector<int> LabelWindows(const DesignerInfo& d);
// The text a message uses for a field: its label, preceded by its group box where the label
// alone is ambiguous; a box without a label is named by its group box.
std::string FieldTitle(const DesignerInfo& d, const FieldInfo& f);

// The variable table of a formula file: every field of the record under its name.
VariableTable ToVariables(const std::vector<BoundField>& fields);
// The fields of a record named in a list (an action's held fields, for instance), in list order.
std::vector<float*> FieldsNamed(const std::vector<BoundField>& fields,
                                std::span<const std::string_view> names);

// Titles of the bound fields that hold an infinity or a NaN, in table order.
std::vector<std::string> NonFiniteOf(const DesignerInfo& d, const std::vector<BoundField>& fields);

// The proposed message for results that are not finite numbers (a division by zero, the root of
// a negative number): one line naming the problem, then the fields concerned.
std::string NonFiniteMessage(const std::vector<std::string>& titles);

// ---- helpers for the designers' tables and calculations ----

template <class Record, std::size_t N>
constexpr std::array<FieldInfo, N> InfosOf(const FieldEntry<Record> (&entries)[N])
{
    std::array<FieldInfo, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = entries[i].info;
    return out;
}

template <class Record, std::size_t N>
std::vector<BoundField> BindEntries(const FieldEntry<Record> (&entries)[N],
                                    const std::array<FieldInfo, N>& infos, Record& r)
{
    std::vector<BoundField> out;
    out.reserve(N);
    for (std::size_t i = 0; i < N; ++i)
        out.push_back({&infos[i], &(r.*(entries[i].member))});
    return out;
}

} // namespace designers
