#!/usr/bin/env python3
"""The voltage loop of the worked design at both line ends, worked out on its own: the multiplier's
operating point by bisection (reference.py), the loop gain from the panel's formulas, the crossover by bisection
(the gain falls steadily), the phase margin there and the gain at twice the line frequency.
LoopCheckTest.cpp quotes these figures as "loop_check.py".

Run: python3 tests/pfc_tool/calc/loop_check.py
"""
import contextlib
import io
from math import atan, log10, sqrt

with contextlib.redirect_stdout(io.StringIO()):  # its operating point by bisection
    import reference as ref

Vin_min, Vin_max, line, Vout, Pout, effic, PFC = 90.0, 265.0, 50.0, 400.0, 100.0, 90.0, 0.99
Rout = Vout / (Pout / Vout)
Rs, Cout, RH = 400.0, 100.0, 1000.0
PI7 = 3.141592
TWO_PI = 2 * PI7
DEG = 180 / PI7
def gain_KM(VAC, Po, Rup):
    ref.effKp = 12 / (12 + Rup)  # the divider its set point uses
    return ref.setpoint(VAC, Po, Rs)[2]


def loop(f, KM, VAC, net, load):
    top, C1, R1, C2 = net
    if load == 0:
        MG, FG = sqrt(2) * KM * VAC / (1e-9 * 8 * PI7 * Vout * Rs * f * Cout), -90.0
    else:
        a = 1e-6 * TWO_PI * f * Cout * Rout / 2
        MG, FG = sqrt(2) * KM * VAC * Rout / (0.001 * 8 * Vout * Rs * sqrt(1 + a * a)), -DEG * atan(a)
    w = TWO_PI * f
    b = 1e-3 * w * R1 * C1
    if top == 0:
        MH, FH = 1 / (1e-6 * w * C1), -90.0
    elif top == 1:
        MH, FH = sqrt(1 + b * b) / (1e-6 * w * C1), -90 + DEG * atan(b)
    else:
        c = b * C2 / (C1 + C2)
        MH = sqrt(1 + b * b) / (1e-6 * w * (C1 + C2) * sqrt(1 + c * c))
        FH = -90 + DEG * (atan(b) - atan(c))
    return 20 * log10(MH * MG / (RH * 1000)), FH + FG


def line_end(VAC, net, load, Rup, Po=100.0):
    KM = gain_KM(VAC, Po, Rup)
    lo, hi = -1.0, 3.0
    for _ in range(100):
        mid = (lo + hi) / 2
        if loop(10 ** mid, KM, VAC, net, load)[0] >= 0:
            lo = mid
        else:
            hi = mid
    fc = 10 ** ((lo + hi) / 2)
    return fc, 180 + loop(fc, KM, VAC, net, load)[1], loop(2 * line, KM, VAC, net, load)[0]


CASES = [
    ("the notes' network 0.68 uF, 100 k, 0.068 uF", (2, 0.68, 100, 0.068), 1, 1800),
    ("2.2 uF, 20 k, 0.22 uF", (2, 2.2, 20, 0.22), 1, 1800),
    ("the proposal for (R1 + C1) // C2, resistive load", (2, 1.2, 16, 0.22), 1, 1800),
    ("the proposal for (R1 + C1) // C2, no load resistance", (2, 2.7, 18, 0.33), 0, 1800),
    ("the proposal for R1 + C1, resistive load", (1, 2.2, 6.8, 0), 1, 1800),
    ("the proposal for C1, resistive load", (0, 47, 0, 0), 1, 1800),
    ("e2e: a 2000 k divider, the gallery's network", (2, 1.2, 16, 0.22), 1, 2000),
]

if __name__ == "__main__":
    for name, net, load, Rup in CASES:
        print(name)
        for VAC in (Vin_min, Vin_max):
            fc, pm, g = line_end(VAC, net, load, Rup)
            print(f"  {VAC:g} V: fc={fc!r} pm={pm!r} twice-line={g!r}")
    # The whole design of StepPanelsTest.cpp: its network without a load resistance, the open-loop
    # gain at 1 Hz (grid point 250) at the 265 V rms, 100 W set point.
    KM = gain_KM(Vin_max, 100.0, 1800)
    print("whole design, gain at 1 Hz", loop(1.0, KM, Vin_max, (2, 2.7, 18, 0.33), 0)[0])
