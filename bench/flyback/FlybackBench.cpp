// One run of the flyback design engine, as after every parameter dialog of the schematic designer.

#include "flyback/FlybackDesign.h"
#include "platform/common/MessageSink.h"

#include <benchmark/benchmark.h>

namespace {

FlybackDesign Design(FlybackOpener opener, FlybackVariant variant, FlybackMode mode, CinSetting cin)
{
    FlybackDesign d;
    d.SetDefaults(opener);
    d.Variant = variant;
    d.Mode = mode;
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    d.CinMode = cin;
    return d;
}

void Run(benchmark::State& state, FlybackDesign d, CalcKind kind)
{
    NullSink sink;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Calculate(kind, sink));
        benchmark::ClobberMemory();
    }
}

void BM_PwmCcm(benchmark::State& s)
{
    Run(s, Design(FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::CCM,
                  CinSetting::RippleGiven), CalcKind::VorGiven);
}
void BM_PwmDcm(benchmark::State& s)
{
    Run(s, Design(FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::DCM,
                  CinSetting::RippleGiven), CalcKind::VorGiven);
}
void BM_Rcc(benchmark::State& s)
{
    Run(s, Design(FlybackOpener::RccButton, FlybackVariant::RCC, FlybackMode::CCM,
                  CinSetting::RippleGiven), CalcKind::VorGiven);
}
void BM_Psr(benchmark::State& s)
{
    Run(s, Design(FlybackOpener::SchemeList, FlybackVariant::PSR, FlybackMode::CCM,
                  CinSetting::RippleGiven), CalcKind::DutyGiven);
}
// Capacitance given adds the valley search. It evaluates only the table entries near the crossing
// of the two energy terms and proves that no other entry is smaller.
void BM_PwmCcmCinGiven(benchmark::State& s)
{
    Run(s, Design(FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::CCM,
                  CinSetting::CapacitanceGiven), CalcKind::VorGiven);
}
// A peak above 500 V puts all 5000 entries below the peak, the widest range the search works
// over; it still evaluates only the entries near the crossing.
void BM_PwmCcmCinGivenHighMains(benchmark::State& s)
{
    FlybackDesign d = Design(FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::CCM,
                             CinSetting::CapacitanceGiven);
    d.VacMin = 400;
    Run(s, d, CalcKind::VorGiven);
}

BENCHMARK(BM_PwmCcm);
BENCHMARK(BM_PwmDcm);
BENCHMARK(BM_Rcc);
BENCHMARK(BM_Psr);
BENCHMARK(BM_PwmCcmCinGiven);
BENCHMARK(BM_PwmCcmCinGivenHighMains);

} // namespace
