// The voltage loop at both line ends and the proposed compensation. Figures marked "loop_check.py"
// come from the script beside this test, which works the loop out on its own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/LoopCheck.h"
#include "pfc_tool/calc/LoopCompensation.h"
#include "WorkedDesign.h"

using namespace pfc;

namespace {

// The worked design of LoopTest.cpp (a 12 k / Rup k multiplier divider), with a network.
Design worked(int top, double C1, double R1, double C2, int load = 1, double Rup = 1800)
{
    // Starts from the shared design and adds what the voltage loop needs. conti comes first so
    // that the derived currents are in place.
    Design d = pfc_test::worked();
    conti(d);
    d.Rsense = 400;
    // The multiplier divider as a ratio: 12 / 1812 = 0.00662 for the usual 1800 k.
    d.effKp = 12.0 / (12 + Rup);
    d.truCout = 100;
    d.RHeff = 1000;
    // With RHeff this divides the output down to 400 · 6.2893 / 1006.2893 = 2.5 V.
    d.RLeff = 6.2893;
    d.VAC = 265;
    d.Po = 100;
    // `top` selects the network: 0 is C1 alone, 1 adds R1 and 2 adds C2 as well. `load` 0 is the
    // load model without a resistance.
    d.top = top;
    d.load = load;
    d.C1 = C1;
    d.R1 = R1;
    d.C2 = C2;
    return d;
}

// Expected results at one line end: crossover in Hz, phase margin in degrees and the gain at twice
// the line frequency in dB.
struct End {
    double fc, pm, twice;
};

void expectEnd(const LineEndLoop& e, const End& x)
{
    // Crossover and margin are dereferenced below, so their presence is asserted first. A failed
    // assertion leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(e.operatingPoint);
    ASSERT_TRUE(e.margins.crossover);
    EXPECT_NEAR(*e.margins.crossover, x.fc, x.fc * 1e-9);
    EXPECT_NEAR(*e.margins.phaseMargin, x.pm, 1e-7);
    EXPECT_NEAR(e.twiceLineGain, x.twice, 1e-9);
    EXPECT_EQ(e.margins.crossings, 1);
    EXPECT_FALSE(e.margins.gainMargin);  // the phase stays above -180 degrees on the grid
}

} // namespace

