// The field's shared vocabulary: whole-turn rules, float storage of records, wire diameters.

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/PreferredValues.h"
#include "platform/engineering/Turns.h"
#include "platform/engineering/WireGauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// Both widths are needed: kInfF is compared with stored floats, kInf with the double that Set
// returns.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();
} // namespace

TEST(Turns, WholeTurnRules)
{
    struct Row {
        double value, up, halfDown, halfUp;
    };
    // The columns differ mainly at exact halves: 27.5 gives 28, 27 and 28, while 27.51 gives 28 in
    // all three. RoundUpTurns has no tolerance, so 4.01 already needs 5 turns. Down and up mean
    // towards minus and plus infinity, not by magnitude: -2.5 gives -2, -3 and -2.
    const Row rows[] = {
        {4.0, 4, 4, 4},       {4.01, 5, 4, 4},      {27.5, 28, 27, 28},   {27.51, 28, 28, 28},
        {27.49, 28, 27, 27},  {0.0, 0, 0, 0},       {0.5, 1, 0, 1},       {0.51, 1, 1, 1},
        {26.5, 27, 26, 27},   {51.2, 52, 51, 51},   {3.01, 4, 3, 3},      {7.5, 8, 7, 8},
        {25.4999, 26, 25, 25}, {1.87, 2, 2, 2},     {-2.5, -2, -3, -2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(eng::RoundUpTurns(r.value), r.up) << r.value;
        EXPECT_EQ(eng::RoundHalfDown(r.value), r.halfDown) << r.value;
        EXPECT_EQ(eng::RoundHalfUp(r.value), r.halfUp) << r.value;
    }
    // Values that are not finite pass through every rule.
    for (double v : {kInf, -kInf}) {
        EXPECT_EQ(eng::RoundUpTurns(v), v);
        EXPECT_EQ(eng::RoundHalfDown(v), v);
        EXPECT_EQ(eng::RoundHalfUp(v), v);
    }
    // NaN is unequal even to itself, so EXPECT_EQ cannot check it and isnan is used.
    EXPECT_TRUE(std::isnan(eng::RoundHalfDown(std::nan(""))));
    EXPECT_TRUE(std::isnan(eng::RoundHalfUp(std::nan(""))));
    EXPECT_TRUE(std::isnan(eng::RoundUpTurns(std::nan(""))));
}

TEST(FloatStore, BeyondTheFloatRangeGivesAnInfinityOfItsSign)
{
    EXPECT_EQ(eng::Store(1e300), kInfF);
    EXPECT_EQ(eng::Store(-1e300), -kInfF);
    EXPECT_EQ(eng::Store(kInf), kInfF);
    EXPECT_TRUE(std::isnan(eng::Store(std::nan(""))));
    // Still inside the float range, which ends near 3.4028e38, so it must be rounded and not
    // saturated.
    EXPECT_EQ(eng::Store(3.0e38), 3.0e38f);
    EXPECT_EQ(eng::Store(0.1), 0.1f);  // rounds to the nearest float
    float field = 0;
    // Set writes the field and returns the stored value widened to double, so a calculation that
    // goes on with the return value sees the same number as a later read of the field.
    EXPECT_EQ(eng::Set(field, 1e39), kInf);
    EXPECT_EQ(field, kInfF);
    EXPECT_EQ(eng::Set(field, 0.1), static_cast<double>(0.1f));  // what the field holds
}

// The two rules differ only just above the largest float: Store saturates there, StoreNearest
// rounds down to the largest float until half a float step beyond it.
TEST(FloatStore, NearestRoundsJustAboveTheLargestFloatDown)
{
    const double max = std::numeric_limits<float>::max();
    const double justAbove = std::nextafter(max, kInf);
    // The largest float is 2^128 - 2^104, so the gap to 2^128 is 2^104 and its middle lies 2^103
    // above the largest float. A double holds that sum exactly. At this tie, rounding to even goes
    // to infinity, which is why halfStep is the first value not rounded down.
    const double halfStep = max + std::ldexp(1.0, 103);  // midway to the next power of two
    EXPECT_EQ(eng::StoreNearest(justAbove), std::numeric_limits<float>::max());
    EXPECT_EQ(eng::Store(justAbove), kInfF);
    EXPECT_EQ(eng::StoreNearest(-justAbove), -std::numeric_limits<float>::max());
    EXPECT_EQ(eng::StoreNearest(halfStep), kInfF);
    EXPECT_EQ(eng::StoreNearest(1e300), kInfF);
    EXPECT_EQ(eng::StoreNearest(-1e300), -kInfF);
    EXPECT_TRUE(std::isnan(eng::StoreNearest(std::nan(""))));
    EXPECT_EQ(eng::StoreNearest(0.1), eng::Store(0.1));
}

TEST(FloatStore, FitsInt)
{
    // The fraction is dropped towards zero before the range counts, so 2147483647.9 fits as
    // 2147483647 and -2147483648.9 as -2147483648. Converting a double beyond these limits, or
    // NaN, to int is undefined in C++, so this test has to come before the cast.
    EXPECT_TRUE(eng::FitsInt(2147483647.9));
    EXPECT_TRUE(eng::FitsInt(-2147483648.9));
    EXPECT_FALSE(eng::FitsInt(2147483648.0));
    EXPECT_FALSE(eng::FitsInt(-2147483649.0));
    EXPECT_FALSE(eng::FitsInt(kInf));
    EXPECT_FALSE(eng::FitsInt(std::nan("")));
}

TEST(WireGauge, DiameterFromCircularMilsPerAmpere)
{
    // 500 cmil/A at 2 A: √1000 = 31.6228 mils = 0.803220 mm (39.37 mils to the millimetre).
    EXPECT_DOUBLE_EQ(eng::WireDiameterMm(500, 2), std::sqrt(1000.0) / 39.37);
    // A decimal worked out separately, so that the check does not rest only on repeating the
    // formula.
    EXPECT_NEAR(eng::WireDiameterMm(500, 2), 0.8032201, 1e-7);
    EXPECT_EQ(eng::WireDiameterMm(500, 0), 0.0);
    // A negative current puts a negative number under the root, and the NaN is passed on rather
    // than turned into 0.
    EXPECT_TRUE(std::isnan(eng::WireDiameterMm(500, -1)));
}

TEST(PreferredValues, NeighboursAcrossDecadesAsTheirWrittenDigits)
{
    using V = std::vector<double>;
    // The last argument is the count on each side: two values at or below 0.2, then two above, in
    // rising order. EXPECT_EQ compares the doubles exactly, so each value must be the one its
    // written decimal gives; scaling 2.2 by a power of ten could miss it in the last bit.
    EXPECT_EQ(eng::PreferredAround(0.2, eng::kE12, 2), (V{0.15, 0.18, 0.22, 0.27}));
    EXPECT_EQ(eng::PreferredAround(0.22, eng::kE12, 1), (V{0.22, 0.27}));  // a value of the series is below
    // The series continues into the next decade: after 8.2 come 10 and 12.
    EXPECT_EQ(eng::PreferredAround(9.5, eng::kE12, 2), (V{6.8, 8.2, 10, 12}));
    EXPECT_EQ(eng::PreferredAround(1.0, eng::kE12, 1), (V{1, 1.2}));
    EXPECT_EQ(eng::PreferredAround(15.8, eng::kE24, 2), (V{13, 15, 16, 18}));
    EXPECT_EQ(eng::PreferredAround(0.00047, eng::kE12, 1), (V{0.00047, 0.00056}));
    // Zero, negative and infinite values lie in no decade, so the list comes back empty.
    EXPECT_TRUE(eng::PreferredAround(0, eng::kE12, 1).empty());
    EXPECT_TRUE(eng::PreferredAround(-1, eng::kE24, 1).empty());
    EXPECT_TRUE(eng::PreferredAround(kInf, eng::kE24, 1).empty());
}
