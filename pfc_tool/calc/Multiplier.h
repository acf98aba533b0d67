#pragma once
// The divider that feeds the rectified line to the controller's multiplier input: the ratio that
// keeps the multiplier pin inside its range at maximum line, a suggested pair of resistors, and
// the checks of the pair the user chooses. Resistances in kohm.

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"

namespace pfc {

// Opening the multiplier panel, after the currents and with Rsense re-read: Vmult_max = Vin_max
// Rsense ILpk / (Vin_min 1650), Kp = Vmult_max / (Vin_max sqrt 2), Rlwmult = Vmult_max 1000 / 200
// and Rupmult = Rlwmult (1 - Kp) / Kp. The ratio of a chosen divider (both resistors at least
// 0.001, as after a project load) is computed too, so that the loop's set point finds it.
void multNET(Design& d);
// The upper resistor that matches the chosen lower one: Rupmult = Rlowmult (1 - Kp) / Kp.
void Ralta(Design& d);
// effKp = Rlowmult / (Rlowmult + trueRupmult); below 0.7 Kp the divider wastes the multiplier's
// range, which is reported.
void calcolaKp(Design& d, MessageSink& sink);
// A committed upper resistor must not be below Rupmult (reported). True: acceptable.
bool upperResistorAcceptable(const Design& d, MessageSink& sink);
// The close check: trueRupmult at least Rupmult and Rlowmult at least 0.001 (reported). True: the
// panel may close.
bool multiplierMayClose(const Design& d, MessageSink& sink);
// Both resistors of the divider are chosen (at least 0.001 each).
bool dividerChosen(const Design& d);

} // namespace pfc
