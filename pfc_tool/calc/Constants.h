#pragma once
// The multiples of pi as the PFC tool's formulas write them, built on its seven-digit pi
// (eng::kPi7 = 3.141592). Each is the very double the written constant gives: 9 pi and 2 pi
// computed from kPi7 are those doubles; 6 x kPi7 rounds one unit of the last place higher than
// the written 18.849552, so that one keeps its written digits. A formula that writes 3.141592
// itself uses eng::kPi7.

#include "platform/engineering/Constants.h"

namespace pfc {

inline constexpr double kNinePi = 9 * eng::kPi7;  // 28.274328: averages of the current over the half-cycle
inline constexpr double kSixPi = 18.849552;       // 6 x 3.141592 as written
inline constexpr double kTwoPi = 2 * eng::kPi7;   // 6.283184
// Degrees per radian with that pi: 180 / 3.141592, written 57.29579143313326.
inline constexpr double kDegPerRad7 = 180 / eng::kPi7;

static_assert(kNinePi == 28.274328);
static_assert(kTwoPi == 6.283184);
static_assert(kDegPerRad7 == 57.29579143313326);

} // namespace pfc
