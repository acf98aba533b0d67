// libFuzzer target: the design report reader on arbitrary bytes. A report it accepts is opened as
// the designer opens it: the calculation runs on the saved inputs and the checks follow.
#include "flyback/DesignChecks.h"
#include "flyback/SavedDesign.h"
#include "platform/common/MessageSink.h"
#include "platform/xls/Xls.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    xls::Book book;
    if (!book.loadFromMemory(data, size))
        return 0;
    const flyback::ReportReadResult r = flyback::ReadReport(book);
    if (flyback::ReportReadMessage(r, "fuzz.xls").empty() != r.ok())
        __builtin_trap();
    if (!r.ok())
        return 0;
    FlybackDesign d = flyback::StartingRecord(r.design);
    NullSink sink;
    d.Calculate(r.design.kind, sink);
    const flyback::DesignCheckList checks =
        flyback::CheckDesign(d, r.design.core ? &*r.design.core : nullptr);
    std::size_t n = 0;
    for (int i = 0; i < flyback::kCheckCount; ++i)
        n += flyback::DescribeCheck(checks, static_cast<flyback::CheckId>(i)).advice.size();
    if (n == 0)
        __builtin_trap();
    return 0;
}
