#pragma once
// First estimate of the boost inductor of a continuous-conduction PFC stage (the "PFC电感" page):
// the peak line current at the lowest input, a ripple of 20 % of it, and the inductance that keeps
// the ripple there at the worst-case duty cycle of one half.

namespace tools {

struct PfcInductorRecord {
    float Po = 150;   // output power, W
    float eff = 92;   // efficiency, %
    float Vo = 420;   // boost output voltage, V
    float fs = 100;   // switching frequency, kHz
    float Vac = 180;  // lowest AC input, V rms
    float Ipk = 0;    // inductor peak current, A (result)
    float dI = 0;     // inductor ripple current, A (result)
    float L = 0;      // inductance, μH (result)
};

// Ipk = Po·1.414 / (eff·0.01·Vac), ΔI = 0.2·Ipk, L = 1000·Vo / (fs·ΔI·4) μH.
void ComputePfcInductor(PfcInductorRecord& r);

} // namespace tools
