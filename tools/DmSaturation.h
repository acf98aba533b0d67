#pragma once
// The current a differential-mode choke in front of a rectifier with a reservoir capacitor must
// carry without saturating (the "DM饱和电流计算" page): the capacitor is recharged by one pulse
// per half line cycle near the line peak, at the lowest line voltage.
//
// The capacitor's valley voltage, as a share k of the line peak √2·Vmin, follows from the energy
// it delivers between two pulses: k = √(1 − Pin / (2·Cin·fL·Vmin²)). The pulse lasts
// t = acos(k) / (2π·fL) per half cycle, its current I1 = π·√2·Pin / (acos(k)·(1 + k)·Vmin), the
// peak is 2·I1, and average and RMS are taken over the line cycle with the duty 2·t·fL.
//
// Precision follows the page's fields: k, t, I1 and the average are single precision, the
// inputs, the peak and the RMS double.

namespace tools {

struct DmSaturationRecord {
    double Pin = 100;   // input power, W
    double Cin = 330;   // reservoir capacitance, μF
    double Vmin = 90;   // lowest line voltage, V rms
    double fL = 50;     // line frequency, Hz
    float Iavg = 0;     // average current, A (result)
    double Irms = 0;    // RMS current, A (result)
    double Ipk = 0;     // peak current, A (result)
};

inline constexpr const char* kMsgCapacitorTooSmall = "输入电容容量太小了!";

// Fewer than 1.24 μF per watt (1.24·Pin ≥ Cin, equality included).
bool CapacitorTooSmall(const DmSaturationRecord& r);

// The results. A capacitor too small to hold the voltage up (Pin / (2·Cin·10⁻⁶·fL·Vmin²) > 1)
// gives results that are not numbers.
void ComputeDmSaturation(DmSaturationRecord& r);

} // namespace tools
