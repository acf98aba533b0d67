// The calculations of the tool pages, with their worked numbers as the pages show them
// (6 significant digits for float fields, 15 for double fields).

#include "tools/DmSaturation.h"
#include "tools/EmiChoke.h"
#include "tools/FirstOrder.h"
#include "tools/PfcInductor.h"
#include "tools/SkinDepth.h"
#include "tools/Wire.h"

#include "platform/engineering/WireGauge.h"
#include "platform/numeric/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using num::EditText;

TEST(Wire, StrandsForTheDefaultsAndNoRoundingToWholeStrands)
{
    tools::WireRecord r;  // 5 A, 0.6 mm, 400 cmil/A
    tools::ComputeWire(r);
    EXPECT_EQ(EditText(r.N), "3.58424");
    EXPECT_NEAR(r.N, 3.5842364f, 1e-6f);

    // A strand as thick as the copper needed carries it alone: exactly one, not rounded.
    const double D = std::sqrt(400.0 * 5.0) / 39.37;
    r.d = static_cast<float>(D);
    tools::ComputeWire(r);
    EXPECT_EQ(r.N, 1.0f);
    r.d = static_cast<float>(D * 1.001);  // slightly thicker: a little under one strand
    tools::ComputeWire(r);
    EXPECT_LT(r.N, 1.0f);
    EXPECT_GT(r.N, 0.99f);
    r.d = static_cast<float>(D / 2);      // half the diameter: four strands
    tools::ComputeWire(r);
    EXPECT_NEAR(r.N, 4.0f, 1e-5f);

    r.d = 0;
    tools::ComputeWire(r);
    EXPECT_TRUE(std::isinf(r.N));
}

// The depth goes with the square root of the resistivity: δ = 66.1·√(1 + 0.0042·(T − 20)) / √(f·1000).
TEST(SkinDepth, TheTemperatureEntersUnderTheRoot)
{
    struct Case {
        float f, T;
        const char* shown;
    };
    const Case cases[] = {
        {200, 80, "0.165382"},   // the defaults; the linear factor would give 0.185051
        {100, 20, "0.209027"},   // at 20 °C the factor is 1
        {100, 80, "0.233886"},   // √1.252 = 1.11893 times the 20 °C depth
        {1, 20, "2.09027"},
    };
    for (const auto& c : cases) {
        tools::SkinDepthRecord r;
        r.f = c.f;
        r.T = c.T;
        tools::ComputeSkinDepth(r);
        EXPECT_EQ(EditText(r.delta), c.shown) << c.f << " kHz, " << c.T << " °C";
    }
    tools::SkinDepthRecord r;
    r.f = 0;
    tools::ComputeSkinDepth(r);
    EXPECT_TRUE(std::isinf(r.delta));
    r.f = 100;
    r.T = -300;  // below −218 °C the root has no real value
    tools::ComputeSkinDepth(r);
    EXPECT_TRUE(std::isnan(r.delta));
}

TEST(EmiChoke, CommonAndDifferentialModeAtTheFirstShowValues)
{
    tools::EmiChokeRecord r{20, -24, 50, 0.707f};
    tools::ComputeEmiChoke(r, tools::ChokeType::CommonMode);
    EXPECT_EQ(EditText(r.fo), "5.02377");
    EXPECT_EQ(EditText(r.L), "2239.8");
    EXPECT_EQ(EditText(r.C), "0.448096");

    tools::EmiChokeRecord d{20, -24, 50, 0.707f};
    d.C = 7;  // a differential-mode choke leaves the capacitance alone
    tools::ComputeEmiChoke(d, tools::ChokeType::DifferentialMode);
    EXPECT_EQ(EditText(d.fo), "5.02377");
    EXPECT_EQ(EditText(d.L), "1119.9");
    EXPECT_EQ(d.C, 7.0f);

    tools::EmiChokeRecord flat{20, 0, 50, 0.707f};  // no attenuation: the corner is fs itself
    tools::ComputeEmiChoke(flat, tools::ChokeType::CommonMode);
    EXPECT_EQ(flat.fo, 20.0f);
}

