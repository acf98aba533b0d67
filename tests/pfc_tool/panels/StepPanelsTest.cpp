// Corvane's later steps through their panels, driven as a user would: the capacitors, the
// multiplier divider, the ZCD circuit, the feedback divider and the loop, the summary, the close
// boxes, and a whole design carried through every step, saved and loaded back.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "CorvaneFixture.h"
#include "TempFolder.h"
#include "pfc_tool/calc/LoopCompensation.h"

using namespace corvane_test;

namespace {

const Msg kRipple = Warning("You will have HF ripple\n higher than the specified value\nSee HELP");
const Msg kIncreaseCout = Warning("Increase capacitor value \n or relax section specs.\n See the HELP file");
const Msg kCheckResistors = Warning("check resistors value");
const Msg kInsertAll = Warning("Insert all the required\n panel values");
const Msg kParts = Warning("All parameters must be\ngrater than 0");

std::vector<double> plotY(int panel, int graph, int index = 0)
{
    std::vector<double> x, y;
    std::uint32_t color = 0;
    int style = 0;
    panels::GetPlotData(H(panel), graph, index, x, y, color, style);
    return y;
}

class StepPanels : public CorvaneTest {};

} // namespace

TEST_F(StepPanels, InputCapacitor)
{
    designUpTo(MAIN_INCAP);
    ASSERT_TRUE(press(MAIN, MAIN_INCAP));
    EXPECT_TRUE(Dimmed(INCAP, INCAP_DONE));  // until a capacitance is chosen
    // 10 % of ripple at the lowest frequency of 0.45 mH, 44.30 kHz (reference.py figures).
    EXPECT_NEAR(V(INDUCTOR, INDUCTOR_F), 44.30039835806475, 1e-9);
    EXPECT_NEAR(V(INCAP, INCAP_CIN), 497.794240590091, 1e-9);
    ASSERT_TRUE(enter(INCAP, INCAP_RIP, 5));
    EXPECT_NEAR(V(INCAP, INCAP_CIN), 2 * 497.794240590091, 1e-9);
    ASSERT_TRUE(enter(INCAP, INCAP_RIP, 10));
    EXPECT_TRUE(shown().empty());

    // A capacitance below the minimum is taken after a warning, and enables Done.
    ASSERT_TRUE(enter(INCAP, INCAP_TRUCIN, 470));
    EXPECT_EQ(shown(), std::vector<Msg>{kRipple});
    EXPECT_FALSE(Dimmed(INCAP, INCAP_DONE));
    EXPECT_EQ(S().d.truCin, 470);
    EXPECT_EQ(S().d.ant[2], 1.0);
    ASSERT_TRUE(enter(INCAP, INCAP_TRUCIN, 560));
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(press(INCAP, INCAP_DONE));
    EXPECT_FALSE(Shown(INCAP));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_OUTCAP));
}

TEST_F(StepPanels, OutputCapacitor)
{
    designUpTo(MAIN_OUTCAP);
    ASSERT_TRUE(press(MAIN, MAIN_OUTCAP));
    EXPECT_TRUE(Dimmed(OUTCAP, OUTCAP_DONE));  // no capacitance chosen yet
    // The panel's start requirements: 10 V of ripple, 10 ms down to 300 V.
    EXPECT_EQ(V(OUTCAP, OUTCAP_DELTA), 10);
    EXPECT_EQ(V(OUTCAP, OUTCAP_THOLD), 10);
    EXPECT_EQ(V(OUTCAP, OUTCAP_VOMIN), 300);
    EXPECT_NEAR(V(OUTCAP, OUTCAP_COUT), 79.57748810157398, 1e-9);  // reference.py
    EXPECT_NEAR(V(OUTCAP, OUTCAP_ICO), 0.7053612492072039, 1e-9);
    EXPECT_NEAR(S().d.CoutHold, 28.57142857142857, 1e-9);

    ASSERT_TRUE(enter(OUTCAP, OUTCAP_THOLD, 40));  // the hold-up needs 114.3 uF
    EXPECT_NEAR(V(OUTCAP, OUTCAP_COUT), 40 * 100 * 2000.0 / 70000, 1e-9);
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_DELTA, 5));
    EXPECT_NEAR(V(OUTCAP, OUTCAP_COUT), 2 * 79.57748810157398, 1e-9);
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_DELTA, 10));
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_THOLD, 10));

    // The lowest output voltage: above Vout says it must be lower, below 0.8 Vout asks.
    const Msg above = Warning("Min. output voltage value\nmust be lower than\noutput voltage");
    const Msg low = Warning("Min. output voltage is lower\n than 0.8*Vout\nDo you want to confirm?");
    struct { double Vomin; std::vector<Msg> messages; } cases[] = {
        {320, {}}, {319, {low}}, {410, {above}}, {300, {low}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(enter(OUTCAP, OUTCAP_VOMIN, c.Vomin));
        EXPECT_EQ(shown(), c.messages) << c.Vomin;
        EXPECT_EQ(V(OUTCAP, OUTCAP_VOMIN), c.Vomin);  // kept whatever the warning
    }
    EXPECT_NEAR(V(OUTCAP, OUTCAP_COUT), 79.57748810157398, 1e-9);

    // The chosen capacitance against the minimum: equal is enough.
    const double Cout = V(OUTCAP, OUTCAP_COUT);
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_TRUCOUT, 47));
    EXPECT_EQ(shown(), std::vector<Msg>{kIncreaseCout});
    EXPECT_TRUE(Dimmed(OUTCAP, OUTCAP_DONE));
    EXPECT_EQ(S().d.ant[3], 0.1);
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_TRUCOUT, Cout));
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(Dimmed(OUTCAP, OUTCAP_DONE));
    EXPECT_EQ(S().d.ant[3], 1.0);
    ASSERT_TRUE(press(OUTCAP, OUTCAP_DONE));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_MULT));
}

