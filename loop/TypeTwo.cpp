#include "loop/TypeTwo.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Units.h"

#include <cmath>
#include <limits>

namespace loop {

namespace {

constexpr double kTwoPi = eng::kTwoPiLoop;

double AtanDeg(double x)
{
    return std::atan(x) * eng::kDegPerRad;
}

// The whole decibels of a gain, truncated towards zero; NaN when the gain has no integer part
// (not finite, or beyond an int).
double WholeDb(double dB)
{
    if (!eng::FitsInt(dB))
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(static_cast<int>(dB));
}

} // namespace

double DcmEfficiencyFactor(double P)
{
    // The later tier wins; from 10 W to 20 W the first one stays.
    double k = 0.75;
    if (P > 20)
        k = 0.8;
    if (P > 30)
        k = 0.85;
    return k;
}

void TypeTwoStep2(TypeTwoRecord& r, PowerStage stage)
{
    using eng::Set;
    const double Vo = r.Vo, Io = r.Io, Iomin = r.Iomin, Vinmax = r.Vinmax, fs = r.fs, Co = r.Co,
                 ESR = r.ESR, Vref = r.Vref, Vramp = r.Vramp, L = r.L, D = r.D;
    const double fesr = Set(r.fesr, 0.001 / (kTwoPi * ESR * Co * 1e-6));
    if (stage == PowerStage::Forward) {
        const double f1 = Set(r.f1, 0.001 / (kTwoPi * std::sqrt(Co * 1e-6 * L * 1e-6)));
        // A buck-derived stage: control to output Vin·Ns/Np / Vramp = Vo / (D·Vramp); the divider
        // takes Vref/Vo of the output back to the amplifier.
        const double Gm = Vo / (D * Vramp);
        const double Gd = Vref / Vo;
        Set(r.Gesr, 20.0 * std::log10(Gm) + 20.0 * std::log10(Gd) - 40.0 * std::log10(fesr / f1));
        return;
    }
    // DCM flyback: the load pole at minimum load, the gain of a DCM stage.
    const double f1 = Set(r.f1, 0.001 / ((Vo / Iomin) * kTwoPi * Co * 1e-6));
    const double k = DcmEfficiencyFactor(Vo * Io);
    const double T = 0.001 / fs;
    const double R = Vo / Iomin;
    const double G = std::sqrt(k * R * T / (2.0 * L * 1e-6)) * (Vinmax / Vramp);
    Set(r.Gesr, 20.0 * std::log10(G) - 20.0 * std::log10(fesr / f1));
}

double CompensatorLag(double x)
{
    return 270.0 - AtanDeg(x) + AtanDeg(1.0 / x);
}

float SearchSpreadFactor(double allowedLag)
{
    const auto next = [](float x) { return static_cast<float>(x + 0.01); };
    float x = 1.0f;
    // The lag falls steadily with x (it is 360° − 2·atan(x)), so every x whose arctangent lies
    // below the one that brings the lag within 0.1° of the allowed lag, less a millionth of a
    // degree, is rejected for sure: those steps are taken without working out the lag. The
    // factors tried and the one accepted are the same; a search that finds nothing ends in
    // milliseconds instead of a million arctangent pairs.
    if (std::isfinite(allowedLag)) {
        const double atanBelow = (360.0 - allowedLag - 0.1) / 2.0 - 1e-6;  // degrees
        if (atanBelow >= 90.0)
            return 0.0f;  // no lag below 10000 comes near: 360 − 2·atan(10000) is above 180.011
        if (atanBelow > 0.0) {
            const double xBelow = std::tan(atanBelow / eng::kDegPerRad);
            while (x < 10000.0f && x < xBelow)
                x = next(x);
        }
    }
    for (; x < 10000.0f; x = next(x)) {
        if (!(CompensatorLag(x) - allowedLag > 0.1))
            return x;
    }
    return 0.0f;
}

TypeTwoGain TypeTwoStep4(TypeTwoRecord& r, PowerStage stage)
{
    using eng::Set;
    TypeTwoGain g;
    const double fc = r.fc, R1 = r.R1, Gesr = r.Gesr, fesr = r.fesr;
    if (stage == PowerStage::Forward) {
        g.A = Gesr - 20.0 * std::log10(fc / fesr);
        // The compensator makes up what the stage lacks at fc, and attenuates what it has too much.
        g.n = WholeDb(-g.A);
        const double R2 = Set(r.R2, std::pow(10.0, g.n / 20.0) * R1);
        g.theta = 180.0 - AtanDeg(fc / fesr);
        g.Phi = (360.0 - static_cast<double>(r.PMset)) - g.theta;
        g.K = SearchSpreadFactor(g.Phi);
        g.factorFound = g.K != 0.0f;
        const double K = g.K;
        Set(r.PM, 360.0 - (270.0 - AtanDeg(K) + AtanDeg(1.0 / K) + g.theta));
        const double fz1 = Set(r.fz1, fc / K);
        const double fp1 = Set(r.fp1, K * fc);
        Set(r.C1, 1e12 / (R2 * kTwoPi * fz1 * eng::kHzPerKHz));
        Set(r.C2, 1e12 / (R2 * kTwoPi * fp1 * eng::kHzPerKHz));
        return g;
    }
    // DCM flyback: the gain the compensator needs at fc, with the pole and zero as entered.
    const double fp1 = r.fp1, fz1 = r.fz1;
    g.A = 20.0 * std::log10(fc / fp1) - Gesr;
    g.n = WholeDb(g.A);
    const double R2 = Set(r.R2, std::pow(10.0, g.n / 20.0) * R1);
    Set(r.C2, 1e12 / (fp1 * kTwoPi * eng::kHzPerKHz * R2));
    Set(r.C1, 1e12 / (fz1 * kTwoPi * eng::kHzPerKHz * R2));
    g.theta = AtanDeg(fc / r.f1) - AtanDeg(fc / fesr);
    const double phi = 270.0 - AtanDeg(fc / fz1) + AtanDeg(fc / fp1);
    Set(r.PM, 360.0 - g.theta - phi);
    return g;
}

} // namespace loop
