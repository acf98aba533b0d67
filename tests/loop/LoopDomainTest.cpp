// The domain tables of the loop pages: the defaults of every page, model and amplifier pass, and
// impossible inputs or networks that cannot be built are named by their labels.

#include "loop/LoopDomain.h"

#include <gtest/gtest.h>

#include <functional>

using namespace loop;

namespace {

std::string Line(const eng::DomainTable& t) { return eng::DomainLine(t, eng::Language::Chinese); }

std::string CurrentMode(CurrentModeRecord r, Amplifier a)
{
    CalculateCurrentMode(r, a);
    return Line(CurrentModeDomain(r, a));
}

// Step 2 and then step 4 of the Type II page: the two lines.
std::pair<std::string, std::string> TypeTwo(TypeTwoRecord r, PowerStage s)
{
    TypeTwoStep2(r, s);
    const std::string step2 = Line(TypeTwoStep2Domain(r, s));
    TypeTwoStep4(r, s);
    return {step2, Line(TypeTwoStep4Domain(r, s))};
}

std::string TypeThree(TypeThreeRecord r)
{
    CalculateTypeThree(r);
    return Line(TypeThreeDomain(r));
}

} // namespace

TEST(LoopDomain, EveryPagesDefaultsShowNoLine)
{
    for (Amplifier a : {Amplifier::Transconductance, Amplifier::OpAmp})
        EXPECT_EQ(CurrentMode({}, a), "") << static_cast<int>(a);
    for (PowerStage s : {PowerStage::DcmFlyback, PowerStage::Forward})
        EXPECT_EQ(TypeTwo({}, s), std::make_pair(std::string(), std::string())) << static_cast<int>(s);
    EXPECT_EQ(TypeThree({}), "");
}

TEST(LoopDomain, ImpossibleInputsAndUnbuildableNetworksAreNamed)
{
    struct Case {
        const char* what;
        std::function<std::string()> line;
        const char* expected;
    };
    const Case cases[] = {
        {"current mode, duty of 1", [] { CurrentModeRecord r; r.D = 1; return CurrentMode(r, Amplifier::OpAmp); },
         "占空比 必须大于 0 且小于 1"},
        // The op-amp network reads R1, not gm.
        {"op-amp without gm", [] { CurrentModeRecord r; r.gm = 0; return CurrentMode(r, Amplifier::OpAmp); }, ""},
        {"transconductance without gm",
         [] { CurrentModeRecord r; r.gm = 0; return CurrentMode(r, Amplifier::Transconductance); },
         "跨导gm 必须大于 0"},
        {"Type II DCM, minimum above rated load",
         [] { TypeTwoRecord r; r.Iomin = 20; return TypeTwo(r, PowerStage::DcmFlyback).first; },
         "最小负载电流 不能大于 额定负载电流"},
        // The lowest DC input of the page's defaults lies above the highest; neither model reads it.
        {"Type II, lowest input unused", [] { TypeTwoRecord r; r.Vinmin = -1; return TypeTwo(r, PowerStage::Forward).first; },
         ""},
        {"Type II step 4 before step 2",
         [] {
             TypeTwoRecord r;
             TypeTwoStep4(r, PowerStage::Forward);
             return Line(TypeTwoStep4Domain(r, PowerStage::Forward));
         },
         "ESR零点 必须大于 0"},
        {"Type III, zero above the pole", [] { TypeThreeRecord r; r.fz2 = 20; return TypeThree(r); },
         "零点fz2 不能大于 极点fp1"},
        {"Type III, zero on the pole", [] { TypeThreeRecord r; r.fz2 = r.fp1; return TypeThree(r); },
         "C2 为 0，必须大于 0；R3 无法计算（inf）"},
        {"Type III, second pole below the integrator", [] { TypeThreeRecord r; r.fp2 = 3; return TypeThree(r); },
         "C3 为 -47538.1，必须大于 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line(), c.expected) << c.what;
}
