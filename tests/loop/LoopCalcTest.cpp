// The three compensation pages' calculations. Expected figures come from reference.py beside this
// test, which works the formulas out on its own (doubles, float storage, 2π = 6.2831852).

#include "loop/CurrentMode.h"
#include "loop/TypeThree.h"
#include "loop/TypeTwo.h"

#include "FloatAgreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using loop::Amplifier;
using loop::PowerStage;

// A stored float against its independently worked value (FloatAgreement.h).
void ExpectStored(float actual, double expected, const char* what)
{
    EXPECT_TRUE(floatcmp::AgreesAsFloat(actual, expected)) << what;
}

TEST(CurrentMode, WorkedFiguresForBothAmplifiersAndTheCrossover)
{
    struct Case {
        Amplifier amp;
        float fc;
        double GdB, fp, fz, fI, C1, R2, C2;
    } const cases[] = {
        {Amplifier::Transconductance, 20, 7.398225784301758, 120.4009017944336, 2604.827392578125,
         8533.3330078125, 2.7976458072662354, 472.4955139160156, 0.1293133944272995},
        {Amplifier::OpAmp, 20, 7.398225784301758, 120.4009017944336, 2604.827392578125,
         8533.3330078125, 0.003968291450291872, 333109.375, 0.00018342323892284185},
        // The op-amp network follows the wanted crossover.
        {Amplifier::OpAmp, 10, 7.398225784301758, 120.4009017944336, 2604.827392578125,
         4266.66650390625, 0.007936582900583744, 166554.6875, 0.0003668464778456837},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.amp));
        loop::CurrentModeRecord r;
        r.fc = c.fc;
        loop::CalculateCurrentMode(r, c.amp);
        EXPECT_FLOAT_EQ(r.mc, 1.3f);
        EXPECT_EQ(r.R, 5.0f);
        EXPECT_FLOAT_EQ(r.Req, 2.8125f);
        EXPECT_FLOAT_EQ(r.G, 2.34375f);
        ExpectStored(r.GdB, c.GdB, "GdB");
        ExpectStored(r.fp, c.fp, "fp");
        ExpectStored(r.fz, c.fz, "fz");
        ExpectStored(r.fI, c.fI, "fI");
        ExpectStored(r.C1, c.C1, "C1");
        ExpectStored(r.R2, c.R2, "R2");
        ExpectStored(r.C2, c.C2, "C2");
    }
}

TEST(TypeTwo, ForwardDefaultsWithTheBuckModulatorGainAndTheSignedGain)
{
    loop::TypeTwoRecord r;
    loop::TypeTwoStep2(r, PowerStage::Forward);
    ExpectStored(r.f1, 1.0382124185562134, "f1");
    ExpectStored(r.fesr, 2.604827404022217, "fesr");
    ExpectStored(r.Gesr, -11.542734146118164, "Gesr");

    const loop::TypeTwoGain g = loop::TypeTwoStep4(r, PowerStage::Forward);
    EXPECT_NEAR(g.A, -29.24775501504806, 1e-5);
    EXPECT_EQ(g.n, 29);
    EXPECT_NEAR(g.theta, 97.42050995953568, 1e-6);
    EXPECT_NEAR(g.Phi, 217.57949004046432, 1e-6);
    // 194 steps of 0.01 in single precision land a little short of 2.94.
    EXPECT_EQ(g.K, 2.939998149871826f);
    EXPECT_TRUE(g.factorFound);
    ExpectStored(r.R2, 28183.830078125, "R2");
    ExpectStored(r.PM, 45.00942611694336, "PM");
    ExpectStored(r.fz1, 6.802725315093994, "fz1");
    ExpectStored(r.fp1, 58.799964904785156, "fp1");
    ExpectStored(r.C1, 830.1129760742188, "C1");
    ExpectStored(r.C2, 96.0379867553711, "C2");
}

