// The core adviser: its ranking on a small fixture where the order is known, and on the delivered
// list, where its design and checks are those of the core picked by hand.

#include "cores/AllCores.h"
#include "cores/CoreCaller.h"
#include "flyback/CoreAdviser.h"
#include "platform/common/MessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace flyback;

// 12 V 1 A at 50 kHz: wires thin enough for the skin depth.
FlybackDesign Inputs()
{
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    d.Io = 1;
    d.fosc = 50;
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    return d;
}

cores::PickedCore Core(const std::string& type, const std::string& material, double aw, double ve)
{
    return {"EE", type, material, "30.0x15.0x7.3", {0.714, 60.0, aw, 1900, 67.0, ve, 22}};
}

// One geometry in three materials: the same design, turns and copper, and core losses in the order
// of the materials' loss densities at 50 kHz (N97 below N87 below N27 there, by their
// coefficients, for any peak flux density from 50 to 150 mT); the same in N97 with a window too small for its windings warns about the fill first.
// Rows without a volume or with a material that has no loss data are left out.
TEST(CoreAdviser, RanksAFixtureWhoseOrderIsKnown)
{
    const std::vector<cores::PickedCore> list = {
        Core("N27 core", "N27", 119, 4000), Core("no volume", "N87", 119, 0),
        Core("tiny window", "N97", 5, 4000),  Core("N87 core", "N87", 119, 4000),
        Core("no loss data", "XYZ", 119, 4000), Core("N97 core", "N97", 119, 4000),
    };
    const std::vector<CoreAdvice> advice = AdviseCores(Inputs(), list, SwitchParts{});
    std::vector<std::string> order;
    for (const CoreAdvice& a : advice)
        order.push_back(a.core.type);
    EXPECT_EQ(order, (std::vector<std::string>{"N97 core", "N87 core", "N27 core", "tiny window"}));
    const CoreAdvice& tiny = advice.back();
    EXPECT_EQ(tiny.firstFailed, CheckId::WindowFill);
    EXPECT_EQ(AdviceVerdict(tiny), "警告：窗口填充系数");
    EXPECT_EQ(tiny.failed, advice.front().failed + 1);
    EXPECT_EQ(advice[0].design.Np, advice[2].design.Np);
    EXPECT_LT(advice[0].checks.figures.coreLossW, advice[1].checks.figures.coreLossW);
    EXPECT_LT(advice[1].checks.figures.coreLossW, advice[2].checks.figures.coreLossW);
}

// Passing cores first by loss, then the others by how many checks they fail, then by loss.
TEST(CoreAdviser, PassingCoresComeFirstThenTheFewestFailures)
{
    const auto A = [](const char* name, bool passes, int failed, double loss) {
        CoreAdvice a;
        a.core.type = name;
        a.passes = passes;
        a.failed = failed;
        a.lossW = loss;
        return a;
    };
    std::vector<CoreAdvice> list = {A("two fails, low loss", false, 2, 0.1), A("pass, 2 W", true, 0, 2.0),
                                    A("one fail, 3 W", false, 1, 3.0),       A("pass, 1 W", true, 0, 1.0),
                                    A("one fail, 0.5 W", false, 1, 0.5),     A("one fail, NaN", false, 1, NAN)};
    RankAdvice(list);
    std::vector<std::string> order;
    for (const CoreAdvice& a : list)
        order.push_back(a.core.type);
    EXPECT_EQ(order, (std::vector<std::string>{"pass, 1 W", "pass, 2 W", "one fail, 0.5 W", "one fail, 3 W",
                                               "one fail, NaN", "two fails, low loss"}));
}

// Over the delivered list: every core with complete data is ranked, each with the design and checks
// that picking it by hand gives (Ae and Le as floats, its label, Vor given).
TEST(CoreAdviser, OnTheDeliveredListItRunsTheDesignOfTheCorePickedByHand)
{
    NullSink sink;
    const std::vector<cores::PickedCore> all = cores::LoadAllCores(sink, VOLCREST_CORELIST_XLS);
    ASSERT_GT(all.size(), 100u);
    const FlybackDesign inputs = Inputs();
    const std::vector<CoreAdvice> advice = AdviseCores(inputs, all, SwitchParts{});
    const auto complete = std::count_if(all.begin(), all.end(), [](const cores::PickedCore& c) {
        return c.Ae() > 0 && c.Le() > 0 && c.AW() > 0 && c.Ve() > 0;
    });
    EXPECT_EQ(static_cast<long>(advice.size()), static_cast<long>(complete));
    for (std::size_t i = 0; i < advice.size(); i += 17) {
        const CoreAdvice& a = advice[i];
        FlybackDesign byHand = inputs;
        byHand.Ae = static_cast<float>(a.core.Ae());
        byHand.Le = static_cast<float>(a.core.Le());
        byHand.CoreType = cores::CoreLabel(a.core.type);
        byHand.Calculate(CalcKind::VorGiven, sink);
        EXPECT_EQ(a.design.Np, byHand.Np) << a.core.type;
        EXPECT_EQ(a.design.Lgap, byHand.Lgap) << a.core.type;
        const DesignCheckList checks = CheckDesign(byHand, &a.core);
        for (int c = 0; c < kCheckCount; ++c) {
            const DesignCheck& x = a.checks.checks[static_cast<std::size_t>(c)];
            const DesignCheck& y = checks.checks[static_cast<std::size_t>(c)];
            EXPECT_EQ(x.verdict, y.verdict) << a.core.type << " " << c;
            EXPECT_TRUE(x.value == y.value || (std::isnan(x.value) && std::isnan(y.value))) << a.core.type << " " << c;
        }
    }
    for (std::size_t i = 1; i < advice.size(); ++i)
        EXPECT_FALSE(advice[i].passes && !advice[i - 1].passes) << i;
}

} // namespace
