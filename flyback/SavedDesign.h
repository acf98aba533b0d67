#pragma once
// What a design report carries so that it opens again as the same design, and reading it back.
//
// After its table (and the design checks) the report holds the section "计算输入": the inputs the
// last calculation started from, its kind and the variant, one row per item key (key, description,
// value, unit), and the row of the core picked from the list when there is one. Running that
// calculation again on those inputs gives the same record, bit for bit, because a calculation
// depends on nothing else. The section opens with the row "ReportLayout" and the layout's number:
//
//   layout 1   reports without the section (written before it existed): the inputs are read from
//              the table's rows; what the table does not hold keeps the variant's default
//   layout 2   the section as described here
//
// A file that is not a report of this designer, or one of a newer layout, is refused with a
// message that names the file and the reason. A file larger than any report this designer writes
// is refused before it is read.

#include "cores/PickedCore.h"
#include "flyback/FlybackDesign.h"
#include "flyback/FlybackReport.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace xls {
class Book;
}

namespace flyback {

inline constexpr int kReportLayout = 2;
inline constexpr const char* kInputsTitle = "计算输入";
inline constexpr const char* kLayoutKey = "ReportLayout";
// A report is some 20 KB; no report of this designer comes near this size.
inline constexpr std::size_t kMaxReportSize = 4u << 20;

struct SavedDesign {
    FlybackDesign inputs;  // the record as the last calculation found it; only inputs are used
    CalcKind kind = CalcKind::DutyGiven;
    std::optional<cores::PickedCore> core;
};

// The rows of the section after its title, in order.
std::vector<ReportRow> SavedDesignRows(const SavedDesign& s);

// A fresh record (every result 0) holding the saved inputs, as a window that opens the report
// starts its calculation from.
FlybackDesign StartingRecord(const SavedDesign& s);

enum class ReportReadError {
    None,
    Unreadable,      // the file cannot be read at all (missing, not permitted, no regular file)
    TooLarge,        // larger than kMaxReportSize: refused before it is read
    NotAWorkbook,    // no Excel 97-2003 workbook
    Truncated,       // a workbook whose file ends before the workbook does
    DamagedWorkbook, // a workbook whose structure makes no sense
    Encrypted,       // a password-protected workbook
    NotAReport,      // a workbook, but not one this designer wrote
    NewerLayout,     // written by a newer program
    Damaged,         // an item is missing or holds a value no design can have
};

struct ReportReadResult {
    ReportReadError error = ReportReadError::None;
    int layout = 0;
    std::string item;  // Damaged: the item key; NewerLayout: the layout number
    SavedDesign design;
    bool ok() const { return error == ReportReadError::None; }
};

ReportReadResult ReadReport(const std::string& path);
ReportReadResult ReadReport(const xls::Book& book);

// The message for a refused file, naming it; empty for a report that was read.
std::string ReportReadMessage(const ReportReadResult& r, const std::string& path);

} // namespace flyback