TEST(TypeTwo, DcmFlybackDefaults)
{
    loop::TypeTwoRecord r;
    loop::TypeTwoStep2(r, PowerStage::DcmFlyback);
    ExpectStored(r.f1, 0.06772550940513611, "f1");
    ExpectStored(r.fesr, 2.604827404022217, "fesr");
    ExpectStored(r.Gesr, -24.959068298339844, "Gesr");

    const loop::TypeTwoGain g = loop::TypeTwoStep4(r, PowerStage::DcmFlyback);
    EXPECT_NEAR(g.A, 12.917868471780595, 1e-5);
    EXPECT_EQ(g.n, 12);
    ExpectStored(r.R2, 3981.07177734375, "R2");
    ExpectStored(r.C1, 7995.5830078125, "C1");
    ExpectStored(r.C2, 499.72393798828125, "C2");
    ExpectStored(r.PM, 144.70101928710938, "PM");
    // The user's pole and zero stay as entered.
    EXPECT_EQ(r.fp1, 80.0f);
    EXPECT_EQ(r.fz1, 5.0f);
}

TEST(TypeTwo, DcmEfficiencyTiersWithTheUncoveredRangeOnTheFirstTier)
{
    const std::pair<double, double> tiers[] = {{5, 0.75},  {9.9, 0.75}, {10, 0.75},  {15, 0.75},
                                              {20, 0.75}, {20.5, 0.8}, {30, 0.8},   {30.1, 0.85},
                                              {50, 0.85}};
    for (const auto& [P, k] : tiers)
        EXPECT_EQ(loop::DcmEfficiencyFactor(P), k) << P << " W";
    // ... and in the gain: 15 W and 5 W give the same Gesr, 25 W another.
    loop::TypeTwoRecord r;
    r.Io = 3;
    loop::TypeTwoStep2(r, PowerStage::DcmFlyback);
    ExpectStored(r.Gesr, -25.50264549255371, "Gesr 15 W");
    r.Io = 5;
    loop::TypeTwoStep2(r, PowerStage::DcmFlyback);
    ExpectStored(r.Gesr, -25.22235870361328, "Gesr 25 W");
}

TEST(TypeTwo, TheCompensatorGainKeepsItsSignAndTruncatesTowardsZero)
{
    // Gesr chosen so that the forward stage has A dB at fc; the compensator gives −trunc(A).
    struct Case {
        double A;
        int n;
    } const cases[] = {{-0.9, 0}, {0.9, 0}, {12.9, -12}, {-12.9, 12}, {-35.27, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A);
        loop::TypeTwoRecord r;
        loop::TypeTwoStep2(r, PowerStage::Forward);
        r.Gesr = static_cast<float>(c.A + 20 * std::log10(20.0 / r.fesr));
        const loop::TypeTwoGain g = loop::TypeTwoStep4(r, PowerStage::Forward);
        EXPECT_EQ(g.n, c.n);
        ExpectStored(r.R2, std::pow(10.0, c.n / 20.0) * 1000, "R2");
    }
    // DCM: A is already the gain the compensator needs.
    loop::TypeTwoRecord r;
    r.Gesr = 25;  // 20·log10(20/80) − 25 = −37.04
    loop::TypeTwoStep4(r, PowerStage::DcmFlyback);
    ExpectStored(r.R2, std::pow(10.0, -37 / 20.0) * 1000, "R2 DCM");
}

