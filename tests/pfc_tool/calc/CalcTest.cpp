// Calculations of the PFC tool: the worked design of 90-265 V rms, 400 V, 100 W, 90 %, PF 0.99.
// Figures marked "reference.py" come from the independent script beside this test.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pfc_tool/calc/BoostDiode.h"
#include "pfc_tool/calc/BoostInductor.h"
#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/MosfetLosses.h"
#include "pfc_tool/calc/SenseResistor.h"
#include "platform/numeric/Analysis.h"
#include "pfc_tool/calc/DesignInputs.h"
#include "WorkedDesign.h"

using namespace pfc;

using pfc_test::expectRel;
using pfc_test::worked;

// Checks the tool's calculations by filling a Design, running one or more steps on it and
// comparing the fields they leave behind. The Design is the state shared within a test: conti
// derives the currents, and the inductor, loss, core and diode steps read fields and write their
// results back, so inputs such as Rsense or trueL have to be set before the step that uses them.
// Bound checks return a verdict and leave their messages in a RecordingSink, which lets a test
// count them and compare the text. Expected values come from short hand calculations or from the
// reference script, and several tests drive a zero input to confirm that an infinite result is
// accepted.
TEST(PfcCurrents, WorkedDesign)
{
    // Pin is 100 W / 0.9 = 111.11 W, and Iin_rms is 111.11 / (90 · 0.99) = 1.247 A, taken at
    // minimum line where the current is highest. ILpk is 2·sqrt(2) times that, 3.527 A.
    Design d = worked();
    conti(d);
    // The rounded figures of the design notes.
    EXPECT_NEAR(d.Pin, 111.11, 0.005);
    // Iout is in milliamperes, 100 W / 400 V = 250, while the inductor and switch currents are in
    // amperes. A formula that mixes them needs the factor of 1000.
    EXPECT_NEAR(d.Iout, 250, 1e-9);
    EXPECT_NEAR(d.Iin_rms, 1.2470, 5e-5);
    EXPECT_NEAR(d.ILpk, 3.5272, 5e-5);
    // The rms values form two sums of squares: 1.2470² + 0.7200² = 1.4400² for line and ripple
    // current, and 1.2302² + 0.7484² = 1.4400² for switch and diode. A change to one of them has
    // to keep both sums.
    EXPECT_NEAR(d.ILrms, 1.4400, 5e-5);
    EXPECT_NEAR(d.ILac, 0.7200, 5e-5);
    EXPECT_NEAR(d.Isw_rms, 1.2302, 5e-5);
    EXPECT_NEAR(d.Id_rms, 0.7484, 5e-5);
    EXPECT_NEAR(d.Rout, 1600, 1e-9);
    // reference.py
    expectRel(d.Pin, 111.11111111111111);
    expectRel(d.Iin_rms, 1.2470382840753211);
    expectRel(d.ILpk, 3.5271569082755834);
    expectRel(d.ILrms, 1.4399557780013115);
    // The explicit tolerance suits a value that equals the root of a difference of two squares,
    // where subtraction costs some digits.
    expectRel(d.ILac, 0.719977889000656, 1e-10);
    expectRel(d.Isw_rms, 1.2302187410034913);
    expectRel(d.Id_rms, 0.7483545228587498);
}

TEST(PfcCurrents, ZeroEfficiencyGivesNonFiniteValuesWithoutFailing)
{
    Design d = worked();
    // Division by a zero efficiency follows floating-point rules, so the infinity passes from Pin
    // on to the peak current and conti still returns normally.
    d.effic = 0;
    conti(d);
    EXPECT_TRUE(std::isinf(d.Pin));
    EXPECT_TRUE(std::isinf(d.ILpk));
}

