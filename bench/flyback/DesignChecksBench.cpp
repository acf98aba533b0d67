// The design checks that follow every calculation of the schematic designer: alone, and together
// with the run they follow (the checks should add well under 5 µs to it).

#include "flyback/DesignChecks.h"
#include "platform/common/MessageSink.h"

#include <benchmark/benchmark.h>

namespace {

FlybackDesign Opened()
{
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    return d;
}

// A picked core lets every check run, the loss estimates included.
cores::PickedCore Picked()
{
    return {"EE", "EE40/16/12", "N87", "40.0x16.5x12.0", {2.62, 148, 177, 3300, 77.0, 11400, 60}};
}

void BM_ChecksTypedCore(benchmark::State& state)
{
    const FlybackDesign d = Opened();
    for (auto _ : state)
        benchmark::DoNotOptimize(flyback::CheckDesign(d, nullptr));
}

void BM_ChecksPickedCore(benchmark::State& state)
{
    const FlybackDesign d = Opened();
    const cores::PickedCore core = Picked();
    for (auto _ : state)
        benchmark::DoNotOptimize(flyback::CheckDesign(d, &core));
}

void BM_CalculateThenCheck(benchmark::State& state)
{
    FlybackDesign d = Opened();
    const cores::PickedCore core = Picked();
    NullSink sink;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Calculate(CalcKind::VorGiven, sink));
        benchmark::DoNotOptimize(flyback::CheckDesign(d, &core).Warnings());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ChecksTypedCore);
BENCHMARK(BM_ChecksPickedCore);
BENCHMARK(BM_CalculateThenCheck);

} // namespace
