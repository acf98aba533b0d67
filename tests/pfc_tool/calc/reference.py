#!/usr/bin/env python3
"""Independent figures for the Corvane calculation tests.

Written from the design equations, not from the C++ code: every value the tests quote as
"reference.py" is printed here. Run: python3 tests/pfc_tool/calc/reference.py
"""
from math import sqrt, sin

# The worked design: 90-265 V rms, 400 V, 100 W, 90 %, PF 0.99, 40 kHz minimum, 50 C.
Vin_min, Vin_max, Vout, Pout, effic, PFC, pwm, Tmax = 90.0, 265.0, 400.0, 100.0, 90.0, 0.99, 40.0, 50.0

Pin = Pout / (effic / 100)
Iout = 1000 * Pout / Vout
Iin = Pin / (PFC * Vin_min)
ILpk = sqrt(8) * Iin
ILrms = 2 * Iin / sqrt(3)
ILac = sqrt(ILrms ** 2 - Iin ** 2)
k = 4 * sqrt(2) * Vin_min / (28.274328 * Vout)
Isw = ILpk * sqrt(1 / 6 - k)
Idr = ILpk * sqrt(k)
Rout = Vout / (Iout / 1000)
print("currents", Pin, Iout, Iin, ILpk, ILrms, ILac, Isw, Idr, Rout)

# Sense resistor: 3 x 300 mohm.
Rsx = 1.6 / ILpk * 1000
Rs = 300 / 3
print("sense Rsx", Rsx, "bank Ps", Rs * Isw ** 2, "one Ps", Rs * Isw ** 2 / 3, "maxIpk", 1.8 / (Rs / 1000))

# Inductor bound (mH) and frequencies (kHz) of a chosen 0.5 mH.
def Lbound(V, f_kHz):
    return V * V * (Vout - sqrt(2) * V) / (Vout * Pin * f_kHz * 1e3 * 2) * 1e3
L1, L2 = Lbound(Vin_max, pwm), Lbound(Vin_min, pwm)
trueL = 0.5
def fmin(V, L_mH):
    return V * V * (Vout - sqrt(2) * V) / (Vout * Pin * L_mH * 1e-3 * 2) / 1e3
f1, f2 = fmin(Vin_max, trueL), fmin(Vin_min, trueL)
print("inductor L1", L1, "L2", L2, "L", min(L1, L2), "f1", f1, "f2", f2, "f", min(f1, f2))
def fs(V, theta, L_mH):  # kHz
    return V * V * (1 - sqrt(2) * V * sin(theta) / Vout) / (Pin * L_mH * 1e-3 * 2) / 1e3
for i in (0, 5000, 9999):
    th = i * 3.14 / 10000
    print("graph", i, th, fs(Vin_max, th, trueL), fs(Vin_min, th, trueL))

# Core: AE 1.1 cm2, gap 1.2 mm, ML 90 mm with Rsense 100 mohm.
AE, gap, ML = 1.1, 1.2, 90.0
maxIpk = 1800 / Rs
print("core Np", maxIpk * trueL * 10 / (AE * 0.35), "Vmin", trueL * (ML / gap) * 56 * ILrms ** 2 / 1000)

# MOSFET: Ron 400 mohm, Tf 20 ns, Cd 100 pF, each half-cycle integral by the 3/8 rule with a step
# of 0.035 over 100 samples at n * 3.14 / 100.
Ron, Tf, Cd = 400.0, 20.0, 100.0
def rule38(ys, h):
    s = 0.0
    for p in range(0, len(ys) - 1, 3):
        s += ys[p] + 3 * ys[p + 1] + 3 * ys[p + 2] + ys[p + 3]
    return 3 * h / 8 * s
def losses(i):
    V = Vin_min + (Vin_max - Vin_min) * i / 1000
    ipk = 2 * sqrt(2) * Pin / (PFC * V)
    pcond = 2 * (Ron / 1000) * ipk ** 2 * (1 / 6 - 4 * sqrt(2) * V / (28.274328 * Vout))
    th = [n * 3.14 / 100 for n in range(100)]
    fhz = [fs(V, t, trueL) * 1000 for t in th]
    xs = [fhz[n] * sin(th[n]) ** 2 for n in range(100)]
    ys = [((2 * sqrt(2) * V * sin(th[n]) - Vout) ** 2 * fhz[n]) if 2 * sqrt(2) * V * sin(th[n]) > Vout else 0.0
          for n in range(100)]
    ioff = 2 * sqrt(2) * Pin / (18.849552 * V * PFC)
    psw = rule38(xs, 0.035) * 1e-3 * ioff ** 2 * (Tf / 1000) ** 2 / (Cd / 1000)
    pcap = rule38(ys, 0.035) * (Cd * 1e-12) / 6.283184
    return V, pcond, psw, pcap, pcond + psw + pcap
