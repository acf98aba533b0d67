/*
 * Finds the corner frequency first, then derives the inductance and, for common mode, the
 * capacitance from it; -40 dB at 100 kHz gives a 10 kHz corner.
 */
#include "tools/EmiChoke.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"

#include <cmath>

namespace tools {

void ComputeEmiChoke(EmiChokeRecord& r, ChokeType type)
{
    constexpr double kTwoPi = 6.2831852;  // 2π as these formulas write it
    const double fo = eng::Set(r.fo, r.fs * std::pow(10.0, r.A / 40.0));
    const double zeta = r.zeta, Z = r.Z;
    if (type == ChokeType::CommonMode) {
        const double L = eng::Set(r.L, zeta * Z * 1000.0 / (fo * eng::kPi8));
        // With kHz and μH the powers of ten cancel, so 1e6 only turns farads into μF.
        eng::Set(r.C, 1e6 / ((kTwoPi * fo) * (kTwoPi * fo) * L));
    } else {
        eng::Set(r.L, zeta * Z * 1000.0 / (fo * kTwoPi));
    }
}

} // namespace tools
