// The MOSFET loss computation that runs on every parameter commit: 2 x 100,000 integrand samples
// and 2,000 integrations over the line range. The switching frequency of each sample takes two
// divisions that must stay divisions (the results are compared to the bit), so the divider's
// throughput bounds it from below.

#include <benchmark/benchmark.h>

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/MosfetLosses.h"

static void BM_MosfetLosses(benchmark::State& state)
{
    pfc::Design d;
    d.Vin_min = 90;
    d.Vin_max = 265;
    d.Vout = 400;
    d.Pout = 100;
    d.effic = 90;
    d.PFC = 0.99;
    d.pwm_freq = 40;
    d.trueL = 0.45;
    d.Ron = 400;
    d.Tf = 20;
    d.Cd = 100;
    pfc::conti(d);
    pfc::MosLosses m;
    for (auto _ : state) {
        pfc::calcoloPmos(d, m);
        benchmark::DoNotOptimize(m.Ptot.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MosfetLosses)->Unit(benchmark::kMicrosecond);
