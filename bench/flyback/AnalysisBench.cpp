// What the waveform window and the core adviser compute: the waveforms of both line ends (each
// under 100 µs), the loss budget, and the adviser over the whole delivered core list (under 5 ms).

#include "cores/AllCores.h"
#include "flyback/CoreAdviser.h"
#include "flyback/SpiceNetlist.h"
#include "flyback/Waveforms.h"
#include "platform/common/MessageSink.h"

#include <benchmark/benchmark.h>

namespace {

FlybackDesign Opened(FlybackMode mode)
{
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    d.Mode = mode;
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    return d;
}

void BM_WaveformsBothEnds(benchmark::State& state)
{
    const FlybackDesign d = Opened(static_cast<FlybackMode>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(flyback::ComputeWaveforms(d));
}

void BM_LossBudget(benchmark::State& state)
{
    const FlybackDesign d = Opened(FlybackMode::CCM);
    const cores::PickedCore core{"EE", "EE40/16/12", "N87", "40.0x16.5x12.0", {2.62, 148, 177, 3300, 77.0, 11400, 60}};
    const flyback::DesignCheckList checks = flyback::CheckDesign(d, &core);
    for (auto _ : state)
        benchmark::DoNotOptimize(flyback::BudgetLosses(d, checks, flyback::SwitchParts{}));
}

void BM_SpiceNetlist(benchmark::State& state)
{
    const FlybackDesign d = Opened(FlybackMode::CCM);
    const flyback::WaveformSet w = flyback::ComputeWaveforms(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(flyback::SpiceNetlist(d, w.low, flyback::LineEnd::Low));
}

void BM_AdviserWholeList(benchmark::State& state)
{
    NullSink sink;
    const std::vector<cores::PickedCore> all =
        cores::LoadAllCores(sink, VOLCREST_CORELIST_XLS);
    const FlybackDesign d = Opened(FlybackMode::CCM);
    for (auto _ : state)
        benchmark::DoNotOptimize(flyback::AdviseCores(d, all, flyback::SwitchParts{}));
    state.counters["cores"] = static_cast<double>(all.size());
}

BENCHMARK(BM_WaveformsBothEnds)->Arg(0)->Arg(1);
BENCHMARK(BM_LossBudget);
BENCHMARK(BM_SpiceNetlist);
BENCHMARK(BM_AdviserWholeList)->Unit(benchmark::kMicrosecond);

} // namespace
