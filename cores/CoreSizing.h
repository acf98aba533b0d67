#pragma once
// First estimates of the core size from a few numbers (the three "磁芯计算" pages):
// - the core cross-section from the power it carries (any topology; the area includes the outer
//   legs): Ae = √P × 0.15 × 100 mm², P the input power in W;
// - the effective core volume of a flyback core: Ve = P × 10⁹ / (f × 100 × 1000) mm³, P the
//   output power in W, f in kHz (the rule assumes r = 0.4, Bsat = 0.3 T, 90 Vac, μ = 2000 and
//   100 % efficiency);
// - the effective core volume for forward-type converters:
//   Ve = 29.3 × P^0.9 / (k × ΔB × f × 1000)^0.68 × 1000 mm³, P the input power in W, ΔB in T,
//   f in kHz, k = 0.141 (forward, full-wave centre tap) or 0.165 (half or full bridge).
// Zero or negative inputs are computed as they are.

namespace cores {

struct CoreAreaRecord {
    float P = 80;   // power carried by the core, W
    float Ae = 0;   // core cross-section, mm² (result)
};

struct FlybackVolumeRecord {
    float P = 30;   // output power, W
    float f = 100;  // switching frequency, kHz
    float Ve = 0;   // effective volume, mm³ (result)
};

// The topologies of the forward-type estimate, in the order of the page's list.
enum class ForwardTopology { Forward = 0, Bridge = 1, CentreTap = 2 };

struct ForwardVolumeRecord {
    float P = 250;     // input power, W
    float dB = 0.15f;  // flux swing, T
    float f = 100;     // working frequency, kHz
    float Ve = 0;      // effective volume, mm³ (result)
};

void ComputeCoreArea(CoreAreaRecord& r);
void ComputeFlybackVolume(FlybackVolumeRecord& r);
// The topology factor k of the forward-type estimate.
double TopologyFactor(ForwardTopology t);
void ComputeForwardVolume(ForwardVolumeRecord& r, ForwardTopology t);

} // namespace cores
