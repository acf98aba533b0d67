// The stage's waveforms against closed forms: the design's own currents at its own point, the rms of
// triangles and trapezoids, the volt-second balance of the flux, the energy the clamp takes, and the
// operating point at high line.

#include "flyback/Waveforms.h"
#include "platform/common/MessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace flyback;

struct Stage {
    const char* what;
    FlybackOpener opener;
    FlybackVariant variant;
    FlybackMode mode;
};

const Stage kSetups[] = {
    {"PWM CCM", FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::CCM},
    {"PWM DCM", FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::DCM},
    {"RCC", FlybackOpener::RccButton, FlybackVariant::RCC, FlybackMode::CCM},
    {"PSR", FlybackOpener::SchemeList, FlybackVariant::PSR, FlybackMode::CCM},
};

FlybackDesign Designed(const Stage& s, const std::function<void(FlybackDesign&)>& edit = {})
{
    FlybackDesign d;
    d.Variant = s.variant;
    d.SetDefaults(s.opener);
    d.Mode = s.mode;
    if (edit)
        edit(d);
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    return d;
}

// ∫ v dt over the first period of a curve.
double Integral(const Curve& c)
{
    double sum = 0;
    for (std::size_t i = 0; i + 1 < c.t.size() && c.t[i + 1] <= c.period; ++i)
        sum += (c.v[i] + c.v[i + 1]) / 2.0 * (c.t[i + 1] - c.t[i]);
    return sum;
}

// Every variant at both line ends, with the defaults of its opener.
void ForEveryStage(const std::function<void(const FlybackDesign&, const Waveforms&)>& check)
{
    for (const Stage& s : kSetups) {
        const FlybackDesign d = Designed(s);
        const WaveformSet set = ComputeWaveforms(d);
        for (LineEnd end : {LineEnd::Low, LineEnd::High}) {
            SCOPED_TRACE(std::string(s.what) + (end == LineEnd::Low ? " low" : " high"));
            ASSERT_TRUE(set.at(end).ok()) << WaveformFaultText(set.at(end).op.fault);
            check(d, set.at(end));
        }
    }
}

// Without leakage the waveforms carry the design's own currents. Where the design's formulas
// simplify, the closed form of the waveform's shape says by how much:
// - CCM: the design's rms is √D · Ia (the trapezoid's centre current); a trapezoid of ripple
//   r · Ia has √D · Ia · √(1 + r²/12);
// - DCM and RCC: the design takes the secondary's peak from η of the stored energy
//   (n = Ipks / (√η · Ipkp)); the transformer hands all of it over, n · Ipkp = Ipks / √η;
// - DCM: the secondary conducts until the core is empty at Vor, Lp · Ipkp / Vor, where the design
//   puts (1 − Dmax − Tdie) · T (about 5 % less at η = 80 %); RCC: the next turn-on follows at once, so its period at Vor is
//   Lp · Ipkp · (1/VdcMin + 1/Vor), close to 1/fosc.
TEST(Waveforms, AtTheDesignsPointTheCurrentsAreTheDesignsOwn)
{
    const auto noLeakage = [](FlybackDesign& d) { d.PerLLK = 0; };
    for (const Stage& s : {kSetups[0], kSetups[1], kSetups[2]}) {
        SCOPED_TRACE(s.what);
        const FlybackDesign d = Designed(s, noLeakage);
        const Waveforms w = ComputeWaveforms(d).low;
        ASSERT_TRUE(w.ok()) << WaveformFaultText(w.op.fault);
        const double eta = d.Efficiency / 100.0;
        const double period = 1000.0 / d.fosc;
        EXPECT_NEAR(w.primary.peak / d.Ipkp, 1.0, 1e-6);
        EXPECT_NEAR(w.op.vinV, d.VdcMin, 1e-9);
        if (s.mode == FlybackMode::CCM && s.variant == FlybackVariant::PWM) {
            const double trapezoid = std::sqrt(1.0 + d.r * d.r / 12.0);
            EXPECT_NEAR(w.secondary.peak / d.Ipks, 1.0, 1e-6);
            EXPECT_NEAR(w.primary.rms / (d.Irmsp * trapezoid), 1.0, 1e-6);
            EXPECT_NEAR(w.secondary.rms / (d.Irmss * trapezoid), 1.0, 1e-6);
            EXPECT_NEAR(w.op.duty, d.Dmax, 1e-7);
            continue;
        }
        EXPECT_NEAR(w.secondary.peak / (d.Ipks / std::sqrt(eta)), 1.0, 1e-6);
        const double transfer = d.Lp * d.Ipkp / d.Vor;                     // µs
        const double own = s.variant == FlybackVariant::RCC ? d.Lp * d.Ipkp / d.VdcMin + transfer : period;
        const double on = d.Lp * d.Ipkp / d.VdcMin;
        // Triangles: the rms of a ramp from 0 to the peak over a fraction x of the period is
        // peak · √(x / 3).
        EXPECT_NEAR(w.primary.rms, d.Ipkp * std::sqrt(on / own / 3.0), 1e-6 * d.Ipkp);
        EXPECT_NEAR(w.secondary.rms, w.secondary.peak * std::sqrt(transfer / own / 3.0), 1e-6 * d.Ipks);
        if (s.variant == FlybackVariant::PWM) {
            EXPECT_NEAR(w.primary.rms / d.Irmsp, 1.0, 1e-6);
            // The design's dead time follows from its efficiency: the core empties at Vor in
            // Vo / (√η · (Vo + Vdo)) of the time it allows.
            const double longer = d.Vo / (std::sqrt(eta) * (d.Vo + d.Vdo));
            EXPECT_NEAR(transfer / period / (1.0 - d.Dmax - d.Tdie * 0.01) / longer, 1.0, 1e-5);
            EXPECT_NEAR(w.secondary.rms / (d.Irmss / std::sqrt(eta) * std::sqrt(longer)), 1.0, 1e-5);
        } else {
            // The RCC's rms currents of triangular pulses over its lowest frequency.
            EXPECT_NEAR(w.primary.rms / (d.Ipkp * std::sqrt(d.Dmax / 3.0)), 1.0, 0.02);
            EXPECT_NEAR(own / period, 1.0, 0.02);
        }
    }
}