TEST(TypeTwo, NonFiniteGainsLeaveTheirResultsNonFinite)
{
    // Step 4 before step 2: f1, fesr and Gesr read as 0.
    {
        loop::TypeTwoRecord r;
        const loop::TypeTwoGain g = loop::TypeTwoStep4(r, PowerStage::Forward);
        EXPECT_TRUE(std::isinf(g.A));
        EXPECT_TRUE(std::isnan(g.n));
        EXPECT_TRUE(std::isnan(r.R2));
        EXPECT_TRUE(std::isnan(r.C1));
        EXPECT_TRUE(std::isnan(r.C2));
        // The phase side does not depend on the gain.
        EXPECT_EQ(g.K, 2.409998655319214f);
        ExpectStored(r.PM, 44.92916488647461, "PM");
        ExpectStored(r.fz1, 8.298759460449219, "fz1");
        ExpectStored(r.fp1, 48.199974060058594, "fp1");
    }
    // A zero crossover (forward) or a zero pole (DCM), and a gain beyond any integer.
    struct Case {
        PowerStage stage;
        float fc, fp1, Gesr;
    } const cases[] = {{PowerStage::Forward, 0, 80, -11.5f},
                       {PowerStage::DcmFlyback, 20, 0, -25},
                       {PowerStage::DcmFlyback, 20, 80, -3e9f}};
    for (const Case& c : cases) {
        loop::TypeTwoRecord r;
        loop::TypeTwoStep2(r, c.stage);
        r.fc = c.fc;
        r.fp1 = c.fp1;
        r.Gesr = c.Gesr;
        const loop::TypeTwoGain g = loop::TypeTwoStep4(r, c.stage);
        EXPECT_TRUE(std::isnan(g.n)) << g.A;
        EXPECT_TRUE(std::isnan(r.R2));
    }
}

TEST(TypeTwo, NoSpreadFactorMeetsAPhaseMarginTooLarge)
{
    loop::TypeTwoRecord r;
    r.PMset = 90;
    loop::TypeTwoStep2(r, PowerStage::Forward);
    const loop::TypeTwoGain g = loop::TypeTwoStep4(r, PowerStage::Forward);
    EXPECT_FALSE(g.factorFound);
    EXPECT_EQ(g.K, 0.0f);
    EXPECT_TRUE(std::isinf(r.fz1));
    EXPECT_EQ(r.fp1, 0.0f);
    EXPECT_EQ(r.C1, 0.0f);
    EXPECT_TRUE(std::isinf(r.C2));
    ExpectStored(r.PM, -97.4205093383789, "PM");
}

TEST(TypeTwo, SpreadSearchBoundaries)
{
    // Accepted at once when the allowed lag is above 270 − 0.1; never when it is below 180 − 0.1.
    EXPECT_EQ(loop::SearchSpreadFactor(270), 1.0f);
    EXPECT_EQ(loop::SearchSpreadFactor(269.95), 1.0f);
    EXPECT_EQ(loop::SearchSpreadFactor(269.9), 1.01f);  // 270 − 269.9 is a hair above 0.1
    EXPECT_EQ(loop::SearchSpreadFactor(175), 0.0f);
    // A lag that is not a number compares false: the first factor is taken, as the rule reads.
    EXPECT_EQ(loop::SearchSpreadFactor(std::numeric_limits<double>::quiet_NaN()), 1.0f);
    // The accepted factor is the first whose lag is within 0.1° and the one before is not.
    const float K = loop::SearchSpreadFactor(217.57949004046432);
    EXPECT_LE(loop::CompensatorLag(K) - 217.57949004046432, 0.1);
    EXPECT_GT(loop::CompensatorLag(K - 0.01) - 217.57949004046432, 0.1);
}

// The search step by step as the rule reads, every lag worked out.
float PlainSearch(double allowedLag)
{
    float x = 1.0f;
    while (x < 10000.0f) {
        const double xd = x;  // the arctangents of doubles
        const double lag = 270.0 - std::atan(xd) * 57.295780490442965 + std::atan(1.0 / xd) * 57.295780490442965;
        if (!(lag - allowedLag > 0.1))
            return x;
        x = static_cast<float>(x + 0.01);
    }
    return 0.0f;
}

TEST(TypeTwo, SpreadSearchAcceptsWhatTheStepByStepSearchAccepts)
{
    // Around the lag no factor reaches (180.011 at x = 10000) and across the usual range; a few
    // allowed lags sit exactly where a factor's lag is 0.1° above them.
    std::vector<double> lags = {std::numeric_limits<double>::quiet_NaN(), -1e300, 100, 179.9, 179.91,
                                179.911, 179.9115, 179.912, 179.95, 180.0, 180.2, 185, 199.99,
                                217.57949004046432, 225.0000015352345, 250, 269.9, 269.95, 270, 400};
    for (float x : {1.5f, 2.94f, 30.0f, 700.0f, 9000.0f})
        lags.push_back(loop::CompensatorLag(x) - 0.1);
    for (double lag : lags)
        EXPECT_EQ(loop::SearchSpreadFactor(lag), PlainSearch(lag)) << lag;
}