TEST(DmSaturation, DefaultsWithTheirSingleAndDoublePrecisionResults)
{
    tools::DmSaturationRecord r;  // 100 W, 330 μF, 90 V, 50 Hz
    EXPECT_FALSE(tools::CapacitorTooSmall(r));
    tools::ComputeDmSaturation(r);
    // Ipk is twice the single-precision pulse current, shown with 15 digits.
    EXPECT_EQ(EditText(r.Ipk), "8.37415409088135");
    EXPECT_EQ(r.Ipk, 2.0 * static_cast<double>(static_cast<float>(r.Ipk / 2)));
    EXPECT_EQ(EditText(r.Iavg), "0.877161");
    EXPECT_EQ(EditText(r.Irms), "2.34715008667472");
}

TEST(DmSaturation, TheCapacitanceWarningIncludesEqualityAndTooSmallACapacitorGivesNoNumbers)
{
    tools::DmSaturationRecord r;
    r.Cin = 124;  // exactly 1.24 μF per watt
    EXPECT_TRUE(tools::CapacitorTooSmall(r));
    r.Cin = 124.01;
    EXPECT_FALSE(tools::CapacitorTooSmall(r));

    r.Cin = 10;  // cannot hold the voltage up between two pulses
    tools::ComputeDmSaturation(r);
    EXPECT_TRUE(std::isnan(r.Ipk));
    EXPECT_TRUE(std::isnan(r.Irms));
    EXPECT_TRUE(std::isnan(r.Iavg));
}

TEST(PfcInductor, DefaultsAndHowFrequencyAndOutputVoltageEnter)
{
    tools::PfcInductorRecord r;  // 150 W, 92 %, 420 V, 100 kHz, 180 V
    tools::ComputePfcInductor(r);
    EXPECT_EQ(EditText(r.Ipk), "1.2808");
    EXPECT_EQ(EditText(r.dI), "0.256159");
    EXPECT_EQ(EditText(r.L), "4099.01");

    tools::PfcInductorRecord fast = r;
    fast.fs = 200;
    tools::ComputePfcInductor(fast);
    EXPECT_FLOAT_EQ(fast.L, r.L / 2);
    tools::PfcInductorRecord higher = r;
    higher.Vo = 840;
    tools::ComputePfcInductor(higher);
    EXPECT_EQ(higher.Ipk, r.Ipk);
    EXPECT_FLOAT_EQ(higher.L, 2 * r.L);
}

TEST(FirstOrder, RcAndRlStepResponsesAndTheirLimits)
{
    tools::FirstOrderRecord rc;  // 10 → 2, 100 Ω, 0.01 μF, 100 μH, 5 μs
    tools::ComputeFirstOrder(rc, tools::CircuitType::RC);
    EXPECT_EQ(EditText(rc.tau), "1e-06");
    EXPECT_EQ(EditText(rc.x), "2.0539035768314");

    tools::FirstOrderRecord rl;  // 100 μH / 100 Ω: the same τ and the same value
    tools::ComputeFirstOrder(rl, tools::CircuitType::RL);
    EXPECT_EQ(EditText(rl.tau), "1e-06");
    EXPECT_EQ(rl.x, rc.x);

    tools::FirstOrderRecord start;
    start.t = 0;
    tools::ComputeFirstOrder(start, tools::CircuitType::RC);
    EXPECT_EQ(start.x, 10.0);
    tools::FirstOrderRecord late;
    late.t = 1e6;  // a million time constants
    tools::ComputeFirstOrder(late, tools::CircuitType::RL);
    EXPECT_EQ(late.x, 2.0);

    // The base is the written 2.71828182: one time constant of a 1 V step leaves 1/2.71828182.
    tools::FirstOrderRecord one{1, 0, 1000, 1, 100, 1000};
    tools::ComputeFirstOrder(one, tools::CircuitType::RC);
    EXPECT_DOUBLE_EQ(one.x, 1 / 2.71828182);

    tools::FirstOrderRecord shorted;
    shorted.R = 0;
    tools::ComputeFirstOrder(shorted, tools::CircuitType::RL);
    EXPECT_TRUE(std::isinf(shorted.tau));
    EXPECT_EQ(EditText(shorted.tau), "inf");
}

} // namespace