// The magnetizing volt-seconds: on every piece of the flux curve its change is the voltage the
// other curves put on the magnetizing inductance, times the time, over Np · Ae; over a period they
// add up to nothing. The voltage is read from the drain and the currents: the switch on and the
// secondary idle, Vin · Lm / Lp (the leakage takes its share); the secondary conducting, −Vr with
// Vr the drain's step over the input while it transfers; the drain at the input, nothing.
TEST(Waveforms, TheFluxBalancesItsVoltSecondsOverAPeriod)
{
    ForEveryStage([](const FlybackDesign& d, const Waveforms& w) {
        const double vin = w.op.vinV, vz = d.Vz;
        const double lm = d.Lp * (1 - d.PerLLK * 0.01);
        // The drain while the secondary conducts after the clamp: Vin + Vr.
        double vr = 0;
        for (std::size_t i = 0; i + 1 < w.drain.t.size(); ++i) {
            const double v = w.drain.v[i];
            if (w.drain.t[i + 1] > w.drain.t[i] && v > vin + 1e-9 && std::fabs(v - vin - vz) > 1e-9)
                vr = v - vin;
        }
        ASSERT_GT(vr, 0);
        const Curve& b = w.flux;
        double total = 0;
        for (std::size_t i = 0; i + 1 < b.t.size() && b.t[i + 1] <= b.period; ++i) {
            const double dt = b.t[i + 1] - b.t[i];
            if (dt <= 0)
                continue;
            const double mid = (b.t[i] + b.t[i + 1]) / 2;
            const double drain = w.drain.At(mid);
            double applied = 0;
            if (w.secondary.At(mid) > 0 || w.clamp.At(mid) > 0)
                applied = -vr;
            else if (drain == 0)
                applied = vin * lm / d.Lp;
            else
                EXPECT_NEAR(drain, vin, 1e-9);
            const double change = b.v[i + 1] - b.v[i];
            // V · µs / (turns · mm²) is tesla.
            EXPECT_NEAR(change, applied * dt / (d.Np * d.Ae) * 1000.0, 1e-9 * std::fabs(b.peak) + 1e-9)
                << "at " << mid << " µs";
            total += change;
        }
        EXPECT_NEAR(total, 0.0, 1e-9 * b.peak);
    });
}

