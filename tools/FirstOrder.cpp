#include "tools/FirstOrder.h"

#include "platform/engineering/FloatStore.h"

#include <cmath>

namespace tools {

namespace {
constexpr double kE = 2.71828182;  // e as this formula writes it
} // namespace

void ComputeFirstOrder(FirstOrderRecord& r, CircuitType type)
{
    r.tau = type == CircuitType::RC ? r.R * r.C * 1e-6 : r.L * 1e-6 / r.R;
    const double k = eng::Store(-(r.t * 1e-6) / r.tau);
    r.x = std::pow(kE, k) * (r.x0 - r.xinf) + r.xinf;
}

} // namespace tools
