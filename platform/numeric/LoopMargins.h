#pragma once
// Stability margins of a feedback loop from its frequency response: the crossover (where the loop
// gain passes 0 dB), the phase margin there and the gain margin where the phase passes −180°.
//
// The response comes sampled over rising frequencies, with the phase unwrapped continuously from
// the lowest one (UnwrapDegrees). Each crossing found between two samples is refined on the
// continuous model when one is given (bisection in log frequency), else interpolated linearly in
// log frequency between the samples.
//
// - Crossover: the highest-frequency 0 dB crossing of the range (a loop may cross several times);
//   `crossings` counts them all.
// - Phase margin: 180° plus the phase at the crossover, brought into (−180°, 180°].
// - Gain margin: minus the gain in dB at a frequency where the phase passes −180° (or −180° ± any
//   multiple of 360°): the lowest such frequency above the crossover, or, when the phase at the
//   crossover has already passed −180° (a negative phase margin), the highest one below it, which
//   gives a negative figure. Without a crossover in the range, the crossing whose gain lies nearest
//   0 dB. None when the phase never passes −180° where it counts.

#include <functional>
#include <optional>
#include <span>

namespace num {

// A loop's gain (dB) and phase (degrees) at one frequency. The phase may lie on any branch: the
// finder takes the one nearest the samples beside it.
struct GainPhase {
    double dB = 0;
    double deg = 0;
};
using LoopAt = std::function<GainPhase(double f)>;

struct LoopMargins {
    std::optional<double> crossover;       // Hz
    int crossings = 0;                     // 0 dB crossings in the range
    std::optional<double> phaseMargin;     // degrees
    std::optional<double> phaseCrossover;  // Hz, where the gain margin is read
    std::optional<double> gainMargin;      // dB
};

// `deg` moved by whole turns to the branch nearest `reference`.
double NearestBranch(double deg, double reference);
// Each sample onto the branch nearest the one before it (the first stays).
void UnwrapDegrees(std::span<double> deg);

// The margins of a response sampled at rising frequencies `f` (Hz), with gains `dB` and phases
// `deg` (unwrapped). Samples that are not finite hold no crossing.
LoopMargins FindLoopMargins(std::span<const double> f, std::span<const double> dB,
                            std::span<const double> deg, const LoopAt& at = {});

} // namespace num
