#include "pfc_tool/calc/Capacitors.h"

#include <cmath>

#include "pfc_tool/calc/Constants.h"

namespace pfc {

double inputCapacitance(const Design& d, double fkHz)
{
    return d.Iin_rms * 1e6 / (d.Vin_min * (d.rip / 100) * fkHz * kTwoPi);
}

void calcolaCin(Design& d) { d.Cin = inputCapacitance(d, d.f); }

void checkChosenCin(const Design& d, double Cin, MessageSink& sink)
{
    if (d.truCin < Cin)
        sink.show("You will have HF ripple\n higher than the specified value\nSee HELP", "WARNING");
}

void calcolaCout(Design& d)
{
    d.CoutRipple = d.Iout * 1e3 / (d.delta * d.line_freq * kTwoPi);
    d.CoutHold = d.Thold * d.Pout * 2 * 1e3 / (d.Vout * d.Vout - d.Vomin * d.Vomin);
    d.Cout = d.CoutHold > d.CoutRipple ? d.CoutHold : d.CoutRipple;
}

void calcolaRMS(Design& d)
{
    const double iout = d.Iout / 1000;
    d.ICo = std::sqrt(d.Id_rms * d.Id_rms - iout * iout);
}

void checkVomin(const Design& d, MessageSink& sink)
{
    if (d.Vomin > d.Vout)
        sink.show("Min. output voltage value\nmust be lower than\noutput voltage", "WARNING");
    if (d.Vomin < 0.8 * d.Vout)
        sink.show("Min. output voltage is lower\n than 0.8*Vout\nDo you want to confirm?", "WARNING");
}

bool chosenCoutLargeEnough(const Design& d, MessageSink& sink)
{
    if (d.Cout <= d.truCout)
        return true;
    sink.show("Increase capacitor value \n or relax section specs.\n See the HELP file", "WARNING");
    return false;
}

} // namespace pfc
