// The design checks: each at, just inside and just outside its limit, with the figures worked by
// hand from the formulas in the comments; the Steinmetz fits against the makers' published points.

#include "cores/CoreCaller.h"
#include "cores/FerriteLoss.h"
#include "flyback/DesignChecks.h"
#include "platform/common/MessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using flyback::CheckDesign;
using flyback::CheckId;
using flyback::DesignCheckList;
using flyback::NotCheckedWhy;
using flyback::Verdict;

// A PWM CCM design written straight into the record, so that every figure below follows from a
// few round numbers: 100 kHz, Np 30 / Ns 6 / Nf 4 turns of 0.5 / 1.2 / (0.2) mm, 1 A and 8 A rms,
// Lp 300 µH at 3 A peak with r = 0.5, Ae 100 mm², a 0.5 mm gap; clamp at 120 V over Vor 80 V with
// 2 % leakage and Rlk 1.7 KΩ; 264 V mains into a 650 V switch.
FlybackDesign Bench()
{
    FlybackDesign d;
    d.Variant = FlybackVariant::PWM;
    d.Mode = FlybackMode::CCM;
    d.VacMin = 90;
    d.VacMax = 264;
    d.fLine = 50;
    d.Efficiency = 80;
    d.Vo = 12;
    d.Io = 5;
    d.fosc = 100;
    d.Dmax = 0.45f;
    d.r = 0.5f;
    d.Np = 30;
    d.Ns = 6;
    d.Nf = 4;
    d.dp = 0.4f;
    d.ds = 0.45f;
    d.Irmsp = 1;
    d.Irmss = 8;
    d.Lp = 300;
    d.Ipkp = 3;
    d.Ae = 100;
    d.Lgap = 0.5f;
    d.Vz = 120;
    d.Vor = 80;
    d.PerLLK = 2;
    d.Rlk = 1.7f;
    d.VMos = 650;
    return d;
}

// An E30/15/7 in N87: the box is 30 wide, 2 × 15 high and 7.3 deep.
cores::PickedCore Core()
{
    return {"EE", "EE30/15/7", "N87", "30.0x15.0x7.3", {0.714, 60.0, 119, 1900, 67.0, 4000, 22}};
}

const flyback::DesignCheck& Of(const DesignCheckList& l, CheckId id)
{
    return l[id];
}

TEST(FerriteLoss, FitsFollowThreeOfTheMakersPointsPerMaterial)
{
    // Loss densities at 100 °C published by the makers (kW/m³): the data sheets' typical table
    // values where they give one, curve readings otherwise; the fit may differ by 15 %.
    struct Point {
        const char* material;
        double kHz, mT, kWm3;
    };
    const Point points[] = {
        {"3C90", 25, 200, 60},   {"3C90", 100, 100, 65},  {"3C90", 100, 200, 450},
        {"3F3", 100, 100, 70},   {"3F3", 200, 100, 200},  {"3F3", 400, 50, 140},
        {"PC40", 50, 200, 170},  {"PC40", 100, 200, 410}, {"PC40", 200, 100, 200},
        {"PC95", 100, 100, 55},  {"PC95", 100, 200, 290}, {"PC95", 200, 100, 150},
        {"N87", 25, 200, 57},    {"N87", 100, 200, 375},  {"N87", 200, 100, 180},
        {"N97", 25, 200, 45},    {"N97", 100, 200, 300},  {"N97", 200, 100, 145},
        {"N27", 25, 200, 60},    {"N27", 100, 200, 460},  {"N27", 200, 100, 220},
    };
    for (const Point& p : points) {
        const cores::FerriteLoss* m = cores::FindFerriteLoss(p.material);
        ASSERT_NE(m, nullptr) << p.material;
        EXPECT_NEAR(cores::LossDensity(*m, p.kHz, p.mT) / p.kWm3, 1.0, 0.15)
            << p.material << " " << p.kHz << " kHz " << p.mT << " mT";
    }
    // Every material of the delivered core list has coefficients; blanks and case do not matter.
    EXPECT_NE(cores::FindFerriteLoss(" pc40\t"), nullptr);
    EXPECT_EQ(cores::FindFerriteLoss("PC4"), nullptr);
    EXPECT_EQ(cores::FindFerriteLoss(""), nullptr);
}

