#pragma once
// Whole turn counts from computed ones. Which rule a winding uses is part of each design's
// behaviour: a secondary is rounded up so no winding gets fewer turns than asked for; a primary
// that follows a turns ratio goes to the nearest whole turn, with exactly half a turn going down
// in some designs and up in others. Every rule works on doubles, so values that are not finite
// pass through unchanged. (v − floor(v) is exact in double, so a tie is recognised exactly.)

#include <cmath>

namespace eng {

// The next whole number when `turns` has any fraction, `turns` itself when it is whole.
inline double RoundUpTurns(double turns)
{
    return std::ceil(turns);
}

// The nearest whole number; a fraction of exactly 0.5 rounds down, anything above rounds up.
inline double RoundHalfDown(double turns)
{
    const double whole = std::floor(turns);
    return turns - whole > 0.5 ? whole + 1.0 : whole;
}

// The nearest whole number; a fraction of exactly 0.5 rounds up.
inline double RoundHalfUp(double turns)
{
    const double whole = std::floor(turns);
    return turns - whole >= 0.5 ? whole + 1.0 : whole;
}

// The integer part (towards zero), plus one when the remaining fraction is 0.5 or more. The same
// as RoundHalfUp for positive values; a negative value keeps its integer part (−2.7 gives −2).
inline double RoundIntegerPartHalfUp(double v)
{
    const double whole = std::trunc(v);
    return v - whole >= 0.5 ? whole + 1.0 : whole;
}

} // namespace eng
