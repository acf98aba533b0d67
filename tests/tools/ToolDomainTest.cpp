// The domain tables of the tool pages and the core sizing pages: each page's defaults pass, and
// impossible inputs or unbuildable results are named by their labels.

#include "cores/CoreSizingDomain.h"
#include "tools/ToolDomain.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Computes a calculator's record, builds the page's domain table from that same record and renders
// the table as one Chinese line, where an empty line means nothing is out of range. The
// calculation comes before the table, because the tables judge results as well as inputs. One test
// sends default records down this path and wants silence. The other spoils one value per case and
// compares the complete line, so an extra complaint fails as surely as a lacking one.
std::string Line(const eng::DomainTable& t) { return eng::DomainLine(t, eng::Language::Chinese); }

std::string Wire(float I, float d)
{
    tools::WireRecord r;
    r.I = I;
    r.d = d;
    tools::ComputeWire(r);
    return Line(tools::WireDomain(r));
}

// The EMI page's record starts at zero: the boxes show its first-show texts.
tools::EmiChokeRecord EmiFirstShow()
{
    // The other members keep their initial values; ComputeEmiChoke fills in the results before a
    // table is built.
    tools::EmiChokeRecord r;
    r.fs = 20;
    r.A = -24;
    r.Z = 50;
    r.zeta = 0.707f;
    return r;
}

} // namespace

TEST(ToolDomain, EveryPagesDefaultsShowNoLine)
{
    cores::CoreAreaRecord area;
    cores::ComputeCoreArea(area);
    cores::FlybackVolumeRecord fly;
    cores::ComputeFlybackVolume(fly);
    cores::ForwardVolumeRecord fwd;
    tools::SkinDepthRecord skin;
    tools::ComputeSkinDepth(skin);
    tools::PfcInductorRecord pfc;
    tools::ComputePfcInductor(pfc);
    tools::DmSaturationRecord dm;
    tools::ComputeDmSaturation(dm);
    std::vector<eng::DomainTable> tables = {cores::CoreAreaDomain(area), cores::FlybackVolumeDomain(fly),
                                            tools::SkinDepthDomain(skin), tools::PfcInductorDomain(pfc),
                                            tools::DmSaturationDomain(dm)};
    // One record serves the three topologies, so it must be computed again before each table is
    // taken; otherwise the table would judge the previous topology's volume.
    for (cores::ForwardTopology t :
         {cores::ForwardTopology::Forward, cores::ForwardTopology::Bridge, cores::ForwardTopology::CentreTap}) {
        cores::ComputeForwardVolume(fwd, t);
        tables.push_back(cores::ForwardVolumeDomain(fwd));
    }
    for (tools::ChokeType t : {tools::ChokeType::CommonMode, tools::ChokeType::DifferentialMode}) {
        tools::EmiChokeRecord emi = EmiFirstShow();
        tools::ComputeEmiChoke(emi, t);
        tables.push_back(tools::EmiChokeDomain(emi, t));
    }
    for (tools::CircuitType t : {tools::CircuitType::RC, tools::CircuitType::RL}) {
        tools::FirstOrderRecord first;
        tools::ComputeFirstOrder(first, t);
        tables.push_back(tools::FirstOrderDomain(first, t));
    }
    EXPECT_EQ(Wire(5, 0.6f), "");
    // The index printed on failure follows the order of filling: 0 to 4 are the single pages, 5 to
    // 7 the forward topologies, 8 and 9 the chokes, 10 and 11 the circuits.
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ(Line(tables[i]), "") << i;
}

TEST(ToolDomain, ImpossibleInputsAndUnbuildableResultsAreNamed)
{
    // The line is a callable, so each case computes its own record when the loop reaches it and
    // shares nothing with its neighbours.
    struct Case {
        const char* what;
        std::function<std::string()> line;
        const char* expected;
    };
    const Case cases[] = {
        {"wire without a diameter", [] { return Wire(5, 0); }, "导线直径 必须大于 0"},
        {"wire without a current", [] { return Wire(-1, 0.6f); }, "有效电流 必须大于 0"},
        {"core area of no power",
         [] { cores::CoreAreaRecord r; r.P = 0; cores::ComputeCoreArea(r); return Line(cores::CoreAreaDomain(r)); },
         "磁芯承载功率 必须大于 0"},
        {"skin depth far below freezing",
         [] { tools::SkinDepthRecord r; r.T = -300; tools::ComputeSkinDepth(r); return Line(tools::SkinDepthDomain(r)); },
         "集肤深度 无法计算（nan）"},
        {"PFC efficiency of 0",
         [] { tools::PfcInductorRecord r; r.eff = 0; tools::ComputePfcInductor(r); return Line(tools::PfcInductorDomain(r)); },
         "效率 必须大于 0 且不大于 100"},
        {"DM capacitor that cannot hold the voltage",
         [] { tools::DmSaturationRecord r; r.Cin = 10; tools::ComputeDmSaturation(r); return Line(tools::DmSaturationDomain(r)); },
         "电流均值 无法计算（nan）；电流有效值 无法计算（nan）；电流峰值 无法计算（nan）"},
        {"differential choke: the capacitance is not shown",
         [] {
             tools::EmiChokeRecord r = EmiFirstShow();
             tools::ComputeEmiChoke(r, tools::ChokeType::DifferentialMode);
             // Set after the calculation, which could otherwise overwrite it. The same record then
             // gives an empty left half as a differential choke and a complaint right of the bar
             // as a common-mode one.
             r.C = -1;
             return Line(tools::EmiChokeDomain(r, tools::ChokeType::DifferentialMode)) + " | " +
                    Line(tools::EmiChokeDomain(r, tools::ChokeType::CommonMode));
         },
         " | 电容 为 -1，必须大于 0"},
        {"RL circuit without resistance",
         [] {
             tools::FirstOrderRecord r;
             r.R = 0;
             r.C = -5;  // read, not used in an RL circuit
             tools::ComputeFirstOrder(r, tools::CircuitType::RL);
             return Line(tools::FirstOrderDomain(r, tools::CircuitType::RL));
         },
         "电阻 必须大于 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line(), c.expected) << c.what;
}
