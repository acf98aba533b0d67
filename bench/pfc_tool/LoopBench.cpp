// The loop computations of the feedback panel: the set point (the multiplier's operating point, a
// degree-12 polynomial's roots) and the 1001-point responses with the open loop, as the panel runs
// them when the loop is computed.

#include <benchmark/benchmark.h>

#include "BenchDesign.h"
#include "pfc_tool/calc/LoopCheck.h"
#include "pfc_tool/calc/LoopCompensation.h"

namespace {

pfc::Design loopDesign()
{
    pfc::Design d = benchDesign();
    d.line_freq = 50;
    d.Rsense = 400;
    d.effKp = 12.0 / 1812;
    d.truCout = 100;
    d.RHeff = 1000;
    d.RLeff = 6.2893;
    d.VAC = 265;
    d.Po = 100;
    d.top = 2;
    d.load = 1;
    d.C1 = 0.68;
    d.R1 = 100;
    d.C2 = 0.068;
    return d;
}

} // namespace

static void BM_SetPoint(benchmark::State& state)
{
    pfc::Design d = loopDesign();
    pfc::LoopResponse r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pfc::calcola_set(d, r));
        benchmark::DoNotOptimize(d.KM);
    }
}
BENCHMARK(BM_SetPoint)->Unit(benchmark::kMicrosecond);

static void BM_SetPointAndLoopResponses(benchmark::State& state)
{
    pfc::Design d = loopDesign();
    pfc::LoopResponse r;
    for (auto _ : state) {
        pfc::calcola_set(d, r);
        pfc::calcFDTcomp(d, r);
        pfc::calcFTpow(d, r);
        pfc::calcF(d, r);
        benchmark::DoNotOptimize(r.MF.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetPointAndLoopResponses)->Unit(benchmark::kMicrosecond);

// After "Compute loop": the loop at both line ends (an operating point and a 1001-point response
// with its margins each).
static void BM_LineEndsWithMargins(benchmark::State& state)
{
    pfc::Design d = loopDesign();
    for (auto _ : state) {
        const pfc::LoopCheck c = pfc::checkLineEnds(d);
        benchmark::DoNotOptimize(c.low.margins.crossover);
    }
}
BENCHMARK(BM_LineEndsWithMargins)->Unit(benchmark::kMicrosecond);

// "Propose": the search over the network's zero and pole and its preferred values.
static void BM_ProposeTypeTwoNetwork(benchmark::State& state)
{
    pfc::Design d = loopDesign();
    for (auto _ : state)
        benchmark::DoNotOptimize(pfc::proposeCompensation(d).C1);
}
BENCHMARK(BM_ProposeTypeTwoNetwork)->Unit(benchmark::kMillisecond);
