#pragma once
// The calculated flyback stage as it runs: the switch and diode currents, the drain voltage and the
// core's flux density over two switching periods, at the lowest DC input (VdcMin) and at the
// highest (VacMax · √2 with the designer's 1.414).
//
// The stage: the primary inductance Lp of the design split into the leakage Llk = PerLLK % · Lp and
// the magnetizing inductance Lm = Lp − Llk (Lp is what the primary measures with the secondary
// open); an ideal transformer of turns ratio n = √(Lp / Ls); an ideal switch; the RCD clamp holding
// Vz; an output rectifier with the constant drop Vdo; the output capacitor large enough to hold the
// output constant over a period. Every waveform is then piecewise linear and is given exactly by
// its corner points.
//
// Within a period, from the switch's turn-on:
//   on       the primary current rises at Vin / Lp (in CCM it first takes over the secondary's
//            current through the leakage, at (Vin + Vr) / Llk, while the secondary still conducts)
//   clamp    after turn-off the leakage current falls into the clamp at (Vz − Vr) / Llk for the
//            leakage reset time Llk · Ipk / (Vz − Vr); the drain stands at Vin + Vz
//   transfer the magnetizing current flows in the secondary (n times it, less the leakage current
//            while that still flows) and falls at Vr / Lm; the drain stands at Vin + Vr
//   dead     (DCM) no current flows and the drain is back at the input (the ringing is left out)
// where Vr = n · (Vout + Vdo) is the reflected voltage.
//
// The operating point. The design's own point (VdcMin for PWM and RCC, the peak of VacMin for PSR,
// where the design takes its inductance) runs the design's duty and peak current Ipkp and, in DCM,
// RCC and PSR, the design's secondary conduction time ((1 − Dmax − Tdie) T, (1 − Dmax) T, Td/T · T):
// the reflected voltage is what balances the magnetizing volt-seconds over that period, and the load
// is what takes the secondary's mean current at the output voltage that follows. Everywhere else the
// controller holds that output voltage with that load: PWM and PSR at the fixed frequency fosc
// (CCM or DCM, whichever the load needs), RCC at the boundary of conduction, its frequency set by
// the load.

#include "flyback/FlybackDesign.h"

#include <array>
#include <string>
#include <vector>

namespace flyback {

enum class LineEnd { Low, High };
enum class Conduction { CCM, DCM, BCM };

// Why a stage gives no waveforms.
enum class WaveformFault {
    None,
    NotCalculated,  // a value the stage needs is not a positive finite number
    ClampBelowReflected, // Vz does not exceed the reflected voltage: the clamp would take everything
    PeriodOverfull, // the design's on-time and secondary conduction do not fit in the period
    NoOperatingPoint, // the controller cannot hold the output at this input
};

// A piecewise-linear curve: corner points in time (µs from a turn-on) and value; two points at the
// same time are a step. Peak and rms are over one period.
struct Curve {
    std::vector<double> t, v;
    double period = 0;
    double peak = 0;
    double rms = 0;
    // The value just after time `at` (the later one at a step); the period repeats.
    double At(double at) const;
};

// Where the stage runs at one line end.
struct OperatingPoint {
    WaveformFault fault = WaveformFault::None;
    Conduction mode = Conduction::CCM;
    double vinV = 0;          // DC input
    double periodUs = 0;      // T (the RCC's own at the line end)
    double fKHz = 0;
    double onUs = 0;          // switch on-time
    double duty = 0;          // on-time over the period
    double ipkA = 0;          // primary (switch) peak current
    double im0A = 0;          // magnetizing current at turn-on (0 unless CCM)
    double riseUs = 0;        // CCM: the primary's take-over from the secondary after turn-on
    double resetUs = 0;       // leakage reset time after turn-off (the clamp plateau)
    double transferUs = 0;    // magnetizing current in the secondary after turn-off, reset included
    double reflectedV = 0;    // Vr
    double clampV = 0;        // Vz
    double outputV = 0;       // Vout
    double outputA = 0;       // the secondary's mean current, what the load takes
    double loadOhm = 0;
    double inputW = 0;        // what the stage draws: Vin times the switch's mean current
    double clampW = 0;        // what the clamp takes
    // The stage's elements.
    double lpUH = 0, llkUH = 0, lmUH = 0, n = 0;
};

struct Waveforms {
    OperatingPoint op;
    Curve primary;   // switch current, A
    Curve clamp;     // current into the clamp during the leakage reset, A
    Curve secondary; // output rectifier current, A
    Curve drain;     // drain-source voltage, V
    Curve flux;      // core flux density, mT: Lm · i_m / (Np · Ae)
    bool ok() const { return op.fault == WaveformFault::None; }
};

struct WaveformSet {
    Waveforms low, high;
    const Waveforms& at(LineEnd e) const { return e == LineEnd::Low ? low : high; }
};

// Both line ends over two periods. Reads only the calculated record.
WaveformSet ComputeWaveforms(const FlybackDesign& d);

// "CCM", "DCM" or "BCM".
const char* ConductionName(Conduction c);
// What the window says when a line end gives no waveforms.
std::string WaveformFaultText(WaveformFault f);

} // namespace flyback
