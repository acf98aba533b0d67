/*
 * Limits the turns ratio, then the series resistor: calcolaZCD sets the naux a ratio is judged by
 * and calcolaRZCD the Rz a resistor is judged by, while zcdMayClose recomputes the resistor limit
 * from its own ratio argument.
 */
#include "pfc_tool/calc/Zcd.h"

#include <cmath>

namespace pfc {

void calcolaZCD(Design& d) { d.naux = (d.Vout - std::sqrt(2.0) * d.Vin_max) / 2.415; }

namespace {

// Both limits fall as actR rises. With Vout 400, Vin_max 265 and actR 10, Rz1 is 11.77 and Rz2 is
// 12.83, so the callers take 12.83.
void bounds(const Design& d, double actR, double& Rz1, double& Rz2)
{
    Rz1 = (d.Vout / actR - 4.7) / 3;
    Rz2 = (1 + std::sqrt(2.0) * d.Vin_max / actR) / 3;
}

} // namespace

double smallestZcdResistor(const Design& d, double actR)
{
    double Rz1 = 0, Rz2 = 0;
    bounds(d, actR, Rz1, Rz2);
    return Rz2 > Rz1 ? Rz2 : Rz1;
}

void calcolaRZCD(Design& d)
{
    bounds(d, d.actR, d.Rz1, d.Rz2);
    d.Rz = d.Rz2 > d.Rz1 ? d.Rz2 : d.Rz1;
}

bool turnsRatioAcceptable(const Design& d, MessageSink& sink)
{
    if (d.actR <= d.naux)
        return true;
    sink.show("Actual turn ratio must be lower \n than showed maximum", "WARNING");
    return false;
}

bool zcdResistorAcceptable(const Design& d, MessageSink& sink)
{
    if (d.Rz <= d.Rzcd)
        return true;
    sink.show("Rzcd value must be higher \n than showed minimum", "WARNING");
    return false;
}

bool zcdMayClose(const Design& d, double actR, MessageSink& sink)
{
    const bool rc = d.zcd != 0;
    // The lower limit on actR is tested first, which keeps zero out of the divisions.
    if (rc || (actR >= 0.001 && actR <= d.naux && smallestZcdResistor(d, actR) <= d.Rzcd))
        return true;
    sink.show("Insert all the required\n panel values", "WARNING");
    return false;
}

} // namespace pfc
