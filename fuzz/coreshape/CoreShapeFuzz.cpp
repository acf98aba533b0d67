// The core list's shape reader on arbitrary input. Bytes that load as a workbook are read through
// its first sheet, as the picker reads "CoreList.xls"; any other bytes become a grid of cells of
// every kind (formulas, errors, texts, any double including NaN and infinities). Every shape, and
// an index outside the list, must give a table of its rows whose texts are its numbers, and one
// "Excel Error!" per error cell read.

#include "cores/CoreList.h"
#include "platform/xls/Xls.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Cells taken from the bytes: cell (row, col) reads three bytes at a place of its own.
class ByteCells : public cores::CellSource {
public:
    ByteCells(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    xls::CellType cellType(int row, int col) const override
    {
        return static_cast<xls::CellType>(At(row, col, 0) % 5);
    }
    bool isFormula(int row, int col) const override { return (At(row, col, 0) & 0x80) != 0; }
    double readNum(int row, int col) const override
    {
        std::uint8_t bytes[8];
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = At(row, col, 1 + i);
        double v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    std::string readStr(int row, int col) const override
    {
        std::string s;
        for (std::size_t i = 0, n = At(row, col, 1) % 12; i < n; ++i)
            s += static_cast<char>(At(row, col, 2 + i));
        return s;
    }

private:
    std::uint8_t At(int row, int col, std::size_t k) const
    {
        if (size_ == 0)
            return 0;
        const std::size_t cell = static_cast<std::size_t>(row) * cores::kColumnCount +
                                 static_cast<std::size_t>(col);
        return data_[(cell * 3 + k) % size_];
    }
    const std::uint8_t* data_;
    std::size_t size_;
};

bool SameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void ReadEveryShape(const cores::CellSource& cells)
{
    for (int index = -1; index <= static_cast<int>(cores::kShapes.size()); ++index) {
        RecordingSink sink;
        const cores::CoreTable t = cores::ReadShape(cells, index, sink);
        const cores::CoreShape& shape = cores::ShapeAt(index);
        const int rows = shape.rowCount() < cores::kMaxTableRows ? shape.rowCount()
                                                                  : cores::kMaxTableRows;
        Check(t.rowCount() == rows);
        Check(t.display.size() == static_cast<std::size_t>(rows) * cores::kColumnCount);
        std::size_t errors = 0;
        for (int r = 0; r < rows; ++r) {
            const int row = shape.firstRow + r;
            for (int col = 0; col < cores::kColumnCount; ++col) {
                if (cells.isFormula(row, col))
                    continue;
                const xls::CellType type = cells.cellType(row, col);
                errors += type == xls::CellType::Error;
                if (type == xls::CellType::Number && col >= cores::kFirstNumberColumn)
                    Check(SameNumber(t.numbers[static_cast<std::size_t>(r)]
                                              [static_cast<std::size_t>(col - cores::kFirstNumberColumn)],
                                     cells.readNum(row, col)));
            }
            for (int i = 0; i < cores::kNumberCount; ++i)
                Check(t.text(r, cores::kFirstNumberColumn + i) ==
                      cores::NumberText(t.numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)]));
        }
        Check(sink.messages.size() == errors);
        for (const Message& m : sink.messages)
            Check(m.text == cores::kMsgExcelError);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    xls::Book book;
    if (book.loadFromMemory(data, size)) {
        if (const xls::Sheet* sheet = book.sheet(0))
            ReadEveryShape(cores::SheetCells(*sheet));
        return 0;
    }
    ReadEveryShape(ByteCells(data, size));
    return 0;
}