// The clamp takes the leakage energy ½ · Llk · Ipk² with what the magnetizing inductance delivers
// while the leakage resets: per period Vz · ∫ i dt over the plateau = ½ · Llk · Ipk² · Vz / (Vz − Vr);
// and what the input gives is what the clamp and the secondary take.
TEST(Waveforms, TheClampPlateauTakesTheLeakageEnergy)
{
    ForEveryStage([](const FlybackDesign& d, const Waveforms& w) {
        const double llk = d.PerLLK * 0.01 * d.Lp;      // µH
        const double ipk = w.primary.peak;
        const double vr = w.op.reflectedV;
        const double plateau = w.drain.peak - w.op.vinV; // the clamp's voltage over the input
        EXPECT_NEAR(plateau, d.Vz, 1e-9);
        EXPECT_NEAR(w.clamp.peak, ipk, 1e-12);
        // µH · A² is µJ; ∫ i dt in A · µs times V is µJ.
        EXPECT_NEAR(plateau * Integral(w.clamp), 0.5 * llk * ipk * ipk * d.Vz / (d.Vz - vr), 1e-9);
        EXPECT_NEAR(w.op.resetUs, llk * ipk / (d.Vz - vr), 1e-12);
        const double in = w.op.vinV * Integral(w.primary);
        const double out = plateau * Integral(w.clamp) + (w.op.outputV + d.Vdo) * Integral(w.secondary);
        EXPECT_NEAR(in / out, 1.0, 1e-9);
        EXPECT_NEAR(Integral(w.secondary) / w.op.periodUs, w.op.outputA, 1e-9);
    });
}

// At high line the same inductance, turns and load: the output stays where the design's point put
// it; a CCM design with a large ripple is in DCM there; the RCC runs faster.
TEST(Waveforms, TheHighLinePointFollowsFromTheSameStage)
{
    struct Case {
        const char* what;
        Stage stage;
        float r;
        Conduction low, high;
    };
    const Case cases[] = {
        {"CCM stays CCM", kSetups[0], 0.5f, Conduction::CCM, Conduction::CCM},
        {"CCM becomes DCM", kSetups[0], 1.0f, Conduction::CCM, Conduction::DCM},
        {"DCM", kSetups[1], 0.5f, Conduction::DCM, Conduction::DCM},
        {"RCC", kSetups[2], 0.5f, Conduction::BCM, Conduction::BCM},
        {"PSR", kSetups[3], 0.5f, Conduction::CCM, Conduction::DCM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlybackDesign d = Designed(c.stage, [&](FlybackDesign& x) { x.r = c.r; });
        const WaveformSet set = ComputeWaveforms(d);
        ASSERT_TRUE(set.low.ok() && set.high.ok());
        EXPECT_EQ(set.low.op.mode, c.low);
        EXPECT_EQ(set.high.op.mode, c.high);
        EXPECT_NEAR(set.high.op.vinV, d.VacMax * 1.414, 1e-9);
        EXPECT_NEAR(set.high.op.outputV, set.low.op.outputV, 1e-9);
        EXPECT_NEAR(set.high.op.outputA, set.low.op.outputA, 1e-9 * set.low.op.outputA);
        EXPECT_LT(set.high.op.duty, set.low.op.duty);
        // The drain at high line: the input, the clamp on top.
        EXPECT_NEAR(set.high.drain.peak, d.VacMax * 1.414 + d.Vz, 1e-9);
        if (c.stage.variant == FlybackVariant::RCC)
            EXPECT_GT(set.high.op.fKHz, set.low.op.fKHz);
        else
            EXPECT_NEAR(set.high.op.fKHz, d.fosc, 1e-9);
        // Two periods, from a turn-on to the next but one.
        EXPECT_EQ(set.high.drain.t.front(), 0);
        EXPECT_NEAR(set.high.drain.t.back(), 2 * set.high.op.periodUs, 1e-9);
    }
}

TEST(Waveforms, AStageThatCannotRunGivesNoWaveformsAndSaysWhy)
{
    struct Case {
        const char* what;
        std::function<void(FlybackDesign&)> edit;
        WaveformFault fault;
    };
    const Case cases[] = {
        {"no output current", [](FlybackDesign& d) { d.Io = 0; }, WaveformFault::NotCalculated},
        {"clamp below the reflected voltage", [](FlybackDesign& d) { d.Vz = 40; },
         WaveformFault::ClampBelowReflected},
        {"duty of 1", [](FlybackDesign& d) { d.Dmax = 1; }, WaveformFault::NotCalculated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveformSet set = ComputeWaveforms(Designed(kSetups[0], c.edit));
        EXPECT_EQ(set.low.op.fault, c.fault);
        EXPECT_EQ(set.high.op.fault, c.fault);
        EXPECT_TRUE(set.low.primary.t.empty());
        EXPECT_FALSE(WaveformFaultText(c.fault).empty());
    }
}

} // namespace
