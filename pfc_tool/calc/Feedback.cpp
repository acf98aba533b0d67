#include "pfc_tool/calc/Feedback.h"

namespace pfc {

void calcolaRh(Design& d) { d.Rh = d.OVP * 1000 / 40; }

void calcolaRl(Design& d) { d.RL = (d.RHeff >= 0.001 ? d.RHeff : d.Rh) * 2.5 / (d.Vout - 2.5); }

bool calcolaVout(Design& d, MessageSink& sink)
{
    const bool chosen = d.RHeff >= 0.001 && d.RLeff >= 0.001;
    d.Voutnom = chosen ? (1 + d.RHeff / d.RLeff) * 2.5 : 0;
    if (d.RHeff > 0.001 && d.RLeff > 0.001 && (d.Voutnom < 0.9 * d.Vout || d.Voutnom > 1.1 * d.Vout))
        sink.show("The obtanied output voltage is outside \nthe nominal value +/-10%", "WARNING");
    return chosen;
}

void checkUpperFeedback(const Design& d, MessageSink& sink)
{
    if (d.Rh < d.RHeff)
        sink.show("This value will cause an OVP threshold \nhigher than the selected value.\n"
                  "Reduce high resistor value or increase\n the overvoltage value.",
                  "WARNING");
}

} // namespace pfc
