#pragma once
// Voltage ratings with a margin. A switch, a rectifier or a capacitor is chosen for 1.2 times the
// highest voltage it must stand, a margin of 20 %: every designer that suggests a voltage rating
// multiplies the stress by this factor (the switch, diode and capacitor ratings of the DC-DC and
// flyback designers, the flyback's rectifier and output capacitor, the PFC tool's diode and
// MOSFET breakdown voltage).

namespace eng {

inline constexpr double kVoltageRatingMargin = 1.2;

} // namespace eng
