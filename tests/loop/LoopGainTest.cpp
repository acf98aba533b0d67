// The loops the three pages' components make: the networks' impedances against their pole-zero
// forms, the achieved crossover and margins against bode_reference.py (which works them out on its
// own from a dense sampling), the engine's refined margins against those of its own samples, and
// the verdict at and beside its thresholds.

#include "loop/PageLoops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

namespace {

using loop::Amplifier;
using loop::PowerStage;
constexpr double kPi = std::numbers::pi;

loop::CurrentModeRecord Current(Amplifier a, const std::function<void(loop::CurrentModeRecord&)>& edit = {})
{
    loop::CurrentModeRecord r;
    if (edit)
        edit(r);
    loop::CalculateCurrentMode(r, a);
    return r;
}

loop::TypeTwoRecord TypeTwo(PowerStage s, const std::function<void(loop::TypeTwoRecord&)>& edit = {})
{
    loop::TypeTwoRecord r;
    if (edit)
        edit(r);
    loop::TypeTwoStep2(r, s);
    loop::TypeTwoStep4(r, s);
    return r;
}

loop::TypeThreeRecord TypeThree(const std::function<void(loop::TypeThreeRecord&)>& edit = {})
{
    loop::TypeThreeRecord r;
    if (edit)
        edit(r);
    loop::CalculateTypeThree(r);
    return r;
}

TEST(LoopGain, TheTypeThreeNetworkIsThePolesAndZerosOfItsPicture)
{
    // fp0 = 1/(2π R1 (C1 + C3)), fz1 = 1/(2π R2 C1), fz2 = 1/(2π (R1 + R3) C2), fp1 = 1/(2π R3 C2),
    // fp2 = 1/(2π R2 C1 C3/(C1 + C3)): exact for this network.
    loop::Compensator c;
    c.kind = loop::Compensator::Kind::TypeThree;
    c.R1 = 2e3, c.R2 = 3.6e3, c.R3 = 1.2e3, c.C1 = 11e-9, c.C2 = 12.7e-9, c.C3 = 88e-12;
    const double wp0 = 1 / (c.R1 * (c.C1 + c.C3)), wz1 = 1 / (c.R2 * c.C1), wz2 = 1 / ((c.R1 + c.R3) * c.C2),
                 wp1 = 1 / (c.R3 * c.C2), wp2 = 1 / (c.R2 * c.C1 * c.C3 / (c.C1 + c.C3));
    for (double f : {10.0, 1e3, 3.9e3, 50e3, 1e6}) {
        const loop::Complex s(0, 2 * kPi * f);
        const loop::Complex expected = (1.0 + s / wz1) * (1.0 + s / wz2) / ((s / wp0) * (1.0 + s / wp1) * (1.0 + s / wp2));
        const loop::Response h = c.At(f);
        EXPECT_NEAR(std::abs(h.value / expected - 1.0), 0, 1e-12) << f;
    }
    // Type II: (1 + sR2C1) / (s R1 (C1 + C2) (1 + s R2 C1 C2/(C1 + C2))).
    loop::Compensator t2;
    t2.R1 = 1e3, t2.R2 = 4e3, t2.C1 = 8e-9, t2.C2 = 0.5e-9;
    for (double f : {10.0, 5e3, 80e3}) {
        const loop::Complex s(0, 2 * kPi * f);
        const loop::Complex expected =
            (1.0 + s * t2.R2 * t2.C1) / (s * t2.R1 * (t2.C1 + t2.C2) * (1.0 + s * t2.R2 * t2.C1 * t2.C2 / (t2.C1 + t2.C2)));
        EXPECT_NEAR(std::abs(t2.At(f).value / expected - 1.0), 0, 1e-12) << f;
        EXPECT_NEAR(t2.At(f).deg, std::arg(expected) * 180 / kPi, 1e-9) << f;
    }
}

struct Design {
    const char* name;
    std::function<loop::PageLoop()> build;
    bool fuller;  // the margins of the fuller model
    double fc, pm;
    std::optional<double> gm;
};

// bode_reference.py.
const Design kDesigns[] = {
    {"current, gm, page model", [] { return loop::CurrentModeLoop(Current(Amplifier::Transconductance), Amplifier::Transconductance); },
     false, 19984.217066677233, 90.33916262296873, std::nullopt},
    {"current, op-amp, page model", [] { return loop::CurrentModeLoop(Current(Amplifier::OpAmp), Amplifier::OpAmp); }, false,
     19984.21798161705, 90.33916240131839, std::nullopt},
    {"current, gm, fuller model", [] { return loop::CurrentModeLoop(Current(Amplifier::Transconductance), Amplifier::Transconductance); },
     true, 46367.36064442055, -136.21516765778213, -9.330687281936951},
    {"current, op-amp, fuller model, fc 2 kHz, fs 100 kHz",
     [] {
         return loop::CurrentModeLoop(Current(Amplifier::OpAmp, [](auto& r) { r.fc = 2, r.fs = 100; }), Amplifier::OpAmp);
     },
     true, 1967.9805330065153, 80.97673402184489, 13.905574931126525},
    {"current, gm, fuller model, fc 4 kHz, D 0.3",
     [] {
         return loop::CurrentModeLoop(Current(Amplifier::Transconductance, [](auto& r) { r.fc = 4, r.D = 0.3f; }),
                                      Amplifier::Transconductance);
     },
     true, 3962.7937509006297, 76.33714420126233, 14.205260446738194},
    {"type2 dcm defaults", [] { return loop::TypeTwoLoop(TypeTwo(PowerStage::DcmFlyback), PowerStage::DcmFlyback); }, false,
     1912.9665607761665, 57.968176754816625, std::nullopt},
    {"type2 dcm fp1 10 fz1 1 fc 5",
     [] {
         return loop::TypeTwoLoop(TypeTwo(PowerStage::DcmFlyback, [](auto& r) { r.fp1 = 10, r.fz1 = 1, r.fc = 5; }),
                                  PowerStage::DcmFlyback);
     },
     false, 1462.0746294188373, 80.0156844264593, std::nullopt},
    {"type2 dcm fp1 100 fz1 0.5 fc 10",
     [] {
         return loop::TypeTwoLoop(TypeTwo(PowerStage::DcmFlyback, [](auto& r) { r.fp1 = 100, r.fz1 = 0.5f, r.fc = 10; }),
                                  PowerStage::DcmFlyback);
     },
     false, 381.01937218411723, 55.492425037252644, std::nullopt},
    {"type2 forward defaults", [] { return loop::TypeTwoLoop(TypeTwo(PowerStage::Forward), PowerStage::Forward); }, false,
     18166.64454698382, 47.1419257723457, std::nullopt},
    {"type2 forward fc 10 PM 60",
     [] {
         return loop::TypeTwoLoop(TypeTwo(PowerStage::Forward, [](auto& r) { r.fc = 10, r.PMset = 60; }), PowerStage::Forward);
     },
     false, 9987.69155238771, 62.424598861683535, std::nullopt},
    {"type2 forward fc 2, PM 20",
     [] {
         return loop::TypeTwoLoop(TypeTwo(PowerStage::Forward, [](auto& r) { r.fc = 2, r.PMset = 20; }), PowerStage::Forward);
     },
     false, 2864.4234969830077, 38.774450745716564, std::nullopt},
    {"type2 dcm fc 2",
     [] {
         return loop::TypeTwoLoop(TypeTwo(PowerStage::DcmFlyback, [](auto& r) { r.fc = 2, r.fp1 = 1, r.fz1 = 0.3f; }),
                                  PowerStage::DcmFlyback);
     },
     false, 2351.4342145026426, 65.38859088826217, std::nullopt},
    {"type3 defaults", [] { return loop::TypeThreeLoop(TypeThree(), {}); }, false, 49951.94336612654, 77.01199305421608,
     std::nullopt},
    {"type3 fz1 at fLC/2", [] { return loop::TypeThreeLoop(TypeThree([](auto& r) { r.fz1 = 3.918f / 2; }), {}); }, false,
     97992.01286792873, 76.33270323299848, std::nullopt},
    {"type3 fc 20, fp2 100", [] { return loop::TypeThreeLoop(TypeThree([](auto& r) { r.fc = 20, r.fp2 = 100; }), {}); },
     false, 20243.424683570276, 60.939224025088066, std::nullopt},
    {"type3 fp2 100", [] { return loop::TypeThreeLoop(TypeThree([](auto& r) { r.fp2 = 100; }), {}); }, false,
     44544.12765893681, 57.83095955992974, std::nullopt},
};

TEST(LoopGain, AchievedCrossoverAndMarginsOfEachPage)
{
    for (const Design& d : kDesigns) {
        SCOPED_TRACE(d.name);
        const loop::PageLoop p = d.build();
        ASSERT_EQ(p.unbuildable, "");
        const loop::PageBode b = loop::EvaluatePage(p);
        ASSERT_EQ(b.fuller.has_value(), p.fuller.has_value());
        const loop::Bode& bode = d.fuller ? *b.fuller : b.page;
        const num::LoopMargins& m = bode.margins;
        ASSERT_TRUE(m.crossover);
        EXPECT_NEAR(*m.crossover, d.fc, d.fc * 2e-6);
        EXPECT_NEAR(*m.phaseMargin, d.pm, 2e-4);
        ASSERT_EQ(m.gainMargin.has_value(), d.gm.has_value());
        if (d.gm) {
            EXPECT_NEAR(*m.gainMargin, *d.gm, 2e-4);
        }
        // The same from the engine's own 1000 samples alone, interpolated.
        const loop::BodeCurves& c = bode.curves;
        ASSERT_EQ(c.f.size(), 1000u);
        EXPECT_DOUBLE_EQ(c.f.front(), p.fLow);
        EXPECT_DOUBLE_EQ(c.f.back(), p.fHigh);
        const num::LoopMargins s = num::FindLoopMargins(c.f, c.loopDb, c.loopDeg);
        ASSERT_TRUE(s.crossover);
        EXPECT_NEAR(*s.crossover, d.fc, d.fc * 2e-3);
        EXPECT_NEAR(*s.phaseMargin, d.pm, 0.2);
        EXPECT_EQ(s.gainMargin.has_value(), d.gm.has_value());
        // The loop is the product of its two blocks.
        for (std::size_t i : {0u, 499u, 999u}) {
            EXPECT_NEAR(c.loopDb[i], c.stageDb[i] + c.compDb[i], 1e-9);
            EXPECT_NEAR(c.loopDeg[i], c.stageDeg[i] + c.compDeg[i], 1e-9);
        }
    }
}

TEST(LoopGain, PlotRangeAroundTheCrossoverEndsAtTheSwitchingFrequency)
{
    struct Case {
        const char* name;
        loop::PageLoop p;
        double lo, hi;
    } const cases[] = {
        {"current mode, fs below 100 fc", loop::CurrentModeLoop(Current(Amplifier::OpAmp), Amplifier::OpAmp), 200, 60e3},
        {"type2, fs 100 kHz = 5 fc", loop::TypeTwoLoop(TypeTwo(PowerStage::Forward), PowerStage::Forward), 200, 100e3},
        {"type2, fs above 100 fc",
         loop::TypeTwoLoop(TypeTwo(PowerStage::Forward, [](auto& r) { r.fc = 0.5f; }), PowerStage::Forward), 5, 50e3},
        {"type3, no switching frequency", loop::TypeThreeLoop(TypeThree(), {}), 500, 5e6},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.p.fLow, c.lo) << c.name;
        EXPECT_DOUBLE_EQ(c.p.fHigh, c.hi) << c.name;
    }
}

