#include "tools/DmSaturation.h"

#include "platform/engineering/FloatStore.h"

#include <cmath>

namespace tools {

namespace {
constexpr double kTwoPi = 6.2831852;              // 2π as this formula writes it
constexpr double kPiTimesSqrt2 = 4.4422119364;    // 3.1415926 × 1.414
constexpr double kMinMicrofaradPerWatt = 1.24;
} // namespace

bool CapacitorTooSmall(const DmSaturationRecord& r)
{
    return kMinMicrofaradPerWatt * r.Pin >= r.Cin;
}

void ComputeDmSaturation(DmSaturationRecord& r)
{
    const double k = eng::Store(std::sqrt(1.0 - r.Pin / (2.0 * r.Cin * 1e-6 * r.fL * r.Vmin * r.Vmin)));
    const double conduction = std::acos(k);
    const double t = eng::Store(conduction / (kTwoPi * r.fL));
    const double I1 = eng::Store(kPiTimesSqrt2 * r.Pin / (conduction * (1.0 + k) * r.Vmin));
    r.Ipk = 2.0 * I1;
    // RMS of the pulse, then average and RMS over the line cycle with the duty 2·t·fL.
    const double pulseRms = std::sqrt(1.5) * r.Ipk / 2.0;
    eng::Set(r.Iavg, I1 * 2.0 * t * r.fL);
    r.Irms = std::sqrt(pulseRms * pulseRms * 2.0 * t * r.fL);
}

} // namespace tools
