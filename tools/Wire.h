#pragma once
// How many strands of a given wire carry a current at a given current density (the "导线计算"
// page): the solid copper diameter the current needs, and the number of strands of the chosen
// diameter whose copper adds up to it. The count is not rounded.

namespace tools {

struct WireRecord {
    float I = 5;     // RMS current, A
    float d = 0.6f;  // diameter of one strand, mm
    float J = 400;   // current density, circular mils per ampere
    float N = 0;     // strands needed (result)
};

// D = √(J·I) / 39.37 mm, N = (D/2)² / (d/2)². A zero strand diameter gives a non-finite count.
void ComputeWire(WireRecord& r);

} // namespace tools
