// The domain tables of the chip designers: their defaults pass (every LED scheme with its own),
// and impossible inputs or unbuildable results are named by their labels.

#include "chips/ChipDomain.h"

#include <gtest/gtest.h>

#include <functional>

using namespace chips;

namespace {

std::string Line(const eng::DomainTable& t) { return eng::DomainLine(t, eng::Language::Chinese); }

std::string Mt7930(const Mt7930Inputs& in) { return Line(Mt7930Domain(in, CalculateMt7930(in))); }

std::string PfcFlyback(PfcFlybackInputs in)
{
    PfcFlybackDesign d;
    d.in = in;
    d.out.Vcs = CsVoltage(in);
    CalculatePfcFlyback(d);
    return Line(PfcFlybackDomain(d.in, d.out));
}

std::string Led(LedScheme s, const LedInputs& in) { return Line(LedDriverDomain(s, in, CalculateLedDriver(s, in))); }

std::string PeakBuck(const PeakBuckInputs& in) { return Line(PeakBuckDomain(in, CalculatePeakBuck(in).out)); }

} // namespace

TEST(ChipDomain, EveryDesignersDefaultsShowNoLine)
{
    EXPECT_EQ(Mt7930({}), "");
    EXPECT_EQ(PfcFlyback({}), "");
    for (LedScheme s : {LedScheme::Psr, LedScheme::BuckPfc, LedScheme::IsolatedPfc})
        EXPECT_EQ(Led(s, LedSchemeDefaults(s)), "") << static_cast<int>(s);
    EXPECT_EQ(PeakBuck({}), "");
}

TEST(ChipDomain, ImpossibleInputsAndUnbuildableResultsAreNamed)
{
    struct Case {
        const char* what;
        std::function<std::string()> line;
        const char* expected;
    };
    const Case cases[] = {
        // A negative output current gave a negative inductance and wire diameters of "nan".
        {"MT7930, negative output current", [] { Mt7930Inputs in; in.Iout = -0.6f; return Mt7930(in); },
         "输出电流 必须大于 0"},
        {"MT7930, duty of 1", [] { Mt7930Inputs in; in.Dmax = 1; return Mt7930(in); }, "Dmax 必须大于 0 且小于 1"},
        {"MT7930, core too large for a turn", [] { Mt7930Inputs in; in.Ae = 5000; return Mt7930(in); },
         "初级匝数 为 0.621381 匝，无法绕制；次级匝数 为 0.267194 匝，无法绕制；反馈绕组 为 0.0975568 匝，无法绕制"},
        {"PFC flyback, switch rated too low",
         [] { PfcFlybackInputs in; in.Vbv = 400; return PfcFlyback(in); }, "开关管裕量 为 -113.296，不能小于 0"},
        {"PFC flyback, lowest line above the highest",
         [] { PfcFlybackInputs in; in.VacMin = 300; return PfcFlyback(in); }, "最低输入 不能大于 最高输入"},
        {"LED PSR, no demagnetisation share",
         [] { LedInputs in = LedSchemeDefaults(LedScheme::Psr); in.DoutOrCoss = 0; return Led(LedScheme::Psr, in); },
         "输出占空比 必须大于 0 且不大于 100"},
        // The buck scheme reads none of the three scheme boxes (they hold 0 there).
        {"LED buck, output above the line peak",
         [] { LedInputs in = LedSchemeDefaults(LedScheme::BuckPfc); in.Vo = 200; return Led(LedScheme::BuckPfc, in); },
         "主绕组感量 为 -2061，必须大于 0；主绕组圈数 为 -606 匝，无法绕制；反馈匝数 为 -36 匝，无法绕制；"
         "主绕组线径 无法计算（nan）"},
        {"peak buck, output above the lowest input",
         [] { PeakBuckInputs in; in.Vo = 120; return PeakBuck(in); }, "输出电压 不能大于 最低整流电压"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line(), c.expected) << c.what;
}
