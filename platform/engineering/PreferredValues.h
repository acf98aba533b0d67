#pragma once
// The preferred numbers parts are made in (IEC 60063): E12 for capacitors, E24 for resistors, each
// value the double nearest its two written digits. A value that is not positive and finite has no
// neighbours.

#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace eng {

inline constexpr std::array<double, 12> kE12 = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
inline constexpr std::array<double, 24> kE24 = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                                3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};

// The `each` preferred values of `series` just below `value` and the `each` just above it (a value
// of the series counts as below), in rising order.
inline std::vector<double> PreferredAround(double value, std::span<const double> series, int each)
{
    std::vector<double> out;
    if (!(std::isfinite(value) && value > 0) || series.empty() || each < 1)
        return out;
    const int n = static_cast<int>(series.size());
    const double decade = std::floor(std::log10(value));
    // The index of the largest preferred value not above `value`, counted over all decades.
    int at = static_cast<int>(decade) * n;
    // Two significant digits, as the series writes them: 22 × 10⁻² is the double nearest 0.22.
    const auto valueOf = [&](int i) {
        const int d = (i >= 0 ? i / n : -((-i + n - 1) / n)) - 1;
        const double digits = std::round(series[static_cast<std::size_t>(i - (d + 1) * n)] * 10);
        return d >= 0 ? digits * std::pow(10.0, d) : digits / std::pow(10.0, -d);
    };
    // A relative slack keeps a value of the series from reading as just below itself.
    while (valueOf(at + 1) <= value * (1 + 1e-9))
        ++at;
    while (valueOf(at) > value * (1 + 1e-9))
        --at;
    for (int i = at - each + 1; i <= at + each; ++i)
        out.push_back(valueOf(i));
    return out;
}

} // namespace eng
