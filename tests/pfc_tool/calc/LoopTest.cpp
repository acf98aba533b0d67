// The voltage loop of the PFC tool: the multiplier's operating point, the frequency grid and the
// responses. Figures marked "reference.py" come from the independent script beside this test
// (the operating point there by bisection, not from a root finder).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/LoopCompensation.h"
#include "WorkedDesign.h"

using namespace pfc;

namespace {

// The worked design with Rsense 400 mohm, a 12 k / 1800 k multiplier divider, 100 uF, the
// feedback divider 1000 k / 6.2893 k and the set point 265 V rms, 100 W.
Design worked()
{
    Design d = pfc_test::worked();
    conti(d);
    d.Rsense = 400;
    d.effKp = 12.0 / 1812;
    d.truCout = 100;
    d.RHeff = 1000;
    d.RLeff = 6.2893;
    d.VAC = 265;
    d.Po = 100;
    d.C1 = 0.68;
    d.R1 = 100;
    d.C2 = 0.068;
    return d;
}

using pfc_test::expectRel;

int qualifyingRoots(const LoopResponse& r)
{
    int n = 0;
    for (const auto& z : r.sol)
        n += z.imag() == 0 && z.real() >= kV2Low && z.real() <= kV2High;
    return n;
}

} // namespace

TEST(PfcLoop, TheMultiplierCharacteristicRisesOverItsRange)
{
    EXPECT_NEAR(multiplierCharacteristic(2.5), 0.0022, 5e-5);
    EXPECT_NEAR(multiplierCharacteristic(5.3), 2.118, 5e-4);
    expectRel(multiplierCharacteristic(2.5), 0.002223594665622386, 1e-9);  // reference.py
    expectRel(multiplierCharacteristic(5.3), 2.1184765089554958, 1e-12);
    for (double v = 2.5; v < 5.3; v += 0.01)
        EXPECT_LT(multiplierCharacteristic(v), multiplierCharacteristic(v + 0.01)) << v;
    for (std::size_t i = 0; i < kDcoeff.size(); ++i)
        EXPECT_NEAR(kDcoeff[i], static_cast<double>(12 - i) * kCoeff[i], 1e-12 * std::abs(kDcoeff[i])) << i;
}

TEST(PfcLoop, OperatingPointAndGainAtSetPoints)
{
    struct { double VAC, Po, coff, V2, KM; } cases[] = {  // reference.py
        {265, 100, 0.338817948880842, 2.868381592073229, 1.5388795177745023},
        {90, 100, 0.997630627260257, 4.141369052427557, 0.7163604694572449},
        {230, 50, 0.19518860098570243, 2.789217633858347, 1.155326860135505},
        {265, 2, 0.00677635897761684, 2.5181126091140653, 0.1274235474544801},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.VAC + c.Po / 1000);
        Design d = worked();
        d.VAC = c.VAC;
        d.Po = c.Po;
        LoopResponse r;
        ASSERT_TRUE(calcola_set(d, r));
        expectRel(d.coff, c.coff, 1e-14);
        ASSERT_EQ(r.sol.size(), 12u);
        // Between P(2.5) and P(5.3) times effKp sqrt(2) VAC there is exactly one such root.
        EXPECT_EQ(qualifyingRoots(r), 1);
        expectRel(d.V2, c.V2, 1e-9);
        expectRel(d.KM, c.KM, 1e-8);
        EXPECT_EQ(r.km[0], kCoeff[0] * d.effKp * d.VAC * std::sqrt(2.0));
        EXPECT_EQ(r.km[12], kCoeff[12] * d.effKp * d.VAC * std::sqrt(2.0) - d.coff);
    }
}

