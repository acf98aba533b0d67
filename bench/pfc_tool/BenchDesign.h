#pragma once
// The worked design the PFC benchmarks run on: 90-265 V rms, 400 V, 100 W, 90 %, PF 0.99, 40 kHz,
// with its currents.

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/Design.h"

inline pfc::Design benchDesign()
{
    pfc::Design d;
    d.Vin_min = 90;
    d.Vin_max = 265;
    d.Vout = 400;
    d.Pout = 100;
    d.effic = 90;
    d.PFC = 0.99;
    d.pwm_freq = 40;
    pfc::conti(d);
    return d;
}
