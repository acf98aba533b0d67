// Capacitors, multiplier divider, ZCD circuit and feedback divider of the PFC tool. Figures marked
// "reference.py" come from the independent script beside this test.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pfc_tool/calc/Capacitors.h"
#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/Feedback.h"
#include "pfc_tool/calc/Multiplier.h"
#include "pfc_tool/calc/Zcd.h"
#include "WorkedDesign.h"

using namespace pfc;

namespace {

// Runs the sizing routines one after another on a Design and compares the fields they leave there,
// while a RecordingSink collects the warnings. The Design is the shared state: a routine reads
// what earlier ones wrote, so the order of calls matters, as with Kp before the upper resistor and
// naux before the turns ratio check. Limits are mostly probed from both sides, often with the
// boundary value itself among the cases. Some tests start from this worked design, others fill in
// by hand the few fields they need.
Design worked()
{
    Design d = pfc_test::worked();
    conti(d);
    return d;
}

using pfc_test::expectRel;

// Returns the texts in order of arrival, so comparing with a list also fixes how many messages
// came and in which order. The title is checked on the way, with EXPECT so that a wrong one still
// leaves the whole list to compare.
std::vector<std::string> texts(const RecordingSink& sink)
{
    std::vector<std::string> out;
    for (const Message& m : sink.messages) {
        EXPECT_EQ(m.title, "WARNING") << m.text;
        out.push_back(m.text);
    }
    return out;
}

} // namespace

TEST(PfcCapacitors, InputCapacitanceAtTheInductorsLowestFrequency)
{
    Design d;
    // By hand: 1.247 A / (2 pi x 40 kHz x 10 % x 90 V) = 551.3 nF, so rip is a percentage, f is in
    // kHz and Cin in nF.
    d.Iin_rms = 1.247;
    d.Vin_min = 90;
    d.rip = 10;
    d.f = 40;
    calcolaCin(d);
    EXPECT_NEAR(d.Cin, 551.3, 0.05);
    expectRel(d.Cin, 551.2951536814597);  // reference.py
    // The worked design with 0.5 mH: f is 39.87 kHz on the panel, 40 kHz in the summary.
    Design w = worked();
    w.rip = 10;
    w.f = 39.87035852225828;
    calcolaCin(w);
    expectRel(w.Cin, 553.1047117667677, 1e-11);
    // The frequency is an argument here, so d.f plays no part. The two results differ by 40 /
    // 39.87, as the capacitance goes with the inverse of the frequency.
    expectRel(inputCapacitance(w, w.pwm_freq), 551.3120789622839);
    w.f = 0;
    calcolaCin(w);
    EXPECT_TRUE(std::isinf(w.Cin));
}

TEST(PfcCapacitors, AChosenInputCapacitanceBelowTheMinimumIsOnlyWarnedOf)
{
    const std::string hf = "You will have HF ripple\n higher than the specified value\nSee HELP";
    // A choice equal to the minimum passes. Zero, the value of a capacitor not yet chosen, is not
    // exempt and warns like any other value below it.
    struct { double chosen; bool warned; } cases[] = {{551.2, true}, {551.3, false}, {600, false}, {0, true}};
    for (const auto& c : cases) {
        Design d;
        d.truCin = c.chosen;
        RecordingSink sink;
        checkChosenCin(d, 551.3, sink);
        EXPECT_EQ(texts(sink), c.warned ? std::vector<std::string>{hf} : std::vector<std::string>{}) << c.chosen;
    }
}

TEST(PfcCapacitors, OutputCapacitanceIsTheLargerOfRippleAndHoldUp)
{
    Design d = worked();
    d.delta = 10;
    d.Thold = 10;
    d.Vomin = 300;
    calcolaCout(d);
    EXPECT_NEAR(d.CoutRipple, 79.58, 0.005);
    // By hand: 2 x 100 W x 10 ms / (400^2 - 300^2) V^2 = 28.57 uF. The ripple figure is larger
    // here and becomes Cout.
    EXPECT_NEAR(d.CoutHold, 28.57, 0.005);
    expectRel(d.CoutRipple, 79.57748810157398);  // reference.py
    expectRel(d.CoutHold, 28.57142857142857);
    EXPECT_EQ(d.Cout, d.CoutRipple);
    calcolaRMS(d);
    expectRel(d.ICo, 0.7053612492072039, 1e-11);

    d.Thold = 50;  // the hold-up needs more: 142.9 uF
    calcolaCout(d);
    EXPECT_EQ(d.Cout, d.CoutHold);
    d.Vomin = 400;  // divides by zero
    calcolaCout(d);
    EXPECT_TRUE(std::isinf(d.CoutHold));
    // Thold is still 50 ms: 2 x 100 W x 50 ms / (400^2 - 450^2) V^2 is about -235 uF, which loses
    // to the ripple figure when the larger one is taken.
    d.Vomin = 450;  // above Vout: a negative hold-up capacitance, the ripple one stands
    calcolaCout(d);
    EXPECT_LT(d.CoutHold, 0);
    EXPECT_EQ(d.Cout, d.CoutRipple);
}

