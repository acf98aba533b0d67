#include "tools/SkinDepth.h"

#include "platform/engineering/FloatStore.h"

#include <cmath>

namespace tools {

namespace {
constexpr double kCopperDepthAt20C = 66.1;     // mm·√Hz
constexpr double kResistivityPerDegree = 0.0042;
} // namespace

void ComputeSkinDepth(SkinDepthRecord& r)
{
    const double resistivityFactor = 1.0 + kResistivityPerDegree * (r.T - 20.0);
    eng::Set(r.delta, kCopperDepthAt20C * std::sqrt(resistivityFactor) / std::sqrt(r.f * 1000.0));
}

} // namespace tools
