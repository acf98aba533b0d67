#!/usr/bin/env python3
"""Independent figures for the loop-compensation tests.

Works the three compensation pages out from their written description with its own code: doubles
for every formula, a 32-bit float for every value a box keeps, 2*pi written 6.2831852 and degrees
as radians * 57.295780490442965. The Type II page uses the mended rules: the forward modulator
gain Vo / (D * Vramp) and the compensator gain with its sign (forward n = trunc(-A), DCM
n = trunc(A)). Prints the figures LoopCalcTest.cpp keeps as expected values.

    python3 tests/loop/reference.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32

TWO_PI = 6.2831852
DEG = 57.295780490442965


def div(a, b):
    """IEEE division (Python raises on a zero divisor)."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def lg(x):
    """IEEE decimal logarithm: -inf at 0, nan below."""
    if x == 0:
        return -math.inf
    if x < 0 or math.isnan(x):
        return math.nan
    return math.log10(x)


def atan_deg(x):
    return math.atan(x) * DEG


# --- current mode ---------------------------------------------------------------------------

def current_mode(transconductance, Vo=5, Io=1, Co=470, ESR=0.13, D=0.5, Vin=10, L=30, Vs=1, Ri=0.6,
                 fs=60, fc=20, R1=4700, gm=0.3, Vref=2.5):
    Vo, Io, Co, ESR, D, Vin, L, Vs, Ri, fs, fc, R1, gm, Vref = map(
        f32, (Vo, Io, Co, ESR, D, Vin, L, Vs, Ri, fs, fc, R1, gm, Vref))
    Sn = Vin / (L * 1e-6)
    Se = Vs * fs * 1000 / Ri
    mc = f32(1 + Se / Sn)
    R = f32(Vo / Io)
    K = (1 - D) ** 3 * (mc - 0.5) / (fs * 1000 * L * 1e-6) + (1 + D) / R
    Req = f32(1 / K)
    G = f32(Req / (Ri / (1 - D)))
    GdB = f32(20 * math.log10(G))
    fp = f32(1 / (TWO_PI * Req * Co * 1e-6))
    fz = f32(1 / (TWO_PI * ESR * Co * 1e-6))
    fI = f32(fc * 1000 / G)
    if transconductance:
        C1 = f32((Vref / Vo) * gm / (TWO_PI * fI))
    else:
        C1 = f32(1 / (TWO_PI * R1 * fI))
    R2 = f32(1 / (TWO_PI * C1 * fp))
    C1 = f32(C1 * 1e6)
    C2 = f32(1 / (TWO_PI * R2 * fz))
    C2 = f32(C2 * 1e6)
    return dict(Sn=Sn, Se=Se, mc=mc, K=K, Req=Req, G=G, GdB=GdB, fp=fp, fz=fz, fI=fI, C1=C1, R2=R2, C2=C2)


# --- Type II --------------------------------------------------------------------------------

TYPE2 = dict(Vo=5, Io=10, Iomin=1, Vinmax=10, Vinmin=15, fs=100, Co=470, ESR=0.13, Vref=2.5, Vramp=3,
             L=50, D=0.5, fp1=80, fz1=5, fc=20, PMset=45, R1=1000)


def type2_step2(forward, **kw):
    p = {k: f32(v) for k, v in dict(TYPE2, **kw).items()}
    fesr = f32(0.001 / (TWO_PI * p["ESR"] * p["Co"] * 1e-6))
    if forward:
        f1 = f32(0.001 / (TWO_PI * math.sqrt(p["Co"] * 1e-6 * p["L"] * 1e-6)))
        Gm = p["Vo"] / (p["D"] * p["Vramp"])
        Gd = p["Vref"] / p["Vo"]
        Gesr = f32(20 * math.log10(Gm) + 20 * math.log10(Gd) - 40 * math.log10(fesr / f1))
        return dict(f1=f1, fesr=fesr, Gesr=Gesr)
    f1 = f32(0.001 / ((p["Vo"] / p["Iomin"]) * TWO_PI * p["Co"] * 1e-6))
    P = p["Vo"] * p["Io"]
    k = 0.75
    if P > 20:
        k = 0.8
    if P > 30:
        k = 0.85
    T = 0.001 / p["fs"]
    R = p["Vo"] / p["Iomin"]
    G = math.sqrt(k * R * T / (2 * p["L"] * 1e-6)) * (p["Vinmax"] / p["Vramp"])
    Gesr = f32(20 * math.log10(G) - 20 * math.log10(fesr / f1))
    return dict(f1=f1, fesr=fesr, Gesr=Gesr, k=k)


def spread_search(Phi):
    """x from 1 in steps of 0.01, kept as a 32-bit float after each step, until the compensator
    lag is within 0.1 degree of the allowed lag. Returns the accepted x and the number of tries."""
    x = f32(1.0)
    tries = 0
    while x < 10000:
        tries += 1
        phi = 270 - atan_deg(x) + atan_deg(1 / x)
        if phi - Phi > 0.1:
            x = f32(x + 0.01)
        else:
            return x, tries
    return 0.0, tries


