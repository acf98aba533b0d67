// The domain tables of the edit-box designers: every rule names a field of its designer, the
// designers' own sound designs pass, and impossible inputs and unbuildable results are named.

#include "designers/DcDcDesigner.h"
#include "designers/DesignerDomain.h"
#include "designers/FlybackDesigner.h"
#include "designers/ForwardDesigner.h"
#include "designers/RccDesigner.h"
#include "designers/TransformerDesigners.h"

#include "DesignerTestUtil.h"

#include <functional>

using namespace designers;

namespace {

// Runs the rules of one action over the bound fields and returns the Chinese text a user would
// read. An empty string means that no rule was broken. Designers without modes leave mode at 0.
std::string Line(std::span<const FieldRule> rules, const std::vector<BoundField>& fields,
                 std::size_t action, int mode = 0)
{
    return eng::DomainLine(DomainOf(rules, fields, action, mode), eng::Language::Chinese);
}

FlybackRecord FlybackWithCore()
{
    FlybackRecord r;
    r.Ae = 50;
    r.Le = 60;
    return r;
}

// The flyback line after the core step, the verification and the clamp, in one mode.
std::vector<std::string> FlybackLines(FlybackRecord r, FlybackMode mode)
{
    NullSink none;
    const int m = static_cast<int>(mode);
    // The core step runs on a copy, so its result does not enter the record that the verification
    // and the snubber go on with.
    FlybackRecord core = r;
    CoreStep(core, mode, none);
    // The lines are pushed in the order core step, verification, snubber, because callers pick one
    // by using the action as an index into the returned list.
    std::vector<std::string> lines = {Line(FlybackDomain(), Bind(core), kFlybackCoreStep, m)};
    Verify(r, mode, none);
    lines.push_back(Line(FlybackDomain(), Bind(r), kFlybackVerification, m));
    // Snubber works from what Verify stored in r, so it has to come after it.
    Snubber(r);
    lines.push_back(Line(FlybackDomain(), Bind(r), kFlybackSnubber, m));
    return lines;
}

std::string ForwardVerifyLine(ForwardRecord r)
{
    NullSink none;
    Verify(r, none);
    return Line(ForwardDomain(), Bind(r), kForwardVerification);
}

std::string BridgeLine(const TransformerDesigner& d, TransformerRecord r)
{
    NullSink none;
    d.calculate(r, none);
    return Line(TransformerDomain(), Bind(d, r), 0);
}

std::string RccLine(RccRecord r)
{
    Calculate(r);
    return Line(RccDomain(), Bind(r), 0);
}

std::string DcDcLine(DcDcRecord r, DcDcTopology t, DcDcMode m)
{
    NullSink none;
    // The return value is not looked at: the line judges the record whether the calculation was
    // accepted or refused.
    Calculate(r, t, m, none);
    return Line(DcDcDomain(), Bind(r), 0, static_cast<int>(m));
}

} // namespace

TEST(DesignerDomain, EveryRuleNamesAFieldOfItsDesigner)
{
    FlybackRecord fly;
    ForwardRecord fwd;
    TransformerRecord tr = FullBridge().defaults;
    RccRecord rcc;
    DcDcRecord dc;
    // The bound fields point into the records, so the records are named locals that outlive the
    // table. The transformer rules are tried with two designers, because one rule table serves
    // them all while each designer binds its own fields.
    std::pair<std::span<const FieldRule>, std::vector<BoundField>> tables[] = {
        {FlybackDomain(), Bind(fly)}, {ForwardDomain(), Bind(fwd)}, {TransformerDomain(), Bind(FullBridge(), tr)},
        {TransformerDomain(), Bind(PushPull(), tr)}, {RccDomain(), Bind(rcc)}, {DcDcDomain(), Bind(dc)}};
    for (auto& [rules, fields] : tables)
        for (const FieldRule& r : rules) {
            // The found field is not used; looking it up by name is the check itself.
            FieldOf(fields, r.field);
            // An Ordered rule compares two fields, such as VacMin and VacMax, so its second name
            // has to exist as well.
            if (r.kind == eng::Domain::Ordered)
                FieldOf(fields, r.upper);
        }
}

