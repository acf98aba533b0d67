#pragma once
// The fixed figures of a transition-mode boost PFC stage, as its designs take them: the
// controller's multiplier gain, the current its input divider carries, and the flux density the
// boost inductor is wound for.

namespace eng {

// Current-sense volts the controller's multiplier gives per volt at its input, at the largest
// output of the error amplifier: the sense threshold at the line peak is Vmult · 1.65.
inline constexpr double kPfcMultiplierGain = 1.65;
// The same gain with the sense voltage in mV (a sense resistance in mΩ times amperes).
inline constexpr double kPfcMultiplierGainMv = 1650.0;
static_assert(kPfcMultiplierGainMv == kPfcMultiplierGain * 1000);

// Current through the multiplier's input divider at the peak of the highest line, µA: the lower
// resistor in kΩ is Vmult (V) · 1000 / 200.
inline constexpr double kPfcDividerMicroamps = 200.0;

// Peak flux density of the boost inductor at the current limit, T.
inline constexpr double kPfcInductorPeakTesla = 0.35;

} // namespace eng
