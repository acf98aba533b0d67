/*
 * Divides the squared radii, since π cancels from both areas; the defaults give about 3.58
 * strands.
 */
#include "tools/Wire.h"

#include "platform/engineering/FloatStore.h"
#include "platform/engineering/WireGauge.h"

namespace tools {

void ComputeWire(WireRecord& r)
{
    const double D = eng::WireDiameterMm(r.J, r.I);
    const double strandRadius = r.d / 2.0;
    eng::Set(r.N, (D / 2.0) * (D / 2.0) / (strandRadius * strandRadius));
}

} // namespace tools
