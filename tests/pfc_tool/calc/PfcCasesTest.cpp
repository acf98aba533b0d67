// The capacitor, multiplier, ZCD, feedback and loop calculations over random and boundary inputs,
// against cases.tsv, the table that cases.py beside this file works out from the design rules
// with its own code. Every value must be the very double the table gives (written %.17g), and
// every warning must appear exactly where the table has one; only the operating point V2 and
// the gain KM there, which the table finds by bisection and the engine by a root finder, are
// compared within 1e-9.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "pfc_tool/calc/Capacitors.h"
#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/BoostInductor.h"
#include "pfc_tool/calc/Feedback.h"
#include "pfc_tool/calc/LoopCompensation.h"
#include "pfc_tool/calc/Multiplier.h"
#include "pfc_tool/calc/Zcd.h"
#include "ReferenceTable.h"
#include "TempFolder.h"

using namespace pfc;
using reftable::Texts;

namespace {

// Replays the rows of the table through the engine. Each row names a kind of calculation, and a
// function for that kind reads the inputs by position, calls the routines in the order their
// shared Design needs and returns the results as text, again by position. The comparison is
// therefore one of strings, and a column added or moved must change in the table and here
// together. Set points have their own test, because V2 and KM need a tolerance that a comparison
// of strings cannot give.
std::string G(double v)
{
    // The printed form of a NaN differs between C libraries and may carry a sign, so it is fixed
    // here.
    if (std::isnan(v))
        return "nan";
    char buf[40];
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // value. The longest result, with sign, point and a three-digit exponent, is 24 characters and
    // fits the buffer.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string G(bool b) { return b ? "1" : "0"; }

// std::stod throws on an empty or non-numeric field, so a damaged row does not pass as a zero.
double N(const std::string& s) { return std::stod(s); }

// Whether the sink received a message whose text starts with `start`.
bool Said(const RecordingSink& sink, const std::string& start)
{
    // Searching backwards from position 0 can match just at the very start, which makes this a
    // prefix test.
    for (const Message& m : sink.messages)
        if (m.text.rfind(start, 0) == 0)
            return true;
    return false;
}

// Six doubles in a row: a swapped pair would still compile, so keep the order of the table's
// columns. The fields must be set before conti, which works from them.
Design Spec(double Vin_min, double Vin_max, double Vout, double Pout, double effic, double PFC)
{
    Design d;
    d.Vin_min = Vin_min;
    d.Vin_max = Vin_max;
    d.Vout = Vout;
    d.Pout = Pout;
    d.effic = effic;
    d.PFC = PFC;
    conti(d);
    return d;
}

Texts Caps(const Texts& in)
{
    Design d;
    d.Vin_min = N(in[0]);
    d.Vin_max = N(in[1]);
    d.line_freq = N(in[2]);
    d.Vout = N(in[3]);
    d.Pout = N(in[4]);
    d.effic = N(in[5]);
    d.PFC = N(in[6]);
    d.pwm_freq = N(in[7]);
    conti(d);
    d.trueL = N(in[8]);
    // Needs trueL, and must come before calcolaCin, which divides by d.f.
    min_freq(d);
    d.rip = N(in[9]);
    calcolaCin(d);
    const double atPwm = inputCapacitance(d, d.pwm_freq);
    d.delta = N(in[10]);
    d.Thold = N(in[11]);
    d.Vomin = N(in[12]);
    calcolaCout(d);
    calcolaRMS(d);
    RecordingSink vomin, cout;
    checkVomin(d, vomin);
    d.truCout = N(in[13]);
    const bool large = chosenCoutLargeEnough(d, cout);
    // A refusal must bring a message and an acceptance none, so the one flag returned stands for
    // both.
    EXPECT_EQ(cout.messages.empty(), large);
    return {G(d.f), G(d.Cin), G(atPwm), G(d.CoutRipple), G(d.CoutHold), G(d.Cout), G(d.ICo),
            G(Said(vomin, "Min. output voltage value")), G(Said(vomin, "Min. output voltage is lower")),
            G(large)};
}

Texts Mult(const Texts& in)
{
    Design d = Spec(N(in[0]), N(in[1]), N(in[2]), N(in[3]), N(in[4]), N(in[5]));
    d.Rsense = N(in[6]);
    multNET(d);
    // Ralta below overwrites Rupmult with the value for the chosen lower resistor, so the
    // suggestion from multNET is kept aside; the table has a column for each.
    const double suggestedUpper = d.Rupmult;
    d.Rlowmult = N(in[7]);
    Ralta(d);
    d.trueRupmult = N(in[8]);
    RecordingSink kp, upper, close;
    calcolaKp(d, kp);
    const bool upperOk = upperResistorAcceptable(d, upper);
    const bool closes = multiplierMayClose(d, close);
    EXPECT_EQ(upper.messages.empty(), upperOk);
    EXPECT_EQ(close.messages.empty(), closes);
    return {G(d.Vmult_max), G(d.Kp), G(d.Rlwmult), G(suggestedUpper), G(d.Rupmult), G(d.effKp),
            G(!kp.messages.empty()), G(upperOk), G(closes)};
}

Texts Zcd(const Texts& in)
{
    Design d;
    d.Vout = N(in[0]);
    d.Vin_max = N(in[1]);
    d.actR = N(in[2]);
    // naux and Rz must be in the design before the checks below compare the entered ratio and
    // resistor with them.
    calcolaZCD(d);
    calcolaRZCD(d);
    d.Rzcd = N(in[3]);
    d.zcd = N(in[4]);
    RecordingSink ratio, resistor, close;
    const bool ratioOk = turnsRatioAcceptable(d, ratio);
    const bool resistorOk = zcdResistorAcceptable(d, resistor);
    const bool closes = zcdMayClose(d, d.actR, close);
    EXPECT_EQ(ratio.messages.empty(), ratioOk);
    EXPECT_EQ(resistor.messages.empty(), resistorOk);
    EXPECT_EQ(close.messages.empty(), closes);
    return {G(d.naux), G(d.Rz1), G(d.Rz2), G(d.Rz), G(ratioOk), G(resistorOk), G(closes)};
}

Texts Feed(const Texts& in)
{
    Design d;
    d.Vout = N(in[0]);
    d.OVP = N(in[1]);
    d.RHeff = N(in[2]);
    d.RLeff = N(in[3]);
    // Rh comes first, because calcolaRl falls back on it when no upper resistor is chosen.
    calcolaRh(d);
    calcolaRl(d);
    RecordingSink vout, ovp;
    calcolaVout(d, vout);
    checkUpperFeedback(d, ovp);
    return {G(d.Rh), G(d.RL), G(d.Voutnom), G(!vout.messages.empty()), G(!ovp.messages.empty())};
}

Texts Loop(const Texts& in)
{
    Design d;
    // The gain is taken from the table and not from calcola_set, so no root finder error enters
    // and the responses can be compared digit for digit.
    d.KM = N(in[0]);
    d.VAC = N(in[1]);
    d.Vout = N(in[2]);
    d.Rsense = N(in[3]);
    d.truCout = N(in[4]);
    d.Rout = N(in[5]);
    d.RHeff = N(in[6]);
    d.load = std::stoi(in[7]);
    d.top = std::stoi(in[8]);
    d.C1 = N(in[9]);
    d.R1 = N(in[10]);
    d.C2 = N(in[11]);
    LoopResponse r;
    calcFTpow(d, r);
    calcFDTcomp(d, r);
    // The responses of the power stage and the compensation may be computed in either order, but
    // calcF must follow both.
    calcF(d, r);
    Texts out;
    // Both ends of the 1001-point grid, the decades at 250, 500 and 750, and points between: 11
    // points with 7 values each, 77 columns in this nesting order.
    for (int w : {0, 1, 77, 250, 251, 333, 500, 640, 750, 999, 1000})
        for (double v : {r.ff[w], r.MG[w], r.FG[w], r.MH[w], r.FH[w], r.MF[w], r.FF[w]})
            out.push_back(G(v));
    return out;
}

Texts LoopChecks(const Texts& in)
{
    Design d;
    d.top = std::stoi(in[0]);
    d.C1 = N(in[1]);
    d.R1 = N(in[2]);
    d.C2 = N(in[3]);
    d.RHeff = N(in[4]);
    d.RLeff = N(in[5]);
    RecordingSink fb, parts;
    // Negated, as the table marks with 1 that a warning appears.
    return {G(!feedbackChosen(d, fb)), G(!compensationPartsPresent(d, parts))};
}

} // namespace

TEST(PfcCases, NetworksAndResponsesAsTheIndependentWorkingGives)
{
    reftable::Checks checks = {{"caps", Caps}, {"mult", Mult}, {"zcd", Zcd}, {"feed", Feed},
                               {"loop", Loop}, {"loopchecks", LoopChecks}};
    // The set points go through a check of their own below; here every other line.
    const std::string all = VOLCREST_SOURCE_DIR "/tests/pfc_tool/calc/cases.tsv";
    const TempFolder folder;
    const std::string others = (folder.path() / "pfc_cases_no_setpoint.tsv").string();
    {
        std::ifstream in(all);
        ASSERT_TRUE(in) << all;
        std::ofstream out(others);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("setpoint\t", 0) != 0)
                out << line << '\n';
    }
    // The block above has closed the copy, so all its lines are written out before it is read
    // here.
    reftable::CheckTable(others, checks);
}

