// The loss budget of a design written straight into the record, worked by hand, and the checks'
// warning when the efficiency it implies falls short of the assumed one.

#include "flyback/LossBudget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace flyback;

// 12 V 5 A from 90 V mains (valley 80 V) at 100 kHz in CCM: 1.5 A rms and 3 A peak in 300 µH with
// 2 % leakage, clamped at 120 V over Vor 80 V; 30 / 6 turns of 0.5 / 1.2 mm carrying 1.5 / 8 A rms.
FlybackDesign Bench(float efficiency)
{
    FlybackDesign d;
    d.Variant = FlybackVariant::PWM;
    d.Mode = FlybackMode::CCM;
    d.VacMin = 90;
    d.VacMax = 264;
    d.fLine = 50;
    d.Efficiency = efficiency;
    d.VdcMin = 80;
    d.Vo = 12;
    d.Io = 5;
    d.fosc = 100;
    d.Dmax = 0.45f;
    d.r = 0.5f;
    d.Irmsp = 1.5f;
    d.Irmss = 8;
    d.Ipkp = 3;
    d.Lp = 300;
    d.PerLLK = 2;
    d.Vz = 120;
    d.Vor = 80;
    d.Vdo = 0.8f;
    d.VMos = 800;
    d.Np = 30;
    d.Ns = 6;
    d.Nf = 4;
    d.dp = 0.5f;
    d.ds = 1.2f;
    d.Ae = 60;
    d.Lgap = 0.5f;
    d.Rlk = 1;
    return d;
}

// An E30/15/7 in N87.
cores::PickedCore Core()
{
    return {"EE", "EE30/15/7", "N87", "30.0x15.0x7.3", {0.714, 60.0, 119, 1900, 67.0, 4000, 22}};
}

const SwitchParts kParts{1.2, 150};

// By hand, at η = 80 %: Po = 60 W, the input 75 W.
//   bridge     2 · 1 V · 75 W / ((90 · 1.414 + 80) / 2 = 103.63 V)     = 1.4474573 W
//   conduction 1.5² · 1.2 Ω                                            = 2.7 W
//   switching  ½ · 150 pF · (80 + 80 V)² · 100 kHz                     = 0.192 W
//   clamp      ½ · 6 µH · 3² · 100 kHz · 120 / (120 − 80)              = 8.1 W
//   rectifier  0.8 V · 5 A                                             = 4 W
//   core       ΔB = 300 µH · 1.2 A / (30 · 60 mm²) = 200 mT, B̂ 100 mT: N87's 68.37 kW/m³ at
//              100 kHz and 100 mT, times 4000 mm³                      = 0.27348 W
//   copper     mean turn π · (0.7 · 2√(60/π) + 0.3 · 30) = 47.49545 mm, copper at 100 °C
//              1/58 · (1 + 0.00393 · 80) Ω·mm²/m: 0.1644534 Ω and 0.0057102 Ω,
//              1.5² · 0.1644534 + 8² · 0.0057102                         = 0.7354723 W
//   total 17.4484096 W, efficiency 60 / 77.4484096 = 77.470926 %
TEST(LossBudget, ADesignWorkedByHand)
{
    const FlybackDesign d = Bench(80);
    const cores::PickedCore core = Core();
    const DesignCheckList checks = CheckDesign(d, &core, kParts);
    const LossBudget b = BudgetLosses(d, checks, kParts);
    const struct {
        LossItem item;
        double watts;
    } expected[] = {
        {LossItem::Bridge, 1.4474573}, {LossItem::Conduction, 2.7}, {LossItem::Switching, 0.192},
        {LossItem::Clamp, 8.1},        {LossItem::Rectifier, 4.0},  {LossItem::Core, 0.27348},
        {LossItem::Copper, 0.735472268},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(b[e.item].known) << LossName(e.item);
        EXPECT_NEAR(b[e.item].watts, e.watts, 2e-6 * e.watts) << LossName(e.item);
    }
    EXPECT_TRUE(b.complete);
    EXPECT_NEAR(b.totalW, 17.448409568, 2e-6 * 17.45);
    EXPECT_NEAR(b.impliedEfficiency, 77.470925917, 1e-5);
    EXPECT_DOUBLE_EQ(b.assumedEfficiency, 80);
    EXPECT_EQ(b.Largest(), LossItem::Clamp);
    EXPECT_NEAR(b.bridgeCurrentA, 0.72372865, 1e-7);
    EXPECT_NEAR(b.turnOnVoltageV, 160, 1e-9);

    // In DCM the switch turns on with the drain rung down to the input: ½ · 150 pF · 80² · 100 kHz.
    FlybackDesign dcm = d;
    dcm.Mode = FlybackMode::DCM;
    EXPECT_NEAR(BudgetLosses(dcm, checks, kParts)[LossItem::Switching].watts, 0.048, 1e-9);
}