TEST(PfcLoop, NoOperatingPointKeepsThePreviousOne)
{
    Design d = worked();
    LoopResponse r;
    ASSERT_TRUE(calcola_set(d, r));
    const double V2 = d.V2, KM = d.KM;
    struct { double VAC, Po, effKp; } none[] = {
        {265, 1, 12.0 / 1812},    // asks for less than P(2.5) gives
        {90, 300, 12.0 / 1812},   // more than P(5.3) gives
        {265, 100, 0},            // no divider chosen: no gain at all
        {265, 100, NAN},
    };
    for (const auto& c : none) {
        d.VAC = c.VAC;
        d.Po = c.Po;
        d.effKp = c.effKp;
        EXPECT_FALSE(calcola_set(d, r)) << c.VAC << " " << c.Po << " " << c.effKp;
        EXPECT_EQ(qualifyingRoots(r), 0);
        EXPECT_EQ(d.V2, V2);
        EXPECT_EQ(d.KM, KM);
    }
}

TEST(PfcLoop, TheNoOperatingPointWarningNamesWhatToTry)
{
    Design d = worked();
    d.Po = 1;
    RecordingSink sink;
    reportNoOperatingPoint(d, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "WARNING");
    // The bounds from P(2.5) and P(5.3) (reference: Po / VAC^2 between them times
    // effic PFC effKp sqrt(2) / (0.2 Rsense)), within 90 .. 265 V rms and up to 100 W.
    EXPECT_EQ(sink.messages[0].text, "The multiplier has no operating point\nat this set point.\n"
                                     "At 265 V rms try an output power\nfrom 1.629 W to 100 W.\n"
                                     "At 1 W try a line voltage\nfrom 90 V rms to 207.6 V rms.");
    d.effKp = 0;
    sink.messages.clear();
    reportNoOperatingPoint(d, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "The multiplier has no operating point\nat this set point.\n"
                                     "Choose the multiplier divider first:\nwithout it the multiplier has no gain.");
}

// Every bound the warning names is itself a set point with an operating point: the numbers are
// shortened inwards, never out of the range (100 V, 0.1 W has its lowest power 0.231943 W, which
// four digits round down to 0.2319; 1.2 W has its highest line voltage 227.457 V rms).
TEST(PfcLoop, TheRangesTheWarningNamesHaveAnOperatingPoint)
{
    struct { double VAC, Po; } cases[] = {{100, 0.1}, {265, 1.2}, {265, 1}, {230, 0.5}, {90, 300}, {150, 0.2}};
    for (const auto& c : cases) {
        Design d = worked();
        d.VAC = c.VAC;
        d.Po = c.Po;
        LoopResponse r;
        ASSERT_FALSE(calcola_set(d, r)) << c.VAC << " V, " << c.Po << " W";
        RecordingSink sink;
        reportNoOperatingPoint(d, sink);
        ASSERT_EQ(sink.messages.size(), 1u);
        const std::string& text = sink.messages[0].text;
        double pLo = 0, pHi = 0, vLo = 0, vHi = 0;
        const auto power = text.find("try an output power\nfrom ");
        const auto line = text.find("try a line voltage\nfrom ");
        ASSERT_TRUE(power != std::string::npos || line != std::string::npos) << text;
        if (power != std::string::npos) {
            ASSERT_EQ(std::sscanf(text.c_str() + power, "try an output power\nfrom %lf W to %lf W.", &pLo, &pHi), 2);
            for (double Po : {pLo, pHi}) {
                Design t = d;
                t.Po = Po;
                EXPECT_TRUE(calcola_set(t, r)) << text << "\n(" << c.VAC << " V, " << Po << " W)";
            }
        }
        if (line != std::string::npos) {
            ASSERT_EQ(std::sscanf(text.c_str() + line, "try a line voltage\nfrom %lf V rms to %lf V rms.", &vLo, &vHi), 2);
            for (double VAC : {vLo, vHi}) {
                Design t = d;
                t.VAC = VAC;
                EXPECT_TRUE(calcola_set(t, r)) << text << "\n(" << VAC << " V, " << c.Po << " W)";
            }
        }
    }
}