TEST(PfcCases, SetPointsAsTheIndependentWorkingGives)
{
    std::ifstream table(VOLCREST_SOURCE_DIR "/tests/pfc_tool/calc/cases.tsv");
    ASSERT_TRUE(table);
    std::string line;
    int cases = 0;
    while (std::getline(table, line)) {
        const Texts cols = reftable::Split(line, '\t');
        if (cols[0] != "setpoint")
            continue;
        ++cases;
        SCOPED_TRACE(line);
        const Texts in = reftable::Split(cols[1], '|'), want = reftable::Split(cols[2], '|');
        Design d;
        d.Vin_min = N(in[0]);
        d.Vin_max = N(in[1]);
        d.Pout = N(in[2]);
        d.effic = N(in[3]);
        d.PFC = N(in[4]);
        d.Rsense = N(in[5]);
        d.effKp = N(in[6]);
        d.VAC = N(in[7]);
        d.Po = N(in[8]);
        // Marker values, different from each other and with V2 outside 2.5 to 5.3, so that a write
        // without an operating point shows up below.
        d.V2 = -1;
        d.KM = -2;
        RecordingSink lineSink, powerSink;
        EXPECT_EQ(G(!setPointLineAcceptable(d, lineSink)), want[4]);
        EXPECT_EQ(G(!setPointPowerAcceptable(d, powerSink)), want[5]);
        LoopResponse r;
        const bool found = calcola_set(d, r);
        // Compared before the outcome is looked at: the coefficient is due even when there is no
        // operating point.
        EXPECT_EQ(G(d.coff), want[0]);
        // Stops the test on a mismatch, since the branches below would otherwise judge V2 and KM
        // by the wrong expectation.
        ASSERT_EQ(G(found), want[1]);
        if (found) {
            EXPECT_NEAR(d.V2, N(want[2]), 1e-9 * N(want[2]));
            // The tolerance is relative, and EXPECT_NEAR needs it non-negative, hence the absolute
            // value.
            EXPECT_NEAR(d.KM, N(want[3]), 1e-9 * std::abs(N(want[3])));
        } else {
            EXPECT_EQ(d.V2, -1);  // the previous operating point stays
            EXPECT_EQ(d.KM, -2);
        }
    }
    // Without this, a table that had lost its set points would pass with nothing checked.
    EXPECT_GT(cases, 0) << "no set points in the table";
}
