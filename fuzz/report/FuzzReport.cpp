// libFuzzer target: the design report reader on arbitrary bytes. A report it accepts is opened as
// the designer opens it: the calculation runs on the saved inputs with the switch of its loss
// budget, and the checks, the waveforms, the budget and the netlist follow.
#include "flyback/DesignChecks.h"
#include "flyback/LossBudgetReport.h"
#include "flyback/SavedDesign.h"
#include "flyback/SpiceNetlist.h"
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
    const flyback::SwitchParts parts = flyback::ReadSwitchParts(book).value_or(flyback::SwitchParts{});
    if (!(parts.rdsOnOhm >= 0) || !(parts.cossPF >= 0))
        __builtin_trap();
    const flyback::DesignCheckList checks =
        flyback::CheckDesign(d, r.design.core ? &*r.design.core : nullptr, parts);
    const flyback::WaveformSet waves = flyback::ComputeWaveforms(d);
    for (flyback::LineEnd end : {flyback::LineEnd::Low, flyback::LineEnd::High}) {
        const flyback::Waveforms& w = waves.at(end);
        // A line end with an operating point has its curves; its netlist, if any, is a whole one.
        if (w.ok() && w.primary.t.empty())
            __builtin_trap();
        const std::string netlist = flyback::SpiceNetlist(d, w, end);
        if (!netlist.empty() && netlist.rfind(".end\n") != netlist.size() - 5)
            __builtin_trap();
    }
    (void)flyback::BudgetLosses(d, checks, parts);
    std::size_t n = 0;
    for (int i = 0; i < flyback::kCheckCount; ++i)
        n += flyback::DescribeCheck(checks, static_cast<flyback::CheckId>(i)).advice.size();
    if (n == 0)
        __builtin_trap();
    return 0;
}