// The designers' defaults (with the core data a user types) are sound designs: no line.
TEST(DesignerDomain, TheDesignersOwnDesignsShowNoLine)
{
    for (FlybackMode mode : {FlybackMode::CCM, FlybackMode::DCM})
        for (const std::string& line : FlybackLines(FlybackWithCore(), mode))
            EXPECT_EQ(line, "") << static_cast<int>(mode);
    ForwardRecord fwd;
    NullSink none;
    CoreStep(fwd, none);
    // Ae has not been filled in yet, so this also shows that the core step does not ask for it.
    EXPECT_EQ(Line(ForwardDomain(), Bind(fwd), kForwardCoreStep), "");
    fwd.Ae = 100;
    EXPECT_EQ(ForwardVerifyLine(fwd), "");
    for (const TransformerDesigner* d : {&HalfBridge(), &FullBridge(), &PushPull()})
        EXPECT_EQ(BridgeLine(*d, d->defaults), "") << d->info.className;
    EXPECT_EQ(RccLine(RccRecord{}), "");
    for (DcDcMode m : {DcDcMode::CCM, DcDcMode::DCM})
        for (DcDcTopology t : {DcDcTopology::Buck, DcDcTopology::Boost, DcDcTopology::BuckBoost}) {
            DcDcRecord r;
            r.Vo = t == DcDcTopology::Boost ? 36.0f : 12.0f;
            EXPECT_EQ(DcDcLine(r, t, m), "") << FormulaFile(t, m);
        }
}

TEST(DesignerDomain, ImpossibleInputsAndUnbuildableResultsAreNamed)
{
    struct Case {
        const char* what;
        std::function<std::string()> line;
        const char* expected;
    };
    const auto forward = [](float ae) {
        ForwardRecord r;
        r.Ae = ae;
        return ForwardVerifyLine(r);
    };
    // Changes the inputs of an otherwise sound design through set and returns the line of the
    // action asked for, so the text can be traced to that change.
    const auto flyback = [](std::function<void(FlybackRecord&)> set, FlybackMode mode, std::size_t action) {
        FlybackRecord r = FlybackWithCore();
        set(r);
        return FlybackLines(r, mode)[action];
    };
    // With Ae 1000 the forward turns shrink tenfold from those at 100: N 4.67 over n 25 is 0.19,
    // so Ns rounds to 0 and Np = n × Ns is 0 too. For the large flyback core Zc is about 0.518 −
    // 2000 / 2000. Where an input is named, the results that suffer from it are left out; the 450
    // V case has sound single inputs, so four results are spelled out and the rest counted.
    const Case cases[] = {
        // A negative core area gives negative turns: the area is named, not the turns.
        {"forward Ae -50", [&] { return forward(-50); }, "Ae 必须大于 0"},
        {"forward Ae 1000", [&] { return forward(1000); }, "Np 为 0 匝，无法绕制；Ns 为 0 匝，无法绕制"},
        {"flyback VacMin above VacMax", [&] { return flyback([](auto& r) { r.VacMin = 300; }, FlybackMode::CCM, 1); },
         "VacMin 不能大于 VacMax"},
        {"flyback zero ripple ratio", [&] { return flyback([](auto& r) { r.r = 0; }, FlybackMode::CCM, 0); },
         "r 必须大于 0"},
        {"flyback DCM ignores the ripple ratio",
         [&] { return flyback([](auto& r) { r.r = 0; }, FlybackMode::DCM, 1); }, ""},
        {"flyback efficiency above 100", [&] { return flyback([](auto& r) { r.Eff = 120; }, FlybackMode::DCM, 0); },
         "Eff 必须大于 0 且不大于 100"},
        {"flyback core too small for Lp",
         [&] { return flyback([](auto& r) { r.Ae = 100; r.Le = 2000; }, FlybackMode::CCM, 1); },
         "Zc 为 -0.481821，不能小于 0"},
        {"flyback no reflected voltage",
         [&] { return flyback([](auto& r) { r.Vswm = 450; }, FlybackMode::CCM, 1); },
         "Np 为 -90 匝，无法绕制；Dp 无法计算（nan）；Ipkp 为 -2.0621，必须大于 0；Irmsp 无法计算（nan）；另有 4 项"},
        {"full bridge duty of 1",
         [&] { TransformerRecord r = FullBridge().defaults; r.Dmax = 1; return BridgeLine(FullBridge(), r); },
         "Dmax 必须大于 0 且小于 1"},
        {"RCC no minimum load",
         [&] { RccRecord r; r.IoMin = 0; return RccLine(r); }, "IoMin 必须大于 0"},
        {"RCC minimum above maximum load",
         [&] { RccRecord r; r.IoMin = 2; return RccLine(r); }, "IoMin 不能大于 IoMax"},
        {"DC-DC zero ripple ratio in CCM",
         [&] { DcDcRecord r; r.r = 0; return DcDcLine(r, DcDcTopology::Buck, DcDcMode::CCM); }, "r 必须大于 0"},
        {"DC-DC core far too large",
         [&] { DcDcRecord r; r.Ae = 1e6f; return DcDcLine(r, DcDcTopology::Buck, DcDcMode::CCM); },
         "NL 为 0 匝，无法绕制"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line(), c.expected) << c.what;
}