// Every core of the delivered list has a material with loss data and dimensions the estimates read,
// so a picked core is always checked in full.
TEST(DesignChecks, EveryDeliveredCoreIsCheckedInFull)
{
    int count = 0;
    for (int shape = 0; shape < static_cast<int>(cores::kShapes.size()); ++shape) {
        NullSink sink;
        const cores::CoreTable t = cores::LoadShape(shape, sink, VOLCREST_CORELIST_XLS);
        for (int row = 0; row < t.rowCount(); ++row, ++count) {
            const cores::PickedCore c = cores::PickedRow(t, row);
            FlybackDesign d = Bench();
            d.Ae = static_cast<float>(c.Ae());
            const DesignCheckList l = CheckDesign(d, &c);
            for (CheckId id : {CheckId::WindowFill, CheckId::CoreLoss, CheckId::CopperLoss,
                               CheckId::TemperatureRise})
                EXPECT_NE(l[id].verdict, Verdict::NotChecked)
                    << c.type << " " << c.material << " " << c.dimensions << ": "
                    << flyback::DescribeCheck(l, id).verdict;
        }
    }
    EXPECT_GT(count, 100);
}

TEST(DesignChecks, ImpossibleInputsAreNamedAndLeaveTheRestUnchecked)
{
    struct Case {
        const char* what;
        std::function<void(FlybackDesign&)> set;
        CheckId id;
        bool warns;
    };
    const Case cases[] = {
        {"efficiency 100 %", [](FlybackDesign& d) { d.Efficiency = 100; }, CheckId::Efficiency, false},
        {"efficiency above 100 %", [](FlybackDesign& d) { d.Efficiency = 100.01f; }, CheckId::Efficiency, true},
        {"efficiency 0", [](FlybackDesign& d) { d.Efficiency = 0; }, CheckId::Efficiency, true},
        {"efficiency not a number", [](FlybackDesign& d) { d.Efficiency = std::nanf(""); }, CheckId::Efficiency, true},
        {"Vo just above 0", [](FlybackDesign& d) { d.Vo = 0.001f; }, CheckId::OutputVoltage, false},
        {"Vo 0", [](FlybackDesign& d) { d.Vo = 0; }, CheckId::OutputVoltage, true},
        {"Io negative", [](FlybackDesign& d) { d.Io = -1; }, CheckId::OutputCurrent, true},
        {"VacMin = VacMax", [](FlybackDesign& d) { d.VacMin = 264; }, CheckId::InputRange, false},
        {"VacMin above VacMax", [](FlybackDesign& d) { d.VacMin = 264.1f; }, CheckId::InputRange, true},
        {"VacMin 0", [](FlybackDesign& d) { d.VacMin = 0; }, CheckId::InputRange, true},
        {"Dmax just below 1", [](FlybackDesign& d) { d.Dmax = 0.999f; }, CheckId::DutyRange, false},
        {"Dmax 1", [](FlybackDesign& d) { d.Dmax = 1; }, CheckId::DutyRange, true},
        {"Dmax 0", [](FlybackDesign& d) { d.Dmax = 0; }, CheckId::DutyRange, true},
        {"fosc 0", [](FlybackDesign& d) { d.fosc = 0; }, CheckId::SwitchingFrequency, true},
        {"fosc infinite", [](FlybackDesign& d) { d.fosc = INFINITY; }, CheckId::SwitchingFrequency, true},
        {"fLine negative", [](FlybackDesign& d) { d.fLine = -50; }, CheckId::LineFrequency, true},
        {"Vo infinite", [](FlybackDesign& d) { d.Vo = INFINITY; }, CheckId::OutputVoltage, true},
        {"Io infinite", [](FlybackDesign& d) { d.Io = INFINITY; }, CheckId::OutputCurrent, true},
        {"VacMax infinite", [](FlybackDesign& d) { d.VacMax = INFINITY; }, CheckId::InputRange, true},
        {"VacMin = VacMax infinite", [](FlybackDesign& d) { d.VacMin = d.VacMax = INFINITY; },
         CheckId::InputRange, true},
    };
    const cores::PickedCore core = Core();
    for (const Case& c : cases) {
        FlybackDesign d = Bench();
        c.set(d);
        const DesignCheckList l = CheckDesign(d, &core);
        EXPECT_EQ(Of(l, c.id).verdict, c.warns ? Verdict::Warning : Verdict::Pass) << c.what;
        const flyback::DesignCheck& fill = Of(l, CheckId::WindowFill);
        if (c.warns) {
            EXPECT_EQ(fill.verdict, Verdict::NotChecked) << c.what;
            EXPECT_EQ(fill.why, NotCheckedWhy::ImpossibleInputs) << c.what;
            EXPECT_EQ(Of(l, CheckId::AirGap).why, NotCheckedWhy::ImpossibleInputs) << c.what;
            EXPECT_EQ(flyback::DescribeCheck(l, CheckId::AirGap).verdict, "未检查：输入参数不能构成变换器");
            // One input wrong: that one warns, the eleven rows after the inputs are not made.
            EXPECT_EQ(flyback::CheckStatusText(l), "设计检查：1项警告，12项未检查") << c.what;
        } else {
            EXPECT_NE(fill.verdict, Verdict::NotChecked) << c.what;
        }
    }
}

