#pragma once
// Voltage-mode Type III compensation (the third page of the loop sheet): the user places the two
// poles and the two zeros of the error amplifier, enters the loop crossover, the power stage's DC
// gain in dB and the input resistor R1; the page returns C1, C2, C3, R2, R3 and the integrator's
// crossover f0. Units follow the boxes: kHz, kΩ, nF for C1 and C2, pF for C3.

namespace loop {

struct TypeThreeRecord {
    // Inputs.
    float fp1 = 10.5f;   // kHz, pole R3·C2 (set on the ESR zero)
    float fp2 = 500;     // kHz, pole R2·(C1 series C3) (at fsw or above)
    float fz1 = 3.918f;  // kHz, zero R2·C1 (on the LC pole)
    float fz2 = 3.918f;  // kHz, zero (R1 + R3)·C2 (on the LC pole)
    float fc = 50;       // kHz, open-loop crossover
    float GdB = 16.9f;   // dB, power-stage DC gain (Vin/Vramp for a buck)
    float R1 = 2;        // kΩ
    // Results.
    float C1 = 0;  // nF
    float C2 = 0;  // nF
    float C3 = 0;  // pF
    float R2 = 0;  // kΩ
    float R3 = 0;  // kΩ
    float f0 = 0;  // kHz, the integrator's unity-gain frequency 1/(2π·R1·C1)
};

// Computes every result. No range checks: fp1 = fz2 makes R3 non-finite, a zero fz2 or fp1 makes
// C2 non-finite, R2·fp2 < R1·f0 gives a negative C3.
void CalculateTypeThree(TypeThreeRecord& r);

} // namespace loop
