// Margins of loops whose crossover and margins are known in closed form, found from their sampled
// response refined on the model and from the samples alone.

#include "platform/numeric/LoopMargins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

struct Sampled {
    std::vector<double> f, dB, deg;
};

// `points` samples evenly in log from f0 to f1, the phase unwrapped.
Sampled Sample(const std::function<Complex(double)>& L, double f0, double f1, int points)
{
    Sampled s;
    for (int i = 0; i < points; ++i) {
        const double f = f0 * std::pow(f1 / f0, static_cast<double>(i) / (points - 1));
        const Complex v = L(f);
        s.f.push_back(f);
        s.dB.push_back(20 * std::log10(std::abs(v)));
        s.deg.push_back(std::arg(v) * 180 / kPi);
    }
    num::UnwrapDegrees(s.deg);
    return s;
}

num::LoopAt Model(const std::function<Complex(double)>& L)
{
    return [L](double f) {
        const Complex v = L(f);
        return num::GainPhase{20 * std::log10(std::abs(v)), std::arg(v) * 180 / kPi};
    };
}

Complex S(double f) { return {0, 2 * kPi * f}; }

struct Known {
    const char* name;
    std::function<Complex(double)> L;
    double fc, pm;
    std::optional<double> gm;
};

TEST(LoopMargins, ClosedFormLoopsRefinedAndSampled)
{
    const double fp = 1000;
    const double k3 = 2 * kPi * fp / 4;  // K/(s (1 + s/ωp)^2) with |L| = 1/8 where the phase is −180°
    // Its crossover x = f/fp solves (K/ωp) = x (1 + x²); found here by Newton's method.
    double x = 0.25;
    for (int i = 0; i < 50; ++i)
        x -= (x * (1 + x * x) - 0.25) / (1 + 3 * x * x);
    const Known cases[] = {
        {"integrator crossing at 20 kHz", [](double f) { return 2 * kPi * 20e3 / S(f); }, 20e3, 90, std::nullopt},
        {"integrator with a pole at its crossover: 45°",
         [&](double f) { return std::sqrt(2.0) * 2 * kPi * fp / (S(f) * (1.0 + S(f) / (2 * kPi * fp))); }, fp, 45,
         std::nullopt},
        {"integrator with a double real pole: the phase reaches −180° at the pole",
         [&](double f) {
             const Complex p = 1.0 + S(f) / (2 * kPi * fp);
             return k3 / (S(f) * p * p);
         },
         x * fp, 90 - 2 * std::atan(x) * 180 / kPi, 20 * std::log10(8.0)},
    };
    for (const Known& c : cases) {
        SCOPED_TRACE(c.name);
        const Sampled s = Sample(c.L, c.fc / 100, c.fc * 100, 1000);
        const num::LoopMargins refined = num::FindLoopMargins(s.f, s.dB, s.deg, Model(c.L));
        ASSERT_TRUE(refined.crossover);
        EXPECT_NEAR(*refined.crossover, c.fc, c.fc * 1e-12);
        EXPECT_NEAR(*refined.phaseMargin, c.pm, 1e-9);
        EXPECT_EQ(refined.crossings, 1);
        EXPECT_EQ(refined.gainMargin.has_value(), c.gm.has_value());
        if (c.gm) {
            EXPECT_NEAR(*refined.gainMargin, *c.gm, 1e-9);
            EXPECT_NEAR(*refined.phaseCrossover, fp, fp * 1e-12);
        }
        // From the samples alone: as near as 250 samples a decade interpolate.
        const num::LoopMargins sampled = num::FindLoopMargins(s.f, s.dB, s.deg);
        ASSERT_TRUE(sampled.crossover);
        EXPECT_NEAR(*sampled.crossover, c.fc, c.fc * 1e-4);
        EXPECT_NEAR(*sampled.phaseMargin, c.pm, 0.01);
        if (c.gm) {
            EXPECT_NEAR(*sampled.gainMargin, *c.gm, 1e-3);
        }
    }
}

TEST(LoopMargins, TheHighestOfSeveralCrossingsAndAPassedPhase)
{
    // The gain −10·(lg f − 1)(lg f − 2)(lg f − 3) dB crosses 0 dB at 10 Hz, 100 Hz and 1 kHz; the
    // phase −90° − 40°·lg f is −210° at 1 kHz, a margin of −30°, and passed −180° at lg f = 2.25,
    // where the gain is +2.34375 dB.
    const auto L = [](double f) {
        const double lf = std::log10(f);
        const double dB = -10 * (lf - 1) * (lf - 2) * (lf - 3);
        return std::polar(std::pow(10.0, dB / 20), (-90 - 40 * lf) * kPi / 180);
    };
    const Sampled s = Sample(L, 1, 1e4, 1000);
    const num::LoopMargins m = num::FindLoopMargins(s.f, s.dB, s.deg, Model(L));
    EXPECT_EQ(m.crossings, 3);
    ASSERT_TRUE(m.crossover);
    EXPECT_NEAR(*m.crossover, 1000, 1e-9);
    EXPECT_NEAR(*m.phaseMargin, -30, 1e-9);
    ASSERT_TRUE(m.phaseCrossover);
    EXPECT_NEAR(*m.phaseCrossover, std::pow(10.0, 2.25), 1e-9);
    EXPECT_NEAR(*m.gainMargin, -2.34375, 1e-9);
}

TEST(LoopMargins, PhaseMarginsWrapAndNonFiniteSamplesHoldNoCrossing)
{
    // The margin 180° + phase, brought into (−180°, 180°]: a turn more or less changes nothing.
    struct Case {
        double deg, pm;
    } const cases[] = {{-170, 10}, {-530, 10}, {-190, -10}, {-300, -120}, {-540, 0}, {0, 180}, {-360, 180}};
    for (const Case& c : cases) {
        const std::vector<double> f{1, 10}, dB{20, -20}, deg{c.deg, c.deg};
        const num::LoopMargins m = num::FindLoopMargins(f, dB, deg);
        ASSERT_TRUE(m.crossover);
        EXPECT_NEAR(*m.crossover, std::sqrt(10.0), 1e-12);
        EXPECT_NEAR(*m.phaseMargin, c.pm, 1e-12) << c.deg;
    }
    const std::vector<double> f{1, 10, 100}, dB{20, NAN, -20}, deg{-90, -90, -90};
    const num::LoopMargins m = num::FindLoopMargins(f, dB, deg);
    EXPECT_FALSE(m.crossover);
    EXPECT_EQ(m.crossings, 0);
    EXPECT_FALSE(m.gainMargin);
}

TEST(LoopMargins, UnwrappingKeepsEachSampleNearTheOneBefore)
{
    std::vector<double> deg{170, -175, -160, 175, 10, -350};
    num::UnwrapDegrees(deg);
    const std::vector<double> expected{170, 185, 200, 175, 10, 10};
    for (std::size_t i = 0; i < deg.size(); ++i)
        EXPECT_DOUBLE_EQ(deg[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(num::NearestBranch(-270, 60), 90);
    EXPECT_DOUBLE_EQ(num::NearestBranch(-90, -400), -450);
}

} // namespace
