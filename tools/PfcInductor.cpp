/*
 * Goes from peak current to ripple to inductance, each step using the one before; the defaults
 * give about 1.28 A, 0.256 A and 4099 μH.
 */
#include "tools/PfcInductor.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"

namespace tools {

void ComputePfcInductor(PfcInductorRecord& r)
{
    const double Po = r.Po, eff = r.eff, Vac = r.Vac;
    const double Ipk = eng::Set(r.Ipk, Po * eng::kSqrt2Written / (eff * 0.01 * Vac));
    const double dI = eng::Set(r.dI, 0.2 * Ipk);
    const double Vo = r.Vo, fs = r.fs;
    eng::Set(r.L, 1000.0 * Vo / (fs * dI * 4.0));
}

} // namespace tools