TEST(LoopGain, TheVerdictsTestsAtAndBesideTheirThresholds)
{
    EXPECT_FALSE(loop::CrossoverMissed(800, 1000));
    EXPECT_TRUE(loop::CrossoverMissed(799.9, 1000));
    EXPECT_FALSE(loop::CrossoverMissed(1200, 1000));
    EXPECT_TRUE(loop::CrossoverMissed(1200.1, 1000));
    EXPECT_TRUE(loop::CrossoverMissed(std::nullopt, 1000));
    EXPECT_FALSE(loop::MarginMissed(40, 45));
    EXPECT_TRUE(loop::MarginMissed(39.99, 45));
    EXPECT_FALSE(loop::MarginMissed(45, std::nullopt));
    EXPECT_TRUE(loop::MarginMissed(44.99, std::nullopt));
    EXPECT_TRUE(loop::MarginMissed(std::nullopt, std::nullopt));
    EXPECT_FALSE(loop::OffMark(1.2, 1));
    EXPECT_FALSE(loop::OffMark(1 / 1.2, 1));
    EXPECT_TRUE(loop::OffMark(1.2001, 1));
    EXPECT_TRUE(loop::OffMark(0.833, 1));
}

// The causes a page names: each at its threshold (none) and just past it.
TEST(LoopGain, EachPageNamesTheCausesItCanKnow)
{
    using Causes = std::vector<std::string>;
    const auto dcm = [](float fp1, float fc) {
        return loop::TypeTwoLoop(TypeTwo(PowerStage::DcmFlyback, [&](auto& r) { r.fp1 = fp1, r.fc = fc; }),
                                 PowerStage::DcmFlyback)
            .causes;
    };
    EXPECT_EQ(dcm(20, 20), Causes{});
    EXPECT_EQ(dcm(20.01f, 20), Causes{"补偿器极点fp1(20 kHz)高于穿越频率(20 kHz)，而增益按极点低于穿越频率计算"});
    // The ESR zero of the defaults is 2.604827 kHz.
    EXPECT_EQ(dcm(2, 2.604828f), Causes{});
    EXPECT_EQ(dcm(2, 2.6f), Causes{"穿越频率(2.6 kHz)低于ESR零点(2.6 kHz)，而增益按穿越频率高于ESR零点计算"});
    const auto current = [](float fc, float fs, float L) {
        return loop::CurrentModeLoop(Current(Amplifier::OpAmp, [&](auto& r) { r.fc = fc, r.fs = fs, r.L = L; }),
                                     Amplifier::OpAmp)
            .causes;
    };
    // R = 5 Ω, D = 0.5: the zero at 5·0.25/(0.5·L) rad/s; L = 3 μH puts it at 132.6 kHz.
    EXPECT_EQ(current(44.2f, 300, 3), Causes{});
    EXPECT_EQ(current(44.3f, 300, 3), Causes{"右半平面零点(133 kHz)低于穿越频率的3倍(133 kHz)"});
    EXPECT_EQ(current(12, 60, 3), Causes{});
    EXPECT_EQ(current(12.01f, 60, 3), Causes{"穿越频率(12 kHz)高于开关频率的1/5(12 kHz)"});
    // Both zeros at fz, the pole at fp1.
    const auto type3 = [](float fz, float fp1, loop::TypeThreeStage s) {
        return loop::TypeThreeLoop(TypeThree([&](auto& r) { r.fz1 = r.fz2 = fz, r.fp1 = fp1; }), s).causes;
    };
    EXPECT_EQ(type3(3.918f, 10.5f, {}), Causes{});
    EXPECT_EQ(type3(6, 12, {5, 10}), Causes{});
    EXPECT_EQ(type3(5, 10, {6, 12}), Causes{});
    EXPECT_EQ(type3(6.01f, 12.01f, {5, 10}), (Causes{"零点fz1(6.01 kHz)偏离LC双重极点(5 kHz)",
                                                     "零点fz2(6.01 kHz)偏离LC双重极点(5 kHz)",
                                                     "极点fp1(12 kHz)偏离ESR零点(10 kHz)"}));
    EXPECT_EQ(type3(4.99f, 9.99f, {6, 12}).size(), 3u);
}