// Infinite output current and mains at once (the record of a run gone wrong): both their checks
// warn, nothing else is claimed.
TEST(DesignChecks, InfiniteInputsAreNotPassed)
{
    FlybackDesign d = Bench();
    d.VacMin = d.VacMax = d.Io = INFINITY;
    const DesignCheckList l = CheckDesign(d, nullptr);
    EXPECT_EQ(Of(l, CheckId::OutputCurrent).verdict, Verdict::Warning);
    EXPECT_EQ(Of(l, CheckId::InputRange).verdict, Verdict::Warning);
    EXPECT_EQ(flyback::CheckStatusText(l), "设计检查：2项警告，12项未检查");
}

TEST(DesignChecks, WindowFillCountsEveryWindingWithItsEnamel)
{
    // Copper with enamel: 1.21 · π/4 · (30 · 0.4² + 6 · 0.45² + 4 · 0.2²) = 1.21 · π/4 · 6.175
    // = 5.86830 mm²; a fill of 40 % needs AW = 14.6707 mm².
    FlybackDesign d = Bench();
    cores::PickedCore core = Core();
    struct Case {
        double aw;
        Verdict verdict;
    };
    for (const Case& c : {Case{14.7, Verdict::Pass}, Case{14.64, Verdict::Warning}, Case{119, Verdict::Pass}}) {
        core.numbers[cores::kAW] = c.aw;
        const DesignCheckList l = CheckDesign(d, &core);
        EXPECT_EQ(Of(l, CheckId::WindowFill).verdict, c.verdict) << c.aw;
        EXPECT_NEAR(Of(l, CheckId::WindowFill).value, 586.830 / c.aw, 1e-3) << c.aw;
    }
    // The fill is a percentage in the table and in the advice alike.
    core.numbers[cores::kAW] = 14.64;
    const flyback::CheckText fill = flyback::DescribeCheck(CheckDesign(d, &core), CheckId::WindowFill);
    EXPECT_EQ(fill.value, "40.08%");
    EXPECT_EQ(fill.limit, "≤ 40%");
    EXPECT_NE(fill.advice.find("mm²的40.08%，超过40%绕不下"), std::string::npos) << fill.advice;
    // RCC has no auxiliary turns to count: 1.21 · π/4 · 6.015 = 5.71625 mm².
    d.Variant = FlybackVariant::RCC;
    core.numbers[cores::kAW] = 10;
    EXPECT_NEAR(Of(CheckDesign(d, &core), CheckId::WindowFill).value, 57.1625, 1e-4);

    // Without a picked core, or with a core that has no window area, nothing is claimed.
    const DesignCheckList none = CheckDesign(Bench(), nullptr);
    for (CheckId id : {CheckId::WindowFill, CheckId::CoreLoss, CheckId::CopperLoss, CheckId::TemperatureRise}) {
        EXPECT_EQ(Of(none, id).verdict, Verdict::NotChecked);
        EXPECT_EQ(Of(none, id).why, NotCheckedWhy::NoCore);
    }
    EXPECT_EQ(flyback::DescribeCheck(none, CheckId::WindowFill).verdict,
              "未检查：磁芯为用户输入，没有从磁芯表中选取");
    core.numbers[cores::kAW] = 0;
    EXPECT_EQ(flyback::DescribeCheck(CheckDesign(d, &core), CheckId::WindowFill).verdict,
              "未检查：所选磁芯没有窗口面积AW");
    // A core named in the record whose row is not at hand.
    d.CoreType = "磁芯:EE30/15/7";
    EXPECT_EQ(Of(CheckDesign(d, nullptr), CheckId::WindowFill).why, NotCheckedWhy::NoCoreData);
}