TEST_F(StepPanels, MultiplierDivider)
{
    designUpTo(MAIN_MULT);
    ASSERT_TRUE(press(MAIN, MAIN_MULT));
    EXPECT_TRUE(Dimmed(MULT, MULT_DONE));
    // 400 mohm: the suggested divider of the notes (12.589 k, 1861.2 k; reference.py).
    EXPECT_NEAR(V(MULT, MULT_RLWMULT), 12.58850613727986, 1e-9);
    EXPECT_NEAR(V(MULT, MULT_RUPMULT), 1861.2444640070707, 1e-8);
    ASSERT_TRUE(driver->closeBox(H(MULT)));  // the close box runs the close check
    EXPECT_EQ(shown(), std::vector<Msg>{kCheckResistors});
    EXPECT_TRUE(Shown(MULT));

    ASSERT_TRUE(enter(MULT, MULT_RLOWMULT, 12));  // the matching upper resistor follows
    EXPECT_NEAR(V(MULT, MULT_RUPMULT), 1774.2322499999998, 1e-8);
    // A lower resistor alone leaves the ratio at a wasted range: 12 / (12 + 0).
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(enter(MULT, MULT_TRUERUPMULT, 1000));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("increase high resistor value \n below the maximum \n"
                                                 "or reduce low resistor value")}));
    EXPECT_TRUE(Dimmed(MULT, MULT_DONE));
    ASSERT_TRUE(enter(MULT, MULT_TRUERUPMULT, 3000));  // above, but below 70 % of the range
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("You are exploiting less than 70% \n of multiplier dynamics.\n"
                                                 "Reduce high resistor value")}));
    EXPECT_FALSE(Dimmed(MULT, MULT_DONE));
    ASSERT_TRUE(enter(MULT, MULT_TRUERUPMULT, 1800));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(S().d.effKp, 12.0 / 1812);
    ASSERT_TRUE(press(MULT, MULT_DONE));
    EXPECT_FALSE(Shown(MULT));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_ZCD));
}

TEST_F(StepPanels, ZcdCircuit)
{
    designUpTo(MAIN_ZCD);
    ASSERT_TRUE(press(MAIN, MAIN_ZCD));
    EXPECT_EQ(S().d.ant[6], 1.0);  // visited
    EXPECT_NEAR(V(ZCD, ZCD_NAUX), 10.448615308956438, 1e-9);  // reference.py
    EXPECT_TRUE(Visible(ZCD, ZCD_AUX_CIRCUIT));
    EXPECT_FALSE(Dimmed(ZCD, ZCD_ACTR));
    EXPECT_TRUE(Dimmed(ZCD, ZCD_RC_CIRCUIT));
    ASSERT_TRUE(press(ZCD, ZCD_DONE));  // nothing entered: refused
    EXPECT_EQ(shown(), std::vector<Msg>{kInsertAll});
    EXPECT_TRUE(Shown(ZCD));

    ASSERT_TRUE(enter(ZCD, ZCD_ACTR, 10));
    EXPECT_NEAR(V(ZCD, ZCD_RZ), 12.825553134295674, 1e-9);  // reference.py
    ASSERT_TRUE(enter(ZCD, ZCD_RZCD, 12.8));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("Rzcd value must be higher \n than showed minimum")}));
    EXPECT_TRUE(Dimmed(ZCD, ZCD_DONE));
    ASSERT_TRUE(enter(ZCD, ZCD_RZCD, 13));
    EXPECT_FALSE(Dimmed(ZCD, ZCD_DONE));
    // A ratio above the maximum is refused, and the close box does not let it through.
    ASSERT_TRUE(enter(ZCD, ZCD_ACTR, 11));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("Actual turn ratio must be lower \n than showed maximum")}));
    EXPECT_TRUE(Dimmed(ZCD, ZCD_DONE));
    EXPECT_NEAR(V(ZCD, ZCD_RZ), 12.825553134295674, 1e-9);  // not recomputed for the refused ratio
    ASSERT_TRUE(driver->closeBox(H(ZCD)));
    EXPECT_EQ(shown(), std::vector<Msg>{kInsertAll});
    EXPECT_TRUE(Shown(ZCD));
    // Fewer turns ask for a larger resistor than the one chosen for 10.
    ASSERT_TRUE(enter(ZCD, ZCD_ACTR, 8));
    ASSERT_TRUE(driver->closeBox(H(ZCD)));
    EXPECT_EQ(shown(), std::vector<Msg>{kInsertAll});

    // The RC network: the winding's fields go dim, the network's elements light, and it closes.
    ASSERT_TRUE(choose(ZCD, ZCD_CIRCUIT, 1));
    for (int c : {ZCD_NAUX, ZCD_RZ, ZCD_ACTR, ZCD_RZCD, ZCD_AUX_NOTE})
        EXPECT_TRUE(Dimmed(ZCD, c)) << c;
    for (int c : {ZCD_RC_CIRCUIT, ZCD_RC_SERIES, ZCD_RC_GROUND, ZCD_RC_NOTE})
        EXPECT_FALSE(Dimmed(ZCD, c)) << c;
    EXPECT_FALSE(Visible(ZCD, ZCD_AUX_CIRCUIT));
    EXPECT_FALSE(Dimmed(ZCD, ZCD_DONE));
    ASSERT_TRUE(press(ZCD, ZCD_DONE));
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(Shown(ZCD));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_FEEDBACK));
}