TEST(LoopGain, TheVerdictSaysWhatMissesAndWhy)
{
    struct Case {
        const char* name;
        loop::PageLoop p;
        std::string verdict;
    } const cases[] = {
        {"DCM defaults: the pole above the crossover",
         loop::TypeTwoLoop(TypeTwo(PowerStage::DcmFlyback), PowerStage::DcmFlyback),
         "未达到要求：穿越频率1.91 kHz，偏离要求的20 kHz超过20%。原因：补偿器极点fp1(80 kHz)高于穿越频率(20 kHz)，"
         "而增益按极点低于穿越频率计算。"},
        {"current mode defaults, judged on the fuller model",
         loop::CurrentModeLoop(Current(Amplifier::Transconductance), Amplifier::Transconductance),
         "未达到要求：穿越频率46.4 kHz，偏离要求的20 kHz超过20%；相位裕度-136.2°，低于45°。原因：右半平面零点(13.3 "
         "kHz)低于穿越频率的3倍(60 kHz)；穿越频率(20 kHz)高于开关频率的1/5(12 kHz)。"},
        {"forward with 20° asked: 38.8° achieved is enough",
         loop::TypeTwoLoop(TypeTwo(PowerStage::Forward, [](auto& r) { r.fc = 2, r.PMset = 20; }), PowerStage::Forward),
         "未达到要求：穿越频率2.86 kHz，偏离要求的2 kHz超过20%。原因：穿越频率(2 kHz)低于ESR零点(2.6 kHz)，"
         "而增益按穿越频率高于ESR零点计算。"},
        {"forward with 45° asked and 47.1° achieved", loop::TypeTwoLoop(TypeTwo(PowerStage::Forward), PowerStage::Forward), ""},
        {"type3 with a zero off the LC pole", loop::TypeThreeLoop(TypeThree([](auto& r) { r.fz1 = 3.918f / 2; }), {}),
         "未达到要求：穿越频率98 kHz，偏离要求的50 kHz超过20%。原因：零点fz1(1.96 kHz)偏离LC双重极点(3.92 kHz)。"},
        {"type3 defaults", loop::TypeThreeLoop(TypeThree(), {}), ""},
    };
    for (const Case& c : cases) {
        const loop::PageBode b = loop::EvaluatePage(c.p);
        EXPECT_EQ(b.verdict, c.verdict) << c.name;
        EXPECT_EQ(b.missed, !c.verdict.empty()) << c.name;
    }
}