TEST(DesignChecks, SkinDepthAtTheSwitchingFrequencyAsksForStrands)
{
    // δ = 66.1 · √(1 + 0.0042 · 80) / √100000 = 0.2416043 mm, 2δ = 0.4832086 mm.
    struct Case {
        float kHz, dp, ds;
        Verdict primary, secondary;
        double strandsS;
    };
    const Case cases[] = {
        {100, 0.4832f, 0.4833f, Verdict::Pass, Verdict::Warning, 2},
        // 1.2 mm: 1.44 / 0.4832086² = 6.17, so 7 strands of 0.4832 mm.
        {100, 0.2f, 1.2f, Verdict::Pass, Verdict::Warning, 7},
        // 200 kHz: 2δ = 0.3416801 mm; 3.4 mm needs 11.56 / 0.3416801² = 99.02, so 100 strands.
        {200, 0.3416f, 3.4f, Verdict::Pass, Verdict::Warning, 100},
    };
    for (const Case& c : cases) {
        FlybackDesign d = Bench();
        d.fosc = c.kHz;
        d.dp = c.dp;
        d.ds = c.ds;
        const DesignCheckList l = CheckDesign(d, nullptr);
        EXPECT_EQ(Of(l, CheckId::SkinPrimary).verdict, c.primary) << c.dp;
        EXPECT_EQ(Of(l, CheckId::SkinSecondary).verdict, c.secondary) << c.ds;
        EXPECT_NEAR(Of(l, CheckId::SkinSecondary).limit, c.kHz == 100 ? 0.4832086 : 0.3416801, 1e-6);
        EXPECT_EQ(l.figures.secondaryStrands, c.strandsS) << c.ds;
        EXPECT_EQ(l.figures.primaryStrands, 1) << c.dp;
    }
    FlybackDesign d = Bench();
    d.ds = 1.2f;
    EXPECT_EQ(flyback::DescribeCheck(CheckDesign(d, nullptr), CheckId::SkinSecondary).advice,
              "100°C铜在开关频率下的集肤深度δ = 0.2416mm，线径超过2δ，交流电阻远大于直流电阻："
              "请改用7股φ0.4832mm的多股线并绕，总铜截面积为单根线的113.5%(不小于单根线)。");
    // Just above 2δ: two strands, 2 · 0.4832086² / 0.49² = 194.5 % of the single wire's copper.
    d.ds = 0.49f;
    EXPECT_NE(flyback::DescribeCheck(CheckDesign(d, nullptr), CheckId::SkinSecondary)
                  .advice.find("2股φ0.4832mm的多股线并绕，总铜截面积为单根线的194.5%"),
              std::string::npos);
}

