/*
 * Computes the buck inductor in one chain, from peak current and duty to inductance, then turns
 * and top frequency.
 */
#include "chips/PeakBuckDesign.h"

#include "platform/engineering/FloatStore.h"

#include <cmath>

namespace chips {

using eng::Set;

PeakBuckSteps CalculatePeakBuck(const PeakBuckInputs& in)
{
    // With the defaults Ipk = 0.48 / √0.92 = 0.500 A and D = 80 / 110 = 0.727; volts over A · kHz
    // then give L = 1.09 mH directly.
    PeakBuckSteps s;
    const double Ipk = Set(s.Ipk, 2.0 * in.Io / std::sqrt(in.eff * 0.01));
    const double D = Set(s.D, static_cast<double>(in.Vo) / in.Vmin);
    // The frequency at the lowest input is fmin.
    const double L = Set(s.out.L, (static_cast<double>(in.Vmin) - in.Vo) * D / (Ipk * in.fmin));
    const double N = Set(s.out.N, L * 0.001 * Ipk / (in.Ae * 1e-6 * in.Bpk * 0.0001));
    Set(s.out.Nf, in.Vfb * N / in.Vo);
    Set(s.out.fmax, static_cast<double>(in.Vo) * (static_cast<double>(in.Vmax) - in.Vo) / (in.Vmax * Ipk * 0.001 * L) / 1000);
    return s;
}

} // namespace chips
