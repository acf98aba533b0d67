#pragma once
// The constants as the formulas write them. Each formula keeps the digits it has always used:
// the results users compare against were computed with them, so a "better" π or √2 would move
// the last digits of every result. The names say which spelling a formula uses, so the
// differences between formulas stay visible.

namespace eng {

// π to eight digits, as the flyback formulas, the tool pages and the chip designers write it.
inline constexpr double kPi8 = 3.1415926;
// π to seven digits, as the PFC tool's formulas write it (28.274328 = 9π, 6.283184 = 2π there).
inline constexpr double kPi7 = 3.141592;
// 2π as the loop-compensation pages write it (twice kPi8 but with its own last digit).
inline constexpr double kTwoPiLoop = 6.2831852;
// π to the double's precision, for formulas that take the library's value.
inline constexpr double kPi = 3.14159265358979323846;

// √2 written to four digits, as the main program's formulas use it for peak from RMS.
inline constexpr double kSqrt2Written = 1.414;
// √2 to the double's precision, for formulas that take the library's root.
inline constexpr double kSqrt2 = 1.41421356237309504880;

// Degrees per radian as the loop pages write it (180 / π to seventeen digits).
inline constexpr double kDegPerRad = 57.295780490442965;

} // namespace eng
