// The MT7930 designer's calculation and warnings. Figures from reference.py beside this test.
#include "chips/Mt7930Design.h"

#include "ExpectFloats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace chips;

using chipstest::ExpectFloats;

TEST(Mt7930Design, DefaultsGiveTheWorkedDesign)
{
    const Mt7930Results r = CalculateMt7930({});
    ExpectFloats({
        {"Lp", r.Lp, 296.54962158203125},   {"Np", r.Np, 29.589557647705078},
        {"Ns", r.Ns, 12.723509788513184},   {"Na", r.Na, 4.6455607414245605},
        {"n", r.n, 2.3255813121795654},     {"Ton", r.Ton, 1.6794339418411255},
        {"Ipp", r.Ipp, 2.6192104816436768}, {"Ips", r.Ips, 6.091187000274658},
        {"Tdm", r.Tdm, 7.767259120941162},  {"Tid", r.Tid, 3.232740879058838},
        {"fmin", r.fmin, 56.3636360168457}, {"fmax", r.fmax, 78.86787414550781},
        {"Rcs", r.Rcs, 0.7286821603775024}, {"Rdsen", r.Rdsen, 4.819040775299072},
        {"dp", r.dp, 0.4564368426799774},   {"ds", r.ds, 0.6891056895256042},
    });

    const Mt7930Verdict v = CheckMt7930({}, r);
    EXPECT_FALSE(v.flags.Any());
    EXPECT_EQ(v.tips, kMt7930TipsStart);
}

TEST(Mt7930Design, WarningsAtAndBesideTheirBounds)
{
    struct Case {
        const char* what;
        void (*edit)(Mt7930Inputs&);
        std::string tips;  // after "o'My God!   "
        Mt7930Warnings flags;
    };
    const Case cases[] = {
        {"Dmax 0.45", [](Mt7930Inputs& i) { i.Dmax = 0.45f; i.Vor = 150; }, "Dmax太大!   ", {.duty = true}},
        {"Dmax 0.449", [](Mt7930Inputs& i) { i.Dmax = 0.449f; i.Vor = 150; }, "", {}},
        {"Dmax 0.25", [](Mt7930Inputs& i) { i.Dmax = 0.25f; }, "", {}},
        {"Dmax 0.249", [](Mt7930Inputs& i) { i.Dmax = 0.249f; }, "Dmax太小!   ", {.duty = true}},
        {"Vor 90: idle 2.37 us", [](Mt7930Inputs& i) { i.Vor = 90; }, "空闲时间太小! ", {.idle = true}},
        {"eff 95", [](Mt7930Inputs& i) { i.eff = 95; }, "效率太高!   ", {.efficiency = true}},
        {"eff 94.9", [](Mt7930Inputs& i) { i.eff = 94.9f; }, "", {}},
        {"eff 75", [](Mt7930Inputs& i) { i.eff = 75; }, "", {}},
        {"eff 74.9", [](Mt7930Inputs& i) { i.eff = 74.9f; }, "效率太低!   ", {.efficiency = true}},
        {"Bpk 0.33", [](Mt7930Inputs& i) { i.Bpk = 0.33f; }, "", {}},
        {"Bpk 0.331", [](Mt7930Inputs& i) { i.Bpk = 0.331f; }, "峰值磁密太高! ", {.flux = true}},
        {"Bpk 0.15", [](Mt7930Inputs& i) { i.Bpk = 0.15f; }, "", {}},
        {"Bpk 0.149", [](Mt7930Inputs& i) { i.Bpk = 0.149f; }, "峰值磁密太低! ", {.flux = true}},
        {"Vdd 9.2", [](Mt7930Inputs& i) { i.Vdd = 9.2f; }, "", {}},
        {"Vdd 9.1", [](Mt7930Inputs& i) { i.Vdd = 9.1f; }, "欠压保护!  ", {.supply = true}},
        {"Vdd 16.5", [](Mt7930Inputs& i) { i.Vdd = 16.5f; }, "", {}},
        {"Vdd 16.6", [](Mt7930Inputs& i) { i.Vdd = 16.6f; }, "过压保护!  ", {.supply = true}},
        {"all at once, in the order of the checks",
         [](Mt7930Inputs& i) { i.Vdd = 17; i.Bpk = 0.1f; i.eff = 70; i.Dmax = 0.5f; },
         "Dmax太大!   空闲时间太小! 效率太低!   峰值磁密太低! 过压保护!  ",
         {.duty = true, .flux = true, .efficiency = true, .idle = true, .supply = true}},
    };
    for (const Case& c : cases) {
        Mt7930Inputs in;
        c.edit(in);
        const Mt7930Verdict v = CheckMt7930(in, CalculateMt7930(in));
        EXPECT_EQ(v.tips, std::string(kMt7930TipsStart) + c.tips) << c.what;
        EXPECT_EQ(v.flags.duty, c.flags.duty) << c.what;
        EXPECT_EQ(v.flags.flux, c.flags.flux) << c.what;
        EXPECT_EQ(v.flags.efficiency, c.flags.efficiency) << c.what;
        EXPECT_EQ(v.flags.idle, c.flags.idle) << c.what;
        EXPECT_EQ(v.flags.supply, c.flags.supply) << c.what;
    }
}

TEST(Mt7930Design, ImpossibleInputsGiveNonFiniteResultsWithoutFailing)
{
    Mt7930Inputs in;
    in.Dmax = 1;  // an endless on-time
    const Mt7930Results r = CalculateMt7930(in);
    EXPECT_FALSE(std::isfinite(r.Lp));
    EXPECT_EQ(r.fmin, 0.0f);  // 1000 / ∞

    in = {};
    in.Ae = 0;
    EXPECT_TRUE(std::isinf(CalculateMt7930(in).Np));
}
