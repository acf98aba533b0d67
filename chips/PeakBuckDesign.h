#pragma once
// The inductor of a non-isolated LED constant-current buck in critical conduction with a limited
// peak current: its inductance, its turns on a given core, the turns of an auxiliary winding that
// supplies the controller, and the highest switching frequency. 32-bit fields as the boxes hold
// them; L, Ipk and D are stored as floats.

namespace chips {

struct PeakBuckInputs {
    float Vmin = 110;   // lowest rectified voltage, V
    float Vmax = 400;   // highest rectified voltage, V
    float Vo = 80;      // output voltage, V
    float Io = 0.24f;   // output current, A
    float eff = 92;     // efficiency, %
    float fmin = 40;    // lowest switching frequency, kHz
    float Ae = 12;      // core cross-section, mm²
    float Bpk = 2800;   // peak flux density, gauss
    float Vfb = 7;      // auxiliary winding voltage, V
};

struct PeakBuckResults {
    float L = 0;     // inductance, mH
    float N = 0;     // main winding turns (not rounded)
    float Nf = 0;    // auxiliary winding turns (not rounded)
    float fmax = 0;  // highest switching frequency, kHz
};

struct PeakBuckSteps {
    float Ipk = 0;  // peak current, A: twice the average inductor current in critical conduction
    float D = 0;    // duty at the lowest input
    PeakBuckResults out;
};

// In boundary mode the period is the on-time plus the off-time, so the frequency at the highest
// input is fmax = Vo · (Vmax − Vo) / (Vmax · Ipk · L) (with L in mH, in kHz after / 1000).
PeakBuckSteps CalculatePeakBuck(const PeakBuckInputs& in);

inline constexpr const char* kPeakBuckMsgBadInput = "参数错误!";

} // namespace chips
