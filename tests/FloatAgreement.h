#pragma once
// How a result is held against the value an independent derivation worked out for it.
//
// Float results. The engines compute in double and keep their results in 32-bit floats; the
// derivations (the reference scripts beside the tests) do the same, rounding to a float wherever
// the engine stores a value. So the engine's float should be the float nearest the expected
// value, and it agrees when it lies at most kFloatSteps float steps (units in the last place)
// from that float. The one step allows for a library function (pow, log10, atan) whose last bit
// differs from the derivation's, and for figures worked by hand in decimals. A check that needs
// the float itself asks for 0 steps. NaN agrees only with NaN; an infinity and a zero agree only
// with themselves, since no rounding lands next to them (+0 and -0 are the same zero).
//
// Double results (the PFC tool keeps doubles): within a relative tolerance that each check
// states, |actual - expected| <= rel * |expected|, since it depends on how the derivation reached
// its value (a bisection instead of a root finder, a sum taken in another order).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

namespace floatcmp {

inline constexpr int kFloatSteps = 1;

// The floats in order as integers: adjacent floats differ by 1, +0 and -0 are both 0.
inline std::int64_t FloatOrder(float f)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits >= 0 ? bits : static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()) - bits;
}

inline ::testing::AssertionResult AgreesAsFloat(float actual, double expected, int steps = kFloatSteps)
{
    std::ostringstream why;
    why.precision(9);
    if (std::isnan(expected) || std::isinf(expected) || expected == 0) {
        const bool same = std::isnan(expected) ? std::isnan(actual) : actual == expected;
        if (same)
            return ::testing::AssertionSuccess();
        why << actual << " where exactly " << expected << " is expected";
        return ::testing::AssertionFailure() << why.str();
    }
    if (!(std::fabs(expected) <= std::numeric_limits<float>::max())) {
        why << "expected " << expected << " lies beyond the float range";
        return ::testing::AssertionFailure() << why.str();
    }
    const float nearest = static_cast<float>(expected);
    if (!std::isnan(actual)) {
        const std::int64_t apart = std::llabs(FloatOrder(actual) - FloatOrder(nearest));
        if (apart <= steps)
            return ::testing::AssertionSuccess();
        why << actual << " lies " << apart << (apart == 1 ? " float step" : " float steps") << " from "
            << nearest;
    } else {
        why << actual << " where " << nearest << " is expected";
    }
    why << " (expected " << expected << ", " << steps << " allowed)";
    return ::testing::AssertionFailure() << why.str();
}

inline ::testing::AssertionResult AgreesRelative(double actual, double expected, double rel)
{
    const double apart = std::fabs(actual - expected);
    if (apart <= std::fabs(expected) * rel)
        return ::testing::AssertionSuccess();
    std::ostringstream why;
    why.precision(17);
    why << actual << " differs from " << expected << " by " << apart << ", more than " << rel
        << " of it";
    return ::testing::AssertionFailure() << why.str();
}

} // namespace floatcmp