TEST_F(StepPanels, FeedbackDivider)
{
    designUpTo(MAIN_FEEDBACK);
    panels::SetCtrlVal(H(FEED), FEED_OVP, 25.0);  // left from an earlier use: reset on opening
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(V(FEED, FEED_OVP), 40);
    EXPECT_EQ(V(FEED, FEED_VAC), 265);
    EXPECT_EQ(V(FEED, FEED_PO), 100);
    EXPECT_EQ(V(FEED, FEED_RH), 1000);
    EXPECT_NEAR(V(FEED, FEED_RL), 6.289308176100629, 1e-12);  // reference.py
    int color = 0;
    panels::GetCtrlAttribute(H(FEED), FEED_GAIN_GRAPH, panels::ATTR_GRID_COLOR, color);
    EXPECT_EQ(color, 0x00FF00);

    ASSERT_TRUE(enter(FEED, FEED_OVP, 44));
    EXPECT_EQ(V(FEED, FEED_RH), 1100);
    ASSERT_TRUE(enter(FEED, FEED_RHEFF, 1200));  // above Rh: a higher overvoltage threshold
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("This value will cause an OVP threshold \nhigher than the selected "
                                                 "value.\nReduce high resistor value or increase\n the overvoltage value.")}));
    EXPECT_NEAR(V(FEED, FEED_RL), 1200 * 2.5 / 397.5, 1e-12);
    EXPECT_EQ(V(FEED, FEED_VOUTNOM), 0);  // no lower resistor yet
    ASSERT_TRUE(enter(FEED, FEED_RHEFF, 1000));
    ASSERT_TRUE(enter(FEED, FEED_RLEFF, 5));
    EXPECT_EQ(V(FEED, FEED_VOUTNOM), 502.5);
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("The obtanied output voltage is outside \nthe nominal value +/-10%")}));
    ASSERT_TRUE(enter(FEED, FEED_RLEFF, 6.2893));
    EXPECT_NEAR(V(FEED, FEED_VOUTNOM), 400, 0.001);
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(press(FEED, FEED_DONE));
    EXPECT_FALSE(Shown(FEED));
    EXPECT_FALSE(PanelDimmed(MAIN));
}

