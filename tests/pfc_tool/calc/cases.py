#!/usr/bin/env python3
"""Writes cases.tsv: Corvane's capacitor, multiplier, ZCD, feedback and loop results for random
and boundary inputs, worked out here from the design rules alone (doubles throughout, pi written
3.141592, 2 pi 6.283184, degrees 180 / 3.141592). PfcCasesTest.cpp runs the engine over the same
inputs.

Each line: a kind, TAB, the inputs between '|', TAB, the results between '|'. Numbers are written
'%.17g' (so a double reads back exactly); a warning shows as 1 or 0. The operating point V2 is
found here by bisection on the characteristic, not by a root finder; the test compares V2 and KM
within 1e-9, every other value exactly.

Run: python3 tests/pfc_tool/calc/cases.py > tests/pfc_tool/calc/cases.tsv
"""

import math
import random

SQ2 = math.sqrt(2)
PI7 = 3.141592
TWO_PI7 = 6.283184
DEG7 = 57.29579143313326

COEFF = [4.37e-06, -0.000182158, 0.00355342, -0.04308585, 0.363531, -2.261859, 10.7095456,
         -39.12698, 110.0591, -233.2145, 353.378, -341.515, 156.708]
DCOEFF = [5.244e-05, -0.002003738, 0.0355342, -0.38777265, 2.908248, -15.833013, 64.2572736,
          -195.6349, 440.2364, -699.6435, 706.756, -341.515]


def g(v):
    if isinstance(v, bool):
        return '1' if v else '0'
    if isinstance(v, int):
        return str(v)
    if math.isnan(v):
        return 'nan'
    return '%.17g' % v


