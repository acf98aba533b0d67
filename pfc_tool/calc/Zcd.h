#pragma once
// The zero-current-detection circuit: an auxiliary winding on the boost inductor with a series
// resistor to the ZCD pin (the largest boost/auxiliary turns ratio that still arms the detector at
// maximum line, and the smallest resistor for the pin current), or an RC network from the drain.

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"

namespace pfc {

// naux = (Vout - sqrt 2 Vin_max) / 2.415.
void calcolaZCD(Design& d);
// The smallest ZCD resistor (kohm) for the turns ratio actR: the larger of
// (Vout / actR - 4.7) / 3 and (1 + sqrt 2 Vin_max / actR) / 3.
double smallestZcdResistor(const Design& d, double actR);
// Rz1, Rz2 and Rz for the stored actR.
void calcolaRZCD(Design& d);
// A committed turns ratio must not exceed naux (reported). True: acceptable.
bool turnsRatioAcceptable(const Design& d, MessageSink& sink);
// A committed resistor must not be below Rz (reported). True: acceptable.
bool zcdResistorAcceptable(const Design& d, MessageSink& sink);
// The close check with the turns ratio `actR` read from the panel: the RC network always closes;
// the auxiliary winding needs 0.001 <= actR <= naux and Rzcd at least the smallest resistor for
// that actR (a ratio refused on commit must not pass here). A refusal is reported. True: closes.
bool zcdMayClose(const Design& d, double actR, MessageSink& sink);

} // namespace pfc