TEST(PfcCapacitors, LowestOutputVoltageWarnings)
{
    const std::string above = "Min. output voltage value\nmust be lower than\noutput voltage";
    const std::string low = "Min. output voltage is lower\n than 0.8*Vout\nDo you want to confirm?";
    // The limits are 0.8 x 400 = 320 V and 400 V, and both boundary values pass without a message.
    // A negative voltage gets just the message for a low one.
    struct { double Vomin; std::vector<std::string> shown; } cases[] = {
        {320, {}}, {319.9, {low}}, {400, {}}, {400.1, {above}}, {-1, {low}}};
    for (const auto& c : cases) {
        Design d;
        d.Vout = 400;
        d.Vomin = c.Vomin;
        RecordingSink sink;
        checkVomin(d, sink);
        EXPECT_EQ(texts(sink), c.shown) << c.Vomin;
    }
}

TEST(PfcCapacitors, ChosenOutputCapacitanceMustBeLargeEnough)
{
    const std::string more = "Increase capacitor value \n or relax section specs.\n See the HELP file";
    // The comparison is with d.Cout, set by hand here, and equality is enough. Return value and
    // message must agree: a refusal comes with exactly one text.
    struct { double chosen; bool ok; } cases[] = {{79.58, true}, {100, true}, {79.57, false}, {0, false}};
    for (const auto& c : cases) {
        Design d;
        d.Cout = 79.58;
        d.truCout = c.chosen;
        RecordingSink sink;
        EXPECT_EQ(chosenCoutLargeEnough(d, sink), c.ok) << c.chosen;
        EXPECT_EQ(texts(sink), c.ok ? std::vector<std::string>{} : std::vector<std::string>{more});
    }
}

TEST(PfcMultiplier, SuggestedDividerOfTheNotes)
{
    Design d;
    d.Vin_max = 265;
    d.Vin_min = 90;
    d.Rsense = 400;
    d.ILpk = 3.5272;
    multNET(d);
    EXPECT_NEAR(d.Vmult_max, 2.5177, 5e-5);
    // Kp is the divider ratio that brings the peak of the highest line voltage down to Vmult_max:
    // 2.5177 / (sqrt(2) x 265) = 0.0067181. The upper resistor follows from the lower one as
    // 12.589 x (1 - Kp) / Kp = 1861.2 kohm.
    EXPECT_NEAR(d.Kp, 0.0067181, 5e-8);
    EXPECT_NEAR(d.Rlwmult, 12.589, 5e-4);
    EXPECT_NEAR(d.Rupmult, 1861.2, 0.05);
    expectRel(d.Vmult_max, 2.5177319865319867);  // reference.py
    expectRel(d.Kp, 0.006718133437309604);
    expectRel(d.Rlwmult, 12.588659932659935);
    expectRel(d.Rupmult, 1861.244310211691, 1e-11);
    EXPECT_EQ(d.effKp, 0);  // no divider chosen yet
}

TEST(PfcMultiplier, AChosenDividerGivesItsRatioAlreadyOnOpening)
{
    // As after a project load: the ratio of the loaded resistors is there without a commit.
    struct { double low, high, effKp; } cases[] = {
        {12, 1800, 12.0 / 1812}, {12, 0.0009, 0}, {0.0009, 1800, 0}, {0.001, 0.001, 0.5}};
    for (const auto& c : cases) {
        Design d = worked();
        d.Rsense = 400;
        d.Rlowmult = c.low;
        d.trueRupmult = c.high;
        multNET(d);
        EXPECT_EQ(d.effKp, c.effKp) << c.low << " " << c.high;
    }
}