TEST_F(StepPanels, LoopSetPointNetworksAndGraphs)
{
    designUpTo(MAIN_FEEDBACK);
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    ASSERT_TRUE(enter(FEED, FEED_RHEFF, 1000));
    ASSERT_TRUE(enter(FEED, FEED_RLEFF, 6.2893));
    EXPECT_NEAR(S().d.V2, 2.868381592073229, 1e-9);  // the 265 V, 100 W set point; reference.py

    // The set point's limits.
    ASSERT_TRUE(enter(FEED, FEED_VAC, 270));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("this value is outside the input range\n set in input panel")}));
    EXPECT_TRUE(Dimmed(FEED, FEED_DONE));
    ASSERT_TRUE(enter(FEED, FEED_VAC, 90));
    EXPECT_FALSE(Dimmed(FEED, FEED_DONE));
    EXPECT_NEAR(S().d.V2, 4.141369052427557, 1e-9);
    ASSERT_TRUE(enter(FEED, FEED_PO, 100.5));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("this value is higher than that the value\n set in input panel")}));
    EXPECT_TRUE(Dimmed(FEED, FEED_DONE));
    ASSERT_TRUE(enter(FEED, FEED_VAC, 265));
    ASSERT_TRUE(enter(FEED, FEED_PO, 100));
    EXPECT_TRUE(shown().empty());

    // C1 alone: missing, then given.
    EXPECT_FALSE(Visible(FEED, FEED_R1));
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    EXPECT_EQ(shown(), std::vector<Msg>{kParts});
    EXPECT_TRUE(Dimmed(FEED, FEED_COMPUTE));
    EXPECT_EQ(panels::GetPlotCount(H(FEED), FEED_GAIN_GRAPH), 0);
    ASSERT_TRUE(enter(FEED, FEED_C1, 0.68));
    EXPECT_FALSE(Dimmed(FEED, FEED_COMPUTE));
    EXPECT_EQ(S().d.ant[5], 1.0);
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    // C1 alone on the integrating stage: -180 degrees everywhere, no margin at either line end
    // (crossovers 7.28 Hz and 18.3 Hz, loop_check.py).
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("The loop is not sound.\nAt 90 V rms: phase margin 0 degrees, below 45."
                                                 "\nAt 265 V rms: phase margin 0 degrees, below 45.\nPropose gives a "
                                                 "sound network.")}));
    EXPECT_NEAR(V(FEED, FEED_FC_LOW), 7.284845382153177, 1e-9);
    EXPECT_NEAR(V(FEED, FEED_FC_HIGH), 18.32139441779674, 1e-9);
    EXPECT_NEAR(V(FEED, FEED_PM_LOW), 0, 1e-9);
    EXPECT_NEAR(V(FEED, FEED_G2L_HIGH), -29.48165903260284, 1e-9);
    EXPECT_TRUE(Dimmed(FEED, FEED_COMPUTE));  // for C1 alone, until a component changes
    // The set point's loop first, then each line end's loop and its crossover.
    ASSERT_EQ(panels::GetPlotCount(H(FEED), FEED_GAIN_GRAPH), 5);
    ASSERT_EQ(panels::GetPlotCount(H(FEED), FEED_PHASE_GRAPH), 5);
    std::vector<double> x, y;
    std::uint32_t red = 0;
    int style = -1;
    ASSERT_EQ(panels::GetPlotData(H(FEED), FEED_GAIN_GRAPH, 0, x, y, red, style), panels::kNoError);
    ASSERT_EQ(y.size(), 1001u);
    EXPECT_EQ(x.front(), 0.1);
    EXPECT_EQ(x.back(), 1000);
    EXPECT_EQ(red, 0xFF0000u);
    EXPECT_EQ(style, panels::VAL_THIN_LINE);
    EXPECT_NEAR(y[0], 90.51834096739717, 1e-7);  // reference.py, load 0, top 0
    EXPECT_EQ(plotY(FEED, FEED_PHASE_GRAPH), std::vector<double>(1001, -180.0));
    int mode = 0;
    panels::GetCursorAttribute(H(FEED), FEED_GAIN_GRAPH, 1, panels::ATTR_CURSOR_MODE, mode);
    EXPECT_EQ(mode, 1);

    // (R1 + C1) // C2: its fields appear, the missing parts are refused, then the loop is drawn.
    ASSERT_TRUE(choose(FEED, FEED_TOP, 2));
    EXPECT_EQ(S().d.ant[4], 1.0);
    for (int c : {FEED_R1, FEED_C2, FEED_NET_R1, FEED_NET_C2, FEED_C1, FEED_NET_C1})
        EXPECT_TRUE(Visible(FEED, c)) << c;
    const std::vector<double> before = plotY(FEED, FEED_GAIN_GRAPH);
    ASSERT_TRUE(enter(FEED, FEED_R1, 100));
    EXPECT_EQ(plotY(FEED, FEED_GAIN_GRAPH), before);  // not redrawn until computed
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    EXPECT_EQ(shown(), std::vector<Msg>{kParts});
    ASSERT_TRUE(enter(FEED, FEED_C2, 0.068));
    ASSERT_TRUE(choose(FEED, FEED_LOAD, 1));
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("The loop is not sound.\nAt 265 V rms: phase margin 24.7 degrees, "
                                                 "below 45;\ncrossover 55.2 Hz, above 20 Hz\n(a fifth of twice the "
                                                 "line frequency).\nPropose gives a sound network.")}));
    EXPECT_FALSE(Dimmed(FEED, FEED_COMPUTE));
    EXPECT_NEAR(plotY(FEED, FEED_GAIN_GRAPH)[250], 43.4591854853469, 1e-7);  // reference.py
    EXPECT_NEAR(plotY(FEED, FEED_PHASE_GRAPH)[250], -95.77603084849991, 1e-9);
    ASSERT_TRUE(choose(FEED, FEED_TOP, 1));
    EXPECT_FALSE(Visible(FEED, FEED_C2));
    EXPECT_TRUE(Visible(FEED, FEED_R1));

    // A set point without an operating point: one warning, the last operating point stays and
    // the graphs keep what they show.
    const double V2 = S().d.V2, KM = S().d.KM;
    const std::vector<double> gain = plotY(FEED, FEED_GAIN_GRAPH);
    ASSERT_TRUE(enter(FEED, FEED_PO, 1));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("The multiplier has no operating point\nat this set point.\n"
                                                 "At 265 V rms try an output power\nfrom 1.629 W to 100 W.\n"
                                                 "At 1 W try a line voltage\nfrom 90 V rms to 207.6 V rms.")}));
    EXPECT_EQ(S().d.V2, V2);
    EXPECT_EQ(S().d.KM, KM);
    EXPECT_EQ(plotY(FEED, FEED_GAIN_GRAPH), gain);

    // Without the feedback divider the loop is not computed.
    ASSERT_TRUE(enter(FEED, FEED_PO, 100));
    ASSERT_TRUE(enter(FEED, FEED_RHEFF, 0));
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    EXPECT_EQ(shown(), std::vector<Msg>{Warning("Insert feedback resistor values")});
    EXPECT_TRUE(Dimmed(FEED, FEED_DONE));
}