TEST(DesignChecks, CoreLossCopperLossAndTemperatureRise)
{
    // Flux swing: ΔI = 3 · 0.5 / 1.25 = 1.2 A, ΔB = 300 µH · 1.2 A / (30 · 100 mm²) = 0.12 T,
    // B̂ = 60 mT; N87 at 100 kHz: Pv = 68.37 · 0.6^2.5491 = 18.593 kW/m³, × 4000 mm³ = 0.074372 W.
    // Mean turn: dc = 2 · √(100 / π) = 11.2838 mm, MLT = π · (0.7 · 11.2838 + 0.3 · 30) = 53.0887 mm.
    // Copper at 100 °C: (1/58) · (1 + 0.00393 · 80) = 0.0226621 Ω·mm²/m.
    // Rp = 0.0226621 · 30 · 0.0530887 / (π/4 · 0.4²) = 0.287219 Ω; Rs = 0.0226621 · 6 · 0.0530887
    // / (π/4 · 0.45²) = 0.0453877 Ω; Pcu = 1² · 0.287219 + 8² · 0.0453877 = 3.19203 W.
    // Surface 2 · (30 · 30 + 30 · 7.3 + 30 · 7.3) = 2676 mm² = 26.76 cm²;
    // ΔT = (3266.40 mW / 26.76 cm²)^0.833 = 54.72 K.
    FlybackDesign d = Bench();
    const cores::PickedCore core = Core();
    DesignCheckList l = CheckDesign(d, &core);
    EXPECT_NEAR(l.figures.fluxSwingMT, 120, 1e-9);
    EXPECT_NEAR(Of(l, CheckId::CoreLoss).value, 0.074372, 2e-6);
    EXPECT_NEAR(l.figures.meanTurnMm, 53.0887, 1e-4);
    EXPECT_NEAR(l.figures.primaryOhm, 0.287219, 1e-6);
    EXPECT_NEAR(l.figures.secondaryOhm, 0.0453877, 1e-7);
    EXPECT_NEAR(Of(l, CheckId::CopperLoss).value, 3.19203, 1e-5);
    EXPECT_NEAR(l.figures.surfaceCm2, 26.76, 1e-9);
    EXPECT_NEAR(Of(l, CheckId::TemperatureRise).value, 54.72, 0.01);
    EXPECT_EQ(Of(l, CheckId::TemperatureRise).verdict, Verdict::Warning);
    // A rise in degrees Celsius, not to be read as kilo beside KΩ and KHz.
    const flyback::CheckText rise = flyback::DescribeCheck(l, CheckId::TemperatureRise);
    EXPECT_EQ(rise.value, "54.72°C");
    EXPECT_EQ(rise.limit, "≤ 40°C");
    EXPECT_NE(rise.advice.find("超过40°C"), std::string::npos) << rise.advice;

    // 40 K over 26.76 cm² is 26.76 · 40^(1/0.833) = 2242.47 mW. With the secondary wire at 0.45 mm
    // the secondary current that gives it is √((2.24247 − 0.074372 − 0.287219) / 0.0453877):
    // 6.4373 A; 6.42 A stays below 40 K, 6.46 A goes above.
    for (auto [irmss, verdict] : {std::pair{6.42f, Verdict::Pass}, std::pair{6.46f, Verdict::Warning}}) {
        d.Irmss = irmss;
        l = CheckDesign(d, &core);
        EXPECT_EQ(Of(l, CheckId::TemperatureRise).verdict, verdict) << irmss;
        EXPECT_NEAR(Of(l, CheckId::TemperatureRise).value, 40, 0.2) << irmss;
    }

    // DCM: the flux swings over the whole peak. 100 kHz, ΔB = 400 µH · 5 A / (100 · 100 mm²) =
    // 0.2 T, B̂ = 100 mT: the loss density is k itself (68.37 kW/m³), near the 65 the N87 curve
    // gives there.
    d.Mode = FlybackMode::DCM;
    d.Lp = 400;
    d.Ipkp = 5;
    d.Np = 100;
    l = CheckDesign(d, &core);
    EXPECT_NEAR(l.figures.lossDensity, 68.37, 1e-9);
    EXPECT_NEAR(Of(l, CheckId::CoreLoss).value, 0.27348, 1e-8);
    EXPECT_FALSE(l.figures.lossExtrapolated);
    d.fosc = 500;
    EXPECT_TRUE(CheckDesign(d, &core).figures.lossExtrapolated);

    // A pot core is a cylinder: π · 14 · 8.5 + 2 · π · 14² / 4 = 681.73 mm².
    cores::PickedCore pot = core;
    pot.shape = "PTS";
    pot.dimensions = "14.0x8.5";
    EXPECT_NEAR(CheckDesign(d, &pot).figures.surfaceCm2, 6.8173, 1e-4);
    // A set-height family (EI) is not doubled: 2 · (25.3 · 15.55 + 25.3 · 6.75 + 15.55 · 6.75).
    cores::PickedCore ei = core;
    ei.shape = "EI";
    ei.dimensions = "25.3x15.55x6.75";
    EXPECT_NEAR(CheckDesign(d, &ei).figures.surfaceCm2, 13.38305, 1e-5);

    // What the estimates cannot be made from.
    cores::PickedCore odd = core;
    odd.material = "K2006";
    l = CheckDesign(d, &odd);
    EXPECT_EQ(Of(l, CheckId::CoreLoss).why, NotCheckedWhy::NoLossData);
    EXPECT_EQ(flyback::DescribeCheck(l, CheckId::CoreLoss).verdict, "未检查：没有材料K2006的损耗数据");
    EXPECT_EQ(Of(l, CheckId::TemperatureRise).why, NotCheckedWhy::LossNotEstimated);
    EXPECT_EQ(Of(l, CheckId::CopperLoss).verdict, Verdict::Pass);
    odd = core;
    odd.dimensions = "见图纸";
    l = CheckDesign(d, &odd);
    EXPECT_EQ(Of(l, CheckId::CopperLoss).why, NotCheckedWhy::IncompleteCore);
    EXPECT_EQ(flyback::DescribeCheck(l, CheckId::CopperLoss).verdict, "未检查：所选磁芯的尺寸无法识别");
    odd.dimensions = "8x6x4"; // narrower than the 11.3 mm centre leg of Ae 100 mm²
    EXPECT_EQ(Of(CheckDesign(d, &odd), CheckId::CopperLoss).why, NotCheckedWhy::IncompleteCore);
    odd = core;
    odd.numbers[cores::kVe] = 0;
    EXPECT_EQ(flyback::DescribeCheck(CheckDesign(d, &odd), CheckId::CoreLoss).verdict,
              "未检查：所选磁芯没有有效体积Ve");
}

