#include "cores/CoreList.h"

#include "platform/numeric/NumberText.h"

namespace cores {

std::string NumberText(double v) { return num::TrailingPoint(v, 13); }

CoreTable ReadShape(const CellSource& cells, int shapeIndex, MessageSink& sink)
{
    const CoreShape& shape = ShapeAt(shapeIndex);
    CoreTable table;
    table.shape = shape.name;
    CoreNumbers buffer{};  // cleared once per load: an unreadable number keeps the one above
    for (int row = shape.firstRow; row <= shape.lastRow; ++row) {
        if (table.rowCount() >= kMaxTableRows)
            break;
        std::vector<std::string> texts;
        for (int col = 0; col < kColumnCount; ++col) {
            if (cells.isFormula(row, col))
                continue;
            switch (cells.cellType(row, col)) {
            case xls::CellType::Number:
                if (col >= kFirstNumberColumn)
                    buffer[static_cast<std::size_t>(col - kFirstNumberColumn)] = cells.readNum(row, col);
                break;
            case xls::CellType::Text:
                texts.push_back(cells.readStr(row, col));
                break;
            case xls::CellType::Error:
                sink.show(kMsgExcelError);
                break;
            default:
                break;
            }
        }
        for (std::size_t i = 0; i < kFirstNumberColumn; ++i)
            table.display.push_back(i < texts.size() ? texts[i] : std::string());
        for (double v : buffer)
            table.display.push_back(NumberText(v));
        table.numbers.push_back(buffer);
    }
    return table;
}

const xls::Sheet* LoadFirstSheet(xls::Book& book, MessageSink& sink, const std::string& path)
{
    if (!book.load(path)) {
        sink.show(kMsgNoCoreList);
        return nullptr;
    }
    return book.sheet(0);
}

CoreTable LoadShape(int shapeIndex, MessageSink& sink, const std::string& path)
{
    xls::Book book;
    const xls::Sheet* sheet = LoadFirstSheet(book, sink, path);
    if (!sheet)
        return {};
    return ReadShape(SheetCells(*sheet), shapeIndex, sink);
}

} // namespace cores