// The loop gain at the crossover, worked out from the physics of the forward stage with its
// straight-line asymptotes (flat to the LC pole, −40 dB/decade to the ESR zero, −20 dB/decade
// beyond) and the mid-band gain R2/R1 of the network, must be 0 dB within the whole-dB truncation:
// less than 1 dB away, on the side of the stage's own gain there (truncation towards zero).
TEST(TypeTwo, LoopGainAtTheCrossoverIsUnityWithinTheTruncation)
{
    int cases = 0;
    for (float Vo : {3.3f, 5.0f, 12.0f, 24.0f})
        for (float D : {0.3f, 0.5f, 0.7f})
            for (float Vramp : {1.0f, 3.0f})
                for (float Co : {100.0f, 470.0f, 2200.0f})
                    for (float ESR : {0.02f, 0.13f})
                        for (float L : {10.0f, 50.0f})
                            for (float fc : {5.0f, 20.0f, 50.0f}) {
                                loop::TypeTwoRecord r;
                                r.Vo = Vo, r.D = D, r.Vramp = Vramp, r.Co = Co, r.ESR = ESR, r.L = L;
                                r.fc = fc;
                                r.Vref = 2.5f;
                                const double pi = 3.14159265358979323846;
                                const double fLC = 1 / (2 * pi * std::sqrt(L * 1e-6 * Co * 1e-6));
                                const double fESR = 1 / (2 * pi * ESR * Co * 1e-6);
                                const double f = fc * 1000.0;
                                if (!(fLC < fESR && fESR < f))
                                    continue;  // the asymptotes hold in this order only
                                loop::TypeTwoStep2(r, PowerStage::Forward);
                                const loop::TypeTwoGain g = loop::TypeTwoStep4(r, PowerStage::Forward);
                                ASSERT_TRUE(g.factorFound);
                                const double Vin = Vo / D;
                                const double stage = Vin / Vramp * (2.5 / Vo) * (fLC / fESR) *
                                                     (fLC / fESR) * (fESR / f);
                                const double stageDb = 20 * std::log10(stage);
                                const double loopDb = 20 * std::log10(stage * r.R2 / r.R1);
                                SCOPED_TRACE(testing::Message() << "Vo " << Vo << " D " << D << " Vramp "
                                             << Vramp << " Co " << Co << " ESR " << ESR << " L " << L
                                             << " fc " << fc << ": stage " << stageDb << " dB");
                                EXPECT_LT(std::fabs(loopDb), 1.0 + 1e-4);
                                EXPECT_GE(loopDb * stageDb, -1e-4);
                                ++cases;
                            }
    EXPECT_GT(cases, 50);
}

TEST(TypeThree, DefaultsAndCoincidingZeroAndPole)
{
    loop::TypeThreeRecord r;
    loop::CalculateTypeThree(r);
    ExpectStored(r.C1, 11.138331413269043, "C1");
    ExpectStored(r.f0, 7.144469738006592, "f0");
    ExpectStored(r.C2, 12.731931686401367, "C2");
    ExpectStored(r.R2, 3.646998405456543, "R2");
    ExpectStored(r.C3, 87.96929168701172, "C3");
    ExpectStored(r.R3, 1.1905195713043213, "R3");

    // fz2 = fp1: R3 is not finite, the others are.
    r.fz2 = r.fp1;
    loop::CalculateTypeThree(r);
    EXPECT_TRUE(std::isinf(r.R3));
    EXPECT_EQ(r.C2, 0.0f);
    for (float v : {r.C1, r.C2, r.C3, r.R2, r.f0})
        EXPECT_TRUE(std::isfinite(v));
    ExpectStored(r.C3, 87.96929168701172, "C3");
}

} // namespace
