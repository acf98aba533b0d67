#pragma once
// The units the windows take and the units the formulas work in. Frequencies are entered in kHz,
// core areas in mm²; a formula that works in Hz or cm² converts with these names, by the very
// multiplication or division it has always written. Both are doubles: a float frequency or area
// times or over them is computed in double, as the formulas do.

namespace eng {

// f [kHz] · kHzPerKHz = f [Hz].
inline constexpr double kHzPerKHz = 1000.0;

// A period from a frequency and back: T [µs] = kUsPerMs / f [kHz].
inline constexpr double kUsPerMs = 1000.0;

inline constexpr double kMm2PerCm2 = 100.0;

// A core area in cm² from its mm².
inline constexpr double Cm2FromMm2(double mm2)
{
    return mm2 / kMm2PerCm2;
}

} // namespace eng