// One row of the input table: the field to check, the design values around it and the expected
// outcome. The voltages are set in each row because their limits depend on one another.
struct InputCase {
    const char* name;
    InputField field;
    double Vin_min, Vin_max, Vout, value;  // `value` goes into the checked field (not the voltages)
    bool bad;
    const char* title;
    const char* text;
    // These are requests to change a button, not its state. With all three false the buttons are
    // left as they were, which is what an accepted efficiency gives.
    bool enableDesign, disableDesign, disableSense;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name on a
// failure instead of the bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class PfcInputCheck : public ::testing::TestWithParam<InputCase> {};

TEST_P(PfcInputCheck, BoundsMessagesAndButtons)
{
    const InputCase& c = GetParam();
    Design d = worked();
    d.Vin_min = c.Vin_min;
    d.Vin_max = c.Vin_max;
    d.Vout = c.Vout;
    // The voltage fields fall through to the default because they were assigned above from their
    // own columns; `value` is 0 in those rows and is not used.
    switch (c.field) {
    case InputField::Pout: d.Pout = c.value; break;
    case InputField::effic: d.effic = c.value; break;
    case InputField::pwm_freq: d.pwm_freq = c.value; break;
    case InputField::PFC: d.PFC = c.value; break;
    case InputField::Tmax: d.Tmax = c.value; break;
    case InputField::line_freq: d.line_freq = c.value; break;
    default: break;
    }
    RecordingSink sink;
    const InputButtons b = checkInputField(c.field, d, sink);
    EXPECT_EQ(b.bad, c.bad);
    EXPECT_EQ(b.enableDesign, c.enableDesign);
    EXPECT_EQ(b.disableDesign, c.disableDesign);
    EXPECT_EQ(b.disableSense, c.disableSense);
    if (c.bad) {
        // A fatal assertion, since the next lines index the first message. Exactly one message is
        // expected even where a value spoils more than one relation.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].title, c.title);
        EXPECT_EQ(sink.messages[0].text, c.text);
    } else {
        EXPECT_TRUE(sink.messages.empty());
    }
}

// The texts are compared whole, line breaks included, so a change of wording in the tool has to be
// repeated here. The voltage messages carry the title "WARNING", the others "Warning".
const char* const kVinMin = "minimum input voltage value\nnot correct";
// The same text also serves the upper limit: 499.9 V passes and 500 V is refused with it, although
// 500 V is above the minimum of 90 V.
const char* const kVinMax = "maximum input voltage value\nmust be higher than minimum";
const char* const kVout = "output voltage value\nmust be higher than\nsqrt(2)*Vin(max)";
const char* const kPout = "Reduce output power";
const char* const kEff = "Expected efficiency must be \nbetween 60% and 100%";
const char* const kPwm = "Minimum switching frequency must be \nbetween 13Khz and 300KHz";
const char* const kPf = "Expected PF are in the range \nbetween 0.7 and 1";
const char* const kTmax = "Maximum ambient temperature must be \nbetween 0C and 85C";

// Rows come in pairs at and just beyond a limit, to pin down whether the limit itself is accepted.
// Minimum line has to be above 80 V, so 80 fails and 80.1 passes, while an output equal to sqrt(2)
// · 265 = 374.77 V passes and 374.7 fails. A bad efficiency or power factor disables the design
// button but leaves the sense button alone. GoogleTest needs unique names of letters, digits and
// underscores, hence "p" for the decimal point.
INSTANTIATE_TEST_SUITE_P(
    Fields, PfcInputCheck,
    ::testing::Values(
        InputCase{"VinMin80", InputField::Vin_min, 80, 265, 400, 0, true, "WARNING", kVinMin, false, true, true},
        InputCase{"VinMin80p1", InputField::Vin_min, 80.1, 265, 400, 0, false, "", "", true, false, false},
        InputCase{"VinMinEqualMax", InputField::Vin_min, 265, 265, 400, 0, true, "WARNING", kVinMin, false, true, true},
        InputCase{"VinMax500", InputField::Vin_max, 90, 500, 800, 0, true, "WARNING", kVinMax, false, true, true},
        InputCase{"VinMax499", InputField::Vin_max, 90, 499.9, 800, 0, false, "", "", true, false, false},
        InputCase{"VinMaxEqualMin", InputField::Vin_max, 90, 90, 400, 0, true, "WARNING", kVinMax, false, true, true},
        InputCase{"VoutBelowPeak", InputField::Vout, 90, 265, 374.7, 0, true, "WARNING", kVout, false, true, true},
        InputCase{"VoutAtPeak", InputField::Vout, 90, 265, std::sqrt(2.0) * 265, 0, false, "", "", true, false, false},
        InputCase{"Pout350", InputField::Pout, 90, 265, 400, 350, false, "", "", true, false, false},
        InputCase{"Pout350p1", InputField::Pout, 90, 265, 400, 350.1, true, "Warning", kPout, false, true, true},
        InputCase{"Effic60", InputField::effic, 90, 265, 400, 60, false, "", "", false, false, false},
        InputCase{"Effic100", InputField::effic, 90, 265, 400, 100, false, "", "", false, false, false},
        InputCase{"Effic59", InputField::effic, 90, 265, 400, 59.9, true, "Warning", kEff, false, true, false},
        InputCase{"Effic101", InputField::effic, 90, 265, 400, 100.1, true, "Warning", kEff, false, true, false},
        InputCase{"Pwm13", InputField::pwm_freq, 90, 265, 400, 13, false, "", "", true, false, false},
        InputCase{"Pwm300", InputField::pwm_freq, 90, 265, 400, 300, false, "", "", true, false, false},
        InputCase{"Pwm12", InputField::pwm_freq, 90, 265, 400, 12.9, true, "Warning", kPwm, false, true, true},
        InputCase{"Pwm301", InputField::pwm_freq, 90, 265, 400, 300.1, true, "Warning", kPwm, false, true, true},
        InputCase{"Pf07", InputField::PFC, 90, 265, 400, 0.7, false, "", "", true, false, false},
        InputCase{"Pf1", InputField::PFC, 90, 265, 400, 1, false, "", "", true, false, false},
        InputCase{"Pf069", InputField::PFC, 90, 265, 400, 0.69, true, "Warning", kPf, false, true, false},
        InputCase{"Pf101", InputField::PFC, 90, 265, 400, 1.01, true, "Warning", kPf, false, true, false},
        InputCase{"Tmax0", InputField::Tmax, 90, 265, 400, 0, false, "", "", true, false, false},
        InputCase{"Tmax85", InputField::Tmax, 90, 265, 400, 85, false, "", "", true, false, false},
        InputCase{"TmaxNegative", InputField::Tmax, 90, 265, 400, -0.1, true, "Warning", kTmax, false, true, true},
        InputCase{"Tmax86", InputField::Tmax, 90, 265, 400, 85.1, true, "Warning", kTmax, false, true, true},
        InputCase{"LineFreqNeverChecked", InputField::line_freq, 90, 265, 400, -5, false, "", "", false, false, false}),
    [](const ::testing::TestParamInfo<InputCase>& i) { return std::string(i.param.name); });

TEST(PfcSenseResistor, ThreeResistorsOf300Milliohm)
{
    // Three resistors of 300 milliohm in parallel give 100 milliohm. The limit Rsx is 1600 /
    // 3.5272 A = 453.6 milliohm, and maxIpk is 1800 / 100 = 18 A.
    Design d = worked();
    d.Rparallele = 3;
    d.single = 300;
    RecordingSink sink;
    EXPECT_TRUE(resistenza_sense(d, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_DOUBLE_EQ(d.Rsense, 100);
    expectRel(d.Rsx, 453.62314226679393);       // reference.py
    expectRel(d.Ps, 151.34381507162152);        // the whole bank, reference.py
    EXPECT_DOUBLE_EQ(d.maxIpk, 18);
    // Ps changes meaning at the commit, from the loss of the whole bank to that of one resistor,
    // so the first value is kept for comparison. In milliwatts the bank takes 1.2302² · 100 =
    // 151.3, and a third of it is 50.4.
    const double bank = d.Ps;

    EXPECT_TRUE(senseCommit(d, sink));
    expectRel(d.Ps, 50.44793835720717);         // one resistor, reference.py
    EXPECT_NEAR(d.Ps, bank / 3, 1e-12);
    EXPECT_EQ(d.ant[0], 1.0);
}

TEST(PfcSenseResistor, TooLargeIsReportedOnOpeningAndCommit)
{
    // The two values straddle the limit of 453.62. The opening call refuses 454 and leaves one
    // message; the commit then has to judge the new 453 afresh, so it succeeds and the count stays
    // at one.
    Design d = worked();
    d.Rparallele = 1;
    d.single = 454;  // just above Rsx of 453.62
    RecordingSink sink;
    EXPECT_FALSE(resistenza_sense(d, sink));
    d.single = 453;
    EXPECT_TRUE(senseCommit(d, sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], (Message{"reduce Rsense value", "WARNING", MsgIcon::None}));
}

TEST(PfcSenseResistor, ZeroCountMakesAnInfiniteResistance)
{
    // Rparallele is not set here, so the test relies on worked() leaving it at zero. 300 / 0 is
    // then infinite, and 1800 divided by infinity gives a current limit of exactly 0.
    Design d = worked();
    d.single = 300;
    RecordingSink sink;
    resistenza_sense(d, sink);
    EXPECT_TRUE(std::isinf(d.Rsense));
    EXPECT_EQ(d.maxIpk, 0);
    ASSERT_EQ(sink.messages.size(), 1u);  // an infinite resistance is too large
}

TEST(PfcInductor, BoundAndFrequency)
{
    // L1 belongs to maximum line and L2 to minimum line. The smaller one becomes the bound L,
    // because a larger inductance would push the switching frequency below the chosen minimum at
    // that end.
    Design d = worked();
    d.Rsense = 100;
    boost_ind(d);
    expectRel(d.L1, 0.4983794815282285);  // reference.py
    expectRel(d.L2, 0.6212920255396914);
    EXPECT_EQ(d.L, d.L1);
    EXPECT_DOUBLE_EQ(d.maxIpk, 18);
    // For a given line the frequency is inversely proportional to the inductance, so f1 / f2
    // equals L1 / L2, about 0.80. The lower of the two frequencies is the one kept in f.
    d.trueL = 0.5;
    min_freq(d);
    expectRel(d.f1, 39.87035852225828);
    expectRel(d.f2, 49.70336204317532);
    EXPECT_EQ(d.f, d.f1);
}

TEST(PfcInductor, MinimumLineSetsTheBoundAndTheFrequency)
{
    // The counterpart of the case above. With 180 V as maximum line the peak stays well below 400
    // V, so the minimum line now gives both the smaller inductance and the lower frequency. A
    // fault that always picked the first value would pass the worked design but not this one.
    Design d;
    d.Vin_min = 85;
    d.Vin_max = 180;
    d.Vout = 400;
    d.Pout = 150;
    d.effic = 93;
    d.pwm_freq = 45;
    d.PFC = 0.98;
    d.Tmax = 60;
    d.Rsense = 75;
    boost_ind(d);
    expectRel(d.L1, 0.8115638979524634);  // reference.py, "low line"
    expectRel(d.L2, 0.34814654986797955);
    EXPECT_EQ(d.L, d.L2);
    d.trueL = 0.3;
    min_freq(d);
    expectRel(d.f1, 121.7345846928695);
    expectRel(d.f2, 52.221982480196935);
    EXPECT_EQ(d.f, d.f2);

    d.Ron = 250;
    d.Tf = 30;
    d.Cd = 220;
    MosLosses m;
    // The loss rows start at Vin_min and advance by a thousandth of the span, so the last one
    // stops a step short of Vin_max: 85 + 999 · 0.095 = 179.905 V.
    calcoloPmos(d, m);
    struct { int i; double V, Pcond, Psw, Pcap; } rows[] = {
        {0, 85.0, 1.861827121812819, 0.03362564044421336, 0.0},
        {999, 179.905, 0.2567050687205915, 0.020768814991243154, 0.04171122872204174}};
    for (const auto& r : rows) {
        expectRel(m.in[r.i], r.V);
        expectRel(m.Pcond[r.i], r.Pcond, 1e-11);
        expectRel(m.Psw[r.i], r.Psw, 1e-11);
        expectRel(m.Pcap[r.i], r.Pcap, 1e-11);
    }
    worstCase(d, m);
    // The total at the first row is 1.8618 + 0.0336 + 0 = 1.8955 W. Rthm spreads the rise from 60
    // °C to 125 °C over it: 65 / 1.8955 = 34.29.
    EXPECT_EQ(d.Pmax, m.Ptot[0]);
    expectRel(d.Pmax, 1.8954527622570325, 1e-11);
    expectRel(d.Rthm, 34.29259820888414, 1e-11);
}

TEST(PfcInductor, AcceptedRange)
{
    // Both limits are inclusive. std::nextafter gives the very next double above L, so even the
    // smallest excess over the calculated bound has to be refused.
    Design d = worked();
    boost_ind(d);
    struct { double trueL; bool ok; } cases[] = {
        {d.L, true}, {std::nextafter(d.L, 1.0), false}, {0.001, true}, {0.0009, false}, {0, false}};
    for (const auto& c : cases) {
        d.trueL = c.trueL;
        EXPECT_EQ(inductanceAcceptable(d), c.ok) << c.trueL;
    }
}

TEST(PfcInductor, FrequencyGraph)
{
    Design d = worked();
    conti(d);
    d.trueL = 0.5;
    FrequencyCurves c;
    grafico_fpwm(d, c);
    // Fatal, because the vectors are indexed up to 9999 below.
    ASSERT_EQ(c.teta.size(), 10000u);
    EXPECT_EQ(c.teta[0], 0);
    // The angle runs over 3.14, not pi, in 10000 steps and leaves out the end point. Sample 5000
    // therefore lies at 1.57, just short of the line peak, and its 39.87055 is slightly above the
    // minimum of 39.87036 that min_freq gives.
    EXPECT_DOUBLE_EQ(c.teta[9999], 9999 * 3.14 / 10000);
    EXPECT_LT(c.teta[9999], 3.14);
    struct { int i; double fs1, fs2; } points[] = {  // reference.py
        {0, 632.025, 72.9}, {5000, 39.87054627564414, 49.70336939809074},
        {9999, 630.8959669111817, 72.85577207376566}};
    for (const auto& p : points) {
        expectRel(c.fs1[p.i], p.fs1, 1e-11);
        expectRel(c.fs2[p.i], p.fs2, 1e-11);
    }
}

TEST(PfcInductor, CoreChecks)
{
    // Zero and the upper limit are both accepted for each dimension. The spelling in the texts is
    // that of the tool's messages and has to match it.
    struct { CoreField field; double value; bool ok; const char* text; } cases[] = {
        {CoreField::AE, 4, true, ""}, {CoreField::AE, 0, true, ""},
        {CoreField::AE, 4.01, false, "Core effective area value \nmust be between 0 and 4"},
        {CoreField::AE, -0.01, false, "Core effective area value \nmust be between 0 and 4"},
        {CoreField::gap, 4, true, ""}, {CoreField::gap, 0, true, ""},
        {CoreField::gap, 4.01, false, "gap lenght must be\nbetween 0mm and 4mm"},
        {CoreField::gap, -1, false, "gap lenght must be\nbetween 0mm and 4mm"},
        {CoreField::ML, 400, true, ""}, {CoreField::ML, 0, true, ""},
        {CoreField::ML, 400.5, false, "Effective magnetic lenght \nmust be between 0 and 400"},
        {CoreField::ML, -2, false, "Effective magnetic lenght \nmust be between 0 and 400"},
    };
    for (const auto& c : cases) {
        // A fresh Design per row keeps earlier values out. The conditional expression yields the
        // field itself, so the assignment goes into the one being checked.
        Design d;
        (c.field == CoreField::AE ? d.AE : c.field == CoreField::gap ? d.gap : d.ML) = c.value;
        RecordingSink sink;
        EXPECT_EQ(checkCoreField(c.field, d, sink), c.ok) << c.value;
        if (c.ok) {
            EXPECT_TRUE(sink.messages.empty());
        } else {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0], (Message{c.text, "WARNING", MsgIcon::None}));
        }
    }
}

TEST(PfcInductor, TurnsAndCoreVolume)
{
    Design d = worked();
    conti(d);
    d.Rsense = 100;
    d.trueL = 0.5;
    d.AE = 1.1;
    d.gap = 1.2;
    d.ML = 90;
    cioke(d);
    ciioke(d);
    expectRel(d.Np, 233.76623376623377);  // reference.py
    expectRel(d.Vmin, 4.354292549458661);
    // Only ciioke is repeated, which shows that it reads the gap itself. A zero gap passes
    // checkCoreField, so the division by it has to end in an infinite volume without failing.
    d.gap = 0;
    ciioke(d);
    EXPECT_TRUE(std::isinf(d.Vmin));
}

TEST(PfcSimpson, ThreeEighthsRuleOfTheLossRows)
{
    // A row of 100 samples is 33 panels of three intervals: exact for cubics, with the step as
    // given rather than the spacing of the samples.
    double y[100];
    // The cubic is sampled from 0 to 49.5 in 99 intervals. Its antiderivative is t⁴/4 − t² + t,
    // zero at the start, so the upper end alone gives the expected integral.
    for (int i = 0; i < 100; ++i) {
        const double t = i * 0.5;
        y[i] = t * t * t - 2 * t + 1;
    }
    const double b = 99 * 0.5;
    EXPECT_NEAR(num::Simpson38(y, 0.5), b * b * b * b / 4 - b * b + b, 1e-7);
    // Another step scales the sum, not the samples.
    EXPECT_NEAR(num::Simpson38(y, 1.0), 2 * num::Simpson38(y, 0.5), 1e-7);
    // The shortest row, a single panel: 3/8 · 0.035 · (1 + 3 + 3 + 1) = 3 · 0.035. No length is
    // passed, so it has to come from the array type.
    const double ones[4] = {1, 1, 1, 1};
    EXPECT_DOUBLE_EQ(num::Simpson38(ones, 0.035), 3 * 0.035);
}

TEST(PfcMosfet, BreakdownVoltage)
{
    // The rating is 1.2 times the output voltage, cut to an integer and not rounded: 399.9 · 1.2 =
    // 479.88 gives 479.
    struct { double Vout; int BRdss; } cases[] = {{400, 480}, {399.9, 479}, {0, 0}, {-10, -12}};
    for (const auto& c : cases)
        EXPECT_EQ(breakdownVoltage(c.Vout), c.BRdss) << c.Vout;
}

TEST(PfcMosfet, LossesOfTheWorkedDesign)
{
    // The rows sample both ends and the middle of the line range. Conduction loss falls as the
    // line rises and the current drops, while capacitive loss is zero at 90 V and grows towards
    // maximum line. The row voltage is 90 + i · 0.175.
    Design d = worked();
    conti(d);
    d.trueL = 0.5;
    d.Ron = 400;
    d.Tf = 20;
    d.Cd = 100;
    MosLosses m;
    calcoloPmos(d, m);
    struct { int i; double V, Pcond, Psw, Pcap; } rows[] = {  // reference.py
        {0, 90.0, 1.210750520572972, 0.013048338352088748, 0.0},
        {500, 177.5, 0.19928940822145597, 0.008353992716316053, 0.014028239727654764},
        {999, 264.825, 0.03932142273052096, 0.0036690357718148947, 0.18232726364656107}};
    for (const auto& r : rows) {
        expectRel(m.in[r.i], r.V);
        expectRel(m.Pcond[r.i], r.Pcond, 1e-11);
        expectRel(m.Psw[r.i], r.Psw, 1e-11);
        expectRel(m.Pcap[r.i], r.Pcap, 1e-11);
        EXPECT_DOUBLE_EQ(m.Ptot[r.i], m.Pcond[r.i] + m.Pcap[r.i] + m.Psw[r.i]);
    }
    // At 90 V the total is 1.2108 + 0.0130 = 1.2238 W, more than at the other end, and (125 − 50)
    // / 1.2238 = 61.28.
    worstCase(d, m);
    expectRel(d.Pmax, 1.2237988589250608, 1e-11);
    expectRel(d.Rthm, 61.28458075690412, 1e-11);
}

TEST(PfcMosfet, NoCapacitiveLossBelowHalfTheOutputVoltage)
{
    Design d = worked();
    conti(d);
    d.trueL = 0.5;
    d.Ron = 400;
    d.Tf = 20;
    d.Cd = 100;
    MosLosses m;
    calcoloPmos(d, m);
    // Below this voltage the line peak is less than half the output, 200 V here. Rows within 1 V
    // above the limit are not checked, as the loss there is only starting to rise from zero.
    const double limit = d.Vout / (2 * std::sqrt(2.0));  // 141.4 V
    int below = 0;
    for (int i = 0; i < kLossVoltages; ++i) {
        if (m.in[i] < limit) {
            ++below;
            EXPECT_EQ(m.Pcap[i], 0.0) << m.in[i];
        } else if (m.in[i] > limit + 1) {
            EXPECT_GT(m.Pcap[i], 0.0) << m.in[i];
        }
    }
    // Guards against an empty proof: had no row been below the limit, the zero-loss check would
    // never have run.
    EXPECT_GT(below, 0);
}

TEST(PfcMosfet, WorstCaseLooksAtTheEndsOnly)
{
    Design d;
    d.Tmax = 25;
    MosLosses m;
    // Filling Ptot directly cuts out calcoloPmos, so the choice of the worst case is tested on its
    // own. With Tmax at 25, Rthm is (125 − 25) / 3.
    m.Ptot.assign(kLossVoltages, 1.0);
    m.Ptot[500] = 9;  // an interior maximum is not considered
    m.Ptot[0] = 2;
    m.Ptot[999] = 3;
    worstCase(d, m);
    EXPECT_EQ(d.Pmax, 3);
    EXPECT_DOUBLE_EQ(d.Rthm, 100.0 / 3);
    // The second call has to replace the old maximum and this time take it from the first row.
    m.Ptot[0] = 4;
    worstCase(d, m);
    EXPECT_EQ(d.Pmax, 4);
}

TEST(PfcMosfet, ParameterBounds)
{
    const char* ron = "Rds(on) value must be in the range \nfrom 0 to 1000mhoms";
    const char* tf = "Falling time value must be in \nthe range from 0 to 200ns";
    const char* cd = "Drain capacitance value must be in \nthe range from 0 to 2000nF";
    // A null text marks an accepted value and so doubles as the expected verdict. The smallest
    // accepted value is 0.001 for all three parameters, and the upper limits are inclusive.
    struct { MosParam p; double value; const char* text; } cases[] = {
        {MosParam::Ron, 0.001, nullptr}, {MosParam::Ron, 1000, nullptr},
        {MosParam::Ron, 1000.5, ron}, {MosParam::Ron, 0.0009, ron}, {MosParam::Ron, 0, ron},
        {MosParam::Tf, 0.001, nullptr}, {MosParam::Tf, 200, nullptr},
        {MosParam::Tf, 200.1, tf}, {MosParam::Tf, 0, tf},
        {MosParam::Cd, 0.001, nullptr}, {MosParam::Cd, 2000, nullptr},
        {MosParam::Cd, 2000.1, cd}, {MosParam::Cd, -1, cd},
    };
    for (const auto& c : cases) {
        Design d;
        (c.p == MosParam::Ron ? d.Ron : c.p == MosParam::Tf ? d.Tf : d.Cd) = c.value;
        RecordingSink sink;
        EXPECT_EQ(checkMosParam(c.p, d, sink), c.text == nullptr) << c.value;
        if (c.text) {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0], (Message{c.text, "Warning", MsgIcon::None}));
        }
    }
}

