#pragma once
// Step response of a first-order RC or RL circuit (the "一阶电路" page), by the three-element
// formula f(t) = f(∞) + [f(0) − f(∞)]·e^(−t/τ) with τ = R·C for RC and L/R for RL.
// The fields are double precision; the exponent is rounded to single precision and the base is
// the written constant 2.71828182.

namespace tools {

enum class CircuitType { RC = 0, RL = 1 };

struct FirstOrderRecord {
    double x0 = 10;      // initial value, V or A
    double xinf = 2;     // final value, same kind
    double R = 100;      // Ω
    double C = 0.01;     // μF (RC)
    double L = 100;      // μH (RL)
    double t = 5;        // time, μs
    double x = 0;        // value at t (result)
    double tau = 0;      // time constant, s (result)
};

// The component of the other circuit keeps its value and does not enter the result. Nothing is
// guarded: R = 0 for RL gives an infinite τ (and x = x0), a zero τ gives x = xinf, and a zero τ at
// t = 0 gives a value that is not a number.
void ComputeFirstOrder(FirstOrderRecord& r, CircuitType type);

} // namespace tools
