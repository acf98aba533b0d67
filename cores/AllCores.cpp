#include "cores/AllCores.h"

#include "cores/CoreCaller.h"

namespace cores {

std::vector<PickedCore> ReadAllCores(const CellSource& cells, MessageSink& sink)
{
    std::vector<PickedCore> out;
    for (int shape = 0; shape < static_cast<int>(kShapes.size()); ++shape) {
        const CoreTable table = ReadShape(cells, shape, sink);
        for (int row = 0; row < table.rowCount(); ++row)
            out.push_back(PickedRow(table, row));
    }
    return out;
}

std::vector<PickedCore> LoadAllCores(MessageSink& sink, const std::string& path)
{
    xls::Book book;
    const xls::Sheet* sheet = LoadFirstSheet(book, sink, path);
    if (!sheet)
        return {};
    return ReadAllCores(SheetCells(*sheet), sink);
}

CoreTable OneRowTable(const PickedCore& core)
{
    CoreTable table;
    table.shape = core.shape;
    table.numbers.push_back(core.numbers);
    for (const std::string* s : {&core.type, &core.material, &core.dimensions})
        table.display.push_back(*s);
    for (double v : core.numbers)
        table.display.push_back(NumberText(v));
    return table;
}

} // namespace cores