TEST(DesignChecks, ClampLossAgainstTheOutputPower)
{
    // Llk = 2 % · 300 µH = 6 µH; ½ · 6 µH · 3² A² · 100 kHz = 2.7 W; at Vz = 120 V over Vor = 80 V
    // the clamp takes 2.7 · 120 / 40 = 8.1 W, 13.5 % of the 60 W output. 5 % is 3 W: 0.74 % of
    // leakage gives 2.997 W (4.995 %), 0.75 % gives 3.0375 W (5.0625 %). Vz = 200 V: 2.7 · 200 /
    // 120 = 4.5 W, 7.5 %.
    struct Case {
        float perLLK, vz;
        double share;
        Verdict verdict;
    };
    for (const Case& c : {Case{2, 120, 13.5, Verdict::Warning}, Case{0.74f, 120, 4.995, Verdict::Pass},
                          Case{0.75f, 120, 5.0625, Verdict::Warning}, Case{2, 200, 7.5, Verdict::Warning}}) {
        FlybackDesign d = Bench();
        d.PerLLK = c.perLLK;
        d.Vz = c.vz;
        const DesignCheckList l = CheckDesign(d, nullptr);
        EXPECT_EQ(Of(l, CheckId::ClampLoss).verdict, c.verdict) << c.perLLK << " " << c.vz;
        EXPECT_NEAR(Of(l, CheckId::ClampLoss).value, c.share, 1e-4) << c.perLLK << " " << c.vz;
        EXPECT_EQ(Of(l, CheckId::ClampLoss).limit, 5);
    }
    FlybackDesign d = Bench();
    DesignCheckList l = CheckDesign(d, nullptr);
    EXPECT_NEAR(l.figures.clampPowerW, 8.1, 1e-9);
    const flyback::CheckText t = flyback::DescribeCheck(l, CheckId::ClampLoss);
    EXPECT_EQ(t.value, "13.5%");
    EXPECT_EQ(t.limit, "≤ 5%");
    EXPECT_EQ(t.advice, "漏感Llk = 6μH的能量及其放电期间输入送入的能量使钳位损耗8.1W，占输出功率60W的13.5%，"
                        "超过5%：请提高Vz、降低次级折射电压Vor或改善绕组耦合(减小漏感)；"
                        "钳位电阻Rlk = 1.7KΩ的额定功率请取2倍以上。");
    // A clamp below the reflected voltage never works.
    d.Vz = 80;
    l = CheckDesign(d, nullptr);
    EXPECT_EQ(Of(l, CheckId::ClampLoss).verdict, Verdict::Warning);
    EXPECT_EQ(flyback::DescribeCheck(l, CheckId::ClampLoss).value, "—");
    EXPECT_EQ(flyback::DescribeCheck(l, CheckId::ClampLoss).limit, "Vz > Vor");
}

