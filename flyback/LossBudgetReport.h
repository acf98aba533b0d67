#pragma once
// The report's section "损耗预算": the switch's Rds(on) and Coss it was made with, every loss with
// its share, their sum, the output power, and the implied beside the assumed efficiency. Reading a
// report back takes the switch's two values from it, so that the reopened design shows the same
// budget; a report without the section (or with values no switch has) gives the defaults.

#include "flyback/LossBudget.h"
#include "flyback/ReportSections.h"

#include <optional>
#include <string>

namespace xls {
class Book;
class Writer;
}

namespace flyback {

inline constexpr const char* kBudgetTitle = "损耗预算";
inline constexpr const char* kRdsOnKey = "RdsOn";
inline constexpr const char* kCossKey = "Coss";

// Writes the section from `row` on; returns the row after its last one.
int WriteBudgetRows(xls::Writer& w, const ReportSectionFormats& f, const LossBudget& b, int row);

// The switch's values of a report's budget, or nothing when it has none that a switch can have.
std::optional<SwitchParts> ReadSwitchParts(const xls::Book& book);
std::optional<SwitchParts> ReadSwitchParts(const std::string& path);

} // namespace flyback
