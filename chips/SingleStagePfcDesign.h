#pragma once
// The single-stage, high-power-factor flyback in transition mode on the 8-pin Corvane controller.
//
// kv is the ratio of the rectified line peak (less the switch drop) to the reflected voltage; four
// fitted rational functions of kv (F1, F2, F3, H2) stand for the cycle averages over the line
// half-cycle. The on-time is constant over the half-cycle and the off-time follows the line, so
// the switching frequency is lowest at the line peak. √2 is 1.414 throughout; every value is a
// 32-bit float as its box holds it and each stored intermediate is rounded to a float.

#include "platform/engineering/PfcStage.h"

#include <string>
#include <vector>

namespace chips {

struct PfcFlybackInputs {
    float VacMin = 88;    // lowest input, V rms
    float VacMax = 264;   // highest input, V rms
    float fL = 50;        // line frequency, Hz
    float Vo = 40;        // output voltage, V
    float Io = 0.9f;      // output current, A
    float Vrip = 1;       // output ripple at twice the line frequency, V
    float fmin = 48;      // switching frequency at the line peak of the lowest line, kHz
    float Vor = 100;      // reflected voltage, V
    float Vf = 0.6f;      // output rectifier drop, V
    float Vsw = 4;        // switch drop, V
    float Vbv = 600;      // switch rating, V
    float eff = 85;       // efficiency, %
    float J = 400;        // current density, circular mils per ampere
    float Ae = 51.8f;     // core cross-section, mm²
    float Bpk = 2500;     // peak flux density, gauss
    float Vmult = 2.4f;   // multiplier input at the peak of the highest line, V
    float Rup = 3;        // upper divider resistor, MΩ
    float Rlow = 20;      // lower divider resistor, kΩ
};

struct PfcFlybackResults {
    float Vcs = 0;   // current-sense threshold at the line peak, V (kept, see CsVoltage)
    float Rs = 0;    // current-sense resistor, at most, Ω
    float PRs = 0;   // its dissipation, W
    float Lp = 0;    // primary inductance, µH
    float Ipp = 0;   // primary peak current, A
    float Irp = 0;   // primary RMS current, A
    float Ips = 0;   // secondary peak current, A
    float Irs = 0;   // secondary RMS current, A
    float Np = 0;    // primary turns
    float Ns = 0;    // secondary turns
    float dp = 0;    // primary wire diameter, mm
    float ds = 0;    // secondary wire diameter, mm
    float Vrr = 0;   // rectifier reverse voltage, V
    float Id = 0;    // rectifier current, A
    float Pd = 0;    // rectifier dissipation, W
    float Co = 0;    // output capacitance, µF
    float Vmg = 0;   // switch voltage margin, V
};

// The shape values of the last calculation.
struct PfcShapes {
    float F1 = 0, F2 = 0, F3 = 0, H2 = 0;
};

// What the frequency plot needs besides the inputs.
struct PfcPlotData {
    double Vpk = 0;    // rectified peak of the lowest line less the switch drop, V
    double Ipp = 0;    // primary peak at the lowest line, A
    double Vpkx = 0;   // the same at the highest line
    double Ippx = 0;
    double Lp = 0;     // µH
    double Vor = 0;
    double fmin = 0;   // bottom of the scale, kHz
    double ftop = 0;   // top of the scale: the frequency at the zero crossing of the highest line
};

struct PfcFlybackDesign {
    PfcFlybackInputs in;
    PfcFlybackResults out;
    PfcShapes shapes;
};

// The controller's multiplier gain.
inline constexpr double kMultiplierGain = eng::kPfcMultiplierGain;
// The limits of the multiplier input and of the current-sense threshold.
inline constexpr double kVmultMax = 3;
inline constexpr double kVcsLimit = 1.6;

// Messages.
inline constexpr const char* kPfcMsgBadInput = "错误:请输入正确的参数!!";
inline constexpr const char* kPfcMsgBadCondition = "错误:请输入正确的设计条件!!";
inline constexpr const char* kPfcMsgVmultRange = "错误:VMult超出范围!!";
inline constexpr const char* kPfcMsgVcsLimit = "错误:Vcs超过1.6V限制!!";
inline constexpr const char* kPfcMsgBadDivider = "错误:请设置正确的参数!!";
inline constexpr const char* kPfcMsgBadVmult = "错误:请设置正确的VMult!";

// Vcs = VacMin · Vmult / VacMax · 1.65.
float CsVoltage(const PfcFlybackInputs& in);
// Whether the multiplier input lies in (0, 3).
bool VmultInRange(float vmult);

// Every result but Vcs, which the design keeps; and the shape values.
void CalculatePfcFlyback(PfcFlybackDesign& d);

// The lower divider resistor (kΩ) from the upper one (MΩ), and the other way round, so that the
// multiplier sees Vmult at the peak of the highest line.
double LowerResistor(const PfcFlybackInputs& in);
double UpperResistor(const PfcFlybackInputs& in);

// The plot's data from the inputs and the stored Lp and Ipp.
PfcPlotData PlotData(const PfcFlybackDesign& d);

// The switching frequency (kHz) at line angle θ (degrees) for the lowest line (highest = false)
// or the highest: 1000 · V / (Lp · Ipp · (V · s / Vor + 1)) with s = |sin θ|, π as 3.14159265.
double SwitchingFrequency(const PfcPlotData& p, double thetaDeg, bool highest);
// The same from s = |sin θ| itself (LineSine).
double LineSine(double thetaDeg);
double FrequencyAt(const PfcPlotData& p, double s, bool highest);

} // namespace chips