TEST(LoopGain, ALoopThatCannotBeBuiltIsNotDrawn)
{
    struct Case {
        const char* name;
        loop::PageLoop p;
        std::string why;
    } const cases[] = {
        {"forward: no spread factor meets 90°",
         loop::TypeTwoLoop(TypeTwo(PowerStage::Forward, [](auto& r) { r.PMset = 90; }), PowerStage::Forward),
         "补偿元件不是正的有限值，网络无法实现，画不出波特图"},
        {"type3: a negative C3", loop::TypeThreeLoop(TypeThree([](auto& r) { r.fp2 = 1; }), {}),
         "补偿元件不是正的有限值，网络无法实现，画不出波特图"},
        {"type3: no LC pole", loop::TypeThreeLoop(TypeThree(), {0, 10.5f}), "功率级参数不是正的有限值，画不出波特图"},
        {"current mode: no crossover asked",
         loop::CurrentModeLoop(Current(Amplifier::OpAmp, [](auto& r) { r.fc = 0; }), Amplifier::OpAmp),
         "穿越频率不是正数，画不出波特图"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.unbuildable, c.why) << c.name;
        const loop::PageBode b = loop::EvaluatePage(c.p);
        EXPECT_TRUE(b.page.curves.f.empty()) << c.name;
        EXPECT_FALSE(b.missed) << c.name;
    }
}

} // namespace