TEST(PfcLoop, SetPointLimits)
{
    const std::string line = "this value is outside the input range\n set in input panel";
    const std::string power = "this value is higher than that the value\n set in input panel";
    Design d = worked();
    struct { double VAC, Po; bool lineOk, powerOk; } cases[] = {
        {90, 100, true, true}, {265, 100, true, true}, {89.9, 100.1, false, false}, {265.1, 0, false, true}};
    for (const auto& c : cases) {
        d.VAC = c.VAC;
        d.Po = c.Po;
        RecordingSink sink;
        EXPECT_EQ(setPointLineAcceptable(d, sink), c.lineOk);
        EXPECT_EQ(setPointPowerAcceptable(d, sink), c.powerOk);
        std::vector<Message> expected;
        if (!c.lineOk)
            expected.push_back({line, "WARNING", MsgIcon::None});
        if (!c.powerOk)
            expected.push_back({power, "WARNING", MsgIcon::None});
        EXPECT_EQ(sink.messages, expected) << c.VAC << " " << c.Po;
    }
}

TEST(PfcLoop, FrequencyGrid)
{
    LoopResponse r;
    frequencyGrid(r);
    ASSERT_EQ(r.ff.size(), 1001u);
    EXPECT_EQ(r.ff[0], 0.1);
    EXPECT_EQ(r.ff[250], 1);
    EXPECT_EQ(r.ff[500], 10);
    EXPECT_EQ(r.ff[1000], 1000);
    EXPECT_EQ(r.esp[1], 4.0 / 1000 - 1);
    for (int i = 1; i < 1001; ++i)
        ASSERT_NEAR(std::log10(r.ff[i] / r.ff[i - 1]), 0.004, 1e-12) << i;
}

TEST(PfcLoop, ResponsesOfTheWorkedLoop)
{
    Design d = worked();
    LoopResponse r;
    ASSERT_TRUE(calcola_set(d, r));
    struct { int i, load, top; double MG, MH, MF, FF; } points[] = {  // reference.py
        {0, 0, 0, 14341.868596626837, 2340514.355928646, 90.51834096739717, -180.0},
        {0, 1, 1, 719.9917961827438, 2342649.6644415455, 64.54069788218517, -90.43106608078246},
        {250, 0, 1, 1434.1868596626837, 254519.30084589042, 51.246529213168884, -156.86508357308014},
        {250, 1, 2, 644.1078510440922, 231206.84180561278, 43.4591854853469, -95.77603084849991},
        {1000, 0, 2, 1.4341868596626837, 2339.745457897779, -49.48451296113022, -178.65930932356753},
        {1000, 1, 0, 1.4341840215154318, 234.05143559286464, -69.48167622133808, -179.8860324953266},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.i) + " load " + std::to_string(p.load) + " top " + std::to_string(p.top));
        d.load = p.load;
        d.top = p.top;
        calcFDTcomp(d, r);
        calcFTpow(d, r);
        calcF(d, r);
        expectRel(r.MG[p.i], p.MG, 1e-8);
        expectRel(r.MH[p.i], p.MH, 1e-12);
        EXPECT_NEAR(r.MF[p.i], p.MF, 1e-7);
        EXPECT_NEAR(r.FF[p.i], p.FF, 1e-9);
        EXPECT_EQ(r.marg[p.i], r.FF[p.i]);
    }
}

