#pragma once
// The output-voltage feedback divider, which also sets the controller's overvoltage threshold:
// the upper resistor from the overvoltage margin, the lower one for the 2.5 V reference, and the
// output voltage the chosen pair gives. Resistances in kohm.

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"

namespace pfc {

// The overvoltage margin the feedback set-up writes into its field, V.
inline constexpr double kDefaultOvp = 40;

// Rh = OVP 1000 / 40.
void calcolaRh(Design& d);
// RL = RHeff 2.5 / (Vout - 2.5) for a chosen upper resistor (at least 0.001), else with Rh.
void calcolaRl(Design& d);
// Voutnom = (1 + RHeff / RLeff) 2.5 when both are at least 0.001, else 0; a divider outside
// 0.9 .. 1.1 Vout is reported (the bounds themselves are inside). True when Voutnom was computed
// (and is to be shown).
bool calcolaVout(Design& d, MessageSink& sink);
// A committed upper resistor above Rh raises the overvoltage threshold (reported).
void checkUpperFeedback(const Design& d, MessageSink& sink);

} // namespace pfc
