#pragma once
// The mains filter choke from a wanted attenuation (the "EMI参数计算" page): a second-order LC
// filter falls by 40 dB per decade above its corner, so an attenuation A (dB, negative) at the
// switching frequency puts the corner at fo = fs · 10^(A/40). The damping factor and the test
// impedance then give the inductance, and for a common-mode choke the capacitance as well.

namespace tools {

enum class ChokeType { CommonMode = 0, DifferentialMode = 1 };

struct EmiChokeRecord {
    float fs = 0;    // switching frequency, kHz
    float A = 0;     // attenuation at fs, dB (negative)
    float Z = 0;     // test impedance, Ω
    float zeta = 0;  // damping factor
    float fo = 0;    // corner frequency, kHz (result)
    float L = 0;     // inductance, μH (result)
    float C = 0;     // capacitance, μF (result, common mode only)
};

// fo = fs · 10^(A/40);
// common mode:       L = ζ·Z·1000 / (fo·3.1415926),  C = 10⁶ / ((6.2831852·fo)²·L);
// differential mode: L = ζ·Z·1000 / (fo·6.2831852), C is left as it is.
void ComputeEmiChoke(EmiChokeRecord& r, ChokeType type);

} // namespace tools