for i in (0, 500, 999):
    print("mos", i, *losses(i))
pmax = max(losses(0)[4], losses(999)[4])
print("mos Pmax", pmax, "Rthm", (125 - Tmax) / pmax)

# Diode: Vf 1.0 V, Rd 50 mohm.
Vf, Rd = 1.0, 50.0
Pd = Vf * Iout / 1000 + Rd / 1000 * Idr ** 2
print("diode Vr", 1.2 * Vout, "Id", 3 * Iout, "Pdiod", Pd, "Rthd", (125 - Tmax) / Pd)

# A second design in which minimum line sets both the inductance bound and the lowest frequency,
# and the low end of the line range the worst MOSFET loss: 85-180 V rms, 400 V, 150 W, 93 %,
# PF 0.98, 45 kHz minimum, 60 C; 0.3 mH; Ron 250 mohm, Tf 30 ns, Cd 220 pF.
Vin_min, Vin_max, Pout, effic, PFC, pwm, Tmax = 85.0, 180.0, 150.0, 93.0, 0.98, 45.0, 60.0
Pin = Pout / (effic / 100)
trueL = 0.3
Ron, Tf, Cd = 250.0, 30.0, 220.0
L1, L2 = Lbound(Vin_max, pwm), Lbound(Vin_min, pwm)
f1, f2 = fmin(Vin_max, trueL), fmin(Vin_min, trueL)
print("low line: L1", L1, "L2", L2, "f1", f1, "f2", f2)
ends = [losses(i) for i in (0, 999)]
for i, row in zip((0, 999), ends):
    print("low line: mos", i, *row)
pmax = max(ends[0][4], ends[1][4])
print("low line: Pmax", pmax, "Rthm", (125 - Tmax) / pmax)

# ---- Capacitors, networks and the loop, on the worked design (90-265 V rms, 400 V, 100 W, 90 %,
# PF 0.99, 40 kHz, 50 C) ----
Vin_min, Vin_max, Vout, Pout, effic, PFC, pwm, Tmax, line = 90.0, 265.0, 400.0, 100.0, 90.0, 0.99, 40.0, 50.0, 50.0
Pin = Pout / (effic / 100)
Iout = 1000 * Pout / Vout
Iin = Pin / (PFC * Vin_min)
ILpk = sqrt(8) * Iin
k = 4 * sqrt(2) * Vin_min / (28.274328 * Vout)
Idr = ILpk * sqrt(k)
Rout = Vout / (Iout / 1000)
TWO_PI = 6.283184

# Input capacitor (nF): the HF ripple at minimum line at the lowest switching frequency f (kHz).
def Cin_nF(Iin_rms, V, rip, f_kHz):
    return Iin_rms / (V * rip / 100 * f_kHz * 1e3 * TWO_PI) * 1e9
print("Cin of the notes", Cin_nF(1.247, 90, 10, 40))
trueL = 0.5
f_kHz = min(fmin(Vin_max, trueL), fmin(Vin_min, trueL))
print("Cin with 0.5 mH: f", f_kHz, "panel", Cin_nF(Iin, Vin_min, 10, f_kHz), "summary", Cin_nF(Iin, Vin_min, 10, pwm))

# Output capacitor (uF): twice-line ripple and hold-up.
def C1_uF(Iout_mA, dV, fl):
    return Iout_mA / 1000 / (dV * fl * TWO_PI) * 1e6
def C2_uF(Th_ms, P, V, Vmin):
    return 2 * P * Th_ms / 1000 / (V * V - Vmin * Vmin) * 1e6
print("Cout C1", C1_uF(250, 10, 50), "C2", C2_uF(10, 100, 400, 300), "ICo", sqrt(Idr ** 2 - (Iout / 1000) ** 2))

# Multiplier divider with Rsense 400 mohm: peak multiplier voltage at maximum line, ratio, resistors.
def mult(Vmax, Vmin, Rs_mohm, Ipk):
    Vm = Vmax * Rs_mohm * Ipk / (Vmin * 1650)
    Kp = Vm / (Vmax * sqrt(2))
    Rlw = Vm * 1000 / 200
    return Vm, Kp, Rlw, Rlw * (1 - Kp) / Kp
