#pragma once
// The loop gain a compensation makes: the power stage's control-to-output response (a DC gain and
// first- and second-order factors), times the error amplifier's response computed from the
// impedances of its network (the parts themselves, not the asymptotes of its poles and zeros),
// over frequency, with the achieved crossover and margins (platform/numeric/LoopMargins.h).
//
// The op-amp's inversion is left out: it is what makes the feedback negative, so a loop that
// crosses 0 dB at −180° has no phase margin.

#include "platform/numeric/LoopMargins.h"

#include <complex>
#include <vector>

namespace loop {

using Complex = std::complex<double>;

// A block's response at one frequency: its value and its phase in degrees.
struct Response {
    Complex value;
    double deg = 0;
    double dB() const;
};

// One factor of a power stage, at frequency f (Hz): a zero 1 + s/ω, a pole 1/(1 + s/ω), a
// right-half-plane zero 1 − s/ω, or a double pole 1/(1 + s/(ωQ) + s²/ω²) (Q < 0: poles in the
// right half-plane). Each factor's phase is continuous in frequency.
struct StageFactor {
    enum class Kind { Zero, Pole, RhpZero, DoublePole };
    Kind kind = Kind::Pole;
    double f = 0;  // Hz
    double Q = 0;  // double pole only
};

struct PowerStageModel {
    double gain = 1;  // at DC, a ratio
    std::vector<StageFactor> factors;

    Response At(double f) const;
    // The gain positive and finite, every corner frequency positive (an infinite one is no factor),
    // every double pole's Q a number other than zero (an infinite Q is an undamped pair).
    bool Valid() const;
};

// The error amplifier with its network, parts in ohms, farads and siemens: its response from the
// output voltage to the control voltage.
//  - TypeTwo: an op-amp, input resistor R1, feedback (R2 + C1) in parallel with C2: Zf / R1.
//  - Transconductance: divider · gm · Z, Z = (R2 + C1) in parallel with C2 from the output to
//    ground, `divider` the part of the output the divider hands to the amplifier.
//  - TypeThree: input R1 in parallel with (R3 + C2), feedback C3 in parallel with (R2 + C1):
//    Zf / Zin.
struct Compensator {
    enum class Kind { TypeTwo, Transconductance, TypeThree };
    Kind kind = Kind::TypeTwo;
    double R1 = 0, R2 = 0, R3 = 0;
    double C1 = 0, C2 = 0, C3 = 0;
    double gm = 0, divider = 1;

    // The phase is the principal value, in (−180°, 180°].
    Response At(double f) const;
    // Every part the network uses is positive and finite.
    bool Buildable() const;
};

struct LoopModel {
    PowerStageModel stage;
    Compensator comp;

    Response At(double f) const;
};

// The three responses sampled at `points` frequencies spaced evenly in log from fLow to fHigh
// (both included), phases unwrapped from the lowest frequency.
struct BodeCurves {
    std::vector<double> f;
    std::vector<double> stageDb, stageDeg;
    std::vector<double> compDb, compDeg;
    std::vector<double> loopDb, loopDeg;
};

struct Bode {
    BodeCurves curves;
    num::LoopMargins margins;
};

// The curves and the margins, each crossing refined on the model.
Bode EvaluateLoop(const LoopModel& model, double fLow, double fHigh, int points = 1000);

} // namespace loop
