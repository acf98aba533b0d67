#pragma once
// The voltage loop: the operating point of the controller's multiplier at a set point (a line
// voltage and an output power) from a polynomial model of its characteristic, its small-signal
// gain there, the power stage's control-to-output response for two load models, the error
// amplifier's compensation response for three networks, and the open-loop gain and phase over
// 0.1 Hz .. 1 kHz.

#include <array>
#include <complex>
#include <vector>

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"
#include "platform/numeric/LoopMargins.h"

namespace pfc {

// The multiplier's characteristic P(V2), degree 12 in the error-amplifier output V2, highest
// power first, and its derivative's coefficients (12 - i) coeff[i] as their own table.
inline constexpr std::array<double, 13> kCoeff = {
    4.37e-06, -0.000182158, 0.00355342, -0.04308585, 0.363531, -2.261859, 10.7095456,
    -39.12698, 110.0591,   -233.2145,  353.378,     -341.515,  156.708};
inline constexpr std::array<double, 12> kDcoeff = {
    5.244e-05, -0.002003738, 0.0355342, -0.38777265, 2.908248, -15.833013,
    64.2572736, -195.6349,   440.2364,  -699.6435,   706.756,  -341.515};
// The operating point lies in this range of V2 (both ends included).
inline constexpr double kV2Low = 2.5, kV2High = 5.3;

// Points of the frequency grid: 0.1 Hz to 1 kHz, 250 a decade.
inline constexpr int kLoopPoints = 1001;

// Working values of the set point and the responses.
struct LoopResponse {
    std::array<double, 13> km{};          // coefficients of the set point's polynomial
    std::vector<std::complex<double>> sol;  // its roots, in the root finder's order
    std::array<double, 12> dco{};         // the terms of the gain at V2
    std::vector<double> esp = std::vector<double>(kLoopPoints);  // decimal exponents of ff
    std::vector<double> ff = std::vector<double>(kLoopPoints);   // frequencies, Hz
    std::vector<double> MG = std::vector<double>(kLoopPoints);   // power stage magnitude
    std::vector<double> FG = std::vector<double>(kLoopPoints);   // and phase, degrees
    std::vector<double> MH = std::vector<double>(kLoopPoints);   // compensation magnitude, ohm
    std::vector<double> FH = std::vector<double>(kLoopPoints);   // and phase, degrees
    std::vector<double> MF = std::vector<double>(kLoopPoints);   // open-loop gain, dB
    std::vector<double> FF = std::vector<double>(kLoopPoints);   // open-loop phase, degrees
    std::vector<double> marg = std::vector<double>(kLoopPoints); // the phase as plotted
};

// P(V2), by Horner's scheme on kCoeff.
double multiplierCharacteristic(double V2);

// The set point (VAC, Po stored): km = coeff effKp VAC sqrt 2, less coff = 0.2 Rsense Po /
// (effic PFC VAC) in the constant term; V2 the first real root in [2.5, 5.3] and KM the
// derivative of effKp sqrt 2 VAC P at V2. Without such a root V2 and KM stay as they were and the
// result is false (see reportNoOperatingPoint).
bool calcola_set(Design& d, LoopResponse& r);
// The warning for a set point without an operating point, naming the output powers at its line
// voltage and the line voltages at its power that have one, within the input panel's ranges.
void reportNoOperatingPoint(const Design& d, MessageSink& sink);

// The set-point commits: VAC within Vin_min .. Vin_max, Po at most Pout (reported otherwise).
bool setPointLineAcceptable(const Design& d, MessageSink& sink);
bool setPointPowerAcceptable(const Design& d, MessageSink& sink);

// One frequency of a response: its magnitude and its phase in degrees.
struct BlockPoint {
    double M = 0;
    double F = 0;
};
// The power stage and the compensation at one frequency f (Hz), as the grid's responses compute
// them; NaN for a load or top they do not know.
BlockPoint powerStageAt(const Design& d, double f);
BlockPoint compensationAt(const Design& d, double f);
// The open loop at f: 20 log10(MH MG / (RHeff 1000)) dB and FH + FG degrees.
num::GainPhase openLoopAt(const Design& d, double f);

// esp[w] = 4 w / 1000 - 1, ff[w] = 10^esp[w].
void frequencyGrid(LoopResponse& r);
// Power stage: load 0 an integrator, load 1 the resistive load Rout; any other load computes
// nothing (the grid is made all the same).
void calcFTpow(const Design& d, LoopResponse& r);
// Compensation: top 0 C1, top 1 R1 in series with C1, top 2 that in parallel with C2; any other
// top computes nothing.
void calcFDTcomp(const Design& d, LoopResponse& r);
// MF = 20 log10(MH MG / (RHeff 1000)), FF = FH + FG, marg = FF.
void calcF(const Design& d, LoopResponse& r);

// The loop needs the feedback divider (RHeff and RLeff at least 0.001; reported otherwise).
bool feedbackChosen(const Design& d, MessageSink& sink);
// The parts the stored topology needs are at least 0.001 (reported otherwise).
bool compensationPartsPresent(const Design& d, MessageSink& sink);

} // namespace pfc
