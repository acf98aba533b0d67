#pragma once
// Power loss of the ferrites of the core list, by the Steinmetz law fitted to the makers' curves:
//
//   Pv = k · (f / 100 kHz)^α · (B̂ / 100 mT)^β      kW/m³ (the same number in mW/cm³)
//
// for a sine-wave flux of peak (amplitude) B̂ at frequency f and a core temperature of 100 °C, where
// power ferrites have their lowest loss; k is the loss density at 100 kHz and 100 mT. The fits
// (scripts/fit-steinmetz.py) follow the makers' figures to within about 15 % over the range they
// were fitted on; outside it they are an extrapolation.

#include <string_view>

namespace cores {

struct FerriteLoss {
    const char* material; // as the core list names it
    double k;             // kW/m³ at 100 kHz, 100 mT, 100 °C
    double alpha;         // frequency exponent
    double beta;          // flux-density exponent
    double fMinKHz, fMaxKHz; // the frequencies the fit was made over
    double bMaxMT;           // the highest peak flux density of the fit
};

// The coefficients of a material (blanks around it and the letter case do not matter), or nullptr
// for a material the list has no loss data for.
const FerriteLoss* FindFerriteLoss(std::string_view material);

// Loss density in kW/m³ at `fKHz` and a peak flux density of `bPeakMT`.
double LossDensity(const FerriteLoss& m, double fKHz, double bPeakMT);

} // namespace cores