print("multiplier (ILpk 3.5272)", *mult(265, 90, 400, 3.5272))
print("multiplier (worked ILpk)", *mult(Vin_max, Vin_min, 400, ILpk))

# ZCD: largest boost/auxiliary turns ratio, smallest resistor (kohm) for actR 10.
naux = (Vout - sqrt(2) * Vin_max) / 2.415
Rz1 = (Vout / 10 - 4.7) / 3
Rz2 = (1 + sqrt(2) * Vin_max / 10) / 3
print("zcd naux", naux, "Rz1", Rz1, "Rz2", Rz2)

# Feedback divider with a 40 V margin (2.5 V reference).
Rh = 40 * 1000 / 40
RL = Rh * 2.5 / (Vout - 2.5)
print("feedback Rh", Rh, "RL", RL, "Voutnom", (1 + Rh / RL) * 2.5, "of 6.2893:", (1 + 1000 / 6.2893) * 2.5)

# Loop: the multiplier's characteristic, its operating point by bisection (P rises on [2.5, 5.3])
# and its gain, at the set point 265 V rms, 100 W with a 12 k / 1800 k divider.
coeff = [4.37e-06, -0.000182158, 0.00355342, -0.04308585, 0.363531, -2.261859, 10.7095456,
         -39.12698, 110.0591, -233.2145, 353.378, -341.515, 156.708]
def P(x):
    s = 0.0
    for c in coeff:
        s = s * x + c
    return s
def dP(x):
    s = 0.0
    for i, c in enumerate(coeff[:-1]):
        s = s * x + (12 - i) * c
    return s
print("P(2.5)", P(2.5), "P(5.3)", P(5.3))
effKp = 12 / (12 + 1800)
def setpoint(VAC, Po, Rs_mohm=400.0):
    coff = 0.2 * Rs_mohm * Po / (effic * PFC * VAC)
    g = effKp * sqrt(2) * VAC
    lo, hi = 2.5, 5.3
    if not (g * P(lo) <= coff <= g * P(hi)):
        return coff, None, None
    for _ in range(200):
        mid = (lo + hi) / 2
        if g * P(mid) < coff:
            lo = mid
        else:
            hi = mid
    V2 = (lo + hi) / 2
    return coff, V2, g * dP(V2)
for vac, po in ((265, 100), (90, 100), (230, 50), (265, 2)):
    print("setpoint", vac, po, *setpoint(vac, po))

# Responses at 0.1, 1 and 1000 Hz (grid points 0, 250, 1000) with the 265 V, 100 W set point,
# 100 uF, Rout 1600 ohm, Rsense 400 mohm; compensation C1 0.68 uF, R1 100 kohm, C2 0.068 uF;
# RHeff 1000 kohm.
from math import atan, log10
coff, V2, KM = setpoint(265, 100)
VAC, Cout_uF, Rs, C1, R1, C2, RH = 265.0, 100.0, 400.0, 0.68, 100.0, 0.068, 1000.0
def power_stage(f, load):
    if load == 0:
        return sqrt(2) * KM * VAC / (8 * 3.141592 * Vout * Rs * 1e-3 * f * Cout_uF * 1e-6), -90.0
    a = TWO_PI * f * Cout_uF * 1e-6 * Rout / 2
    return sqrt(2) * KM * VAC * Rout / (8 * Vout * Rs * 1e-3 * sqrt(1 + a * a)), -180 / 3.141592 * atan(a)
def compensation(f, top):
    w = TWO_PI * f
    b = w * R1 * 1e3 * C1 * 1e-6
    if top == 0:
        return 1 / (w * C1 * 1e-6), -90.0
    if top == 1:
        return sqrt(1 + b * b) / (w * C1 * 1e-6), -90 + 180 / 3.141592 * atan(b)
    c = b * C2 / (C1 + C2)
    return (sqrt(1 + b * b) / (w * (C1 + C2) * 1e-6 * sqrt(1 + c * c)),
            -90 + 180 / 3.141592 * (atan(b) - atan(c)))
for f in (0.1, 1.0, 1000.0):
    for load in (0, 1):
        MG, FG = power_stage(f, load)
        for top in (0, 1, 2):
            MH, FH = compensation(f, top)
            print("loop f", f, "load", load, "top", top, "MG", MG, "MH", MH,
                  "MF", 20 * log10(MH * MG / (RH * 1000)), "FF", FH + FG)