def div(a, b):
    """a / b as C++ doubles divide (IEEE: a zero divisor gives inf or nan, not an exception)."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1, b)
    return a / b


def csqrt(x):
    return math.nan if x < 0 or math.isnan(x) else math.sqrt(x)


def line(kind, ins, outs):
    print(kind + '\t' + '|'.join(g(v) for v in ins) + '\t' + '|'.join(g(v) for v in outs))


def currents(Vin_min, Vin_max, Vout, Pout, effic, PFC):
    Pin = Pout * 100 / effic
    Iout = Pout * 1000 / Vout
    Iin = Pin / (PFC * Vin_min)
    ILpk = Iin * 2 * SQ2
    Id = ILpk * csqrt(4 * SQ2 * Vin_min / (28.274328 * Vout))
    Rout = Vout * 1000 / Iout
    return Pin, Iout, Iin, ILpk, Id, Rout


# ---- capacitors ---------------------------------------------------------------------------------
# in: Vin_min Vin_max line_freq Vout Pout effic PFC pwm_freq trueL rip delta Thold Vomin truCout
# out: f Cin Cin_at_pwm C1 C2 Cout ICo Vomin_above Vomin_below_08 Cout_large_enough
def caps(Vin_min, Vin_max, lf, Vout, Pout, effic, PFC, pwm, trueL, rip, delta, Thold, Vomin, truCout):
    Pin, Iout, Iin, ILpk, Id, Rout = currents(Vin_min, Vin_max, Vout, Pout, effic, PFC)

    def fr(V):
        return div(V * V * (Vout - SQ2 * V), Vout * Pin * trueL * 2)
    f1, f2 = fr(Vin_max), fr(Vin_min)
    f = f2 if f2 < f1 else f1
    Cin = div(Iin * 1e6, Vin_min * (rip / 100) * f * TWO_PI7)
    Cin_pwm = div(Iin * 1e6, Vin_min * (rip / 100) * pwm * TWO_PI7)
    C1 = div(Iout * 1e3, delta * lf * TWO_PI7)
    C2 = div(Thold * Pout * 2 * 1e3, Vout ** 2 - Vomin ** 2)
    Cout = C2 if C2 > C1 else C1
    ICo = csqrt(Id ** 2 - (Iout / 1000) ** 2)
    line('caps', [Vin_min, Vin_max, lf, Vout, Pout, effic, PFC, pwm, trueL, rip, delta, Thold, Vomin,
                  truCout],
         [f, Cin, Cin_pwm, C1, C2, Cout, ICo, Vomin > Vout, Vomin < 0.8 * Vout, Cout <= truCout])


# ---- multiplier divider -------------------------------------------------------------------------
# in: Vin_min Vin_max Vout Pout effic PFC Rsense Rlowmult trueRupmult
# out: Vmult_max Kp Rlwmult Rupmult(suggested) Rupmult(for Rlowmult) effKp below70 upper_ok may_close
def mult(Vin_min, Vin_max, Vout, Pout, effic, PFC, Rsense, Rlow, Rup):
    ILpk = currents(Vin_min, Vin_max, Vout, Pout, effic, PFC)[3]
    Vm = Vin_max * Rsense * ILpk / (Vin_min * 1650)
    Kp = Vm / (Vin_max * SQ2)
    Rlw = Vm * 1000 / 200
    Rupm = div(Rlw * (1 - Kp), Kp)
    Rupl = div(Rlow * (1 - Kp), Kp)
    effKp = div(Rlow, Rlow + Rup)
    line('mult', [Vin_min, Vin_max, Vout, Pout, effic, PFC, Rsense, Rlow, Rup],
         [Vm, Kp, Rlw, Rupm, Rupl, effKp, effKp < 0.7 * Kp, Rupl <= Rup,
          not (Rup < Rupl or Rlow < 0.001)])


# ---- ZCD ----------------------------------------------------------------------------------------
# in: Vout Vin_max actR Rzcd zcd
# out: naux Rz1 Rz2 Rz ratio_ok resistor_ok may_close
def zcd(Vout, Vin_max, actR, Rzcd, circuit):
    naux = (Vout - SQ2 * Vin_max) / 2.415
    Rz1 = (div(Vout, actR) - 4.7) / 3
    Rz2 = (1 + div(SQ2 * Vin_max, actR)) / 3
    Rz = Rz2 if Rz2 > Rz1 else Rz1
    closes = circuit != 0 or (Rz <= Rzcd and actR >= 0.001 and actR <= naux)
    line('zcd', [Vout, Vin_max, actR, Rzcd, circuit], [naux, Rz1, Rz2, Rz, actR <= naux, Rz <= Rzcd, closes])


# ---- feedback and overvoltage divider -----------------------------------------------------------
# in: Vout OVP RHeff RLeff
# out: Rh RL Voutnom(0 when not computed) outside10 ovp_warning
def feed(Vout, OVP, RHeff, RLeff):
    Rh = OVP * 1000 / 40
    RL = div((RHeff if RHeff >= 0.001 else Rh) * 2.5, Vout - 2.5)
    if RHeff < 0.001 or RLeff < 0.001:
        Vn = 0.0
    else:
        Vn = (1 + RHeff / RLeff) * 2.5
    warn = RHeff > 0.001 and RLeff > 0.001 and (Vn < 0.9 * Vout or Vn > 1.1 * Vout)
    line('feed', [Vout, OVP, RHeff, RLeff], [Rh, RL, Vn, warn, Rh < RHeff])


# ---- set point ----------------------------------------------------------------------------------
def P(x):
    p = 0.0
    for c in COEFF:
        p = p * x + c
    return p


# in: Vin_min Vin_max Pout effic PFC Rsense effKp VAC Po
# out: coff found V2 KM line_refused power_refused
def setpoint(Vin_min, Vin_max, Pout, effic, PFC, Rsense, effKp, VAC, Po):
    km = [c * effKp * VAC * SQ2 for c in COEFF]
    coff = 0.2 * Rsense * Po / (effic * PFC * VAC)
    km[12] = km[12] - coff

    def q(x):
        s = 0.0
        for c in km:
            s = s * x + c
        return s
    lo, hi = 2.5, 5.3
    found = q(lo) == 0 or q(hi) == 0 or (q(lo) < 0) != (q(hi) < 0)
    V2 = KM = 0.0
    if found:
        if q(lo) == 0:
            V2 = lo
        elif q(hi) == 0:
            V2 = hi
        else:
            a, b = lo, hi
            for _ in range(200):
                m = (a + b) / 2
                if m in (a, b):
                    break
                if (q(m) < 0) == (q(a) < 0):
                    a = m
                else:
                    b = m
            V2 = (a + b) / 2
        KM = 0.0
        for i in range(12):
            KM += DCOEFF[i] * effKp * SQ2 * VAC * V2 ** (11 - i)
    line('setpoint', [Vin_min, Vin_max, Pout, effic, PFC, Rsense, effKp, VAC, Po],
         [coff, found, V2, KM, VAC < Vin_min or VAC > Vin_max, not (Po <= Pout)])


# ---- responses ----------------------------------------------------------------------------------
POINTS = (0, 1, 77, 250, 251, 333, 500, 640, 750, 999, 1000)


def grid(w):
    esp = 4 * w / 1000 - 1
    return esp, 10 ** esp


# in: KM VAC Vout Rsense truCout Rout RHeff load top C1 R1 C2
# out: for each point of POINTS: ff MG FG MH FH MF FF
def loop(KM, VAC, Vout, Rsense, truCout, Rout, RHeff, load, top, C1, R1, C2):
    outs = []
    for w in POINTS:
        ff = grid(w)[1]
        if load == 0:
            MG = div(SQ2 * KM * VAC, 1e-9 * 8 * PI7 * Vout * Rsense * ff * truCout)
            FG = -90.0
        else:
            a = 1e-6 * TWO_PI7 * ff * truCout * Rout / 2
            MG = div(SQ2 * KM * VAC * Rout, 0.001 * 8 * Vout * Rsense * math.sqrt(1 + a ** 2))
            FG = -DEG7 * math.atan(a)
        om = TWO_PI7 * ff
        b = 1e-3 * om * R1 * C1
        if top == 0:
            MH = div(1, 1e-6 * om * C1)
            FH = -90.0
        elif top == 1:
            MH = div(math.sqrt(1 + b ** 2), 1e-6 * om * C1)
            FH = -90 + DEG7 * math.atan(b)
        else:
            c = div(b * C2, C1 + C2)
            MH = div(math.sqrt(1 + b ** 2), 1e-6 * om * (C1 + C2) * math.sqrt(1 + c ** 2))
            FH = -90 + DEG7 * (math.atan(b) - math.atan(c))
        x = div(MH * MG, RHeff * 1000)
        MF = 20 * math.log10(x) if x > 0 else (-math.inf if x == 0 else math.nan)
        outs += [ff, MG, FG, MH, FH, MF, FH + FG]
    line('loop', [KM, VAC, Vout, Rsense, truCout, Rout, RHeff, load, top, C1, R1, C2], outs)


# in: top C1 R1 C2 RHeff RLeff   out: feedback_missing parts_missing
def loopchecks(top, C1, R1, C2, RHeff, RLeff):
    missing_fb = RHeff < 0.001 or RLeff < 0.001
    if top == 0:
        ok = C1 >= 0.001
    elif top == 1:
        ok = C1 >= 0.001 and R1 >= 0.001
    else:
        ok = C1 >= 0.001 and R1 >= 0.001 and C2 >= 0.001
    line('loopchecks', [top, C1, R1, C2, RHeff, RLeff], [missing_fb, not ok])


def main():
    rnd = random.Random(14)
    u = rnd.uniform

    def spec():
        Vin_min = u(80.1, 180)
        Vin_max = u(Vin_min + 1, 330)
        Vout = SQ2 * Vin_max + u(0, 150)
        return Vin_min, Vin_max, rnd.choice([50.0, 60.0, u(40, 70)]), Vout, u(5, 350), u(60, 100), u(0.7, 1)

    # Capacitors: the worked design, boundaries of Vomin and of the chosen capacitance, random.
    caps(90, 265, 50, 400, 100, 90, 0.99, 40, 0.5, 10, 10, 10, 300, 80)
    caps(90, 265, 50, 400, 100, 90, 0.99, 40, 0.45, 10, 10, 10, 320, 79.57748810157398)
    caps(90, 265, 50, 400, 100, 90, 0.99, 40, 0.45, 10, 10, 10, 400, 100)   # Vomin = Vout
    caps(90, 265, 50, 400, 100, 90, 0.99, 40, 0.45, 10, 10, 10, 401, 100)   # above Vout
    caps(90, 265, 60, 400, 100, 90, 0.99, 40, 0.45, 10, 10, 30, 319.9, 1)
    for _ in range(60):
        Vin_min, Vin_max, lf, Vout, Pout, effic, PFC = spec()
        Vomin = rnd.choice([u(0.5, 1.05) * Vout, 0.8 * Vout, Vout])
        caps(Vin_min, Vin_max, lf, Vout, Pout, effic, PFC, u(13, 300), u(0.01, 3), u(0.5, 40),
             u(0.5, 40), u(1, 40), Vomin, u(1, 600))

    # Multiplier.
    mult(90, 265, 400, 100, 90, 0.99, 400, 12, 1800)
    mult(90, 265, 400, 100, 90, 0.99, 400, 12, 1774.2322)
    mult(90, 265, 400, 100, 90, 0.99, 400, 0.001, 1)
    mult(90, 265, 400, 100, 90, 0.99, 400, 0.0009, 1e6)
    mult(90, 265, 400, 100, 90, 0.99, 400, 12, 2539.76)
    mult(90, 265, 400, 100, 90, 0.99, 400, 12, 2539.760357142857)   # effKp exactly 0.7 Kp
    mult(90, 265, 400, 100, 90, 0.99, 400, 12, 1774.2322499999998)  # exactly the matching upper
    mult(90, 265, 400, 100, 90, 0.99, 400, 0, 0)
    for _ in range(60):
        Vin_min, Vin_max, lf, Vout, Pout, effic, PFC = spec()
        Rlow = rnd.choice([u(1, 50), 0.001, 0.0])
        mult(Vin_min, Vin_max, Vout, Pout, effic, PFC, u(20, 1600), Rlow, u(0, 5000))

    # ZCD.
    zcd(400, 265, 10, 12.825553134295674, 0)
    zcd(400, 265, 10, 12.8, 0)
    zcd(400, 265, 11, 100, 0)
    zcd(400, 265, 10.448615308956438, 100, 0)  # exactly naux
    zcd(400, 265, 0, 100, 0)
    zcd(400, 265, 0.001, 1e9, 0)
    zcd(400, 265, 20, 0, 1)
    for _ in range(50):
        Vin_min, Vin_max, lf, Vout, Pout, effic, PFC = spec()
        zcd(Vout, Vin_max, rnd.choice([u(0.5, 30), 0.0, 0.0009]), u(0, 60), rnd.choice([0, 0, 1]))

    # Feedback: the worked divider, the exact 0.9 and 1.1 bounds, a lone resistor, random.
    feed(400, 40, 1000, 6.2893)
    feed(400, 40, 143, 1)       # 360 V
    feed(400, 40, 175, 1)       # 440 V
    feed(400, 40, 142.9, 1)
    feed(400, 40, 175.1, 1)
    feed(400, 40, 1000, 0)
    feed(400, 40, 0, 6.3)
    feed(400, 40, 1000.5, 6.3)
    feed(400, 40, 0.001, 0.001)
    for _ in range(50):
        Vout = u(150, 500)
        feed(Vout, u(0, 80), rnd.choice([u(100, 2000), 0.0]), rnd.choice([u(1, 30), 0.0]))

    # Set point: the worked ones, the line bounds, a power above Pout, no operating point.
    k = 12.0 / 1812
    for VAC, Po in ((265, 100), (90, 100), (230, 50), (265, 2), (265, 1), (90, 100.0001), (89.99, 50),
                    (265.01, 50)):
        setpoint(90, 265, 100, 90, 0.99, 400, k, VAC, Po)
    setpoint(90, 265, 100, 90, 0.99, 400, 0.0, 265, 100)
    for _ in range(80):
        Vin_min, Vin_max, lf, Vout, Pout, effic, PFC = spec()
        VAC = rnd.choice([u(Vin_min, Vin_max), Vin_min, Vin_max])
        setpoint(Vin_min, Vin_max, Pout, effic, PFC, u(50, 1000), u(0.002, 0.02), VAC,
                 rnd.choice([u(0.5, Pout), Pout]))

    # Responses: every load and topology with the worked parts, then random ones.
    for load in (0, 1):
        for top in (0, 1, 2):
            loop(1.5388795177745023, 265, 400, 400, 100, 1600, 1000, load, top, 0.68, 100, 0.068)
    loop(1.5, 265, 400, 400, 100, 1600, 1000, 0, 2, 0.68, 100, 0.0068)
    for _ in range(60):
        loop(u(0.1, 5), u(85, 270), u(350, 450), u(50, 1000), u(10, 500), u(500, 20000), u(200, 3000),
             rnd.choice([0, 1]), rnd.choice([0, 1, 2]), u(0.01, 10), u(1, 1000), u(0.0005, 1))

    # Component checks at their bounds.
    for top in (0, 1, 2):
        for C1, R1, C2 in ((0.001, 0.001, 0.001), (0.00099, 1, 1), (1, 0.00099, 1), (1, 1, 0.00099),
                           (0, 0, 0)):
            loopchecks(top, C1, R1, C2, 1000, 6.3)
    loopchecks(0, 1, 1, 1, 0.00099, 6.3)
    loopchecks(0, 1, 1, 1, 1000, 0.00099)
    loopchecks(0, 1, 1, 1, 0.001, 0.001)


if __name__ == '__main__':
    main()
