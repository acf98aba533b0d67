#include "flyback/ValleySearch.h"

#include "platform/engineering/Constants.h"

#include <array>
#include <cmath>
#include <vector>

namespace flyback {

namespace {

constexpr double kUnfilled = 1000.0;

// The running voltages do not depend on the design: one float chain, built once.
const std::array<float, kValleyEntries>& Voltages()
{
    static const std::array<float, kValleyEntries> table = [] {
        std::array<float, kValleyEntries> t{};
        float v = 0.1f;
        for (int i = 1; i < kValleyEntries; ++i) {
            t[i] = v;
            v = static_cast<float>(static_cast<double>(v) + 0.1);
        }
        return t;
    }();
    return table;
}

// E − W of entry i; the entry itself is its magnitude.
struct Entry {
    const ValleyInputs& in;
    double twiceVacSq;

    explicit Entry(const ValleyInputs& inputs)
        : in(inputs), twiceVacSq(2.0 * inputs.vacMin * inputs.vacMin)
    {
    }

    double Signed(int i) const
    {
        const double v = Voltages()[i];
        const double stored = in.cin * 1e-6 * (twiceVacSq - v * v);
        const double delivered =
            (in.halfPeriod * 0.001 - std::acos(v / in.vpk) * 0.001 * in.halfPeriod / eng::kPi8) * in.power;
        return stored - delivered;
    }
};

// The last computed entry: entries run while i < Vpk × 10 (truncated) and i < 5000.
int LastFilled(double vpk)
{
    const double k = std::trunc(vpk * 10.0);
    if (!(k > 1.0)) // also NaN
        return 0;
    if (k >= kValleyEntries)
        return kValleyEntries - 1;
    return static_cast<int>(k) - 1;
}

bool Finite(double v)
{
    return std::isfinite(v);
}

} // namespace

float ValleyVoltage(int i)
{
    return Voltages()[i];
}

int ValleyIndexByTable(const ValleyInputs& in)
{
    static thread_local std::vector<double> table;
    table.assign(kValleyEntries, kUnfilled);
    const Entry entry(in);
    const int last = LastFilled(in.vpk);
    for (int i = 1; i <= last; ++i)
        table[i] = std::fabs(entry.Signed(i));
    int best = 1;
    for (int i = 2; i < kValleyEntries; ++i) {
        if (table[i] < table[best])
            best = i;
    }
    return best;
}

// With Cin ≥ 0, P ≥ 0, T½ > 0, all finite, and every V below the peak, E falls and W rises with V.
// The computed values follow suit: each step of Signed (a product or quotient with a non-negative
// factor, a difference with a fixed operand, acos) is a monotonic function rounded to the nearest
// double, and rounding keeps order, so the computed E − W never rises from one entry to the next;
// `slack`, far above any unit in the last place of the terms, covers an acos that is not exactly
// monotonic. Then |E − W| falls towards the sign change that the bisection finds and rises beyond
// it: an entry more than twice the slack above the best one found lies where E − W has the sign
// of that side for good, so every entry further out is larger still and cannot win, not even a
// tie. The walk outwards in both directions therefore sees every entry that can be the smallest.
int ValleyIndex(const ValleyInputs& in)
{
    const int last = LastFilled(in.vpk);
    if (last == 0)
        return 1; // every entry keeps 1000: the first one
    const double twiceVacSq = 2.0 * in.vacMin * in.vacMin;
    const double storedScale = in.cin * 1e-6 * twiceVacSq;
    const double deliveredScale = in.halfPeriod * 0.001 * in.power;
    const bool monotonic = Finite(in.halfPeriod) && Finite(in.vpk) && Finite(in.cin)
                           && Finite(in.power) && Finite(twiceVacSq) && in.halfPeriod > 0
                           && in.vpk > 0 && in.cin >= 0 && in.power >= 0
                           && Finite(storedScale) && Finite(deliveredScale)
                           && storedScale < 1e300 && deliveredScale < 1e300
                           && Voltages()[last] <= in.vpk;
    if (!monotonic)
        return ValleyIndexByTable(in);

    const Entry entry(in);
    const double slack = 1e-12 * (storedScale + deliveredScale);

    // The crossing: the last entry whose E − W is not negative (or an end of the table).
    int start;
    if (entry.Signed(1) < 0) {
        start = 1;
    } else if (entry.Signed(last) >= 0) {
        start = last;
    } else {
        int lo = 1;
        int hi = last;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (entry.Signed(mid) >= 0 ? lo : hi) = mid;
        }
        start = lo;
    }

    int best = start;
    double bestValue = std::fabs(entry.Signed(start));
    const auto consider = [&](int i, double value) {
        if (value < bestValue || (value == bestValue && i < best)) {
            best = i;
            bestValue = value;
        }
    };
    for (int i = start + 1; i <= last; ++i) {
        const double value = std::fabs(entry.Signed(i));
        consider(i, value);
        if (value - 2.0 * slack > bestValue)
            break;
    }
    for (int i = start - 1; i >= 1; --i) {
        const double value = std::fabs(entry.Signed(i));
        consider(i, value);
        if (value - 2.0 * slack > bestValue)
            break;
    }
    // The entries past the peak keep 1000; the first of them comes after every computed one.
    if (last + 1 < kValleyEntries && kUnfilled < bestValue)
        best = last + 1;
    return best;
}

} // namespace flyback