TEST_F(StepPanels, ProposeFillsASoundNetworkAndShowsBothLineEnds)
{
    designUpTo(MAIN_FEEDBACK);
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    // Without the feedback divider nothing is proposed.
    ASSERT_TRUE(press(FEED, FEED_PROPOSE));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("Insert feedback resistor values")}));
    ASSERT_TRUE(enter(FEED, FEED_RHEFF, 1000));
    ASSERT_TRUE(enter(FEED, FEED_RLEFF, 6.2893));
    // C1 alone on the integrating stage has no margin anywhere.
    ASSERT_TRUE(press(FEED, FEED_PROPOSE));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("C1 alone on the load model without a load resistance\nhas no phase "
                                                 "margin at any crossover:\nchoose R1 + C1.")}));
    EXPECT_EQ(panels::GetPlotCount(H(FEED), FEED_GAIN_GRAPH), 0);
    // (R1 + C1) // C2 on the resistive load: the network of the gallery, the loop computed at once.
    ASSERT_TRUE(choose(FEED, FEED_TOP, 2));
    ASSERT_TRUE(choose(FEED, FEED_LOAD, 1));
    ASSERT_TRUE(press(FEED, FEED_PROPOSE));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(V(FEED, FEED_C1), 1.2);
    EXPECT_EQ(V(FEED, FEED_R1), 16);
    EXPECT_EQ(V(FEED, FEED_C2), 0.22);
    EXPECT_EQ(S().d.C1, 1.2);
    EXPECT_EQ(S().d.ant[5], 1.0);
    std::string head;
    panels::GetCtrlVal(H(FEED), FEED_LOW_HEAD, head);
    EXPECT_EQ(head, "at 90 V rms");
    panels::GetCtrlVal(H(FEED), FEED_HIGH_HEAD, head);
    EXPECT_EQ(head, "at 265 V rms");
    struct { int control; double value; } figures[] = {  // loop_check.py
        {FEED_FC_LOW, 5.301457275919287},   {FEED_FC_HIGH, 19.654693771040243}, {FEED_PM_LOW, 47.5115499507871},
        {FEED_PM_HIGH, 52.74140622885133},  {FEED_G2L_LOW, -36.76674769017038}, {FEED_G2L_HIGH, -20.745220262056616}};
    for (const auto& f : figures)
        EXPECT_NEAR(V(FEED, f.control), f.value, 1e-7) << f.control;
    // The crossovers are marked: a dot of each line end's colour at 0 dB.
    std::vector<double> x, y;
    std::uint32_t colour = 0;
    int style = -1;
    ASSERT_EQ(panels::GetPlotData(H(FEED), FEED_GAIN_GRAPH, 2, x, y, colour, style), panels::kNoError);
    EXPECT_EQ(style, panels::VAL_SCATTER);
    EXPECT_EQ(colour, 0x0000FFu);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_NEAR(x[0], 5.301457275919287, 1e-7);
    EXPECT_EQ(y[0], 0);
    // Typed parts stay the user's until the next proposal.
    ASSERT_TRUE(enter(FEED, FEED_R1, 20));
    EXPECT_EQ(V(FEED, FEED_R1), 20);
}

TEST_F(StepPanels, SummaryRightAfterTheCurrents)
{
    designAndCurrents();
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    EXPECT_TRUE(Shown(SUMMARY));
    EXPECT_TRUE(PanelDimmed(MAIN));
    EXPECT_TRUE(shown().empty());
    // The computed values (reference.py): the largest sense resistance, the inductance bound,
    // the input capacitance at the specified 40 kHz, the output capacitance, the multiplier
    // divider suggested for the panel's 220 mohm, and the feedback divider of the 40 V margin.
    EXPECT_NEAR(V(SUMMARY, SUMMARY_RSENSE), 453.62314226679393, 1e-9);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_L), 0.4983794815282285, 1e-12);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_CIN), 551.3120789622839, 1e-9);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_COUT), 79.57748810157398, 1e-9);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_RLOWMULT), 6.923678375503922, 1e-9);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_RUPMULT), 1866.909291768847, 1e-8);
    EXPECT_EQ(V(SUMMARY, SUMMARY_RH), 1000);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_RL), 6.289308176100629, 1e-12);
    for (int c : {SUMMARY_ZCD_N, SUMMARY_ZCD_R, SUMMARY_C1, SUMMARY_R1, SUMMARY_C2, SUMMARY_COMP_C1,
                  SUMMARY_ZCD_AUX, SUMMARY_ZCD_RC})
        EXPECT_FALSE(Visible(SUMMARY, c)) << c;
    EXPECT_TRUE(Visible(SUMMARY, SUMMARY_NO_COMP));
    EXPECT_TRUE(Visible(SUMMARY, SUMMARY_NO_ZCD));
    // No core, MOSFET or diode data yet.
    for (int c : {SUMMARY_NO_CORE, SUMMARY_NO_MOS, SUMMARY_NO_DIODE})
        EXPECT_TRUE(Visible(SUMMARY, c)) << c;
    for (int c : {SUMMARY_CORE_AE, SUMMARY_CORE_NP, SUMMARY_MOS_RON, SUMMARY_MOS_BRDSS, SUMMARY_DIODE_VF,
                  SUMMARY_DIODE_PDIOD})
        EXPECT_FALSE(Visible(SUMMARY, c)) << c;
    // The summary's computation ran the feedback set-up.
    EXPECT_EQ(V(FEED, FEED_OVP), 40);
    ASSERT_TRUE(press(SUMMARY, SUMMARY_DONE));
    EXPECT_FALSE(PanelDimmed(MAIN));
}

TEST_F(StepPanels, SummaryListsTheChosenCoreMosfetAndDiode)
{
    designUpTo(MAIN_INCAP);  // the MOSFET and the diode entered, no core yet
    ASSERT_TRUE(press(MAIN, MAIN_INDUCTOR));
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_CORE));
    ASSERT_TRUE(enter(CORE, CORE_AE, 1.1));
    ASSERT_TRUE(enter(CORE, CORE_ML, 90));
    ASSERT_TRUE(enter(CORE, CORE_GAP, 1.2));
    ASSERT_TRUE(press(CORE, CORE_DONE));
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    // Each value as its own panel shows it.
    const struct {
        int summary, panel, control;
    } rows[] = {
        {SUMMARY_CORE_AE, CORE, CORE_AE},      {SUMMARY_CORE_GAP, CORE, CORE_GAP},
        {SUMMARY_CORE_ML, CORE, CORE_ML},      {SUMMARY_CORE_NP, CORE, CORE_NP},
        {SUMMARY_CORE_VMIN, CORE, CORE_VMIN},  {SUMMARY_MOS_RON, MOSFET, MOSFET_RON},
        {SUMMARY_MOS_TF, MOSFET, MOSFET_TF},   {SUMMARY_MOS_CD, MOSFET, MOSFET_CD},
        {SUMMARY_MOS_BRDSS, MOSFET, MOSFET_BRDSS}, {SUMMARY_DIODE_VF, DIODE, DIODE_VF},
        {SUMMARY_DIODE_RD, DIODE, DIODE_RD},   {SUMMARY_DIODE_VR, DIODE, DIODE_VR},
        {SUMMARY_DIODE_ID, DIODE, DIODE_ID},   {SUMMARY_DIODE_PDIOD, DIODE, DIODE_PDIOD},
        {SUMMARY_DIODE_RTHD, DIODE, DIODE_RTHD},
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(Visible(SUMMARY, r.summary)) << r.summary;
        EXPECT_NE(V(SUMMARY, r.summary), 0) << r.summary;
        EXPECT_EQ(V(SUMMARY, r.summary), V(r.panel, r.control)) << r.summary;
    }
    EXPECT_EQ(V(SUMMARY, SUMMARY_MOS_BRDSS), 480);
    for (int c : {SUMMARY_NO_CORE, SUMMARY_NO_MOS, SUMMARY_NO_DIODE})
        EXPECT_FALSE(Visible(SUMMARY, c)) << c;
    // The worst-case losses were never asked for: they are not listed.
    EXPECT_FALSE(Visible(SUMMARY, SUMMARY_MOS_PMAX));
    EXPECT_FALSE(Visible(SUMMARY, SUMMARY_MOS_RTHM));
    EXPECT_TRUE(shown().empty());
}

