#pragma once
// Wire diameter from a current density given in circular mils per ampere.
//
// A circular mil is the area of a circle one mil (1/1000 inch) across, so a wire of d mils carries
// d² circular mils; d = √(Cmil · I) mils, and 39.37 mils make one millimetre.

#include <cmath>

namespace eng {

// Mils per millimetre, as written in every wire formula (1000 / 25.4 = 39.370078…).
inline constexpr double kMilsPerMm = 39.37;

// Diameter in mm of a wire that carries `amps` (RMS) at `cmilPerAmp` circular mils per ampere.
inline double WireDiameterMm(double cmilPerAmp, double amps)
{
    return std::sqrt(cmilPerAmp * amps) / kMilsPerMm;
}

} // namespace eng
