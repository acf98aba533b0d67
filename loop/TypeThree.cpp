#include "loop/TypeThree.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Units.h"

#include <cmath>

namespace loop {

void CalculateTypeThree(TypeThreeRecord& r)
{
    using eng::Set;
    constexpr double kTwoPi = eng::kTwoPiLoop;
    const double fp1 = r.fp1, fp2 = r.fp2, fz1 = r.fz1, fz2 = r.fz2, fc = r.fc, GdB = r.GdB, R1 = r.R1;
    const double a = std::pow(10.0, GdB / 20.0);
    // The integrator's gain at the crossover is 1/a.
    const double C1 = Set(r.C1, 1e9 * a / (fc * kTwoPi * eng::kHzPerKHz * R1 * 1000.0));
    const double f0 = Set(r.f0, 0.001 / (R1 * kTwoPi * 1000.0 * C1 * 1e-9));
    Set(r.C2, (1.0 / (R1 * kTwoPi * 1e6)) * 1e9 * (1.0 / fz2 - 1.0 / fp1));
    const double R2 = Set(r.R2, f0 / fz1 * R1);
    Set(r.C3, 1e12 / ((R2 * 1e6 * fp2 - R1 * 1e6 * f0) * kTwoPi));
    Set(r.R3, (R1 * 1e6 * fz2) / (fp1 * eng::kHzPerKHz - fz2 * eng::kHzPerKHz) / 1000.0);
}

} // namespace loop