def type2_step4(forward, s2, **kw):
    p = {k: f32(v) for k, v in dict(TYPE2, **kw).items()}
    f1, fesr, Gesr = s2["f1"], s2["fesr"], s2["Gesr"]
    fc, R1 = p["fc"], p["R1"]
    if forward:
        A = Gesr - 20 * lg(div(fc, fesr))
        n = math.trunc(-A) if math.isfinite(A) else math.nan
        R2 = f32(10 ** (n / 20) * R1)
        theta = 180 - atan_deg(div(fc, fesr))
        Phi = (360 - p["PMset"]) - theta
        K, tries = spread_search(Phi)
        PM = f32(360 - (270 - atan_deg(K) + atan_deg(div(1, K)) + theta))
        fz1 = f32(div(fc, K))
        fp1 = f32(K * fc)
        C1 = f32(div(1e12, R2 * TWO_PI * fz1 * 1000))
        C2 = f32(div(1e12, R2 * TWO_PI * fp1 * 1000))
        return dict(A=A, n=n, R2=R2, theta=theta, Phi=Phi, K=K, tries=tries, PM=PM, fz1=fz1,
                    fp1=fp1, C1=C1, C2=C2)
    fp1, fz1 = p["fp1"], p["fz1"]
    A = 20 * math.log10(fc / fp1) - Gesr
    n = math.trunc(A)
    R2 = f32(10 ** (n / 20) * R1)
    C2 = f32(1e12 / (fp1 * TWO_PI * 1000 * R2))
    C1 = f32(1e12 / (fz1 * TWO_PI * 1000 * R2))
    theta = atan_deg(fc / f1) - atan_deg(fc / fesr)
    phi = 270 - atan_deg(fc / fz1) + atan_deg(fc / fp1)
    PM = f32(360 - theta - phi)
    return dict(A=A, n=n, R2=R2, C1=C1, C2=C2, theta=theta, phi=phi, PM=PM)


# --- Type III -------------------------------------------------------------------------------

def type3(fp1=10.5, fp2=500, fz1=3.918, fz2=3.918, fc=50, GdB=16.9, R1=2):
    fp1, fp2, fz1, fz2, fc, GdB, R1 = map(f32, (fp1, fp2, fz1, fz2, fc, GdB, R1))
    a = 10 ** (GdB / 20)
    C1 = f32(1e9 * a / (fc * TWO_PI * 1000 * R1 * 1000))
    f0 = f32(0.001 / (R1 * TWO_PI * 1000 * C1 * 1e-9))
    C2 = f32((1 / (R1 * TWO_PI * 1e6)) * 1e9 * (1 / fz2 - 1 / fp1))
    R2 = f32(f0 / fz1 * R1)
    C3 = f32(1e12 / ((R2 * 1e6 * fp2 - R1 * 1e6 * f0) * TWO_PI))
    d = fp1 * 1000 - fz2 * 1000
    R3 = f32((R1 * 1e6 * fz2) / d / 1000) if d != 0 else math.inf
    return dict(a=a, C1=C1, f0=f0, C2=C2, R2=R2, C3=C3, R3=R3)


def show(title, d):
    print(title)
    for k, v in d.items():
        print(f"  {k:6} = {v!r}")


if __name__ == "__main__":
    show("current mode, transconductance amplifier", current_mode(True))
    show("current mode, op-amp", current_mode(False))
    show("current mode, op-amp, fc = 10 kHz", current_mode(False, fc=10))
    s = type2_step2(True)
    show("Type II forward, step 2", s)
    show("Type II forward, step 4", type2_step4(True, s))
    s = type2_step2(False)
    show("Type II DCM, step 2", s)
    show("Type II DCM, step 4", type2_step4(False, s))
    for P in (9, 10, 15, 20, 25, 35):
        show(f"Type II DCM, P = {P} W (Vo 5 V)", type2_step2(False, Io=P / 5))
    show("Type II forward, step 4 before step 2 (zeros)",
         type2_step4(True, dict(f1=0.0, fesr=0.0, Gesr=0.0)))
    # A forward stage with gain at the crossover: Gesr chosen so that A = +12.9 dB.
    s = type2_step2(True)
    gesr = 12.9 + 20 * math.log10(f32(20) / s["fesr"])
    show("Type II forward, A = +12.9 dB", type2_step4(True, dict(s, Gesr=f32(gesr))))
    gesr = -0.9 + 20 * math.log10(f32(20) / s["fesr"])
    show("Type II forward, A = -0.9 dB", type2_step4(True, dict(s, Gesr=f32(gesr))))
    show("Type II forward, PMset = 90 (no factor)", type2_step4(True, type2_step2(True), PMset=90))
    show("Type III defaults", type3())
    show("Type III fz2 = fp1", type3(fz2=10.5))
