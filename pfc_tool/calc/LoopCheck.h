#pragma once
// Whether the voltage loop is sound at both ends of the line: at Vin min and at Vin max (with the
// set point's output power), the crossover, the phase margin and the loop gain at twice the line
// frequency, by the model the graphs draw (LoopCompensation.h) over their grid, 0.1 Hz to 1 kHz.
// A sound loop has at least 45 degrees of margin and crosses at no more than a fifth of twice the
// line frequency, so that the line ripple hardly reaches the multiplier.
//
// The proposal fills C1, R1 and C2 for the chosen network with preferred values (E12 capacitors,
// E24 resistors) so that both line ends are sound and the gain at twice the line frequency is at
// most -20 dB, with the highest crossover at the line end that crosses lower.

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"
#include "platform/numeric/LoopMargins.h"

#include <vector>

namespace pfc {

inline constexpr double kMarginFloor = 45;            // degrees
inline constexpr double kCrossoverShare = 0.2;        // of twice the line frequency
inline constexpr double kTwiceLineGainCeiling = -20;  // dB, for the proposal

// The loop at one line voltage.
struct LineEndLoop {
    double VAC = 0;               // V rms
    bool operatingPoint = false;  // the multiplier has one there (else nothing below is computed)
    double KM = 0;                // the multiplier's gain there
    num::LoopMargins margins;     // over the graphs' grid
    double twiceLineGain = 0;     // dB, at 2 line_freq
    std::vector<double> gain, phase;  // the loop over the grid (dB, degrees), for the graphs
};

struct LoopCheck {
    LineEndLoop low, high;  // at Vin_min and at Vin_max
};

// The loop at `VAC` with the set point's power, the stored network, load model and divider. The
// design itself is not changed (its V2 and KM stay those of the set point).
LineEndLoop loopAtLine(const Design& d, double VAC);
LoopCheck checkLineEnds(const Design& d);

// The loop's faults at a line end: a margin below 45 degrees, a crossover above a fifth of twice
// the line frequency, no crossover, no operating point. Empty when it is sound.
std::vector<std::string> loopFaults(const Design& d, const LineEndLoop& end);
// The warning after the loop is computed, when a line end has a fault; false when none has.
bool reportUnsoundLoop(const Design& d, const LoopCheck& c, MessageSink& sink);

struct Proposal {
    bool found = false;
    double C1 = 0, R1 = 0, C2 = 0;  // uF, kohm, uF (those the topology does not use stay 0)
    LoopCheck check;                // the proposed loop at both line ends
};

// The best sound network of the stored topology; none when no network of that kind can be sound
// (C1 alone on the integrating load never has any margin) or a line end has no operating point.
Proposal proposeCompensation(const Design& d);
// Why nothing was proposed.
void reportNoProposal(const Design& d, MessageSink& sink);

} // namespace pfc
