// The MOSFET loss computation that runs on every parameter commit: 2 x 100,000 integrand samples
// and 2,000 integrations over the line range. The switching frequency of each sample takes two
// divisions that must stay divisions (the results are compared to the bit), so the divider's
// throughput bounds it from below.

#include <benchmark/benchmark.h>

#include "BenchDesign.h"
#include "pfc_tool/calc/MosfetLosses.h"

static void BM_MosfetLosses(benchmark::State& state)
{
    pfc::Design d = benchDesign();
    d.trueL = 0.45;
    d.Ron = 400;
    d.Tf = 20;
    d.Cd = 100;
    pfc::MosLosses m;
    for (auto _ : state) {
        pfc::calcoloPmos(d, m);
        benchmark::DoNotOptimize(m.Ptot.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MosfetLosses)->Unit(benchmark::kMicrosecond);
