#!/usr/bin/env python3
"""Independent figures for the calculator pages of the tools sheet.

Works every page out from its written description with its own code: Python doubles for the
arithmetic, a float32 round trip wherever a record field of a float page is stored (a later step
reads the stored value), the written constants (1.414, 3.1415926, 6.2831852, 4.4422119364,
2.71828182, 39.37) and the box texts "%.*g" with 6 digits for a float field, 15 for a double one.
The skin depth takes the temperature factor under the root (copper's resistivity rises with the
temperature, and the depth goes with its square root).

With no argument it prints a table of cases, one per line, fields separated by TABs:

    page  input texts (as typed into the boxes, '|' between them)  result texts ('|' between them)

ToolReferenceTest.cpp reads the table kept beside this script (reference_cases.tsv); to renew it:

    python3 tests/tools/reference.py > tests/tools/reference_cases.tsv
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32

PI8 = 3.1415926
TWO_PI = 6.2831852
SQRT2 = 1.414
E8 = 2.71828182
MILS_PER_MM = 39.37


# --- IEEE arithmetic (Python raises where C gives inf or nan) ---------------------------------

def div(a, b):
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def mul(a, b):
    return a * b  # never raises


def sqrt(x):
    if math.isnan(x) or x < 0:
        return math.nan
    return math.sqrt(x)


def acos(x):
    if math.isnan(x) or x < -1 or x > 1:
        return math.nan
    return math.acos(x)


def power(b, e):
    try:
        return math.pow(b, e)
    except ValueError:
        return math.nan
    except OverflowError:
        return math.inf if b > 0 or float(e).is_integer() and int(e) % 2 == 0 else -math.inf


# --- box texts ---------------------------------------------------------------------------------

def shown(v, digits):
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "inf" if v > 0 else "-inf"
    return "%.*g" % (digits, v)


def show_f(v):
    return shown(v, 6)


def show_d(v):
    return shown(v, 15)


def read_f(text):
    return f32(float(text))


def read_d(text):
    return float(text)


# --- the pages -----------------------------------------------------------------------------------

def wire(I, d, J):
    """导线计算: D = √(J·I) / 39.37 mm; N = (D/2)² / (d/2)², not rounded."""
    I, d, J = read_f(I), read_f(d), read_f(J)
    D = sqrt(J * I) / MILS_PER_MM
    N = f32(div((D / 2) ** 2, (d / 2) ** 2))
    return [show_f(N)]


def skin(f, T):
    """集肤效应: δ = 66.1 · √(1 + 0.0042 · (T − 20)) / √(f · 1000) mm."""
    f, T = read_f(f), read_f(T)
    delta = f32(div(66.1 * sqrt(1 + 0.0042 * (T - 20)), sqrt(f * 1000)))
    return [show_f(delta)]


def core1(P):
    """磁芯计算1: Ae = √P × 0.15 × 100 mm²."""
    P = read_f(P)
    return [show_f(f32(sqrt(P) * 0.15 * 100))]


def core2(P, f):
    """磁芯计算2: Ve = P × 10⁹ / (f × 100 × 1000) mm³."""
    P, f = read_f(P), read_f(f)
    return [show_f(f32(div(P * 1e9, f * 100 * 1000)))]


CORE3_K = {0: 0.141, 1: 0.165, 2: 0.141}


def core3(topology, P, dB, f):
    """磁芯计算3: Ve = 29.3 × P^0.9 / (k × ΔB × f × 1000)^0.68 × 1000 mm³."""
    k = CORE3_K[int(topology)]
    P, dB, f = read_f(P), read_f(dB), read_f(f)
    Ve = div(29.3 * power(P, 0.9), power(k * dB * f * 1000, 0.68)) * 1000
    return [show_f(f32(Ve))]


def emi(kind, fs, A, Z, zeta):
    """EMI参数计算: fo = fs · 10^(A/40); L and, for a common-mode choke, C.

    Results: fo, L, C (C empty for a differential-mode choke)."""
    fs, A, Z, zeta = read_f(fs), read_f(A), read_f(Z), read_f(zeta)
    fo = f32(fs * power(10, A / 40))
    if int(kind) == 0:
        L = f32(div(zeta * Z * 1000, fo * PI8))
        C = f32(div(1e6, (TWO_PI * fo) ** 2 * L))
        return [show_f(fo), show_f(L), show_f(C)]
    L = f32(div(zeta * Z * 1000, fo * TWO_PI))
    return [show_f(fo), show_f(L), ""]


def emidm(Pin, Cin, Vmin, fL):
    """DM饱和电流计算. Results: the warning (1 when 1.24·Pin ≥ Cin), Iavg, Irms, Ipk."""
    Pin, Cin, Vmin, fL = read_d(Pin), read_d(Cin), read_d(Vmin), read_d(fL)
    warn = 1.24 * Pin >= Cin
    k = f32(sqrt(1 - div(Pin, 2 * Cin * 1e-6 * fL * Vmin ** 2)))
    t = f32(div(acos(k), TWO_PI * fL))
    I1 = f32(div(4.4422119364 * Pin, acos(k) * (1 + k) * Vmin))
    Ipk = 2 * I1
    Irms = sqrt(1.5) * Ipk / 2
    Iavg = f32(I1 * 2 * t * fL)
    Irms = sqrt(Irms ** 2 * 2 * t * fL)
    return ["1" if warn else "0", show_f(Iavg), show_d(Irms), show_d(Ipk)]


def pfc(Po, eff, Vo, fs, Vac):
    """PFC电感: Ipk = Po·1.414 / (eff·0.01·Vac), ΔI = 0.2·Ipk, L = 1000·Vo / (fs·ΔI·4)."""
    Po, eff, Vo, fs, Vac = map(read_f, (Po, eff, Vo, fs, Vac))
    Ipk = f32(div(Po * SQRT2, eff * 0.01 * Vac))
    dI = f32(0.2 * Ipk)
    L = f32(div(1000 * Vo, fs * dI * 4))
    return [show_f(Ipk), show_f(dI), show_f(L)]


def first_order(kind, x0, xinf, R, C, L, t):
    """一阶电路: τ = R·C·10⁻⁶ (RC) or L·10⁻⁶ / R (RL); k = −(t·10⁻⁶)/τ as a float;
    x = 2.71828182^k · (x0 − xinf) + xinf. Results: x, τ."""
    x0, xinf, R, C, L, t = map(read_d, (x0, xinf, R, C, L, t))
    tau = R * C * 1e-6 if int(kind) == 0 else div(L * 1e-6, R)
    k = f32(div(-(t * 1e-6), tau))
    x = power(E8, k) * (x0 - xinf) + xinf
    return [show_d(x), show_d(tau)]


PAGES = {
    "wire": wire, "skin": skin, "core1": core1, "core2": core2, "core3": core3,
    "emi": emi, "emidm": emidm, "pfc": pfc, "first_order": first_order,
}


# --- the cases ---------------------------------------------------------------------------------

def typed(rng, lo, hi, log=True):
    """A number as a user types it: 1 to 7 significant digits."""
    v = math.exp(rng.uniform(math.log(lo), math.log(hi))) if log else rng.uniform(lo, hi)
    return "%.*g" % (rng.randint(1, 7), v)


def cases():
    rng = random.Random(20240612)
    out = []

    def add(page, *inputs):
        out.append((page, [str(i) for i in inputs]))

    # Defaults and the worked numbers, then edges, then random cases in the working ranges.
    add("wire", 5, 0.6, 400)
    add("wire", 10, 0.6, 400)
    add("wire", 5, 0, 400)
    add("wire", -5, 0.6, 400)
    add("wire", 0, 0.6, 400)
    for _ in range(60):
        add("wire", typed(rng, 0.05, 200), typed(rng, 0.02, 5), typed(rng, 150, 1200))

    for f, T in ((200, 80), (100, 20), (100, 80), (1, 20), (0, 80), (100, -300), (100, -218.1),
                 (1e6, 200)):
        add("skin", f, T)
    for _ in range(60):
        add("skin", typed(rng, 0.05, 5000), typed(rng, -40, 200, log=False))

    for P in (80, 0, -1, 1e-6, 1e30):
        add("core1", P)
    for _ in range(30):
        add("core1", typed(rng, 0.1, 1e5))

    for P, f in ((30, 100), (30, 0), (0, 100), (-30, 100)):
        add("core2", P, f)
    for _ in range(30):
        add("core2", typed(rng, 0.1, 5000), typed(rng, 1, 2000))

    for topo in (0, 1, 2):
        add("core3", topo, 250, 0.15, 100)
    add("core3", 0, 250, 0.3, 100)
    add("core3", 0, 250, 0.15, 0)
    add("core3", 1, -250, 0.15, 100)
    add("core3", 2, 250, -0.15, 100)
    for _ in range(45):
        add("core3", rng.randint(0, 2), typed(rng, 1, 1e4), typed(rng, 0.01, 0.5),
            typed(rng, 1, 1000))

    for kind in (0, 1):
        add("emi", kind, 20, -24, 50, 0.707)
        add("emi", kind, 20, 0, 50, 0.707)
        add("emi", kind, 0, -24, 50, 0.707)
        add("emi", kind, 20, -2000, 50, 0.707)
        add("emi", kind, 150, 40, 100, 1)
    for _ in range(60):
        add("emi", rng.randint(0, 1), typed(rng, 1, 2000), typed(rng, -120, 20, log=False),
            typed(rng, 1, 600), typed(rng, 0.1, 3))

    for Pin, Cin, Vmin, fL in ((100, 330, 90, 50), (100, 124, 90, 50), (100, 124.01, 90, 50),
                               (100, 10, 90, 50), (100, 330, 0, 50), (0, 330, 90, 50),
                               (75, 220, 85, 60), (1000, 1e6, 90, 50)):
        add("emidm", Pin, Cin, Vmin, fL)
    for _ in range(60):
        P = float(typed(rng, 1, 3000))
        add("emidm", P, "%.6g" % (P * rng.uniform(1.0, 6.0)), typed(rng, 80, 270),
            rng.choice(("50", "60", typed(rng, 40, 440))))

    for args in ((150, 92, 420, 100, 180), (150, 92, 420, 200, 180), (150, 92, 840, 100, 180),
                 (150, 0, 420, 100, 180), (0, 92, 420, 100, 180), (150, 92, 420, 0, 180)):
        add("pfc", *args)
    for _ in range(60):
        add("pfc", typed(rng, 10, 5000), typed(rng, 70, 99), typed(rng, 200, 450),
            typed(rng, 10, 500), typed(rng, 80, 270))

    for args in ((0, 10, 2, 100, 0.01, 100, 5), (1, 10, 2, 100, 0.01, 100, 5),
                 (0, 10, 2, 100, 0.01, 100, 0), (1, 10, 2, 100, 0.01, 100, 1e6),
                 (1, 10, 2, 0, 0.01, 100, 5), (0, 10, 2, 0, 0.01, 100, 5),
                 (0, 10, 2, 0, 0.01, 100, 0), (0, 1, 0, 1000, 1, 100, 1000),
                 (0, -5, 12, 4700, 22, 100, 100000)):
        add("first_order", *args)
    for _ in range(60):
        add("first_order", rng.randint(0, 1), typed(rng, -50, 50, log=False),
            typed(rng, -50, 50, log=False), typed(rng, 0.1, 1e6), typed(rng, 1e-4, 1e4),
            typed(rng, 0.01, 1e5), typed(rng, 0.001, 1e6))
    return out


def main():
    for page, inputs in cases():
        results = PAGES[page](*inputs)
        print("\t".join((page, "|".join(inputs), "|".join(results))))


if __name__ == "__main__":
    main()
