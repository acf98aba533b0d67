#include "platform/numeric/LoopMargins.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace num {

double NearestBranch(double deg, double reference)
{
    if (!std::isfinite(deg) || !std::isfinite(reference))
        return deg;
    return deg + 360.0 * std::round((reference - deg) / 360.0);
}

void UnwrapDegrees(std::span<double> deg)
{
    for (std::size_t i = 1; i < deg.size(); ++i)
        deg[i] = NearestBranch(deg[i], deg[i - 1]);
}

namespace {

// One interval of the samples, with what lies between them.
class Interval {
public:
    Interval(std::span<const double> f, std::span<const double> dB, std::span<const double> deg,
             std::size_t i, const LoopAt& at)
        : lf0_(std::log(f[i])), lf1_(std::log(f[i + 1])), db0_(dB[i]), db1_(dB[i + 1]), deg0_(deg[i]),
          deg1_(deg[i + 1]), at_(at)
    {
    }

    bool Finite() const
    {
        return std::isfinite(lf0_) && std::isfinite(lf1_) && std::isfinite(db0_) && std::isfinite(db1_) &&
               std::isfinite(deg0_) && std::isfinite(deg1_);
    }

    // The gain and the phase at log frequency lf: from the model (its phase on the branch of the
    // samples), or interpolated.
    GainPhase At(double lf) const
    {
        const double t = (lf - lf0_) / (lf1_ - lf0_);
        const GainPhase line{db0_ + t * (db1_ - db0_), deg0_ + t * (deg1_ - deg0_)};
        if (!at_)
            return line;
        GainPhase p = at_(std::exp(lf));
        p.deg = NearestBranch(p.deg, line.deg);
        return p;
    }

    // Where `value` (of a GainPhase) crosses `level` inside the interval: bisection on the model,
    // or the linear interpolation's root.
    template <class Value>
    double Crossing(double level, double v0, double v1, Value value) const
    {
        if (!at_)
            return std::exp(lf0_ + (v0 - level) / (v0 - v1) * (lf1_ - lf0_));
        const bool above0 = v0 > level;
        double lo = lf0_, hi = lf1_;
        for (int k = 0; k < 64 && hi - lo > 1e-15 * std::fabs(hi) + 1e-300; ++k) {
            const double mid = 0.5 * (lo + hi);
            const double v = value(At(mid));
            if (!std::isfinite(v))
                break;
            ((v > level) == above0 ? lo : hi) = mid;
        }
        return std::exp(0.5 * (lo + hi));
    }

    double lf0_, lf1_, db0_, db1_, deg0_, deg1_;
    const LoopAt& at_;
};

double WrapMargin(double pm)
{
    pm = std::fmod(pm, 360.0);
    if (pm > 180.0)
        pm -= 360.0;
    if (pm <= -180.0)
        pm += 360.0;
    return pm;
}

struct PhaseCrossing {
    double f;
    double dB;
};

} // namespace

LoopMargins FindLoopMargins(std::span<const double> f, std::span<const double> dB, std::span<const double> deg,
                            const LoopAt& at)
{
    LoopMargins m;
    const std::size_t n = std::min({f.size(), dB.size(), deg.size()});
    std::vector<PhaseCrossing> phaseCrossings;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Interval iv(f, dB, deg, i, at);
        if (!iv.Finite())
            continue;
        if ((iv.db0_ >= 0) != (iv.db1_ >= 0)) {
            const double fc = iv.Crossing(0.0, iv.db0_, iv.db1_, [](const GainPhase& p) { return p.dB; });
            ++m.crossings;
            m.crossover = fc;
            m.phaseMargin = WrapMargin(180.0 + iv.At(std::log(fc)).deg);
        }
        // Every level −180° + k·360° the phase passes between the two samples.
        const double lo = std::min(iv.deg0_, iv.deg1_), hi = std::max(iv.deg0_, iv.deg1_);
        for (double k = std::ceil((lo + 180.0) / 360.0); k * 360.0 - 180.0 <= hi; ++k) {
            const double level = k * 360.0 - 180.0;
            if ((iv.deg0_ > level) == (iv.deg1_ > level))
                continue;
            const double fp = iv.Crossing(level, iv.deg0_, iv.deg1_, [](const GainPhase& p) { return p.deg; });
            phaseCrossings.push_back({fp, iv.At(std::log(fp)).dB});
        }
    }
    const PhaseCrossing* chosen = nullptr;
    if (m.crossover) {
        const bool passed = *m.phaseMargin < 0;
        for (const PhaseCrossing& p : phaseCrossings) {
            if (passed ? p.f < *m.crossover : p.f > *m.crossover) {
                // below: the highest; above: the lowest (the crossings come in rising order)
                if (passed || !chosen)
                    chosen = &p;
            }
        }
    } else {
        for (const PhaseCrossing& p : phaseCrossings)
            if (!chosen || std::fabs(p.dB) < std::fabs(chosen->dB))
                chosen = &p;
    }
    if (chosen) {
        m.phaseCrossover = chosen->f;
        m.gainMargin = -chosen->dB;
    }
    return m;
}

} // namespace num
