#pragma once
// Current-mode control compensation (the first page of the loop sheet): a peak-current-mode
// converter modelled as a buck-boost (a flyback is entered as its equivalent buck-boost, referred
// through the square of the turns ratio). From the power stage it finds the low-frequency
// control-to-output gain, the output pole and the ESR zero, the error-amplifier crossover that
// gives the wanted loop crossover, and the network C1, R2, C2 for a transconductance amplifier or
// an ordinary op-amp.

namespace loop {

enum class Amplifier { Transconductance = 0, OpAmp = 1 };

struct CurrentModeRecord {
    // Power stage and amplifier (inputs).
    float Vo = 5;       // V
    float Io = 1;       // A
    float Co = 470;     // μF
    float ESR = 0.13f;  // Ω
    float D = 0.5f;     // maximum duty cycle, fraction
    float Vin = 10;     // V, lowest input
    float L = 30;       // μH
    float Vs = 1;       // V, peak of the slope-compensation ramp
    float Ri = 0.6f;    // Ω, current-sense transfer resistance
    float fs = 60;      // kHz
    float fc = 20;      // kHz, wanted loop crossover
    float R1 = 4700;    // Ω, upper divider resistor
    float gm = 0.3f;    // S, amplifier transconductance
    float Vref = 2.5f;  // V
    // Results.
    float GdB = 0;  // dB, control-to-output DC gain
    float C1 = 0;   // μF
    float R2 = 0;   // Ω
    float C2 = 0;   // μF
    float fp = 0;   // Hz, output pole
    float fz = 0;   // Hz, ESR zero
    float fI = 0;   // Hz, amplifier crossover
    // Intermediates the record keeps (not shown).
    float mc = 0;   // slope-compensation factor 1 + Se/Sn
    float R = 0;    // Ω, load resistance
    float Req = 0;  // Ω, equivalent resistance of the modulator and load
    float G = 0;    // DC gain ratio
};

// Computes every result from the inputs. No range checks: a zero or negative entry gives the
// non-finite or meaningless value the arithmetic gives.
void CalculateCurrentMode(CurrentModeRecord& r, Amplifier amplifier);

} // namespace loop
