#pragma once
// Voltage-mode Type II compensation (the second page of the loop sheet): an op-amp with input
// resistor R1 and R2–C1 in parallel with C2 in its feedback path, for two power-stage models: a
// DCM flyback (single load pole) and the forward/buck family (LC double pole).
//
// Step 2 finds the power stage's pole, its ESR zero and its gain at the ESR zero. Step 4 sets the
// compensator's mid-band gain R2/R1 to the whole decibels the stage lacks at the crossover and
// places its zero and pole: around the crossover by a spread factor that meets the wanted phase
// margin (forward), or where the user put them (DCM flyback).

namespace loop {

enum class PowerStage { DcmFlyback = 0, Forward = 1 };

struct TypeTwoRecord {
    // Step 1: the power stage.
    float Vo = 5;        // V
    float Io = 10;       // A, rated load (DCM efficiency tier)
    float Iomin = 1;     // A, minimum load (DCM)
    float Vinmax = 10;   // V, highest DC input (DCM)
    float Vinmin = 15;   // V, lowest DC input (used by neither model)
    float fs = 100;      // kHz (DCM)
    float Co = 470;      // μF
    float ESR = 0.13f;   // Ω
    float Vref = 2.5f;   // V (forward)
    float Vramp = 3;     // V, PWM ramp amplitude
    float L = 50;        // μH: output inductor (forward) or primary inductance (DCM)
    float D = 0.5f;      // maximum duty cycle (forward)
    // Step 2 results.
    float f1 = 0;    // kHz: LC double pole (forward) or load pole (DCM)
    float fesr = 0;  // kHz
    float Gesr = 0;  // dB, control-to-output gain at the ESR zero
    // Step 3.
    float fp1 = 80;   // kHz, compensator pole: input for DCM, result for forward
    float fz1 = 5;    // kHz, compensator zero: input for DCM, result for forward
    float fc = 20;    // kHz, loop crossover
    float PMset = 45; // degrees, wanted phase margin (forward)
    float R1 = 1000;  // Ω
    // Step 4 results.
    float C1 = 0;  // pF
    float C2 = 0;  // pF
    float R2 = 0;  // Ω
    float PM = 0;  // degrees
};

// Step 2: f1, fesr and Gesr from the step-1 fields.
void TypeTwoStep2(TypeTwoRecord& r, PowerStage stage);

// The efficiency factor of the DCM model for an output power P in watts: 0.75, 0.8 above 20 W,
// 0.85 above 30 W.
double DcmEfficiencyFactor(double P);

// What step 4 found on the way to its results.
struct TypeTwoGain {
    double A = 0;      // dB: stage gain at fc (forward), compensator gain needed (DCM)
    double n = 0;      // whole dB of the mid-band gain R2/R1; NaN when A has no integer part
    double theta = 0;  // degrees, power-stage lag
    double Phi = 0;    // degrees, lag allowed to the compensator (forward)
    float K = 0;       // spread factor fc/fz1 = fp1/fc (forward); 0 when none was found
    bool factorFound = true;  // false when the forward search accepted no factor
};

// Step 4 from the step-2 results and the step-3 fields: C1, C2, R2 and PM, and for the forward
// model fz1 and fp1.
TypeTwoGain TypeTwoStep4(TypeTwoRecord& r, PowerStage stage);

// The compensator's lag in degrees for a spread factor x: 270 − atan(x) + atan(1/x).
double CompensatorLag(double x);

// The spread-factor search: x from 1 upwards in steps of 0.01 (x kept as a 32-bit float after
// each step) while x < 10000; the first x whose compensator lag is within 0.1° of `allowedLag`
// (lag − allowedLag ≤ 0.1) is accepted. 0 when none is.
float SearchSpreadFactor(double allowedLag);

} // namespace loop