// The duty of the wound transformer by volt-second balance: Np/Ns = 30/6 = 5, Vor = 5 · (12 + 0.8)
// = 64 V, at VdcMin = 100 V D = 64 / 164 = 0.390244, beside the design's 0.45; information only.
TEST(DesignChecks, DutyAsWoundBesideDmax)
{
    FlybackDesign d = Bench();
    d.Vdo = 0.8f;
    d.VdcMin = 100;
    struct Case {
        FlybackVariant variant;
        FlybackMode mode;
        const char* tail;
    };
    for (const Case& c : {Case{FlybackVariant::PWM, FlybackMode::CCM, "绕好的变压器在最低输入、满载时按这个占空比工作"},
                          Case{FlybackVariant::RCC, FlybackMode::CCM, "绕好的变压器在最低输入、满载时按这个占空比工作"},
                          Case{FlybackVariant::PWM, FlybackMode::DCM, "这是电流临界连续时的占空比"},
                          Case{FlybackVariant::PSR, FlybackMode::CCM, "这是电流临界连续时的占空比"}}) {
        d.Variant = c.variant;
        d.Mode = c.mode;
        const DesignCheckList l = CheckDesign(d, nullptr);
        EXPECT_EQ(Of(l, CheckId::DutyAsWound).verdict, Verdict::Info);
        EXPECT_NEAR(Of(l, CheckId::DutyAsWound).value, 64.0 / 164.0, 1e-6);
        const flyback::CheckText t = flyback::DescribeCheck(l, CheckId::DutyAsWound);
        EXPECT_EQ(t.value, "0.3902");
        EXPECT_EQ(t.limit, "设计Dmax = 0.45");
        EXPECT_EQ(t.verdict, "参考");
        EXPECT_NE(t.advice.find("按绕制的匝比Np/Ns = 5，次级折射电压Vor = 64V，最低整流电压VdcMin = 100V时"
                                "由伏秒平衡得D = Vor/(Vor + VdcMin) = 0.3902"),
                  std::string::npos) << t.advice;
        EXPECT_NE(t.advice.find(c.tail), std::string::npos) << t.advice;
        EXPECT_EQ(l.Warnings(), CheckDesign(Bench(), nullptr).Warnings()); // never a warning
    }
    d.Ns = 0;
    EXPECT_EQ(Of(CheckDesign(d, nullptr), CheckId::DutyAsWound).why, NotCheckedWhy::NotFinite);
}

TEST(DesignChecks, SwitchStressSubharmonicAndGap)
{
    // Drain peak: 264 · 1.414 + 120 + 12 = 505.296 V against 90 % of VMos (561.44 V at the limit).
    for (auto [vmos, verdict] : {std::pair{562.f, Verdict::Pass}, std::pair{561.f, Verdict::Warning}}) {
        FlybackDesign d = Bench();
        d.VMos = vmos;
        const DesignCheckList l = CheckDesign(d, nullptr);
        EXPECT_EQ(Of(l, CheckId::SwitchStress).verdict, verdict) << vmos;
        EXPECT_NEAR(Of(l, CheckId::SwitchStress).value, 505.296, 1e-4);
        EXPECT_NEAR(Of(l, CheckId::SwitchStress).limit, 0.9 * vmos, 1e-9);
    }

    struct Duty {
        FlybackVariant variant;
        FlybackMode mode;
        float dmax;
        Verdict verdict;
    };
    const Duty duties[] = {
        {FlybackVariant::PWM, FlybackMode::CCM, 0.5f, Verdict::Pass},
        {FlybackVariant::PWM, FlybackMode::CCM, 0.4999f, Verdict::Pass},
        {FlybackVariant::PWM, FlybackMode::CCM, 0.5001f, Verdict::Warning},
        {FlybackVariant::PWM, FlybackMode::DCM, 0.7f, Verdict::NotApplicable},
        // RCC and PSR keep whatever Mode held; they are never in CCM.
        {FlybackVariant::RCC, FlybackMode::CCM, 0.7f, Verdict::NotApplicable},
        {FlybackVariant::PSR, FlybackMode::CCM, 0.3f, Verdict::NotApplicable},
    };
    for (const Duty& c : duties) {
        FlybackDesign d = Bench();
        d.Variant = c.variant;
        d.Mode = c.mode;
        d.Dmax = c.dmax;
        const DesignCheckList l = CheckDesign(d, nullptr);
        EXPECT_EQ(Of(l, CheckId::Subharmonic).verdict, c.verdict) << c.dmax;
        if (c.verdict == Verdict::NotApplicable) {
            EXPECT_EQ(flyback::DescribeCheck(l, CheckId::Subharmonic).verdict, "不适用");
            EXPECT_EQ(flyback::DescribeCheck(l, CheckId::Subharmonic).value, "—");
        }
    }

    // Ae 100 mm²: the centre leg is 10 mm, so 1 mm of gap is the limit.
    struct Gap {
        float lgap;
        Verdict verdict;
    };
    for (const Gap& c : {Gap{1.0f, Verdict::Pass}, Gap{0.999f, Verdict::Pass}, Gap{1.001f, Verdict::Warning},
                         Gap{0.0f, Verdict::Pass}, Gap{-0.01f, Verdict::Warning}}) {
        FlybackDesign d = Bench();
        d.Lgap = c.lgap;
        const DesignCheckList l = CheckDesign(d, nullptr);
        EXPECT_EQ(Of(l, CheckId::AirGap).verdict, c.verdict) << c.lgap;
        EXPECT_NEAR(Of(l, CheckId::AirGap).value, c.lgap / 10.0, 1e-12);
    }
}

