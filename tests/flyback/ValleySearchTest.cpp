// The valley search of a given input capacitance: the quick search must name the same entry as
// the whole table, on ordinary designs, near the crossing and on inputs that break its shortcut.

#include "platform/engineering/Constants.h"
#include "flyback/ValleySearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using flyback::ValleyIndex;
using flyback::ValleyIndexByTable;
using flyback::ValleyInputs;

ValleyInputs Inputs(double vacMin, double fLine, double cin, double vo, double io, double efficiency)
{
    const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    return {1000.0 / (2.0 * f(fLine)), f(vacMin) * eng::kSqrt2Written, f(vacMin), f(cin),
            f(vo) * 2.0 * f(io) * 100.0 / f(efficiency)};
}

TEST(FlybackValleySearch, RunningVoltageIsAFloatChain)
{
    EXPECT_EQ(flyback::ValleyVoltage(1), 0.1f);
    float v = 0.1f;
    for (int i = 1; i < flyback::kValleyEntries; ++i) {
        ASSERT_EQ(flyback::ValleyVoltage(i), v) << i;
        v = static_cast<float>(static_cast<double>(v) + 0.1);
    }
    // The chain drifts from 0.1 × i, but stays within a few hundredths of a volt.
    EXPECT_NE(flyback::ValleyVoltage(4999), 499.9f);
    EXPECT_NEAR(flyback::ValleyVoltage(4999), 499.9, 0.05);
}

// A grid over mains, capacitance and load, from a valley near zero up to the table's end.
TEST(FlybackValleySearch, QuickSearchAgreesWithTheTable)
{
    const double mains[] = {0.05, 1, 9.9, 60, 85, 90, 110, 176, 230, 264, 353.5, 400, 1e4};
    const double caps[] = {0, 0.47, 4.7, 22, 47, 107.2024, 220, 1000, 1e5, 1e9};
    const double loads[] = {0, 1, 12, 60, 150, 1000};
    for (double vac : mains) {
        for (double cin : caps) {
            for (double watts : loads) {
                const ValleyInputs in = Inputs(vac, 50, cin, watts, 1, 80);
                ASSERT_EQ(ValleyIndex(in), ValleyIndexByTable(in))
                    << "VacMin " << vac << " Cin " << cin << " P " << watts;
            }
        }
    }
}

// A peak within a few float steps of where the table changes: at a multiple of 0.1 V the number
// of computed entries (Vpk × 10, truncated) steps by one; at a running voltage V / Vpk reaches 1.
TEST(FlybackValleySearch, PeakAtTheEdgeOfTheComputedEntries)
{
    std::vector<double> peaks;
    for (int i : {1, 2, 3, 789, 1272, 2000, 4998, 4999, 5000}) {
        peaks.push_back(0.1 * i);
        if (i < flyback::kValleyEntries)
            peaks.push_back(flyback::ValleyVoltage(i));
    }
    const double caps[] = {0, 4.7, 107.2024, 1e5};
    for (double peak : peaks) {
        float vacMin = static_cast<float>(peak / eng::kSqrt2Written);
        for (int step = 0; step < 4; ++step)
            vacMin = std::nextafter(vacMin, 0.0f);
        for (int step = 0; step < 9; ++step, vacMin = std::nextafter(vacMin, 1e9f)) {
            for (double cin : caps) {
                for (double watts : {0.5, 60.0, 1000.0}) {
                    const ValleyInputs in = Inputs(vacMin, 50, cin, watts, 1, 80);
                    ASSERT_EQ(ValleyIndex(in), ValleyIndexByTable(in))
                        << "peak " << peak << " VacMin " << vacMin << " Cin " << cin << " P " << watts;
                }
            }
        }
    }
}

// Inputs where E − W does not fall with V: the table decides.
TEST(FlybackValleySearch, ShortcutRefusedInputsStillAgree)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct { const char* name; ValleyInputs in; } cases[] = {
        {"negative capacitance", Inputs(90, 50, -100, 12, 5, 80)},
        {"negative efficiency", Inputs(90, 50, 100, 12, 5, -80)},
        {"zero efficiency", Inputs(90, 50, 100, 12, 5, 0)},
        {"zero mains frequency", Inputs(90, 0, 100, 12, 5, 80)},
        {"negative mains frequency", Inputs(90, -50, 100, 12, 5, 80)},
        {"negative mains", Inputs(-90, 50, 100, 12, 5, 80)},
        {"NaN capacitance", {10, 127.26, 90, nan, 150}},
        {"infinite capacitance", {10, 127.26, 90, inf, 150}},
        {"NaN peak", {10, nan, 90, 100, 150}},
        {"infinite peak", {10, inf, 90, 100, 150}},
        {"huge capacitance", {10, 127.26, 90, 1e306, 150}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValleyIndex(c.in), ValleyIndexByTable(c.in)) << c.name;
}

// Where the two neighbours of the crossing are equally good, the lower one wins in both.
TEST(FlybackValleySearch, TiesGoToTheLowerEntry)
{
    // No mains and no load: every entry is 0 or keeps 1000.
    const ValleyInputs flat = Inputs(90, 50, 0, 0, 1, 80);
    EXPECT_EQ(ValleyIndexByTable(flat), 1);
    EXPECT_EQ(ValleyIndex(flat), 1);
}

} // namespace