TEST_F(StepPanels, SummaryOfTheZcdCircuitAndTheNetwork)
{
    designUpTo(MAIN_FEEDBACK);
    // The auxiliary winding: its ratio and resistor, its parts.
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    EXPECT_EQ(V(SUMMARY, SUMMARY_ZCD_N), 10);
    EXPECT_EQ(V(SUMMARY, SUMMARY_ZCD_R), 13);
    for (int c : {SUMMARY_ZCD_NAUX, SUMMARY_ZCD_AUX, SUMMARY_ZCD_PIN, SUMMARY_ZCD_RES})
        EXPECT_TRUE(Visible(SUMMARY, c)) << c;
    for (int c : {SUMMARY_ZCD_C_PART, SUMMARY_ZCD_R_PART, SUMMARY_ZCD_RC, SUMMARY_NO_ZCD})
        EXPECT_FALSE(Visible(SUMMARY, c)) << c;
    ASSERT_TRUE(press(SUMMARY, SUMMARY_DONE));

    // The RC network: 33 and 330 whatever the winding fields hold.
    undim(MAIN, MAIN_ZCD);
    ASSERT_TRUE(press(MAIN, MAIN_ZCD));
    ASSERT_TRUE(choose(ZCD, ZCD_CIRCUIT, 1));
    ASSERT_TRUE(press(ZCD, ZCD_DONE));
    // The network: each topology lists its own parts and no other.
    struct { int top; std::vector<int> parts; } networks[] = {
        {0, {SUMMARY_COMP_C1, SUMMARY_COMP_AMP}},
        {2, {SUMMARY_COMP_C1, SUMMARY_COMP_AMP, SUMMARY_COMP_R1, SUMMARY_COMP_SERIES, SUMMARY_COMP_C2,
             SUMMARY_COMP_PARALLEL}},
        {1, {SUMMARY_COMP_C1, SUMMARY_COMP_AMP, SUMMARY_COMP_R1, SUMMARY_COMP_SERIES}},
    };
    for (const auto& n : networks) {
        SCOPED_TRACE(n.top);
        ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
        ASSERT_TRUE(choose(FEED, FEED_TOP, n.top));
        ASSERT_TRUE(enter(FEED, FEED_C1, 0.68));
        panels::SetCtrlVal(H(FEED), FEED_R1, 100.0);
        panels::SetCtrlVal(H(FEED), FEED_C2, 0.068);
        ASSERT_TRUE(press(FEED, FEED_DONE));
        ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
        EXPECT_EQ(V(SUMMARY, SUMMARY_ZCD_N), 33);
        EXPECT_EQ(V(SUMMARY, SUMMARY_ZCD_R), 330);
        EXPECT_TRUE(Visible(SUMMARY, SUMMARY_ZCD_RC));
        EXPECT_FALSE(Visible(SUMMARY, SUMMARY_ZCD_AUX));
        EXPECT_FALSE(Visible(SUMMARY, SUMMARY_NO_COMP));
        EXPECT_EQ(V(SUMMARY, SUMMARY_C1), 0.68);
        EXPECT_EQ(Visible(SUMMARY, SUMMARY_R1), n.top >= 1);
        EXPECT_EQ(Visible(SUMMARY, SUMMARY_C2), n.top == 2);
        for (int c = SUMMARY_COMP_C1; c <= SUMMARY_COMP_PARALLEL; ++c)
            EXPECT_EQ(Visible(SUMMARY, c), std::find(n.parts.begin(), n.parts.end(), c) != n.parts.end()) << c;
        ASSERT_TRUE(press(SUMMARY, SUMMARY_DONE));
    }

    // A multiplier divider with one resistor only is listed with both suggested values.
    panels::SetCtrlVal(H(MULT), MULT_TRUERUPMULT, 0.0);
    S().d.trueRupmult = 0;
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    EXPECT_NEAR(V(SUMMARY, SUMMARY_RLOWMULT), 12.58850613727986, 1e-9);
    EXPECT_NEAR(V(SUMMARY, SUMMARY_RUPMULT), 1861.2444640070707, 1e-8);
}

