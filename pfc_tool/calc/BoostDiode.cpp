#include "pfc_tool/calc/BoostDiode.h"

#include "pfc_tool/calc/Currents.h"
#include "platform/engineering/Derating.h"

namespace pfc {

void Vrev(Design& d)
{
    conti(d);
    d.Vr = d.Vout * eng::kVoltageRatingMargin;
}

void Irat(Design& d) { d.Id = d.Iout * 3; }

void calcolaPdiodo(Design& d)
{
    d.Pdiod = d.Vf * d.Iout / 1000 + d.Rd * d.Id_rms * d.Id_rms / 1000;
    d.Rthd = (125 - d.Tmax) / d.Pdiod;
}

void diodo(Design& d)
{
    conti(d);
    Vrev(d);
    Irat(d);
    calcolaPdiodo(d);
}

} // namespace pfc
