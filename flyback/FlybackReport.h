#pragma once
// The spreadsheet design report of the schematic designer: one sheet "Design Report" with a title,
// the project and the date, and a table of one row per quantity (key, description, value, unit and
// an annotation cell the user may fill).

#include "flyback/FlybackDesign.h"

#include <string>
#include <vector>

namespace xls {
class Writer;
}

namespace flyback {

struct ReportSections;

inline constexpr const char* kReportSheet = "Design Report";
inline constexpr const char* kReportDialogTitle = "设计数据另存为:";
inline constexpr const char* kReportInitialName = "Volcrest Report-1";
inline constexpr const char* kReportExtension = "xls";
inline constexpr const char* kReportFilter = ".xls (EXCEL文档) (*.xls)";
// Shown when the chosen file could not be written.
inline constexpr const char* kMsgReportNotSaved = "错误：无法写入文件，设计报告没有保存!";

inline constexpr int kReportFirstDataRow = 8;
inline constexpr int kReportLastGridRow = 59;
inline constexpr int kReportLastColumn = 4;

// Column 4 holds the date of row 4 ("2013-10-31 10:25"): 20 characters let it print whole.
inline constexpr double kReportDateColumnWidth = 20;
// Page set-up: A4 portrait, one page wide; margins in inches.
inline constexpr int kReportPaperA4 = 9;
inline constexpr double kReportMarginSide = 0.5;
inline constexpr double kReportMarginTopBottom = 0.75;
inline constexpr double kReportHeaderMargin = 0.3;

// Palette colours and fonts of the workbook.
inline constexpr const char* kReportFont = "Century Gothic";
inline constexpr int kBodyBlue = 12;
inline constexpr int kBodyOrange = 53;
inline constexpr int kTitlePink = 14;
inline constexpr int kGridGrey = 22;
inline constexpr const char* kAnnotateFormat = "_($* # ##0.00_);_($* (# ##0.00);_($* -??_);_(@_)";

// Local date and time of saving.
struct ReportTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// One table row. A separator row holds its dashes in `cells`; a data row has a key, a description,
// either a number or a text value, a unit, and optionally the single-blank annotation.
struct ReportRow {
    bool separator = false;
    std::vector<std::string> cells;  // separator only: the five runs of dashes
    std::string key;
    std::string description;
    bool isText = false;
    double number = 0;
    std::string text;
    std::string unit;
    bool blankAnnotation = false;
};

// "PWM—12V5A Flyback": the variant word, an em dash, Vo "V", Io "A" and " Flyback".
std::string ProjectText(const FlybackDesign& d);
// The page header: the project text centred ("&C" and the text).
std::string ReportHeader(const FlybackDesign& d);
// A record value as the report writes it: the double nearest to the float's shortest decimal text,
// so that 0.4f is written as 0.4 (not 0.4000000059604645) and the sheet computes with the value
// the designer showed. Values that are not finite stay as they are.
double ReportNumber(float v);
// The float a report number stands for: the one whose ReportNumber it is (the float nearest to it
// is that float for every float but one pair, ±7.04e-26), else the float nearest to it, as for
// numbers written before ReportNumber existed (the float's exact value) or typed in by a user.
float FromReportNumber(double v);
// "2013-10-31 9:5": plain decimal numbers without leading zeros.
std::string DateText(const ReportTime& t);
// The core as the report names it: "未知型号" for a user-entered core, else the type alone.
std::string ReportCoreType(const std::string& coreType);
// The data rows from row 8 on, in order, under the conditions of the variant and the mode.
std::vector<ReportRow> ReportRows(const FlybackDesign& d);
// The whole workbook; the designer adds its sections after the table (ReportSections.h).
xls::Writer BuildReport(const FlybackDesign& d, const ReportTime& t,
                        const ReportSections* sections = nullptr);
// Builds and saves the workbook; false when the file could not be written.
bool WriteReport(const FlybackDesign& d, const ReportTime& t, const std::string& path,
                 const ReportSections* sections = nullptr);
// The local time now.
ReportTime LocalTimeNow();

} // namespace flyback
