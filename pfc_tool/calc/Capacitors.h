#pragma once
// The input and output capacitors: the small high-frequency capacitor after the bridge, sized for
// the allowed ripple at minimum line and the lowest switching frequency, and the bulk capacitor,
// the larger of what the twice-line ripple and the hold-up time need, with its rms current.

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"

namespace pfc {

// The smallest input capacitance (nF) for the ripple `rip` (% of Vin_min) at the switching
// frequency fkHz: Iin_rms 10^6 / (Vin_min (rip / 100) fkHz 2 pi).
double inputCapacitance(const Design& d, double fkHz);
// Cin at the lowest switching frequency f of the chosen inductor.
void calcolaCin(Design& d);
// The choice of truCin against the minimum `Cin` shown: a smaller one is accepted after a warning.
void checkChosenCin(const Design& d, double Cin, MessageSink& sink);

// CoutRipple = Iout 10^3 / (delta line_freq 2 pi), CoutHold = Thold Pout 2 10^3 / (Vout^2 -
// Vomin^2), Cout the larger (uF).
void calcolaCout(Design& d);
// ICo = sqrt(Id_rms^2 - (Iout / 1000)^2), A.
void calcolaRMS(Design& d);
// The warnings of a committed Vomin: above Vout, and below 0.8 Vout (the value stays either way).
void checkVomin(const Design& d, MessageSink& sink);
// A chosen output capacitance is large enough when Cout <= truCout (the Cout last computed); a
// smaller one is reported. True: large enough.
bool chosenCoutLargeEnough(const Design& d, MessageSink& sink);

} // namespace pfc