TEST_F(StepPanels, CloseBoxesDoWhatDoneDoes)
{
    designUpTo(MAIN_INCAP);
    // Input capacitor: Done still dimmed, so the close box leaves the step unfinished.
    ASSERT_TRUE(press(MAIN, MAIN_INCAP));
    ASSERT_TRUE(driver->closeBox(H(INCAP)));
    EXPECT_FALSE(Shown(INCAP));
    EXPECT_FALSE(PanelDimmed(MAIN));
    EXPECT_TRUE(Dimmed(MAIN, MAIN_OUTCAP));
    ASSERT_TRUE(press(MAIN, MAIN_INCAP));
    ASSERT_TRUE(enter(INCAP, INCAP_TRUCIN, 560));
    ASSERT_TRUE(driver->closeBox(H(INCAP)));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_OUTCAP));

    // Output capacitor: the same with a capacitance too small, then a good one.
    ASSERT_TRUE(press(MAIN, MAIN_OUTCAP));
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_TRUCOUT, 47));
    ASSERT_TRUE(driver->closeBox(H(OUTCAP)));
    EXPECT_FALSE(Shown(OUTCAP));
    EXPECT_TRUE(Dimmed(MAIN, MAIN_MULT));
    ASSERT_TRUE(press(MAIN, MAIN_OUTCAP));
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_TRUCOUT, 100));
    ASSERT_TRUE(driver->closeBox(H(OUTCAP)));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_MULT));
    EXPECT_EQ(shown(), std::vector<Msg>{kIncreaseCout});

    // Multiplier and ZCD: the close checks refuse, then pass.
    ASSERT_TRUE(press(MAIN, MAIN_MULT));
    ASSERT_TRUE(driver->closeBox(H(MULT)));
    EXPECT_EQ(shown(), std::vector<Msg>{kCheckResistors});
    EXPECT_TRUE(Shown(MULT));
    fillMultiplier();
    ASSERT_TRUE(driver->closeBox(H(MULT)));
    EXPECT_FALSE(Shown(MULT));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_ZCD));
    ASSERT_TRUE(press(MAIN, MAIN_ZCD));
    ASSERT_TRUE(driver->closeBox(H(ZCD)));
    EXPECT_EQ(shown(), std::vector<Msg>{kInsertAll});
    EXPECT_TRUE(Shown(ZCD));
    fillZcd();
    ASSERT_TRUE(driver->closeBox(H(ZCD)));
    EXPECT_FALSE(Shown(ZCD));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_FEEDBACK));

    // Feedback: no check.
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    ASSERT_TRUE(driver->closeBox(H(FEED)));
    EXPECT_FALSE(Shown(FEED));
    EXPECT_FALSE(PanelDimmed(MAIN));
    EXPECT_TRUE(shown().empty());
}

