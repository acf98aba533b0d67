// The peak-limited LED buck and the scheme list's entries. Figures from reference.py.
#include "chips/PeakBuckDesign.h"
#include "chips/SchemeList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace chips;

TEST(PeakBuckDesign, DefaultsWithTheFrequencyOfAWholePeriod)
{
    const PeakBuckSteps s = CalculatePeakBuck({});
    EXPECT_NEAR(s.Ipk, 0.5004345774650574, 1e-6);
    EXPECT_NEAR(s.D, 0.7272727489471436, 1e-6);
    EXPECT_NEAR(s.out.L, 1.0899617671966553, 2e-6);
    EXPECT_NEAR(s.out.N, 162.33766174316406, 2e-4);
    EXPECT_NEAR(s.out.Nf, 14.204545021057129, 2e-5);
    // Ton + Toff at 400 V: 586.667 kHz would be the on-time alone.
    EXPECT_NEAR(s.out.fmax, 117.33332824707031, 2e-4);
}

TEST(PeakBuckDesign, ImpossibleInputsGiveNonFiniteOrNegativeResults)
{
    PeakBuckInputs in;
    in.eff = 0;
    EXPECT_TRUE(std::isinf(CalculatePeakBuck(in).Ipk));
    in = {};
    in.Vmin = 60;  // below the output: a negative inductance
    EXPECT_LT(CalculatePeakBuck(in).out.L, 0);
    in = {};
    in.Ae = 0;
    EXPECT_TRUE(std::isinf(CalculatePeakBuck(in).out.N));
}

TEST(SchemeList, EntriesInDisplayOrderAndTheProgramPath)
{
    // Inserting each entry at the top in the insertion order gives the display order.
    std::vector<std::string> list;
    for (int i : kSchemeInsertOrder)
        list.insert(list.begin(), kSchemeEntries[static_cast<std::size_t>(i)].text);
    EXPECT_EQ(list, (std::vector<std::string>{"临界模式限峰值BUCK", "LED恒流驱动类", "原边反馈(PSR)",
                                              "Corvane单端反激", "Corvane升压功率因数校正", "美芯晟MT7930"}));
    EXPECT_EQ(kSchemeEntries[4].action, SchemeAction::Corvane);

    EXPECT_EQ(CorvanePath("/opt/volcrest/Volcrest"), "/opt/volcrest/Corvane/Corvane");
    EXPECT_EQ(CorvanePath("/Volcrest"), "/Corvane/Corvane");
    EXPECT_NE(CorvaneMissingText("/opt/x/Corvane/Corvane").find("/opt/x/Corvane/Corvane"), std::string::npos);
}
