#pragma once
// Skin depth of copper at a frequency and a winding temperature (the "集肤效应" page).
//
// The depth goes with the square root of the resistivity, and copper's resistivity rises by
// 0.42 % per °C above 20 °C, so the temperature factor stands under the root:
//   δ = 66.1 · √(1 + 0.0042 · (T − 20)) / √(f · 1000) mm, f in kHz;
// 66.1 mm·√Hz is the depth constant of copper at 20 °C.

namespace tools {

struct SkinDepthRecord {
    float f = 200;     // working frequency, kHz
    float T = 80;      // highest winding temperature, °C
    float delta = 0;   // skin depth, mm (result)
};

// Below −218 °C the root has no real value and the result is not a number; f = 0 gives infinity.
void ComputeSkinDepth(SkinDepthRecord& r);

} // namespace tools
