#include "loop/CurrentMode.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Units.h"

#include <cmath>

namespace loop {

void CalculateCurrentMode(CurrentModeRecord& r, Amplifier amplifier)
{
    using eng::Set;
    constexpr double kTwoPi = eng::kTwoPiLoop;
    // The arithmetic is double throughout; only what the record keeps is rounded to float.
    const double Vo = r.Vo, Io = r.Io, Co = r.Co, ESR = r.ESR, D = r.D, Vin = r.Vin, L = r.L,
                 Vs = r.Vs, Ri = r.Ri, fs = r.fs, fc = r.fc, R1 = r.R1, gm = r.gm, Vref = r.Vref;
    // Inductor up-slope and compensation slope, both in A/s.
    const double Sn = Vin / (L * 1e-6);
    const double Se = Vs * fs * eng::kHzPerKHz / Ri;
    const double mc = Set(r.mc, 1.0 + Se / Sn);
    const double R = Set(r.R, Vo / Io);
    const double oneMinusD = 1.0 - D;
    const double K = oneMinusD * oneMinusD * oneMinusD * (mc - 0.5) / (fs * eng::kHzPerKHz * L * 1e-6) +
                     (1.0 + D) / R;
    const double Req = Set(r.Req, 1.0 / K);
    const double G = Set(r.G, Req / (Ri / oneMinusD));
    Set(r.GdB, 20.0 * std::log10(G));
    const double fp = Set(r.fp, 1.0 / (kTwoPi * Req * Co * 1e-6));
    const double fz = Set(r.fz, 1.0 / (kTwoPi * ESR * Co * 1e-6));
    // The integrator's unity-gain frequency that puts the loop crossover at fc once its zero
    // cancels the output pole.
    const double fI = Set(r.fI, fc * eng::kHzPerKHz / G);
    // C1 in farads first: the zero R2·C1 sits on the output pole.
    const double C1 = amplifier == Amplifier::Transconductance
                          ? Set(r.C1, (Vref / Vo) * gm / (kTwoPi * fI))
                          : Set(r.C1, 1.0 / (kTwoPi * R1 * fI));
    const double R2 = Set(r.R2, 1.0 / (kTwoPi * C1 * fp));
    Set(r.C1, C1 * 1e6);
    // The pole R2·C2 sits on the ESR zero.
    const double C2 = Set(r.C2, 1.0 / (kTwoPi * R2 * fz));
    Set(r.C2, C2 * 1e6);
}

} // namespace loop
