// The domain tables of Corvane's step panels: the worked design carried through every step passes,
// parts not chosen yet are left to the steps' own checks, and impossible requirements or parts are
// named in the panels' words.

#include <gtest/gtest.h>

#include <functional>

#include "pfc_tool/calc/BoostDiode.h"
#include "pfc_tool/calc/BoostInductor.h"
#include "pfc_tool/calc/Capacitors.h"
#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/Feedback.h"
#include "pfc_tool/calc/MosfetLosses.h"
#include "pfc_tool/calc/Multiplier.h"
#include "pfc_tool/calc/SenseResistor.h"
#include "pfc_tool/calc/StepDomain.h"
#include "pfc_tool/calc/Zcd.h"
#include "WorkedDesign.h"

using namespace pfc;

namespace {

using TableOf = eng::DomainTable (*)(const Design&);
const TableOf kTables[] = {CurrentsDomain, SenseDomain, InductorDomain, CoreDomain, MosfetDomain, DiodeDomain,
                           InputCapDomain, OutputCapDomain, MultiplierDomain, ZcdDomain, FeedbackDomain};

std::string Line(TableOf table, const Design& d) { return eng::DomainLine(table(d), eng::Language::English); }

// The worked design through every step with the parts of the worked design (the panel tests'
// design): 400 mohm, 0.45 mH, 400 mohm / 20 ns / 100 pF, 1 V / 50 mohm, 560 nF, 100 uF, 12 k /
// 1800 k, an auxiliary winding of ratio 10 with 13 k, 1000 k / 6.2893 k, (R1 + C1) // C2.
Design WholeDesign()
{
    Design d = pfc_test::worked();
    NullSink none;
    conti(d);
    d.Rparallele = 1;
    d.single = 400;
    resistenza_sense(d, none);
    boost_ind(d);
    d.trueL = 0.45;
    min_freq(d);
    d.Ron = 400;
    d.Tf = 20;
    d.Cd = 100;
    d.BRdss = breakdownVoltage(d.Vout);
    MosLosses m;
    calcoloPmos(d, m);
    worstCase(d, m);
    diodo(d);
    d.Vf = 1;
    d.Rd = 50;
    calcolaPdiodo(d);
    d.rip = 10;
    calcolaCin(d);
    d.truCin = 560;
    d.delta = 10;
    d.Thold = 10;
    d.Vomin = 300;
    calcolaCout(d);
    calcolaRMS(d);
    d.truCout = 100;
    d.Rlowmult = 12;
    d.trueRupmult = 1800;
    multNET(d);
    d.actR = 10;
    calcolaZCD(d);
    calcolaRZCD(d);
    d.Rzcd = 13;
    d.OVP = 40;
    calcolaRh(d);
    d.RHeff = 1000;
    calcolaRl(d);
    d.RLeff = 6.2893;
    calcolaVout(d, none);
    d.VAC = d.Vin_max;
    d.Po = d.Pout;
    d.top = 2;
    d.C1 = 0.68;
    d.R1 = 100;
    d.C2 = 0.068;
    return d;
}

} // namespace

TEST(StepDomain, TheWorkedDesignShowsNoLine)
{
    const Design whole = WholeDesign();
    for (TableOf t : kTables)
        EXPECT_EQ(Line(t, whole), "");
}

TEST(StepDomain, ImpossibleRequirementsAndPartsAreNamed)
{
    struct Case {
        const char* what;
        std::function<std::string()> line;
        const char* expected;
    };
    const auto changed = [](std::function<void(Design&)> change, TableOf table) {
        Design d = WholeDesign();
        change(d);
        return Line(table, d);
    };
    const Case cases[] = {
        {"power factor above 1", [&] { return changed([](Design& d) { d.PFC = 1.2; conti(d); }, CurrentsDomain); },
         "Expected power factor must be above 0 and at most 1"},
        {"output below the MOSFET's current formula",
         [&] { return changed([](Design& d) { d.Vout = 100; conti(d); }, CurrentsDomain); },
         "MOSFET rms current cannot be computed (nan)"},
        {"hold-up ending above the output",
         [&] { return changed([](Design& d) { d.Vomin = 450; calcolaCout(d); }, OutputCapDomain); },
         "Lowest output voltage after hold-up must not exceed Regulated output voltage"},
        {"hold-up ending at the output",
         [&] { return changed([](Design& d) { d.Vomin = 400; calcolaCout(d); }, OutputCapDomain); },
         "Minimum capacitance cannot be computed (inf)"},
        {"output below the line peak: no auxiliary winding",
         [&] { return changed([](Design& d) { d.Vout = 300; calcolaZCD(d); }, ZcdDomain); },
         "Largest turns ratio is -30.9593: must be greater than 0"},
        {"the RC network has no winding to check",
         [&] { return changed([](Design& d) { d.Vout = 300; calcolaZCD(d); d.zcd = 1; }, ZcdDomain); }, ""},
        // Parts not chosen yet, and the results that need them, wait for the steps' own checks.
        {"no inductance chosen yet",
         [&] { return changed([](Design& d) { d.trueL = 0; min_freq(d); }, InductorDomain); }, ""},
        {"no turns ratio chosen yet",
         [&] { return changed([](Design& d) { d.actR = 0; calcolaRZCD(d); }, ZcdDomain); }, ""},
        {"no worst case and no divider yet",
         [&] {
             return changed([](Design& d) { d.Pmax = d.Rthm = 0; }, MosfetDomain) +
                    changed([](Design& d) { d.RHeff = d.RLeff = d.Voutnom = 0; }, FeedbackDomain);
         },
         ""},
        {"no resistor in the sense bank",
         [&] { return changed([](Design& d) { d.Rparallele = 0; leggiPs(d); }, SenseDomain); },
         "Resistors in parallel must be at least 1"},
        {"a negative diode resistance",
         [&] { return changed([](Design& d) { d.Rd = -50; calcolaPdiodo(d); }, DiodeDomain); },
         "Dynamic resistance must not be negative"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line(), c.expected) << c.what;
}
