/*
 * Lays out what follows the report's main table: the checks, the loss budget and the saved inputs.
 * One row counter passes through the writers, each handing it on just past its last row, and
 * WriteReportSections leaves a blank row between sections. Those blank rows matter when a report
 * is read back, because the budget's reader takes the first row without a text key as the end of
 * its section.
 */
#include "flyback/ReportSections.h"

#include "flyback/LossBudgetReport.h"

#include <cmath>

namespace flyback {

namespace {

// The merged advice cell spans columns 1 to 4: this many widths of '0' of the body font.
constexpr double kAdviceWidth = 35 + 10 + 10 + kReportDateColumnWidth;

// Display width of a text in widths of '0': a character of three or more UTF-8 bytes (Chinese, and
// the symbols ≤, δ are two bytes) counts twice.
double DisplayWidth(const std::string& s)
{
    double w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Continuation bytes are passed over, so each character counts once, at its lead byte.
        // "效率5%" comes to 2 + 2 + 1 + 1 = 6.
        if ((c & 0xC0) == 0x80)
            continue;
        w += c >= 0xE0 ? 2.0 : 1.0;
    }
    return w;
}

const char* VerdictWord(Verdict v)
{
    switch (v) {
    case Verdict::Warning: return "警告";
    case Verdict::NotChecked: return "未检查";
    case Verdict::NotApplicable: return "不适用";
    case Verdict::Info: return "参考";
    case Verdict::Pass: break;
    }
    return "通过";
}

void WriteCheckRows(xls::Writer& w, const ReportSectionFormats& f, const DesignCheckList& list,
                    int& row)
{
    xls::Font red = w.addFont(f.body);
    red.setColor(kWarningRed);
    xls::Format warn = w.addFormat(f.grid);
    warn.setFont(red);
    xls::Format advice = w.addFormat(f.grid);
    advice.setWrap(true);
    advice.setAlignV(xls::AlignV::Top);
    // Made from advice after its wrap and alignment are set, so the two differ only in the font.
    xls::Format warnAdvice = w.addFormat(advice);
    warnAdvice.setFont(red);

    w.writeStr(row, 0, kChecksTitle, f.plain);
    ++row;
    const char* headings[] = {"Item", "Description", "Result", "Units", "Verdict"};
    for (int c = 0; c < 5; ++c)
        w.writeStr(row, c, headings[c], f.plain);
    ++row;
    for (int i = 0; i < kCheckCount; ++i) {
        const CheckId id = static_cast<CheckId>(i);
        const DesignCheck& c = list[id];
        const CheckText t = DescribeCheck(list, id);
        const bool warning = c.verdict == Verdict::Warning;
        const xls::Format& fmt = warning ? warn : f.grid;
        w.setRow(row, 16);
        w.writeStr(row, 0, t.key, fmt);
        w.writeStr(row, 1, t.name, fmt);
        if (std::isfinite(c.value))
            w.writeNum(row, 2, c.value, fmt);
        else
            w.writeStr(row, 2, "—", fmt);
        w.writeStr(row, 3, CheckUnit(id), fmt);
        w.writeStr(row, 4, VerdictWord(c.verdict), fmt);
        ++row;

        const std::string text = CheckAdviceCell(t, c.verdict);
        // Excel does not fit a row's height to a merged cell, so it is estimated here. The 5% off
        // the width allows for lines that wrap early. A text 1.2 usable widths long takes 2 lines,
        // or 13.5 · 2 + 3 = 30 points.
        const double lines = std::max(1.0, std::ceil(DisplayWidth(text) / (kAdviceWidth * 0.95)));
        w.setRow(row, kAdviceLinePoints * lines + 3);
        w.writeBlank(row, 0, f.grid);
        const xls::Format& adviceFmt = warning ? warnAdvice : advice;
        w.writeStr(row, 1, text, adviceFmt);
        // The covered cells get the format too, since the border of a merged range is drawn from
        // its single cells.
        for (int col = 2; col <= 4; ++col)
            w.writeBlank(row, col, adviceFmt);
        w.setMerge(row, row, 1, 4);
        ++row;
    }
}

void WriteInputRows(xls::Writer& w, const ReportSectionFormats& f, const SavedDesign& s, int& row)
{
    w.writeStr(row, 0, kInputsTitle, f.plain);
    w.writeStr(row, 1, "重新打开报告时按这些输入计算", f.plain);
    ++row;
    // Key in column 0 and value in column 2 are what ReadReport collects, so these two columns
    // must not move.
    for (const ReportRow& r : SavedDesignRows(s)) {
        w.writeStr(row, 0, r.key, f.grid);
        w.writeStr(row, 1, r.description, f.grid);
        if (r.isText)
            w.writeStr(row, 2, r.text, f.grid);
        else
            w.writeNum(row, 2, r.number, f.grid);
        w.writeStr(row, 3, r.unit, f.grid);
        ++row;
    }
}

} // namespace

std::string CheckAdviceCell(const CheckText& t, Verdict v)
{
    std::string text;
    // A dash as the limit means the check has none, and the prefix is left out.
    if (t.limit != "—")
        text = "限值 " + t.limit + "；";
    if (v == Verdict::NotChecked)
        text += t.verdict + "。";
    return text + t.advice;
}

int WriteReportSections(xls::Writer& w, const ReportSectionFormats& f, const ReportSections& s)
{
    // The first section present takes this row, whichever it is.
    int row = kChecksTitleRow;
    int printed = kReportLastGridRow;
    if (s.checks) {
        WriteCheckRows(w, f, *s.checks, row);
        // Taken before the blank row is added, so the printed range ends on the section's last
        // row.
        printed = row - 1;
        ++row;
    }
    if (s.budget) {
        row = WriteBudgetRows(w, f, *s.budget, row);
        printed = row - 1;
        ++row;
    }
    // Comes last and leaves printed alone, which keeps the saved inputs out of the printed range.
    if (s.saved)
        WriteInputRows(w, f, *s.saved, row);
    return printed;
}

} // namespace flyback