TEST(DesignChecks, TheDesignTheDesignerOpensWith)
{
    // Set A after its first run: dp ≈ 0.623 mm and ds ≈ 1.29 mm are both above 2δ = 0.483 mm at
    // 100 kHz (2 and 8 strands: 0.623² / 0.483² = 1.66, 1.29² / 0.483² = 7.14); the clamp takes
    // ½ · 13.281 µH · 2.97049² A² · 100 kHz · 105 / (105 − 44.886) = 10.234 W, 17.06 % of 60 W,
    // and its 1.077 KΩ resistor holds Vz with them; the wound 28/8 turns give D = 44.8 / (44.8 +
    // 78.901) = 0.3622 beside Dmax 0.4; the switch sees 381.78 + 105 + 10.5 = 497.28 V of its 540 V, the gap is 0.41 / √118 = 0.038.
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    const DesignCheckList l = CheckDesign(d, nullptr);
    EXPECT_EQ(l.Warnings(), 3);
    EXPECT_EQ(Of(l, CheckId::SkinPrimary).verdict, Verdict::Warning);
    EXPECT_EQ(l.figures.primaryStrands, 2);
    EXPECT_EQ(Of(l, CheckId::SkinSecondary).verdict, Verdict::Warning);
    EXPECT_EQ(l.figures.secondaryStrands, 8);
    EXPECT_EQ(Of(l, CheckId::ClampLoss).verdict, Verdict::Warning);
    EXPECT_NEAR(l.figures.clampPowerW, 10.2345, 1e-3);
    EXPECT_NEAR(Of(l, CheckId::ClampLoss).value, 17.057, 1e-3);
    EXPECT_NEAR(d.Vz * d.Vz / (d.Rlk * 1000.0), l.figures.clampPowerW, 1e-4);
    EXPECT_NEAR(Of(l, CheckId::DutyAsWound).value, 0.362163, 1e-6);
    EXPECT_EQ(Of(l, CheckId::Subharmonic).verdict, Verdict::Pass);
    EXPECT_NEAR(Of(l, CheckId::SwitchStress).value, 497.28, 0.01);
    EXPECT_EQ(Of(l, CheckId::SwitchStress).verdict, Verdict::Pass);
    EXPECT_NEAR(Of(l, CheckId::AirGap).value, 0.0377, 0.0005);
    EXPECT_EQ(flyback::CheckStatusText(l), "设计检查：3项警告，5项未检查");

    // Dmax 0.6: the design's ratio carries the efficiency, and the 47/6 turns run at
    // 7.8333 · 12.8 / (7.8333 · 12.8 + 78.901) = 0.5596.
    d.SetDefaults(FlybackOpener::FlybackButton);
    d.Dmax = 0.6f;
    d.Calculate(CalcKind::DutyGiven, sink);
    EXPECT_EQ(d.Np, 47);
    EXPECT_EQ(d.Ns, 6);
    EXPECT_NEAR(Of(CheckDesign(d, nullptr), CheckId::DutyAsWound).value, 0.559624, 1e-5);
}

// With a core picked that suits the design every check is made and none warns.
TEST(DesignChecks, StatusWithoutWarnings)
{
    FlybackDesign d = Bench();
    d.PerLLK = 0.5f;
    d.dp = d.ds = 0.4f;
    d.Irmss = 4;
    d.Vdo = 0.8f;
    d.VdcMin = 100;
    const cores::PickedCore core = Core();
    const DesignCheckList l = CheckDesign(d, &core);
    EXPECT_EQ(l.NotChecked(), 0);
    EXPECT_EQ(flyback::CheckStatusText(l), "设计检查：无警告");
    EXPECT_EQ(flyback::CheckStatusText(CheckDesign(d, nullptr)), "设计检查：无警告，5项未检查");
}

} // namespace
