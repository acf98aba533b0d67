// The LED constant-current driver designer: its three schemes, the rounding of the whole
// numbers and the shortened result texts. Figures from reference.py beside this test.
#include "chips/LedDriverDesign.h"

#include "ExpectFloats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace chips;

using chipstest::ExpectFloats;

TEST(LedDriverDesign, TheThreeSchemesFromTheirDefaults)
{
    const LedResults s0 = CalculateLedDriver(LedScheme::Psr, LedSchemeDefaults(LedScheme::Psr));
    ExpectFloats({{"Ips", s0.Ips, 1.3200000524520874}, {"Vor", s0.Vor, 67.19999694824219},
                {"n", s0.n, 2.6046509742736816},     {"Ipp", s0.Ipp, 0.5341991186141968},
                {"Lp", s0.Lp, 1210},                 {"Np", s0.Np, 131},
                {"Ns", s0.Ns, 50},                   {"Nf", s0.Nf, 24},
                {"Rcs", s0.Rcs, 0.9359805583953857}, {"dp", s0.dp, 0.14846031367778778},
                {"ds", s0.ds, 0.24376757442951202}},
               "scheme 0");

    // Scheme 1 leaves what it does not compute as it was.
    LedResults before;
    before.Ns = 7;
    before.n = 8;
    before.Vor = 9;
    before.ds = 10;
    before.Ips = 11;
    const LedResults s1 = CalculateLedDriver(LedScheme::BuckPfc, LedSchemeDefaults(LedScheme::BuckPfc), before);
    ExpectFloats({{"Lp", s1.Lp, 555},                 {"Ipp", s1.Ipp, 1.066666603088379},
                {"Np", s1.Np, 163},                 {"dp", s1.dp, 0.2439287304878235},
                {"Rcs", s1.Rcs, 0.625},             {"Nf", s1.Nf, 26},
                {"Ns", s1.Ns, 7}, {"n", s1.n, 8}, {"Vor", s1.Vor, 9}, {"ds", s1.ds, 10}, {"Ips", s1.Ips, 11}},
               "scheme 1");

    // Scheme 2 with the valley delay 3.14 · √(Lp · Coss / 10³) µs: ds 0.40495 mm.
    const LedResults s2 = CalculateLedDriver(LedScheme::IsolatedPfc, LedSchemeDefaults(LedScheme::IsolatedPfc));
    ExpectFloats({{"n", s2.n, 1.3570232391357422},     {"Lp", s2.Lp, 559},
                {"Vor", s2.Vor, 116.70399475097656}, {"Ipp", s2.Ipp, 2.226184606552124},
                {"Ips", s2.Ips, 3.020984172821045},  {"Np", s2.Np, 40},
                {"Ns", s2.Ns, 29},                   {"Nf", s2.Nf, 4},
                {"Rcs", s2.Rcs, 0.20560957491397858}, {"dp", s2.dp, 0.2786239981651306},
                {"ds", s2.ds, 0.4049539864063263}},
               "scheme 2");
}

TEST(LedDriverDesign, SchemeDefaults)
{
    const LedInputs s1 = LedSchemeDefaults(LedScheme::BuckPfc);
    EXPECT_EQ(s1.DmaxOrVmos, 0);
    EXPECT_EQ(s1.DoutOrCoss, 0);
    EXPECT_EQ(s1.VdcOrVf, 0);
    EXPECT_EQ(s1.Bpk, 2900);
    EXPECT_EQ(s1.Ae, 12.5f);
    const LedInputs s2 = LedSchemeDefaults(LedScheme::IsolatedPfc);
    EXPECT_EQ(s2.DmaxOrVmos, 600);
    EXPECT_EQ(s2.DoutOrCoss, 0.3f);
    EXPECT_EQ(s2.VdcOrVf, 1);
    EXPECT_EQ(s2.eff, 88);
    EXPECT_EQ(s2.VacMax, 264);
    EXPECT_EQ(s2.Vo, 85);
    EXPECT_EQ(s2.Io, 0.33f);
    for (const LedInputs& in : {LedSchemeDefaults(LedScheme::Psr), s1, s2}) {
        EXPECT_EQ(in.J, 10);
        EXPECT_EQ(in.fLine, 50);
        EXPECT_EQ(in.fs, 52);
        EXPECT_EQ(in.VacMin, 90);
        EXPECT_EQ(in.Vfb, 12);
    }
}

TEST(LedDriverDesign, WholeNumbersRoundHalfUpAndNonFiniteStays)
{
    // Np = (100 · 0.01 · 50 / 1000) / (10000 · 10⁻⁴ · 4000 · 10⁻⁶) = 12.5 exactly as a float.
    LedInputs in;
    in.VdcOrVf = 100;
    in.DmaxOrVmos = 50;
    in.DoutOrCoss = 50;
    in.fs = 1;
    in.Bpk = 10000;
    in.Ae = 4000;
    EXPECT_EQ(CalculateLedDriver(LedScheme::Psr, in).Np, 13);
    in.Ae = 4000.5f;  // 12.4984
    EXPECT_EQ(CalculateLedDriver(LedScheme::Psr, in).Np, 12);
    // A negative count (a negative flux density) keeps its integer part, where rounding from the
    // floor would give −13.
    in.Bpk = -10000;
    in.Ae = 3960;  // −12.6263: integer part −12, fraction −0.63
    EXPECT_EQ(CalculateLedDriver(LedScheme::Psr, in).Np, -12);
    in.Bpk = 10000;

    in = LedSchemeDefaults(LedScheme::Psr);
    in.Ae = 0;
    const LedResults r = CalculateLedDriver(LedScheme::Psr, in);
    EXPECT_TRUE(std::isinf(r.Np));
    EXPECT_TRUE(std::isinf(r.Ns));
    in.DoutOrCoss = 0;
    EXPECT_TRUE(std::isnan(CalculateLedDriver(LedScheme::Psr, in).Lp));
}

TEST(LedDriverDesign, ResultTextsAreCutAfterFourDecimals)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.5341991186141968, "0.5341"},  // cut, never rounded up
        {0.93598055839538574, "0.9359"},
        {1209.574951171875, "1209.575"},  // three decimals stay as they are
        {1210, "1210"},
        {0.625, "0.625"},
        {67.19999694824219, "67.2"},
        {0.00012345678, "1.234568e-004"},  // exponent forms stay
        {12345678, "1.234568e+007"},
        {-0.123456, "-0.1234"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LedResultText(c.v), c.text) << c.v;
}
