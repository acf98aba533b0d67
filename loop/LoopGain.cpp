/*
 * Evaluates a feedback loop numerically: the power stage as a product of factors, the compensator
 * as complex impedances, and the loop as their product. Valid and Buildable tell beforehand
 * whether the numbers can give a meaningful response; the At methods do not check. EvaluateLoop
 * samples both blocks on a logarithmic grid, keeps the phase continuous and passes the curves to
 * the margin search. The models are only read, so a model can be evaluated repeatedly.
 */
#include "loop/LoopGain.h"

#include <cmath>
#include <numbers>

namespace loop {

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

// False for NaN and infinity as well as for zero and negative values.
bool PositiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}

Complex Parallel(Complex a, Complex b)
{
    return a * b / (a + b);
}

} // namespace

double Response::dB() const
{
    return 20.0 * std::log10(std::abs(value));
}

Response PowerStageModel::At(double f) const
{
    // The phase is summed factor by factor rather than taken from the product, whose argument
    // wraps at ±180°. A double pole with a right-half-plane zero can thus run towards −270°
    // instead of jumping to +90°.
    Response r{Complex(gain, 0.0), 0.0};
    for (const StageFactor& k : factors) {
        // A corner at infinity is never reached, so the factor stays 1 with no phase.
        if (std::isinf(k.f))
            continue;
        const double x = f / k.f;
        switch (k.kind) {
        case StageFactor::Kind::Zero:
            r.value *= Complex(1.0, x);
            r.deg += std::atan(x) * kDeg;
            break;
        case StageFactor::Kind::Pole:
            r.value /= Complex(1.0, x);
            r.deg -= std::atan(x) * kDeg;
            break;
        case StageFactor::Kind::RhpZero:
            r.value *= Complex(1.0, -x);
            r.deg -= std::atan(x) * kDeg;
            break;
        case StageFactor::Kind::DoublePole: {
            // At the corner x = 1 the real part vanishes and d = j/Q, so the magnitude is |Q|.
            // atan2 keeps the quadrant once the real part turns negative above the corner; atan
            // would fold the phase back.
            const Complex d(1.0 - x * x, x / k.Q);
            r.value /= d;
            // From 0 towards −180° (Q > 0) or +180° (Q < 0), passing ∓90° at the corner.
            r.deg -= std::atan2(d.imag(), d.real()) * kDeg;
            break;
        }
        }
    }
    return r;
}

bool PowerStageModel::Valid() const
{
    if (!PositiveFinite(gain))
        return false;
    for (const StageFactor& k : factors) {
        // Infinity passes, because At skips such a factor. A Q of zero is refused, since At
        // divides by it.
        if (std::isnan(k.f) || !(k.f > 0))
            return false;
        if (k.kind == StageFactor::Kind::DoublePole && (std::isnan(k.Q) || k.Q == 0))
            return false;
    }
    return true;
}

Response Compensator::At(double f) const
{
    // f must be above zero: at DC the capacitor impedances below would divide by zero.
    const Complex s(0.0, 2.0 * std::numbers::pi * f);
    const auto cap = [&](double C) { return 1.0 / (s * C); };
    Complex h;
    switch (kind) {
    case Kind::TypeTwo: h = Parallel(R2 + cap(C1), cap(C2)) / R1; break;
    case Kind::Transconductance: h = divider * gm * Parallel(R2 + cap(C1), cap(C2)); break;
    case Kind::TypeThree: h = Parallel(cap(C3), R2 + cap(C1)) / Parallel(Complex(R1), R3 + cap(C2)); break;
    }
    return {h, std::arg(h) * kDeg};
}

bool Compensator::Buildable() const
{
    switch (kind) {
    case Kind::TypeTwo: return PositiveFinite(R1) && PositiveFinite(R2) && PositiveFinite(C1) && PositiveFinite(C2);
    case Kind::Transconductance:
        return PositiveFinite(divider) && PositiveFinite(gm) && PositiveFinite(R2) && PositiveFinite(C1) &&
               PositiveFinite(C2);
    case Kind::TypeThree:
        return PositiveFinite(R1) && PositiveFinite(R2) && PositiveFinite(R3) && PositiveFinite(C1) &&
               PositiveFinite(C2) && PositiveFinite(C3);
    }
    return false;
}

Response LoopModel::At(double f) const
{
    const Response g = stage.At(f), h = comp.At(f);
    // The compensator's share is a principal value, so this phase can differ from the unwrapped
    // curve by whole turns.
    return {g.value * h.value, g.deg + h.deg};
}

Bode EvaluateLoop(const LoopModel& model, double fLow, double fHigh, int points)
{
    Bode b;
    BodeCurves& c = b.curves;
    // At least two samples, which keeps n − 1 below from being zero.
    const auto n = static_cast<std::size_t>(points < 2 ? 2 : points);
    for (auto* v : {&c.f, &c.stageDb, &c.stageDeg, &c.compDb, &c.compDeg, &c.loopDb, &c.loopDeg})
        v->resize(n);
    const double l0 = std::log10(fLow), l1 = std::log10(fHigh);
    for (std::size_t i = 0; i < n; ++i) {
        // Equal steps in log f: three points from 10 to 1000 Hz give 10, 100 and 1000. Both ends
        // are set directly, because a round trip through log10 and pow can miss them by rounding.
        const double f = i + 1 == n ? fHigh : std::pow(10.0, l0 + (l1 - l0) * static_cast<double>(i) / (n - 1));
        c.f[i] = i == 0 ? fLow : f;
        const Response g = model.stage.At(c.f[i]), h = model.comp.At(c.f[i]);
        c.stageDb[i] = g.dB();
        c.stageDeg[i] = g.deg;
        c.compDb[i] = h.dB();
        // Each phase is moved to the branch nearest its predecessor, so crossing ±180° leaves no
        // 360° step. The samples must therefore be filled in rising order.
        c.compDeg[i] = i == 0 ? h.deg : num::NearestBranch(h.deg, c.compDeg[i - 1]);
        c.loopDb[i] = 20.0 * std::log10(std::abs(g.value * h.value));
        c.loopDeg[i] = g.deg + c.compDeg[i];
    }
    // The callback evaluates the model at any frequency, so a crossing need not fall on a sample.
    b.margins = num::FindLoopMargins(c.f, c.loopDb, c.loopDeg, [&model](double f) {
        const Response r = model.At(f);
        return num::GainPhase{r.dB(), r.deg};
    });
    return b;
}

} // namespace loop
