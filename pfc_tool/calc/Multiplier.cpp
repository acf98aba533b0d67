#include "pfc_tool/calc/Multiplier.h"
#include "platform/engineering/PfcStage.h"

#include <cmath>

namespace pfc {

bool dividerChosen(const Design& d) { return d.Rlowmult >= 0.001 && d.trueRupmult >= 0.001; }

void multNET(Design& d)
{
    d.Vmult_max = d.Vin_max * d.Rsense * d.ILpk / (d.Vin_min * eng::kPfcMultiplierGainMv);
    d.Kp = d.Vmult_max / (d.Vin_max * std::sqrt(2.0));
    d.Rlwmult = d.Vmult_max * 1000 / eng::kPfcDividerMicroamps;
    d.Rupmult = d.Rlwmult * (1 - d.Kp) / d.Kp;
    if (dividerChosen(d))
        d.effKp = d.Rlowmult / (d.Rlowmult + d.trueRupmult);
}

void Ralta(Design& d) { d.Rupmult = d.Rlowmult * (1 - d.Kp) / d.Kp; }

void calcolaKp(Design& d, MessageSink& sink)
{
    d.effKp = d.Rlowmult / (d.Rlowmult + d.trueRupmult);
    if (d.effKp < 0.7 * d.Kp)
        sink.show("You are exploiting less than 70% \n of multiplier dynamics.\nReduce high resistor value",
                  "WARNING");
}

bool upperResistorAcceptable(const Design& d, MessageSink& sink)
{
    if (d.Rupmult <= d.trueRupmult)
        return true;
    sink.show("increase high resistor value \n below the maximum \nor reduce low resistor value", "WARNING");
    return false;
}

bool multiplierMayClose(const Design& d, MessageSink& sink)
{
    if (d.trueRupmult < d.Rupmult || d.Rlowmult < 0.001) {
        sink.show("check resistors value", "WARNING");
        return false;
    }
    return true;
}

} // namespace pfc
