#include "cores/CoreSizing.h"

#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Units.h"

#include <cmath>

namespace cores {

void ComputeCoreArea(CoreAreaRecord& r)
{
    eng::Set(r.Ae, std::sqrt(static_cast<double>(r.P)) * 0.15 * 100.0);
}

void ComputeFlybackVolume(FlybackVolumeRecord& r)
{
    const double P = r.P, f = r.f;
    eng::Set(r.Ve, P * 1e9 / (f * 100.0 * eng::kHzPerKHz));
}

double TopologyFactor(ForwardTopology t)
{
    return t == ForwardTopology::Bridge ? 0.165 : 0.141;
}

void ComputeForwardVolume(ForwardVolumeRecord& r, ForwardTopology t)
{
    const double P = r.P, dB = r.dB, f = r.f;
    eng::Set(r.Ve,
             29.3 * std::pow(P, 0.9) / std::pow(TopologyFactor(t) * dB * f * eng::kHzPerKHz, 0.68) * 1000.0);
}

} // namespace cores