namespace {

TEST(LoopGain, TheSamplingPolesAtTheirLimitsStillDraw)
{
    // mc·(1 − D) = 0.5 leaves the sampling poles undamped (Q infinite), below it they lie in the
    // right half-plane (Q < 0); D = 0 puts the right-half-plane zero at infinity (no factor).
    struct Case {
        const char* name;
        float D, Vs;
        double Q;
    } const cases[] = {
        {"undamped: mc = 1 at D = 0.5", 0.5f, 0, INFINITY},
        {"subharmonic: no slope compensation at D = 0.6", 0.6f, 0, 1 / (kPi * (0.4 - 0.5))},
        {"D = 0: mc = 1.3", 0, 1, 1 / (kPi * (1.3 - 0.5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const loop::CurrentModeRecord r = Current(Amplifier::OpAmp, [&](auto& x) { x.D = c.D, x.Vs = c.Vs; });
        const loop::PageLoop p = loop::CurrentModeLoop(r, Amplifier::OpAmp);
        EXPECT_EQ(p.unbuildable, "");
        ASSERT_TRUE(p.fuller);
        const auto& f = p.fuller->stage.factors;
        ASSERT_EQ(f.size(), 4u);
        EXPECT_EQ(std::isinf(f[2].f), c.D == 0);
        if (std::isinf(c.Q)) {
            EXPECT_EQ(f[3].Q, c.Q);
        } else {
            EXPECT_NEAR(f[3].Q, c.Q, 1e-6 * std::fabs(c.Q));
        }
        const loop::PageBode b = loop::EvaluatePage(p);
        EXPECT_EQ(b.fuller->curves.f.size(), 1000u);
    }
}

} // namespace