TEST(PfcMosfet, WorstCaseNeedsEveryParameter)
{
    // This check asks only whether each value is above zero. 1e-9 passes here although
    // checkMosParam refuses anything that small, so the two checks do not replace each other.
    struct { double Ron, Tf, Cd; bool present; } cases[] = {
        {0, 20, 100, false}, {400, 0, 100, false}, {400, 20, 0, false}, {400, 20, 100, true},
        {1e-9, 1e-9, 1e-9, true}};
    for (const auto& c : cases) {
        Design d;
        d.Ron = c.Ron;
        d.Tf = c.Tf;
        d.Cd = c.Cd;
        RecordingSink sink;
        EXPECT_EQ(mosParamsPresent(d, sink), c.present);
        if (!c.present) {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0],
                      (Message{"ALL mosfet parameters must be\n higher than 0", "WARNING", MsgIcon::None}));
        }
    }
}

TEST(PfcDiode, RatingsAndLoss)
{
    Design d = worked();
    d.Vf = 1.0;
    d.Rd = 50;
    diodo(d);
    // The voltage rating is 1.2 · 400 V, and the current rating is three times the 250 mA output
    // current, again in milliamperes.
    EXPECT_DOUBLE_EQ(d.Vr, 480);
    EXPECT_DOUBLE_EQ(d.Id, 750);
    // The loss is 1.0 V · 0.25 A + 0.050 ohm · 0.7484² = 0.278 W, and 75 / 0.278 = 269.8.
    expectRel(d.Pdiod, 0.27800172459415734);  // reference.py
    expectRel(d.Rthd, 269.78249904560573);
    // Without forward drop and resistance the loss is zero, and dividing the temperature rise by
    // it gives infinity.
    d.Vf = 0;
    d.Rd = 0;
    calcolaPdiodo(d);
    EXPECT_TRUE(std::isinf(d.Rthd));
}
