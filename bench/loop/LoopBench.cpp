// Step 4 of the Type II page, as one click of "计算(&K)" runs it: the forward model with its
// spread-factor search, for a factor found after about 200 steps and for a phase margin that no
// factor meets (the whole range up to 10000, about a million steps).

#include "loop/TypeTwo.h"

#include <benchmark/benchmark.h>

namespace {

void Step4(benchmark::State& state, float PMset)
{
    loop::TypeTwoRecord base;
    base.PMset = PMset;
    loop::TypeTwoStep2(base, loop::PowerStage::Forward);
    for (auto _ : state) {
        loop::TypeTwoRecord r = base;
        benchmark::DoNotOptimize(loop::TypeTwoStep4(r, loop::PowerStage::Forward));
        benchmark::DoNotOptimize(r);
    }
}

void BM_TypeTwoStep4Found(benchmark::State& s) { Step4(s, 45); }
void BM_TypeTwoStep4NoFactor(benchmark::State& s) { Step4(s, 90); }
// The allowed lag just above where no factor reaches: the search runs to x ≈ 9000 before it
// accepts, nearly the whole range.
void BM_TypeTwoStep4LateFactor(benchmark::State& s) { Step4(s, 82.6667f); }

BENCHMARK(BM_TypeTwoStep4Found)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeTwoStep4NoFactor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeTwoStep4LateFactor)->Unit(benchmark::kMillisecond);

} // namespace