// More than 5 points below the assumed efficiency is a warning: the design's currents were sized for
// an efficiency it will not reach. Without a core from the list the core and copper losses are
// unknown: a shortfall is still a warning (they only add to it), anything else is not checked.
TEST(LossBudget, TheChecksWarnWhenTheImpliedEfficiencyFallsShort)
{
    const cores::PickedCore core = Core();
    struct Case {
        const char* what;
        float efficiency;
        const cores::PickedCore* core;
        double implied;  // by hand, as above (the bridge carries Po / η)
        Verdict verdict;
        NotCheckedWhy why;
    };
    const Case cases[] = {
        {"80 %, typed core", 80, nullptr, 78.493492915, Verdict::NotChecked, NotCheckedWhy::NoCore},
        {"80 %, picked core", 80, &core, 77.470925917, Verdict::Pass, NotCheckedWhy::None},
        {"95 %, typed core", 95, nullptr, 78.728883948, Verdict::Warning, NotCheckedWhy::None},
        {"95 %, picked core", 95, &core, 77.70021487, Verdict::Warning, NotCheckedWhy::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignCheckList l = CheckDesign(Bench(c.efficiency), c.core, kParts);
        const DesignCheck& e = l[CheckId::ImpliedEfficiency];
        EXPECT_NEAR(e.value, c.implied, 1e-5);
        EXPECT_DOUBLE_EQ(e.limit, c.efficiency - 5.0);
        EXPECT_EQ(e.verdict, c.verdict);
        EXPECT_EQ(e.why, c.why);
    }
    const DesignCheckList warned = CheckDesign(Bench(95), &core, kParts);
    const CheckText t = DescribeCheck(warned, CheckId::ImpliedEfficiency);
    EXPECT_EQ(t.key, "EffBudget");
    EXPECT_EQ(t.name, "损耗预算效率");
    EXPECT_EQ(t.value, "77.7%");
    EXPECT_EQ(t.limit, "≥ η − 5 = 90%");
    EXPECT_EQ(t.verdict, "警告");
    EXPECT_EQ(t.advice, "按损耗预算(整流桥、开关管、钳位、输出整流管、磁芯和铜损)共17.22W，效率约为77.7%，"
                        "比估计的效率95%低17.3个百分点，设计的电流是按估计的效率计算的：请把效率改为约77.7%"
                        "重新计算，或减小最大的一项(钳位电路)。");

    // The clamp cannot hold when Vz does not exceed Vor: no budget.
    FlybackDesign bad = Bench(80);
    bad.Vz = 80;
    const DesignCheckList badList = CheckDesign(bad, &core, kParts);
    EXPECT_EQ(badList[CheckId::ImpliedEfficiency].verdict, Verdict::NotChecked);
    EXPECT_EQ(badList[CheckId::ImpliedEfficiency].why, NotCheckedWhy::NotFinite);
    // Impossible inputs leave it undone like every other check.
    FlybackDesign none = Bench(80);
    none.Io = 0;
    EXPECT_EQ(CheckDesign(none, &core, kParts)[CheckId::ImpliedEfficiency].why, NotCheckedWhy::ImpossibleInputs);
    // The checks without switch parts take the defaults, 1 Ω and 100 pF.
    EXPECT_NEAR(CheckDesign(Bench(80), &core)[CheckId::ImpliedEfficiency].value,
                CheckDesign(Bench(80), &core, SwitchParts{1.0, 100.0})[CheckId::ImpliedEfficiency].value, 0);
}

} // namespace
