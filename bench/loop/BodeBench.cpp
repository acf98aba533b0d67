// What a Bode plot of a loop page costs before it is drawn: the 1000-point response of the loop
// the components make, with its crossover and margins refined on the model. The current-mode page
// evaluates two models (the page's and the fuller one), so twice the points.

#include "loop/PageLoops.h"

#include <benchmark/benchmark.h>

namespace {

void Evaluate(benchmark::State& state, const loop::PageLoop& p)
{
    for (auto _ : state) {
        loop::PageBode b = loop::EvaluatePage(p, 1000);
        benchmark::DoNotOptimize(b.page.margins.crossover);
        benchmark::ClobberMemory();
    }
}

void BM_TypeThreeResponseAndMargins(benchmark::State& s)
{
    loop::TypeThreeRecord r;
    loop::CalculateTypeThree(r);
    Evaluate(s, loop::TypeThreeLoop(r, {}));
}

void BM_TypeTwoDcmResponseAndMargins(benchmark::State& s)
{
    loop::TypeTwoRecord r;
    loop::TypeTwoStep2(r, loop::PowerStage::DcmFlyback);
    loop::TypeTwoStep4(r, loop::PowerStage::DcmFlyback);
    Evaluate(s, loop::TypeTwoLoop(r, loop::PowerStage::DcmFlyback));
}

void BM_CurrentModeBothModels(benchmark::State& s)
{
    loop::CurrentModeRecord r;
    loop::CalculateCurrentMode(r, loop::Amplifier::Transconductance);
    Evaluate(s, loop::CurrentModeLoop(r, loop::Amplifier::Transconductance));
}

BENCHMARK(BM_TypeThreeResponseAndMargins)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeTwoDcmResponseAndMargins)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrentModeBothModels)->Unit(benchmark::kMicrosecond);

} // namespace
