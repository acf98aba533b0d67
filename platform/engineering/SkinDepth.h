#pragma once
// Skin depth of copper. The depth goes with the square root of the resistivity, and copper's
// resistivity rises by 0.42 % per °C above 20 °C, so the temperature factor stands under the root:
//   δ = 66.1 · √(1 + 0.0042 · (T − 20)) / √f  mm, f in Hz;
// 66.1 mm·√Hz is the depth constant of copper at 20 °C.

#include <cmath>

namespace eng {

inline constexpr double kCopperSkinDepthAt20C = 66.1;   // mm·√Hz
inline constexpr double kCopperSkinPerDegree = 0.0042;  // resistivity rise per °C above 20 °C

// Depth in mm at `hertz` and a copper temperature of `celsius`. Below −218 °C the root has no
// real value and the result is not a number; 0 Hz gives infinity.
inline double CopperSkinDepthMm(double hertz, double celsius)
{
    const double resistivityFactor = 1.0 + kCopperSkinPerDegree * (celsius - 20.0);
    return kCopperSkinDepthAt20C * std::sqrt(resistivityFactor) / std::sqrt(hertz);
}

} // namespace eng
