#include "cores/CoreCaller.h"

#include "platform/engineering/FloatStore.h"

namespace cores {

std::string CoreLabel(const std::string& typeText)
{
    // Count UTF-8 characters: a byte that is not a continuation byte starts one.
    std::size_t chars = 0;
    std::size_t end = 0;
    for (; end < typeText.size(); ++end) {
        const auto c = static_cast<unsigned char>(typeText[end]);
        if ((c & 0xC0) != 0x80) {
            if (chars == kCoreLabelTypeChars)
                break;
            ++chars;
        }
    }
    return std::string(kCoreLabelPrefix) + typeText.substr(0, end);
}

PickedCore PickedRow(const CoreTable& table, int row)
{
    PickedCore c;
    c.shape = table.shape;
    c.type = table.text(row, 0);
    c.material = table.text(row, 1);
    c.dimensions = table.text(row, 2);
    c.numbers = table.numbers[static_cast<std::size_t>(row)];
    return c;
}

void HandOver(char code, const CoreTable& table, int row, CoreCaller& caller)
{
    if (row < 0 || row >= table.rowCount())
        return;
    const CoreNumbers& n = table.numbers[static_cast<std::size_t>(row)];
    switch (code) {
    case kCallerTransformer:
        caller.setCoreAe(eng::StoreNearest(n[kAe]));
        caller.setCoreLe(eng::StoreNearest(n[kLe]));
        caller.setCoreLabel(CoreLabel(table.text(row, 0)));
        caller.setPickedCore(PickedRow(table, row));
        break;
    case kCallerPfcFlyback:
    case kCallerLedDriver:
    case kCallerMt7930:
        caller.setCoreAe(eng::StoreNearest(n[kAe]));
        break;
    default:
        break;
    }
}

void HandOverNothing(char code, CoreCaller& caller, MessageSink& sink)
{
    sink.show(kMsgNoCoreSelected);
    if (code == kCallerTransformer)
        caller.setCoreLabel(kCoreLabelUserInput);
}

} // namespace cores
