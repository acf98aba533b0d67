#pragma once
// The report's sections after its table: "设计检查" (the design checks, each as a row of key, name,
// value, unit and verdict, and a row below with its limit and advice), "损耗预算" (the loss budget,
// see LossBudgetReport.h) and "计算输入" (what the report needs to open again, see SavedDesign.h). They start two rows below the table's last grid
// row, so nothing of the table moves.

#include "flyback/DesignChecks.h"
#include "flyback/SavedDesign.h"
#include "platform/xls/Xls.h"

#include <string>

namespace flyback {

struct LossBudget;

inline constexpr int kChecksTitleRow = kReportLastGridRow + 2;
inline constexpr const char* kChecksTitle = "设计检查";
inline constexpr int kWarningRed = 10;  // palette red
// The row of a check's advice is as high as its text needs: this many points per line.
inline constexpr double kAdviceLinePoints = 13.5;

// What the designer adds to its report.
struct ReportSections {
    const DesignCheckList* checks = nullptr;
    const SavedDesign* saved = nullptr;
    const LossBudget* budget = nullptr;
};

// The formats of the table the sections take after.
struct ReportSectionFormats {
    xls::Font body;
    xls::Format plain;
    xls::Format grid;
};

// The text below a check's row: its limit, the reason when it was not made, and its advice.
std::string CheckAdviceCell(const CheckText& t, Verdict v);

// Writes the sections; returns the last row the checks and the budget take (the end of what is
// printed), or kReportLastGridRow when there are none.
int WriteReportSections(xls::Writer& w, const ReportSectionFormats& f, const ReportSections& s);

} // namespace flyback
