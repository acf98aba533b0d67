// The rule every engine test holds a float result to (FloatAgreement.h): where it passes and
// where it must not.

#include "FloatAgreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

float Up(float f, int steps)
{
    for (int i = 0; i < steps; ++i)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

float Down(float f, int steps)
{
    for (int i = 0; i < steps; ++i)
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

} // namespace

TEST(FloatAgreement, OneStepFromTheNearestFloatAndSpecialValuesExactly)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const float twelveTenths = 1.2f;  // the float nearest 1.2, above it
    struct Row {
        float actual;
        double expected;
        int steps;
        bool agrees;
    } const rows[] = {
        {twelveTenths, 1.2, 0, true},
        {Down(twelveTenths, 1), 1.2, 1, true},
        {Down(twelveTenths, 1), 1.2, 0, false},
        {Up(twelveTenths, 1), 1.2, 1, true},
        {Up(twelveTenths, 2), 1.2, 1, false},
        {Down(2.0f, 1), 2.0, 1, true},   // the step below a power of two is the smaller one
        {Down(2.0f, 2), 2.0, 1, false},
        {Down(-3.5f, 1), -3.5, 1, true}, // negative values count their steps the same way
        {Up(-3.5f, 2), -3.5, 1, false},
        {Up(0.0f, 1), 0.0, 1, false},    // a zero only as a zero
        {-0.0f, 0.0, 0, true},
        {kInf, INFINITY, 1, true},
        {std::numeric_limits<float>::max(), INFINITY, 1, false},
        {-kInf, INFINITY, 1, false},
        {kNan, NAN, 1, true},
        {kNan, 1.0, 1, false},
        {1.0f, NAN, 1, false},
        {kInf, 1e39, 1, false},          // beyond the float range: no float is nearest
    };
    for (const Row& r : rows)
        EXPECT_EQ(static_cast<bool>(floatcmp::AgreesAsFloat(r.actual, r.expected, r.steps)), r.agrees)
            << r.actual << " against " << r.expected << " with " << r.steps << " steps";
}

TEST(FloatAgreement, DoublesWithinTheirStatedShare)
{
    EXPECT_TRUE(floatcmp::AgreesRelative(100.0 + 5e-10, 100.0, 1e-11));
    EXPECT_FALSE(floatcmp::AgreesRelative(100.0 + 2e-9, 100.0, 1e-11));
    EXPECT_TRUE(floatcmp::AgreesRelative(-5.0, -5.0, 0));
    EXPECT_FALSE(floatcmp::AgreesRelative(1e-300, 0.0, 1e-12));  // a zero only as a zero
    EXPECT_FALSE(floatcmp::AgreesRelative(NAN, NAN, 1e-12));
}
