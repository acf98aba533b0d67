#include "pfc_tool/calc/Currents.h"

#include <cmath>

#include "pfc_tool/calc/Constants.h"

namespace pfc {

void conti(Design& d)
{
    const double sqrt2 = std::sqrt(2.0);
    d.Pin = d.Pout * 100 / d.effic;
    d.Iout = d.Pout * 1000 / d.Vout;
    d.Iin_rms = d.Pin / (d.PFC * d.Vin_min);
    d.ILpk = d.Iin_rms * 2 * sqrt2;
    d.ILrms = d.Iin_rms * 2 / std::sqrt(3.0);
    d.ILac = std::sqrt(d.ILrms * d.ILrms - d.Iin_rms * d.Iin_rms);
    // 9 pi (28.274328): the averages of the transition-mode current over the half-cycle.
    d.Isw_rms = d.ILpk * std::sqrt(1.0 / 6 - 4 * sqrt2 * d.Vin_min / (kNinePi * d.Vout));
    d.Id_rms = d.ILpk * std::sqrt(4 * sqrt2 * d.Vin_min / (kNinePi * d.Vout));
    d.Rout = d.Vout * 1000 / d.Iout;
}

} // namespace pfc
