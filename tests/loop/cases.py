#!/usr/bin/env python3
"""Writes cases.tsv: the loop pages' results for random and boundary inputs, worked out here from
the pages' rules alone (doubles, results stored as 32-bit floats, 2π = 6.2831852, degrees =
radians × 57.295780490442965). LoopCasesTest.cpp runs the engine over the same inputs.

Each line: a kind (current-gm, current-opamp, type2-forward, type2-dcm, type3), then name=value
pairs: the inputs first, then '|', then the expected results. Values are written with repr, so
a float32 round-trips exactly; 'inf', '-inf' and 'nan' stand for themselves.

Run: python3 tests/loop/cases.py > tests/loop/cases.tsv
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32

TWO_PI = 6.2831852
DEG = 57.295780490442965
INF = float('inf')
NAN = float('nan')


# IEEE double arithmetic where Python would raise.
def div(a, b):
    if b == 0:
        if a == 0 or math.isnan(a):
            return NAN
        sign = math.copysign(1.0, a) * math.copysign(1.0, b)
        return INF if sign > 0 else -INF
    if math.isinf(a) and math.isinf(b):
        return NAN
    return a / b


def mul(a, b):
    if (a == 0 and math.isinf(b)) or (b == 0 and math.isinf(a)):
        return NAN
    return a * b


def log10(x):
    if math.isnan(x) or x < 0:
        return NAN
    if x == 0:
        return -INF
    if math.isinf(x):
        return INF
    return math.log10(x)


def sqrt(x):
    if math.isnan(x) or x < 0:
        return NAN
    return math.sqrt(x)


def atan_deg(x):
    return math.atan(x) * DEG


def pow10(e):
    if math.isnan(e):
        return NAN
    try:
        return math.pow(10.0, e)
    except OverflowError:
        return INF


def sub(a, b):
    if math.isinf(a) and math.isinf(b) and (a > 0) == (b > 0):
        return NAN
    return a - b


def add(a, b):
    if math.isinf(a) and math.isinf(b) and (a > 0) != (b > 0):
        return NAN
    return a + b


def whole_db(a):
    """A gain truncated towards zero to whole decibels; NaN when it has no integer part."""
    if math.isnan(a) or math.isinf(a) or not (-2147483649.0 < a < 2147483648.0):
        return NAN
    return float(math.trunc(a))


# ---- current mode -------------------------------------------------------------------------

CURRENT_IN = ['Vo', 'Io', 'Co', 'ESR', 'D', 'Vin', 'L', 'Vs', 'Ri', 'fs', 'fc', 'R1', 'gm', 'Vref']


def current_mode(p, transconductance):
    Vo, Io, Co, ESR, D, Vin, L, Vs, Ri, fs, fc, R1, gm, Vref = (p[k] for k in CURRENT_IN)
    Sn = div(Vin, L * 1e-6)
    Se = div(Vs * fs * 1000, Ri)
    mc = f32(1 + div(Se, Sn))
    R = f32(div(Vo, Io))
    K = add(div(mul((1 - D) ** 3, mc - 0.5), fs * 1000 * L * 1e-6), div(1 + D, R))
    Req = f32(div(1, K))
    G = f32(div(Req, div(Ri, 1 - D)))
    GdB = f32(20 * log10(G))
    fp = f32(div(1, mul(mul(TWO_PI, Req), Co * 1e-6)))
    fz = f32(div(1, TWO_PI * ESR * Co * 1e-6))
    fI = f32(div(fc * 1000, G))
    if transconductance:
        C1 = f32(div(mul(div(Vref, Vo), gm), mul(TWO_PI, fI)))
    else:
        C1 = f32(div(1, mul(TWO_PI * R1, fI)))
    R2 = f32(div(1, mul(mul(TWO_PI, C1), fp)))
    C1uF = f32(mul(C1, 1e6))
    C2 = f32(div(1, mul(mul(TWO_PI, R2), fz)))
    C2uF = f32(mul(C2, 1e6))
    return dict(GdB=GdB, C1=C1uF, R2=R2, C2=C2uF, fp=fp, fz=fz, fI=fI)


# ---- Type II -------------------------------------------------------------------------------

TYPE2_IN = ['Vo', 'Io', 'Iomin', 'Vinmax', 'fs', 'Co', 'ESR', 'Vref', 'Vramp', 'L', 'D',
            'fc', 'PMset', 'R1', 'fp1', 'fz1']


def step2(p, forward):
    Vo, Io, Iomin, Vinmax, fs, Co, ESR, Vref, Vramp, L, D = (p[k] for k in TYPE2_IN[:11])
    fesr = f32(div(0.001, TWO_PI * ESR * Co * 1e-6))
    if forward:
        f1 = f32(div(0.001, mul(TWO_PI, sqrt(Co * 1e-6 * L * 1e-6))))
        Gm = div(Vo, D * Vramp)  # the buck-derived stage's control-to-output gain
        Gd = div(Vref, Vo)
        Gesr = f32(sub(20 * log10(Gm) + 20 * log10(Gd), 40 * log10(div(fesr, f1))))
    else:
        f1 = f32(div(0.001, mul(div(Vo, Iomin) * TWO_PI, Co * 1e-6)))
        P = Vo * Io
        k = 0.75
        if P > 20:
            k = 0.8
        if P > 30:
            k = 0.85
        T = div(0.001, fs)
        R = div(Vo, Iomin)
        G = mul(sqrt(div(mul(k * R, T), 2 * L * 1e-6)), div(Vinmax, Vramp))
        Gesr = f32(sub(20 * log10(G), 20 * log10(div(fesr, f1))))
    return f1, fesr, Gesr


def search(Phi):
    step = f32(0.01)
    x = 1.0
    while x < 10000:
        lag = 270 - atan_deg(x) + atan_deg(1 / x)
        if sub(lag, Phi) > 0.1:
            x = f32(x + step)
            continue
        return x
    return 0.0


def step4(p, f1, fesr, Gesr, forward):
    fc, PMset, R1 = p['fc'], p['PMset'], p['R1']
    if forward:
        A = sub(Gesr, 20 * log10(div(fc, fesr)))
        n = whole_db(-A)
        R2 = f32(mul(pow10(n / 20), R1))
        theta = 180 - atan_deg(div(fc, fesr))
        Phi = (360 - PMset) - theta
        K = search(Phi)
        inv = div(1, K)
        PM = f32(360 - (270 - atan_deg(K) + atan_deg(inv) + theta))
        fz1 = f32(div(fc, K))
        fp1 = f32(K * fc)
        C1 = f32(div(1e12, mul(R2 * TWO_PI, fz1) * 1000))
        C2 = f32(div(1e12, mul(R2 * TWO_PI, fp1) * 1000))
        return dict(C1=C1, C2=C2, R2=R2, PM=PM, fz1=fz1, fp1=fp1)
    fp1, fz1 = p['fp1'], p['fz1']
    A = sub(20 * log10(div(fc, fp1)), Gesr)
    n = whole_db(A)
    R2 = f32(mul(pow10(n / 20), R1))
    C2 = f32(div(1e12, mul(fp1 * TWO_PI * 1000, R2)))
    C1 = f32(div(1e12, mul(fz1 * TWO_PI * 1000, R2)))
    theta = atan_deg(div(fc, f1)) - atan_deg(div(fc, fesr))
    phi = 270 - atan_deg(div(fc, fz1)) + atan_deg(div(fc, fp1))
    PM = f32(360 - theta - phi)
    return dict(C1=C1, C2=C2, R2=R2, PM=PM)


def type_two(p, forward, run_step2):
    """Step 2 (unless the user goes straight to step 4, which reads 0 from the empty boxes),
    then step 4."""
    if run_step2:
        f1, fesr, Gesr = step2(p, forward)
    else:
        f1 = fesr = Gesr = 0.0
    out = dict(f1=f1, fesr=fesr, Gesr=Gesr)
    out.update(step4(p, f1, fesr, Gesr, forward))
    return out


# ---- Type III ------------------------------------------------------------------------------

TYPE3_IN = ['fp1', 'fp2', 'fz1', 'fz2', 'fc', 'GdB', 'R1']


def type_three(p):
    fp1, fp2, fz1, fz2, fc, GdB, R1 = (p[k] for k in TYPE3_IN)
    a = pow10(GdB / 20)
    C1 = f32(div(1e9 * a, fc * TWO_PI * 1000 * R1 * 1000))
    f0 = f32(div(0.001, mul(R1 * TWO_PI * 1000, C1) * 1e-9))
    C2 = f32(mul(div(1, R1 * TWO_PI * 1e6) * 1e9, sub(div(1, fz2), div(1, fp1))))
    R2 = f32(mul(div(f0, fz1), R1))
    C3 = f32(div(1e12, sub(mul(R2 * 1e6, fp2), mul(R1 * 1e6, f0)) * TWO_PI))
    R3 = f32(div(div(R1 * 1e6 * fz2, fp1 * 1000 - fz2 * 1000), 1000))
    return dict(C1=C1, C2=C2, C3=C3, R2=R2, R3=R3, f0=f0)


# ---- cases ---------------------------------------------------------------------------------

def rnd(lo, hi):
    """A float32 spread evenly over decades from lo to hi."""
    return f32(10 ** random.uniform(math.log10(lo), math.log10(hi)))


def line(kind, inputs, results):
    cells = [kind] + [f'{k}={v!r}' for k, v in inputs.items()] + ['|'] + \
            [f'{k}={v!r}' for k, v in results.items()]
    return '\t'.join(cells)


CURRENT_DEFAULTS = dict(Vo=5, Io=1, Co=470, ESR=0.13, D=0.5, Vin=10, L=30, Vs=1, Ri=0.6, fs=60,
                        fc=20, R1=4700, gm=0.3, Vref=2.5)
TYPE2_DEFAULTS = dict(Vo=5, Io=10, Iomin=1, Vinmax=10, fs=100, Co=470, ESR=0.13, Vref=2.5,
                      Vramp=3, L=50, D=0.5, fc=20, PMset=45, R1=1000, fp1=80, fz1=5)
TYPE3_DEFAULTS = dict(fp1=10.5, fp2=500, fz1=3.918, fz2=3.918, fc=50, GdB=16.9, R1=2)


def as_floats(d):
    return {k: f32(v) for k, v in d.items()}


def current_cases():
    cases = [CURRENT_DEFAULTS, dict(CURRENT_DEFAULTS, fc=10), dict(CURRENT_DEFAULTS, D=0),
             dict(CURRENT_DEFAULTS, D=1), dict(CURRENT_DEFAULTS, Io=0), dict(CURRENT_DEFAULTS, ESR=0),
             dict(CURRENT_DEFAULTS, Vin=0), dict(CURRENT_DEFAULTS, fc=0), dict(CURRENT_DEFAULTS, Vo=-5)]
    for _ in range(60):
        cases.append(dict(Vo=rnd(1, 400), Io=rnd(0.01, 50), Co=rnd(1, 10000), ESR=rnd(0.001, 2),
                          D=f32(random.uniform(0.05, 0.95)), Vin=rnd(3, 400), L=rnd(1, 5000),
                          Vs=rnd(0.05, 5), Ri=rnd(0.01, 10), fs=rnd(10, 1000), fc=rnd(0.1, 100),
                          R1=rnd(100, 1e6), gm=rnd(1e-4, 1), Vref=rnd(0.5, 5)))
    for c in cases:
        c = as_floats(c)
        for kind, tc in (('current-gm', True), ('current-opamp', False)):
            yield line(kind, c, current_mode(c, tc))


def type2_cases():
    d = TYPE2_DEFAULTS
    fixed = [(d, True), (d, False),
             # the efficiency tiers of the DCM model across their edges
             (dict(d, Io=1.98), False), (dict(d, Io=2), False), (dict(d, Io=3), False),
             (dict(d, Io=4), False), (dict(d, Io=4.02), False), (dict(d, Io=6), False),
             (dict(d, Io=6.02), False),
             # a zero crossover, pole or step-2 value, a phase margin no factor meets
             (dict(d, fc=0), True), (dict(d, fc=0), False), (dict(d, fp1=0), False),
             (dict(d, fz1=0), False), (dict(d, ESR=0), True), (dict(d, D=0), True),
             (dict(d, PMset=180), True), (dict(d, PMset=134.9), True), (dict(d, PMset=-90), True),
             # a stage with gain to spare at the crossover: the network attenuates
             (dict(d, Vramp=0.05, Co=10, fc=2), True)]
    for c, forward in fixed:
        c = as_floats(c)
        kind = 'type2-forward' if forward else 'type2-dcm'
        yield line(kind, c, type_two(c, forward, True))
    # step 4 before step 2: the empty step-2 boxes read as 0
    for forward in (True, False):
        c = as_floats(d)
        kind = 'type2-forward-nostep2' if forward else 'type2-dcm-nostep2'
        yield line(kind, c, type_two(c, forward, False))
    for _ in range(60):
        c = as_floats(dict(Vo=rnd(1, 400), Io=rnd(0.01, 20), Iomin=rnd(0.001, 2), Vinmax=rnd(5, 400),
                           fs=rnd(10, 1000), Co=rnd(1, 10000), ESR=rnd(0.001, 2), Vref=rnd(0.5, 5),
                           Vramp=rnd(0.1, 5), L=rnd(1, 5000), D=f32(random.uniform(0.05, 0.95)),
                           fc=rnd(0.1, 200), PMset=f32(random.uniform(20, 80)), R1=rnd(100, 1e5),
                           fp1=rnd(1, 500), fz1=rnd(0.1, 50)))
        for kind, forward in (('type2-forward', True), ('type2-dcm', False)):
            yield line(kind, c, type_two(c, forward, True))


def type3_cases():
    d = TYPE3_DEFAULTS
    fixed = [d, dict(d, fz2=10.5), dict(d, fz2=0), dict(d, fp1=0), dict(d, fp2=1), dict(d, fc=0),
             dict(d, GdB=-20)]
    for c in fixed:
        c = as_floats(c)
        yield line('type3', c, type_three(c))
    for _ in range(60):
        c = as_floats(dict(fp1=rnd(1, 500), fp2=rnd(10, 5000), fz1=rnd(0.1, 50), fz2=rnd(0.1, 50),
                           fc=rnd(1, 200), GdB=f32(random.uniform(-20, 40)), R1=rnd(0.1, 100)))
        yield line('type3', c, type_three(c))


def main():
    random.seed(13)
    for gen in (current_cases, type2_cases, type3_cases):
        for text in gen():
            print(text)


if __name__ == '__main__':
    main()