TEST(PfcMultiplier, ChecksOfTheChosenResistors)
{
    const std::string dyn = "You are exploiting less than 70% \n of multiplier dynamics.\nReduce high resistor value";
    const std::string up = "increase high resistor value \n below the maximum \nor reduce low resistor value";
    const std::string check = "check resistors value";
    Design d = worked();
    d.Rsense = 400;
    multNET(d);
    d.Rlowmult = 12;
    // Ralta replaces the suggested upper resistor by the one that suits the chosen 12 kohm, about
    // 1774 kohm. It needs the Kp that multNET has left in the design.
    Ralta(d);
    expectRel(d.Rupmult, 12 * (1 - d.Kp) / d.Kp);
    // Rupmult is the lower bound for the chosen resistor: a smaller one would lift the ratio above
    // Kp. The other end is a warning that does not stop the close: 12 / 2557 = 0.004693 is below
    // 0.7 Kp = 0.004703, whereas 12 / 2547 = 0.004711 is not.
    struct { double high; bool upperOk, closes; std::vector<std::string> kp; } cases[] = {
        {d.Rupmult, true, true, {}},
        {d.Rupmult - 0.01, false, false, {}},
        // 70 % of Kp is reached at 2539.76 kohm (reference: 12 / (0.7 Kp) - 12).
        {2535, true, true, {}},
        {2545, true, true, {dyn}},
    };
    for (const auto& c : cases) {
        d.trueRupmult = c.high;
        // Separate sinks, so that a message from one check cannot be taken for that of another.
        RecordingSink upper, close, kp;
        EXPECT_EQ(upperResistorAcceptable(d, upper), c.upperOk) << c.high;
        EXPECT_EQ(texts(upper), c.upperOk ? std::vector<std::string>{} : std::vector<std::string>{up});
        EXPECT_EQ(multiplierMayClose(d, close), c.closes);
        EXPECT_EQ(texts(close), c.closes ? std::vector<std::string>{} : std::vector<std::string>{check});
        calcolaKp(d, kp);
        EXPECT_EQ(texts(kp), c.kp) << c.high;
        EXPECT_EQ(d.effKp, 12 / (12 + c.high));
    }
    d.Rlowmult = 0.0009;  // no lower resistor: the close refuses whatever the upper one
    d.trueRupmult = 1e9;
    RecordingSink close;
    EXPECT_FALSE(multiplierMayClose(d, close));
}

TEST(PfcZcd, TurnsRatioAndResistorOfTheNotes)
{
    Design d;
    d.Vout = 400;
    d.Vin_max = 265;
    calcolaZCD(d);
    EXPECT_NEAR(d.naux, 10.449, 5e-4);
    expectRel(d.naux, 10.448615308956438);  // reference.py
    d.actR = 10;
    calcolaRZCD(d);
    EXPECT_NEAR(d.Rz1, 11.767, 5e-4);
    EXPECT_NEAR(d.Rz2, 12.826, 5e-4);
    expectRel(d.Rz1, 11.766666666666666);
    expectRel(d.Rz2, 12.825553134295674);
    EXPECT_EQ(d.Rz, d.Rz2);
    // The function takes the ratio as an argument and gives the same double that calcolaRZCD
    // stores, which lets the close check work on a ratio that is not yet in the design.
    EXPECT_EQ(smallestZcdResistor(d, 10), d.Rz);
    d.actR = 0;  // never entered: no finite resistor, no message
    calcolaRZCD(d);
    EXPECT_TRUE(std::isinf(d.Rz));
    // With few turns on the auxiliary winding the first bound is the larger.
    EXPECT_EQ(smallestZcdResistor(d, 2), (400.0 / 2 - 4.7) / 3);
}

