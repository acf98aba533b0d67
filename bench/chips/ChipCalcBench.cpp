// The calculations of the chip designers that run on every keystroke, and the frequency plot's
// curve points (two curves of 30,001 points at 0.006°).

#include "chips/LedDriverDesign.h"
#include "chips/Mt7930Design.h"
#include "chips/PeakBuckDesign.h"
#include "chips/PfcFrequencyPlot.h"
#include "chips/SingleStagePfcDesign.h"

#include <benchmark/benchmark.h>

namespace {

void Mt7930(benchmark::State& state)
{
    chips::Mt7930Inputs in;
    for (auto _ : state) {
        in.Vout = in.Vout == 42 ? 43 : 42;
        const chips::Mt7930Results r = chips::CalculateMt7930(in);
        benchmark::DoNotOptimize(chips::CheckMt7930(in, r));
    }
}
BENCHMARK(Mt7930);

void PfcFlyback(benchmark::State& state)
{
    chips::PfcFlybackDesign d;
    d.out.Vcs = chips::CsVoltage(d.in);
    for (auto _ : state) {
        d.in.Vo = d.in.Vo == 40 ? 41 : 40;
        chips::CalculatePfcFlyback(d);
        benchmark::DoNotOptimize(d.out);
    }
}
BENCHMARK(PfcFlyback);

void LedDriver(benchmark::State& state)
{
    const auto scheme = static_cast<chips::LedScheme>(state.range(0));
    const chips::LedInputs in = chips::LedSchemeDefaults(scheme);
    for (auto _ : state)
        benchmark::DoNotOptimize(chips::CalculateLedDriver(scheme, in));
}
BENCHMARK(LedDriver)->DenseRange(0, 2);

void PeakBuck(benchmark::State& state)
{
    const chips::PeakBuckInputs in;
    for (auto _ : state)
        benchmark::DoNotOptimize(chips::CalculatePeakBuck(in));
}
BENCHMARK(PeakBuck);

void FineCurvePoints(benchmark::State& state)
{
    chips::PfcFlybackDesign d;
    chips::CalculatePfcFlyback(d);
    const chips::PfcPlotData p = chips::PlotData(d);
    for (auto _ : state) {
        benchmark::DoNotOptimize(chips::CurvePolylines(p, false, chips::kFineStep));
        benchmark::DoNotOptimize(chips::CurvePolylines(p, true, chips::kFineStep));
    }
}
BENCHMARK(FineCurvePoints)->Unit(benchmark::kMillisecond);

} // namespace
