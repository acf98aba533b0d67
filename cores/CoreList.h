#pragma once
// Reading one shape family of the core list "CoreList.xls" into the picker's table.
//
// Every row of the family's range is a core. In each row the cells of columns 0 to 9 are taken in
// order: a formula cell is skipped, a number cell in columns 3 to 9 goes into a one-row buffer of
// the seven numbers (numbers in columns 0 to 2 are ignored), a text cell is collected for the row,
// an error cell shows "Excel Error!" and is otherwise skipped, any other cell does nothing. The
// buffer is cleared once per load, not per row, so a number cell that is empty, text or a formula
// keeps the value of the same column in the row above (0 in the first row).
//
// A row lists the first three texts collected (in column order, an empty text for each missing
// one) and the seven buffered numbers, each in the shortest form with up to 13 significant digits
// in which an integral value keeps its trailing point (118 is listed as "118.").

#include "cores/CoreShapes.h"
#include "platform/common/MessageSink.h"
#include "platform/xls/Xls.h"

#include <array>
#include <string>
#include <vector>

namespace cores {

inline constexpr const char* kCoreListFile = "CoreList.xls";
inline constexpr const char* kMsgNoCoreList = "错误:没有找到磁芯数据表!";
inline constexpr const char* kMsgExcelError = "Excel Error!";
// The table never holds more rows than this (the longest family has 29).
inline constexpr int kMaxTableRows = 150;

using CoreNumbers = std::array<double, kNumberCount>;

// What the loader asks of a sheet, cell by cell. The workbook reader's sheet is one; tests give
// their own cells (formula and error cells included).
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual xls::CellType cellType(int row, int col) const = 0;
    virtual bool isFormula(int row, int col) const = 0;
    virtual double readNum(int row, int col) const = 0;
    virtual std::string readStr(int row, int col) const = 0;
};

// A workbook sheet as a cell source.
class SheetCells : public CellSource {
public:
    explicit SheetCells(const xls::Sheet& sheet) : sheet_(sheet) {}
    xls::CellType cellType(int row, int col) const override { return sheet_.cellType(row, col); }
    bool isFormula(int row, int col) const override { return sheet_.isFormula(row, col); }
    double readNum(int row, int col) const override { return sheet_.readNum(row, col); }
    std::string readStr(int row, int col) const override { return sheet_.readStr(row, col); }

private:
    const xls::Sheet& sheet_;
};

// The picker's table of the shape shown.
struct CoreTable {
    std::string shape;                  // the family's name ("EE", ...)
    std::vector<CoreNumbers> numbers;   // the seven numbers of each row, in list order
    std::vector<std::string> display;   // ten strings per row, row after row

    int rowCount() const { return static_cast<int>(numbers.size()); }
    // The string of `col` (0 to 9) in `row`.
    const std::string& text(int row, int col) const
    {
        return display[static_cast<std::size_t>(row) * kColumnCount + static_cast<std::size_t>(col)];
    }
};

// How a number of columns 3 to 9 is listed.
std::string NumberText(double v);

// Reads the rows of shape `shapeIndex` (shape 0 for an index outside the list) from `cells`.
CoreTable ReadShape(const CellSource& cells, int shapeIndex, MessageSink& sink);

// Loads "CoreList.xls" from `path` into `book` and gives its first sheet: nullptr (after the message
// "错误:没有找到磁芯数据表!" when the file cannot be loaded) when there is none.
const xls::Sheet* LoadFirstSheet(xls::Book& book, MessageSink& sink, const std::string& path);

// Loads "CoreList.xls" from `path` and reads the shape from its first sheet. A file that cannot be
// loaded shows "错误:没有找到磁芯数据表!" and gives an empty table; a book without a first sheet
// gives an empty table silently.
CoreTable LoadShape(int shapeIndex, MessageSink& sink, const std::string& path = kCoreListFile);

} // namespace cores