TEST_F(StepPanels, AChosenInputCapacitanceSurvivesTheProjectFile)
{
    TempFolder tmp;
    designUpTo(MAIN_OUTCAP);  // 560 nF chosen; the summary never opened
    driver->answerFile("cin.ini");
    ASSERT_TRUE(press(MAIN, MAIN_SAVE));
    const std::vector<std::string> lines = readLines("cin.ini");
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(std::stod(lines[17]), 560);
    EXPECT_EQ(std::stod(lines[36]), 1.0);  // ant[2]

    ResetState();
    panels::DiscardAllPanels();
    ASSERT_EQ(StartUp(), 0);
    driver->answerFile("cin.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_EQ(V(INCAP, INCAP_TRUCIN), 560);
    EXPECT_EQ(V(SUMMARY, SUMMARY_CIN), 560);
}

TEST_F(StepPanels, TopologyAndLoadOutOfRangeInAProjectFile)
{
    TempFolder tmp;
    {
        std::ofstream out("odd.ini");
        for (int i = 0; i < 100; ++i)
            out << (i == 29 ? "nan" : i == 30 ? "1e300" : i < 9 ? "100" : "0") << "\n";
    }
    driver->answerFile("odd.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_EQ(S().d.top, INT_MAX);  // saturated, not undefined
    EXPECT_EQ(S().d.load, 0);
    EXPECT_EQ(TestDriver::panelTitle(H(MAIN)), "odd.ini");
}

TEST_F(StepPanels, AWholeDesignThroughEveryStepSavedAndLoadedBack)
{
    TempFolder tmp;
    typeRequirements();
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(press(MAIN, MAIN_DESIGN));
    ASSERT_TRUE(press(MAIN, MAIN_CURRENTS));
    EXPECT_NEAR(V(CURRENTS, CURRENTS_ILPK), 3.5272, 5e-5);
    ASSERT_TRUE(press(CURRENTS, CURRENTS_DONE));

    // Sense resistor: too large first.
    ASSERT_TRUE(press(MAIN, MAIN_SENSE));
    ASSERT_TRUE(enter(SENSE, SENSE_SINGLE, 1500));
    EXPECT_EQ(shown(), std::vector<Msg>{Warning("reduce Rsense value")});
    EXPECT_FALSE(press(SENSE, SENSE_DONE));
    ASSERT_TRUE(enter(SENSE, SENSE_SINGLE, 400));
    ASSERT_TRUE(press(SENSE, SENSE_DONE));

    // Inductor: Done refuses without an inductance.
    ASSERT_TRUE(press(MAIN, MAIN_INDUCTOR));
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_DONE));
    EXPECT_EQ(shown(), std::vector<Msg>{Warning("check L value")});
    EXPECT_TRUE(Shown(INDUCTOR));
    fillInductor();
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_DONE));

    ASSERT_TRUE(press(MAIN, MAIN_MOSFET));
    fillMosfet();
    ASSERT_TRUE(press(MOSFET, MOSFET_WORST));
    EXPECT_NEAR(V(MOSFET, MOSFET_PMAX), 1.2, 0.3);
    ASSERT_TRUE(press(MOSFET, MOSFET_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_DIODE));
    fillDiode();
    ASSERT_TRUE(press(DIODE, DIODE_DONE));

    // Capacitors: Done is dimmed until the choice is made (and large enough).
    ASSERT_TRUE(press(MAIN, MAIN_INCAP));
    EXPECT_FALSE(press(INCAP, INCAP_DONE));
    fillInputCap();
    ASSERT_TRUE(press(INCAP, INCAP_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_OUTCAP));
    EXPECT_FALSE(press(OUTCAP, OUTCAP_DONE));
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_TRUCOUT, 47));
    EXPECT_EQ(shown(), std::vector<Msg>{kIncreaseCout});
    EXPECT_FALSE(press(OUTCAP, OUTCAP_DONE));
    fillOutputCap();
    ASSERT_TRUE(press(OUTCAP, OUTCAP_DONE));

    // Multiplier: the close check refuses without resistors.
    ASSERT_TRUE(press(MAIN, MAIN_MULT));
    ASSERT_TRUE(driver->closeBox(H(MULT)));
    EXPECT_EQ(shown(), std::vector<Msg>{kCheckResistors});
    fillMultiplier();
    ASSERT_TRUE(press(MULT, MULT_DONE));

    // ZCD: the close check refuses without a turns ratio.
    ASSERT_TRUE(press(MAIN, MAIN_ZCD));
    ASSERT_TRUE(press(ZCD, ZCD_DONE));
    EXPECT_EQ(shown(), std::vector<Msg>{kInsertAll});
    fillZcd();
    ASSERT_TRUE(press(ZCD, ZCD_DONE));

    // Feedback and loop.
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    fillFeedback();
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    const std::vector<double> gain = plotY(FEED, FEED_GAIN_GRAPH);
    const std::vector<double> phase = plotY(FEED, FEED_PHASE_GRAPH);
    ASSERT_EQ(gain.size(), 1001u);
    EXPECT_NEAR(gain[250], 37.92204636911498, 1e-7);  // loop_check.py, load 0, top 2
    ASSERT_TRUE(press(FEED, FEED_DONE));
    EXPECT_TRUE(shown().empty());

    // The bill of materials lists every part chosen.
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    struct { int field; double value; } listed[] = {
        {SUMMARY_RSENSE, 400}, {SUMMARY_L, 0.45},        {SUMMARY_CIN, 560},   {SUMMARY_COUT, 100},
        {SUMMARY_RLOWMULT, 12}, {SUMMARY_RUPMULT, 1800}, {SUMMARY_RH, 1000},   {SUMMARY_RL, 6.2893},
        {SUMMARY_ZCD_N, 10},    {SUMMARY_ZCD_R, 13},      {SUMMARY_C1, 2.7},   {SUMMARY_R1, 18},
        {SUMMARY_C2, 0.33}};
    for (const auto& l : listed) {
        EXPECT_EQ(V(SUMMARY, l.field), l.value) << l.field;
        EXPECT_TRUE(Visible(SUMMARY, l.field)) << l.field;
    }
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(press(SUMMARY, SUMMARY_DONE));

    // Saved after the last step ...
    driver->answerFile("boost.ini");
    ASSERT_TRUE(press(MAIN, MAIN_SAVE));
    const std::vector<std::string> lines = readLines("boost.ini");
    ASSERT_EQ(lines.size(), 100u);
    const double entries[] = {90, 265, 50, 400, 100, 90, 40, 0.99, 50, 1, 400, 0.45, 400, 20, 100, 1, 50,
                              560, 100, 12, 1800, 0, 10, 13, 40, 1000, 6.2893, 265, 100, 0, 2, 2.7, 18,
                              0.33, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(std::stod(lines[static_cast<std::size_t>(i)]), entries[i]) << i;

    // ... and loaded into a fresh start: the loop is computable at once.
    ResetState();
    panels::DiscardAllPanels();
    ASSERT_EQ(StartUp(), 0);
    driver->answerFile("boost.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(TestDriver::panelTitle(H(MAIN)), "boost.ini");
    EXPECT_EQ(S().d.effKp, 12.0 / 1812);
    EXPECT_EQ(V(SUMMARY, SUMMARY_RUPMULT), 1800);
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(Visible(FEED, FEED_C2));  // the loaded network's fields
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(plotY(FEED, FEED_GAIN_GRAPH), gain);
    EXPECT_EQ(plotY(FEED, FEED_PHASE_GRAPH), phase);
}

TEST_F(StepPanels, EveryPanelFitsItsTexts)
{
    // At the start and with every step's fields and parts shown after a whole design.
    for (int n = 2; n <= 25; ++n) {
        const std::vector<std::string> faults = panels::LayoutFaults(H(n));
        EXPECT_TRUE(faults.empty()) << "panel " << n << ": " << (faults.empty() ? "" : faults.front());
    }
    designUpTo(MAIN_FEEDBACK);
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    ASSERT_TRUE(choose(FEED, FEED_TOP, 2));
    ASSERT_TRUE(press(FEED, FEED_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    for (int n = 2; n <= 25; ++n) {
        const std::vector<std::string> faults = panels::LayoutFaults(H(n));
        EXPECT_TRUE(faults.empty()) << "panel " << n << ": " << (faults.empty() ? "" : faults.front());
    }
}