TEST(PfcLoop, AsymptotesOfTheNetworks)
{
    Design d = worked();
    LoopResponse r;
    ASSERT_TRUE(calcola_set(d, r));
    // C1 alone on the integrating power stage: -40 dB a decade, -180 degrees everywhere.
    d.top = 0;
    d.load = 0;
    calcFDTcomp(d, r);
    calcFTpow(d, r);
    calcF(d, r);
    for (int i = 0; i + 250 < kLoopPoints; i += 50)
        EXPECT_NEAR(r.MF[i + 250] - r.MF[i], -40, 1e-9) << i;
    for (int i = 0; i < kLoopPoints; ++i)
        ASSERT_EQ(r.FF[i], -180) << i;

    // The resistive load: flat with 0 degrees well below its pole a = 1 (at 1 / (pi Rout Cout),
    // 1.99 Hz here), -20 dB a decade and -90 degrees well above it.
    d.load = 1;
    calcFTpow(d, r);
    EXPECT_NEAR(r.FG[0], 0, 3);
    EXPECT_NEAR(20 * std::log10(r.MG[125] / r.MG[0]), 0, 0.2);
    EXPECT_NEAR(20 * std::log10(r.MG[1000] / r.MG[750]), -20, 0.01);
    EXPECT_NEAR(r.FG[1000], -90, 0.2);
    const auto pole = std::min_element(r.FG.begin(), r.FG.end(), [](double a, double b) {
        return std::abs(a + 45) < std::abs(b + 45);
    });
    EXPECT_NEAR(r.ff[static_cast<std::size_t>(pole - r.FG.begin())], 1 / (3.141592 * 1600 * 100e-6), 0.02);

    // (R1 + C1) // C2 with C2 a hundredth of C1: the zero at b = 1 (1.59 Hz) lifts the phase
    // from -90 towards 0, the pole at c = 1 (161 Hz) takes it back towards -90.
    d.top = 2;
    d.C1 = 1;
    d.R1 = 100;
    d.C2 = 0.01;
    calcFDTcomp(d, r);
    EXPECT_LT(r.FH[0], -85);
    EXPECT_GT(r.FH[0], -90);
    double highest = -90;
    int at = 0;
    for (int i = 0; i < kLoopPoints; ++i)
        if (r.FH[i] > highest) {
            highest = r.FH[i];
            at = i;
        }
    EXPECT_GT(highest, -15);
    EXPECT_NEAR(r.ff[at], std::sqrt(1.59155 * 160.7), 2);  // between the zero and the pole
    EXPECT_LT(r.FH[1000], -75);
    for (int i = 1; i <= at; ++i)
        ASSERT_GT(r.FH[i], r.FH[i - 1]) << i;
    for (int i = at + 1; i < kLoopPoints; ++i)
        ASSERT_LT(r.FH[i], r.FH[i - 1]) << i;
}

TEST(PfcLoop, OtherLoadsAndTopologiesComputeNothing)
{
    Design d = worked();
    LoopResponse r;
    r.MG.assign(kLoopPoints, 7);
    r.MH.assign(kLoopPoints, 8);
    d.load = 2;
    d.top = -1;
    calcFTpow(d, r);
    calcFDTcomp(d, r);
    EXPECT_EQ(r.MG, std::vector<double>(kLoopPoints, 7));
    EXPECT_EQ(r.MH, std::vector<double>(kLoopPoints, 8));
    EXPECT_EQ(r.ff[1000], 1000);  // the grid is made all the same
}

TEST(PfcLoop, WhatTheLoopComputationNeeds)
{
    const Message feedback{"Insert feedback resistor values", "WARNING", MsgIcon::None};
    const Message parts{"All parameters must be\ngrater than 0", "WARNING", MsgIcon::None};
    struct { double RH, RL; bool ok; } dividers[] = {{1000, 6.3, true}, {0.0009, 6.3, false}, {1000, 0, false}};
    for (const auto& c : dividers) {
        Design d;
        d.RHeff = c.RH;
        d.RLeff = c.RL;
        RecordingSink sink;
        EXPECT_EQ(feedbackChosen(d, sink), c.ok);
        EXPECT_EQ(sink.messages, c.ok ? std::vector<Message>{} : std::vector<Message>{feedback});
    }
    struct { int top; double C1, R1, C2; bool ok; } networks[] = {
        {0, 0.001, 0, 0, true},  {0, 0.0009, 5, 5, false}, {1, 1, 0.001, 0, true}, {1, 1, 0, 1, false},
        {2, 1, 1, 0.001, true},  {2, 1, 1, 0, false},       {2, 0, 1, 1, false},    {5, 0, 0, 0, true}};
    for (const auto& c : networks) {
        Design d;
        d.top = c.top;
        d.C1 = c.C1;
        d.R1 = c.R1;
        d.C2 = c.C2;
        RecordingSink sink;
        EXPECT_EQ(compensationPartsPresent(d, sink), c.ok) << c.top << " " << c.C1 << " " << c.R1 << " " << c.C2;
        EXPECT_EQ(sink.messages, c.ok ? std::vector<Message>{} : std::vector<Message>{parts});
    }
}
