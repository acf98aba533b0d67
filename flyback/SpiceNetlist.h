#pragma once
// The calculated flyback stage as a SPICE netlist that ngspice runs as it stands, at one line end:
//
//   Vin, Cin        the rectified input at the line end as a DC source, with the bulk capacitor
//   Llk             the leakage, PerLLK % of Lp, in series with the primary winding
//   Lpri Lsec Laux  the windings, coupled (k = 0.9999): Lpri = Lp − Llk, the others by the turns
//                   ratio (Lsec = Lpri / n², n = √(Lp / Ls); Laux = Lpri · (Nf / Np)²)
//   S1, Vgate       the switch, a voltage-controlled switch driven at the line end's frequency and
//                   duty (the design's own at its own point)
//   Dclamp Rclamp Cclamp  the RCD clamp with the design's Rlk and Clk
//   Dout Co Resr Rload    the output rectifier (its drop Vdo at the mean conduction current), the
//                   output capacitor Co with its ESR, and the load of the waveforms' operating point
//   Daux Caux Raux  the auxiliary winding's rectifier and a light load (PWM and PSR)
//
// The transient starts from the operating point's own state (capacitor voltages, the secondary's
// current) and saves its last two periods. Only numbers come from the record; the one text, the
// core's name, goes into a comment with everything but printable ASCII replaced.

#include "flyback/FlybackDesign.h"
#include "flyback/Waveforms.h"

#include <string>

namespace flyback {

// The netlist's node and element names the tests and the help document refer to.
inline constexpr const char* kSpiceDrainNode = "drain";
inline constexpr const char* kSpiceOutputNode = "out";
inline constexpr const char* kSpiceClampNode = "clamp";
inline constexpr const char* kSpicePrimaryCurrent = "llk";  // the branch current of Llk
inline constexpr const char* kSpiceSecondaryCurrent = "lsec";

// How many switching periods the transient runs before the two it saves.
inline constexpr int kSpiceSettlePeriods = 600;
// Time steps per period.
inline constexpr int kSpiceStepsPerPeriod = 500;

// The default file name of "导出SPICE(&N)" and its extension.
inline constexpr const char* kSpiceDialogTitle = "导出SPICE网表";
inline constexpr const char* kSpiceInitialName = "Volcrest Flyback";
inline constexpr const char* kSpiceExtension = "cir";
inline constexpr const char* kSpiceFilter = "SPICE网表 (*.cir)";

// The netlist of `w` (one line end of ComputeWaveforms(d)); empty when it has no operating point.
std::string SpiceNetlist(const FlybackDesign& d, const Waveforms& w, LineEnd end);

// A text for a comment line: printable ASCII kept, every other byte '?'.
std::string SpiceCommentText(const std::string& text);

// Writes the netlist; false when the file could not be written.
bool WriteSpiceNetlist(const std::string& path, const std::string& netlist);

} // namespace flyback