TEST(PfcZcd, CommitsAndTheCloseCheck)
{
    const std::string ratio = "Actual turn ratio must be lower \n than showed maximum";
    const std::string res = "Rzcd value must be higher \n than showed minimum";
    const std::string insert = "Insert all the required\n panel values";
    Design d;
    d.Vout = 400;
    d.Vin_max = 265;
    calcolaZCD(d);
    d.actR = 10;
    calcolaRZCD(d);

    RecordingSink sink;
    EXPECT_TRUE(turnsRatioAcceptable(d, sink));
    // Just above naux = 10.4486. calcolaRZCD is not run again, so Rz keeps the value for a ratio
    // of 10, about 12.826 kohm, and the two resistor checks below are against that.
    d.actR = 10.45;
    EXPECT_FALSE(turnsRatioAcceptable(d, sink));
    d.Rzcd = d.Rz;
    EXPECT_TRUE(zcdResistorAcceptable(d, sink));
    d.Rzcd = 12.8;
    EXPECT_FALSE(zcdResistorAcceptable(d, sink));
    // One sink served all four calls, so this list also shows that the two accepted values added
    // no message.
    EXPECT_EQ(texts(sink), (std::vector<std::string>{ratio, res}));

    // For a ratio of 8 the first bound alone is (50 - 4.7) / 3 = 15.1 kohm, so 12.826 fails
    // although it was enough for 10.
    struct { double zcd, actR, Rzcd; bool closes; } cases[] = {
        {0, 10, 12.826, true},
        {0, 10, 12.8, false},
        {0, 0.0009, 1e9, false},
        // A ratio above naux (refused when committed) does not pass, whatever Rz was before.
        {0, 10.45, 1e9, false},
        // Rzcd is compared with the resistor for the ratio read now, not the one last computed.
        {0, 8, 12.826, false},
        {0, 8, 16.5, true},
        {1, 0, 0, true},  // the RC network closes whatever the winding fields hold
        {1, 99, 0, true},
    };
    for (const auto& c : cases) {
        d.zcd = c.zcd;
        d.Rzcd = c.Rzcd;
        RecordingSink close;
        // The ratio goes in as an argument while d.actR stays at 10.45 from above. The first case
        // passes only because the argument is what counts.
        EXPECT_EQ(zcdMayClose(d, c.actR, close), c.closes) << c.zcd << " " << c.actR << " " << c.Rzcd;
        EXPECT_EQ(texts(close), c.closes ? std::vector<std::string>{} : std::vector<std::string>{insert});
    }
}

TEST(PfcFeedback, DividerOfTheNotesAndItsTenPercentBounds)
{
    const std::string outside = "The obtanied output voltage is outside \nthe nominal value +/-10%";
    Design d;
    d.Vout = 400;
    d.OVP = kDefaultOvp;
    calcolaRh(d);
    EXPECT_EQ(d.Rh, 1000);
    calcolaRl(d);  // no upper resistor chosen: from Rh
    EXPECT_NEAR(d.RL, 6.2893, 5e-5);
    // By hand: 1000 x 2.5 / (400 - 2.5) = 6.2893 kohm. RL is proportional to the upper resistor,
    // hence the doubling for 2000 kohm below.
    expectRel(d.RL, 6.289308176100629);  // reference.py
    d.RHeff = 2000;
    calcolaRl(d);
    expectRel(d.RL, 2 * 6.289308176100629);

    // The voltage is 2.5 x (1 + RH / RL), so 143 / 1 gives 360 V and 175 / 1 gives 440 V; both
    // bounds still pass. The design is reused from case to case, so the 0 after 440.25 shows that
    // a missing resistor clears Voutnom instead of leaving the old figure.
    struct { double RH, RL, Voutnom; bool computed; std::vector<std::string> shown; } cases[] = {
        {1000, 6.2893, 400.00051675067175, true, {}},
        {143, 1, 360, true, {}},       // exactly 0.9 Vout
        {175, 1, 440, true, {}},       // exactly 1.1 Vout
        {142.9, 1, 359.75, true, {outside}},
        {175.1, 1, 440.25, true, {outside}},
        {1000, 0.0009, 0, false, {}},  // a resistor missing: nothing computed, no warning
        {0, 6.2893, 0, false, {}},
        {0.001, 0.001, 5, true, {}},   // at 0.001 the divider counts but is not checked
    };
    for (const auto& c : cases) {
        d.RHeff = c.RH;
        d.RLeff = c.RL;
        RecordingSink sink;
        EXPECT_EQ(calcolaVout(d, sink), c.computed) << c.RH << " / " << c.RL;
        expectRel(d.Voutnom, c.Voutnom, 1e-14);
        EXPECT_EQ(texts(sink), c.shown) << c.RH << " / " << c.RL;
    }

    const std::string ovp = "This value will cause an OVP threshold \nhigher than the selected value.\n"
                            "Reduce high resistor value or increase\n the overvoltage value.";
    // The limit is the Rh of 1000 kohm computed at the top of the test; a chosen resistor equal to
    // it passes.
    for (const auto& [RH, warned] : std::vector<std::pair<double, bool>>{{1000, false}, {1000.1, true}}) {
        d.RHeff = RH;
        RecordingSink sink;
        checkUpperFeedback(d, sink);
        EXPECT_EQ(texts(sink), warned ? std::vector<std::string>{ovp} : std::vector<std::string>{});
    }
}
