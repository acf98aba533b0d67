// libFuzzer target: the workbook reader on arbitrary bytes, then every query on what it read.
#include "platform/xls/Xls.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    xls::Book book;
    if (!book.loadFromMemory(data, size)) {
        // A refusal always says what kind it is, and keeps nothing.
        if (book.failure() == xls::LoadFailure::None || book.sheetCount() != 0 || book.errorMessage().empty())
            __builtin_trap();
        return 0;
    }
    if (book.failure() != xls::LoadFailure::None)
        __builtin_trap();
    for (int i = 0; i < book.sheetCount(); ++i) {
        const xls::Sheet* s = book.sheet(i);
        if (!s)
            __builtin_trap();
        std::size_t sink = s->name().size();
        // Scan a bounded window of the used area, as the core picker reads its rows.
        const int rows = s->lastRow() - s->firstRow() > 200 ? s->firstRow() + 200 : s->lastRow();
        for (int r = s->firstRow(); r < rows; ++r) {
            for (int c = s->firstCol(); c < s->lastCol(); ++c) {
                switch (s->cellType(r, c)) {
                case xls::CellType::Number:
                    sink += static_cast<std::size_t>(s->readNum(r, c) != 0);
                    break;
                case xls::CellType::Text:
                    sink += s->readStr(r, c).size();
                    break;
                case xls::CellType::Error:
                    sink += static_cast<std::size_t>(s->errorCode(r, c));
                    break;
                default:
                    sink += static_cast<std::size_t>(s->readBool(r, c));
                    break;
                }
                sink += static_cast<std::size_t>(s->isFormula(r, c));
            }
        }
        if (sink == static_cast<std::size_t>(-1))
            __builtin_trap();
    }
    return 0;
}
