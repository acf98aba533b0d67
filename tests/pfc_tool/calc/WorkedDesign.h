#pragma once
// The worked design of the PFC tool's tests, and the comparison they make with the figures of
// reference.py.

#include <gtest/gtest.h>

#include "FloatAgreement.h"
#include "pfc_tool/calc/Design.h"

namespace pfc_test {

// 90-265 V rms, 50 Hz, 400 V, 100 W, 90 %, 40 kHz, PF 0.99, 50 degC; nothing computed yet.
inline pfc::Design worked()
{
    pfc::Design d;
    d.Vin_min = 90;
    d.Vin_max = 265;
    d.line_freq = 50;
    d.Vout = 400;
    d.Pout = 100;
    d.effic = 90;
    d.pwm_freq = 40;
    d.PFC = 0.99;
    d.Tmax = 50;
    return d;
}

// `actual` within `rel` of `expected`, relative (FloatAgreement.h).
inline void expectRel(double actual, double expected, double rel = 1e-12)
{
    EXPECT_TRUE(floatcmp::AgreesRelative(actual, expected, rel));
}

} // namespace pfc_test
