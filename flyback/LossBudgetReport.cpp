/*
 * Writes the loss budget as a titled table into the report and finds the switch's two values again
 * when a report is opened. Writing and reading meet in the title and key constants and in the
 * placing of keys in column 0 and values in column 2, so either can only change together with the
 * other.
 */
#include "flyback/LossBudgetReport.h"

#include "flyback/FlybackReport.h"
#include "platform/numeric/NumberText.h"
#include "platform/xls/Xls.h"

#include <cmath>

namespace flyback {

namespace {

// The total holds the known losses only, so the shares add up to about 100% even when an item is
// missing. 0.3 W of 3 W is 10%, and a total of 0 leaves the cell empty.
std::string Share(const Loss& l, double total)
{
    if (!l.known)
        return "未估算";
    return total > 0 ? num::ShortestG(100.0 * l.watts / total, 3) + "%" : "";
}

// Zero is accepted. A formula, a boolean, a text and a negative or non-finite number count as no
// value.
std::optional<double> Number(const xls::Sheet& s, int row)
{
    const xls::Sheet::Cell* c = s.cell(row, 2);
    if (!c || c->formula || c->boolean || c->type != xls::CellType::Number)
        return std::nullopt;
    if (!std::isfinite(c->number) || c->number < 0)
        return std::nullopt;
    return c->number;
}

} // namespace

int WriteBudgetRows(xls::Writer& w, const ReportSectionFormats& f, const LossBudget& b, int row)
{
    w.writeStr(row, 0, kBudgetTitle, f.plain);
    w.writeStr(row, 1, "在最低输入电压下按设计的电流估算", f.plain);
    ++row;
    const char* headings[] = {"Item", "Description", "Result", "Units", "Share"};
    for (int c = 0; c < 5; ++c)
        w.writeStr(row, c, headings[c], f.plain);
    ++row;
    // Captures row by reference and moves it on, so each call fills the next row. A value that is
    // not finite becomes a dash, as a number cell cannot hold it.
    const auto Line = [&](const char* key, const std::string& name, double value, const char* unit,
                          const std::string& share) {
        w.setRow(row, 16);
        w.writeStr(row, 0, key, f.grid);
        w.writeStr(row, 1, name, f.grid);
        if (std::isfinite(value))
            w.writeNum(row, 2, value, f.grid);
        else
            w.writeStr(row, 2, "—", f.grid);
        w.writeStr(row, 3, unit, f.grid);
        w.writeStr(row, 4, share, f.grid);
        ++row;
    };
    Line(kRdsOnKey, "开关管导通电阻Rds(on)", b.parts.rdsOnOhm, "Ω", "");
    Line(kCossKey, "开关管输出电容Coss", b.parts.cossPF, "pF", "");
    for (const Loss& l : b.losses)
        Line(LossKey(l.item), LossName(l.item), l.known ? l.watts : NAN, "W", Share(l, b.totalW));
    Line("PLoss", b.complete ? "损耗合计" : "损耗合计(不含未估算的项)", b.totalW, "W", "");
    Line("Po", "输出功率", b.outputW, "W", "");
    Line("EffBudget", "按损耗预算的效率", b.impliedEfficiency, "%", "");
    Line("EffAssumed", "估计的效率", b.assumedEfficiency, "%", "");
    return row;
}

std::optional<SwitchParts> ReadSwitchParts(const xls::Book& book)
{
    const xls::Sheet* s = book.sheet(0);
    if (!s)
        return std::nullopt;
    int title = -1;
    // Starts below the main table, so that a cell inside it cannot be taken for the title.
    for (int row = kReportLastGridRow + 1; row < s->lastRow() && title < 0; ++row)
        if (s->readStr(row, 0) == kBudgetTitle)
            title = row;
    if (title < 0)
        return std::nullopt;
    std::optional<double> rds, coss;
    // The section ends at the first row without text in column 0, such as the blank row
    // WriteReportSections leaves after it.
    for (int row = title + 1; row < s->lastRow() && s->cellType(row, 0) == xls::CellType::Text; ++row) {
        if (s->readStr(row, 0) == kRdsOnKey)
            rds = Number(*s, row);
        else if (s->readStr(row, 0) == kCossKey)
            coss = Number(*s, row);
    }
    // Both values or nothing: one read value is not paired with a default.
    if (!rds || !coss)
        return std::nullopt;
    return SwitchParts{*rds, *coss};
}

std::optional<SwitchParts> ReadSwitchParts(const std::string& path)
{
    xls::Book book;
    if (!book.load(path))
        return std::nullopt;
    return ReadSwitchParts(book);
}

} // namespace flyback