TEST(PfcLoopCheck, BothLineEndsOfTheWorkedDesign)
{
    struct Case {
        const char* name;
        Design d;
        End low, high;
    } const cases[] = {  // loop_check.py
        {"the notes' network", worked(2, 0.68, 100, 0.068), {17.18715697949839, 55.121863696175865, -25.781255058148034},
         {55.15859052796557, 24.657011683804058, -9.759727630034272}},
        {"2.2 uF, 20 k, 0.22 uF", worked(2, 2.2, 20, 0.22), {4.746609141590551, 68.62770493987365, -36.335766448226764},
         {22.816663172143663, 56.143017375325854, -20.31423902011301}},
        {"R1 + C1", worked(1, 2.2, 6.8, 0), {3.9537151630074305, 47.09753014106548, -36.19207471107997},
         {12.605517294905201, 58.8051714480312, -20.170547282966204}},
        {"C1 alone", worked(0, 47, 0, 0), {0.3791189781797058, 79.21073752501283, -82.29668390216662},
         {1.8070225074069044, 47.75085938148959, -66.27515647405286}},
        {"a 2000 k divider", worked(2, 1.2, 16, 0.22, 1, 2000), {4.932085258181973, 47.45306182660417, -37.77154675302966},
         {18.58530657937638, 52.916894834005774, -21.3579075266531}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because calcola_set writes its operating point into the design and the table is
        // const.
        Design d = c.d;
        LoopResponse r;
        ASSERT_TRUE(calcola_set(d, r));
        // Kept to prove that checkLineEnds, which works at 90 V and 265 V, leaves the set point's
        // own V2 and KM as they were.
        const double V2 = d.V2, KM = d.KM;
        const LoopCheck check = checkLineEnds(d);
        EXPECT_EQ(check.low.VAC, 90);
        EXPECT_EQ(check.high.VAC, 265);
        expectEnd(check.low, c.low);
        expectEnd(check.high, c.high);
        // The set point's operating point is the panel's, untouched.
        EXPECT_EQ(d.V2, V2);
        EXPECT_EQ(d.KM, KM);
    }
}

TEST(PfcLoopCheck, TheFaultsAtAndBesideTheirThresholds)
{
    // The limit follows from the design: 2 · 50 Hz / 5 = 20 Hz.
    const Design d = worked(2, 1.2, 16, 0.22);  // 50 Hz: the crossover may reach 20 Hz
    const auto faults = [&](double fc, double pm) {
        LineEndLoop e;
        e.VAC = 265;
        e.operatingPoint = true;
        e.margins.crossover = fc;
        e.margins.phaseMargin = pm;
        return loopFaults(d, e);
    };
    // Both thresholds are inclusive. The verdict uses the exact value and only the text is
    // rounded, so 44.99 is refused yet printed as 45.
    EXPECT_TRUE(faults(20, 45).empty());
    EXPECT_EQ(faults(20, 44.99), std::vector<std::string>{"phase margin 45 degrees, below 45"});
    EXPECT_EQ(faults(20.01, 45),
              std::vector<std::string>{"crossover 20 Hz, above 20 Hz\n(a fifth of twice the line frequency)"});
    EXPECT_EQ(faults(20.01, 44.99).size(), 2u);
    // A default LineEndLoop has neither operating point nor crossover. The missing operating point
    // is reported alone, and the missing crossing appears only once there is one.
    LineEndLoop none;
    EXPECT_EQ(loopFaults(d, none), std::vector<std::string>{"the multiplier has no operating point"});
    none.operatingPoint = true;
    EXPECT_EQ(loopFaults(d, none), std::vector<std::string>{"the gain does not cross 0 dB from 0.1 Hz to 1 kHz"});
}

TEST(PfcLoopCheck, TheWarningNamesEachLineEndsFaults)
{
    RecordingSink sink;
    // At 90 V this network has a 55.1 degree margin and a 17.2 Hz crossover, so only 265 V is
    // named. The gain of -9.8 dB at twice the line frequency adds no line to the warning.
    const Design notes = worked(2, 0.68, 100, 0.068);
    EXPECT_TRUE(reportUnsoundLoop(notes, checkLineEnds(notes), sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "WARNING");
    EXPECT_EQ(sink.messages[0].text,
              "The loop is not sound.\nAt 265 V rms: phase margin 24.7 degrees, below 45;\ncrossover 55.2 Hz, "
              "above 20 Hz\n(a fifth of twice the line frequency).\nPropose gives a sound network.");
    const Design sound = worked(2, 1.2, 16, 0.22);
    EXPECT_FALSE(reportUnsoundLoop(sound, checkLineEnds(sound), sink));
    // Still the one message from before: a sound loop adds nothing to the sink.
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(PfcLoopCheck, TheProposalIsSoundAtBothLineEnds)
{
    struct Case {
        int top, load;
        // C1 alone without a load resistance is absent from these rows because it has no solution;
        // the last test covers it.
        double Rup;
    } const cases[] = {{2, 1, 1800}, {2, 0, 1800}, {1, 1, 1800}, {1, 0, 1800}, {0, 1, 1800}, {2, 1, 2000}, {1, 1, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " load " << c.load << " Rup " << c.Rup);
        const Design d = worked(c.top, 0.68, 100, 0.068, c.load, c.Rup);
        const Proposal p = proposeCompensation(d);
        ASSERT_TRUE(p.found);
        EXPECT_GT(p.C1, 0);
        // Parts that the chosen network does not have must come back as zero.
        EXPECT_EQ(p.R1 > 0, c.top >= 1);
        EXPECT_EQ(p.C2 > 0, c.top == 2);
        // The proposed parts go into a copy and the loop is checked again from the outside, so the
        // test does not rest on the check stored in the proposal.
        Design n = d;
        n.C1 = p.C1, n.R1 = p.R1, n.C2 = p.C2;
        const LoopCheck check = checkLineEnds(n);
        for (const LineEndLoop* e : {&check.low, &check.high}) {
            EXPECT_TRUE(loopFaults(n, *e).empty());
            EXPECT_GE(*e->margins.phaseMargin, 45);
            EXPECT_LE(*e->margins.crossover, 20);
            // A proposal has to meet this limit as well, although loopFaults does not report on
            // it.
            EXPECT_LE(e->twiceLineGain, -20);
        }
        // Exact equality is intended: the same calculation on the same parts has to give the same
        // double.
        EXPECT_EQ(*p.check.high.margins.crossover, *check.high.margins.crossover);
    }
    // For the worked design: the network of the gallery, worked out in loop_check.py.
    const Proposal p = proposeCompensation(worked(2, 0.68, 100, 0.068));
    EXPECT_DOUBLE_EQ(p.C1, 1.2);
    EXPECT_DOUBLE_EQ(p.R1, 16);
    EXPECT_DOUBLE_EQ(p.C2, 0.22);
}

TEST(PfcLoopCheck, NothingIsProposedWhereNoNetworkCanBeSound)
{
    RecordingSink sink;
    // C1 alone on the integrating load: -180 degrees everywhere.
    const Design integrator = worked(0, 1, 0, 0, 0);
    EXPECT_FALSE(proposeCompensation(integrator).found);
    // reportNoProposal gets only the design, so it works out the reason from that and not from the
    // failed proposal.
    reportNoProposal(integrator, sink);
    // No operating point at minimum line for 300 W.
    Design heavy = worked(2, 1, 10, 0.1);
    heavy.Po = 300;
    EXPECT_FALSE(proposeCompensation(heavy).found);
    reportNoProposal(heavy, sink);
    // A line frequency so low that -20 dB at twice it leaves no margin.
    Design slow = worked(0, 1, 0, 0, 1);
    // Twice 0.1 Hz is 0.2 Hz and a fifth of that is 0.04 Hz, below the 0.1 Hz at which the search
    // for a crossing begins.
    slow.line_freq = 0.1;
    EXPECT_FALSE(proposeCompensation(slow).found);
    reportNoProposal(slow, sink);
    // The sink is shared, so the messages stand in the order of the three reports.
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_EQ(sink.messages[0].text,
              "C1 alone on the load model without a load resistance\nhas no phase margin at any crossover:\nchoose R1 + C1.");
    EXPECT_EQ(sink.messages[1].text, "The multiplier has no operating point\nat 90 V rms: no loop can be proposed.");
    EXPECT_EQ(sink.messages[2].text,
              "No network of this kind gives 45 degrees of margin\nat both line ends with the gain at twice the "
              "line\nfrequency at most -20 dB and the crossover at most\na fifth of twice the line frequency.");
    for (const auto& m : sink.messages)
        EXPECT_EQ(m.title, "WARNING");
}
