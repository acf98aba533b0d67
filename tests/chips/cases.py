#!/usr/bin/env python3
"""A table of independently worked cases for the four chip designers: cases.tsv.

Each designer is worked out here from its written rules with this script's own code: IEEE double
arithmetic (a division by zero gives an infinity or NaN, a root of a negative number NaN), a
float32 round trip wherever a value is stored (later steps read the stored value), and the texts
the boxes show: the seven-digit form for the live designers (the LED driver's cut after four
decimals), "%.6g" for the peak-limited buck. The LED driver's scheme 2 takes the valley delay as
3.14 * sqrt(Lp * Coss / 1e3) us; the buck's fmax is the frequency of one whole period at the
highest input, Vo (Vmax - Vo) / (Vmax Ipk 0.001 L) / 1000 kHz.

Rows: designer <TAB> inputs as typed, '|' between <TAB> texts, '|' between.
  mt7930   the 14 inputs          16 results in their box order, then the Tips text
  pfc      the 18 inputs          Vcs and the 16 other results in their box order, F1 F2 F3 H2,
                                  the lower resistor from Rup and the upper one from Rlow (or
                                  "-" when Vmult is out of range), the three labels as
                                  text@x@y, the two 1-degree curves as runs "x,y x,y;x,y ..."
  pfcfine  the 18 inputs          the two curves of the fine plot (0.006 degrees), as above
  led      scheme, the 14 inputs  the 11 results in their write order (scheme 1: hyphens)
  buck     the 9 inputs           L N Nf fmax

Run it to rewrite cases.tsv: python3 cases.py > cases.tsv
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32 as stored_f32

INF = math.inf
NAN = math.nan


class X(float):
    """A double that follows IEEE rules where Python would raise."""

    def __add__(a, b): return X(float(a) + float(b))
    def __radd__(a, b): return X(float(b) + float(a))
    def __sub__(a, b): return X(float(a) - float(b))
    def __rsub__(a, b): return X(float(b) - float(a))
    def __mul__(a, b): return X(float(a) * float(b))
    def __rmul__(a, b): return X(float(b) * float(a))
    def __neg__(a): return X(-float(a))

    def __truediv__(a, b): return div(a, b)
    def __rtruediv__(a, b): return div(b, a)


def div(a, b):
    a, b = float(a), float(b)
    if b == 0:
        if a == 0 or math.isnan(a):
            return X(NAN)
        return X(math.copysign(INF, a) * math.copysign(1, b))
    return X(a / b)


def sqrt(v):
    v = float(v)
    if math.isnan(v) or v < 0:
        return X(NAN)
    return X(math.sqrt(v))


def f32(v):
    """refcommon's f32, kept in IEEE arithmetic (X)."""
    return X(stored_f32(v))


def nonfinite(v):
    return 'nan' if math.isnan(v) else ('inf' if v > 0 else '-inf')


def sig7(v):
    """Seven significant digits: scientific when the leading digit's exponent is below -1 or
    above 6, fixed otherwise; trailing zeros and a trailing point removed."""
    v = float(v)
    if not math.isfinite(v):
        return nonfinite(v)
    m = int(('%.6e' % v).split('e')[1]) if v != 0 else 0
    if m < -1 or m > 6:
        mant, exp = ('%.6e' % v).split('e')
        mant = mant.rstrip('0').rstrip('.')
        e = int(exp)
        return '%se%s%03d' % (mant, '-' if e < 0 else '+', abs(e))
    t = '%.*f' % (6 - m, v)
    if '.' in t:
        t = t.rstrip('0').rstrip('.')
    return t


def g6(v):
    v = float(v)
    if not math.isfinite(v):
        return nonfinite(v)
    return '%.6g' % v


def cut4(text):
    """The LED driver's result text: a fixed-notation text keeps at most four decimals."""
    if 'e' in text or '.' not in text:
        return text
    whole, frac = text.split('.')
    return whole + '.' + frac[:4]


def whole_half_up(v):
    """The integer part, plus one when the remaining fraction is 0.5 or more."""
    v = float(v)
    if not math.isfinite(v):
        return v
    w = float(math.trunc(v))
    return w + 1 if v - w >= 0.5 else w


def trunc_pixel(v):
    v = float(v)
    if not math.isfinite(v) or not (-2147483649.0 < v < 2147483648.0):
        return None
    return math.trunc(v)


# --- MT7930 PSR flyback -------------------------------------------------------------------------

MT_NAMES = 'VacMin VacMax Vout Iout Vdd Dmax Vor Vrds Vd Vov eff Ae Bpk J'.split()
MT_DEFAULTS = '85 280 42 0.6 15 0.38 100 5 1 50 90 105 0.25 400'.split()


def mt7930(t):
    VacMin, VacMax, Vout, Iout, Vdd, Dmax, Vor, Vrds, Vd, Vov, eff, Ae, Bpk, J = [f32(float(s)) for s in t]
    root2 = X(math.sqrt(2))
    Vmin = f32(root2 * VacMin - Vrds)
    Vmax = f32(root2 * VacMax - Vrds)
    Tonmax = f32(11 * Dmax / (1 - Dmax))
    Po = f32((Vout + Vd) * Iout)
    eta = f32(eff * 0.01)
    Lp = f32(Vmin * Vmin * (Tonmax * Tonmax) * eta / ((Tonmax + 11) * 4 * Iout * (Vout + Vd)))
    Np = f32(Vmin * Tonmax / Bpk / Ae)
    Ns = f32(Np / (Vor / (Vout + Vd)))
    Na = f32((Vdd + 0.7) / (Vout + Vd) * Ns)
    n = f32(Np / Ns)
    Ton = f32(1e6 * (Po + sqrt(Po * Po + Vmax * Vmax * eta / (Lp * 1e-6) * 1.1e-5 * Po))
              / (0.5 * (Vmax * Vmax) * eta / (Lp * 1e-6)))
    Ipp = f32(Vmin * Tonmax / Lp)
    Ips = f32(Ipp * n)
    Tdm = f32(Lp / (n * n) * Ips / (Vout + Vd))
    Tid = f32(11 - Tdm)
    fmin = f32(1000 / (Tonmax + 11))
    fmax = f32(1000 / (11 + Ton))
    Rcs = f32(Np * 0.94 / (5 * Ns * Iout))
    Rdsen = f32((Vov + Vd) * Na / (Ns * 3.2) - 1)
    Irp = f32(0.5 * Ipp * sqrt(Dmax))
    Irs = f32(0.5 * Ipp * n * sqrt(1 - Dmax - Tid / (Ton + Tid + Tdm)))
    dp = f32(sqrt(Irp * J) / 39.37)
    ds = f32(sqrt(Irs * J) / 39.37)
    results = [Lp, Np, Ns, Na, n, dp, ds, Ton, Tdm, Tid, fmin, fmax, Ipp, Ips, Rcs, Rdsen]

    # The checks compare the stored floats with the bounds as floats: 0.45 warns, 0.33 does not.
    tips = "o'My God!   "
    for test, text in ((Dmax >= f32(0.45), "Dmax太大!   "), (Dmax < f32(0.25), "Dmax太小!   "),
                       (Tid < 3, "空闲时间太小! "), (eff >= 95, "效率太高!   "),
                       (eff < 75, "效率太低!   "), (Bpk > f32(0.33), "峰值磁密太高! "),
                       (Bpk < f32(0.15), "峰值磁密太低! "), (Vdd < f32(9.2), "欠压保护!  "),
                       (Vdd > f32(16.5), "过压保护!  ")):
        if test:
            tips += text
    return [sig7(v) for v in results] + [tips]


# --- single-stage PFC flyback -------------------------------------------------------------------

PFC_NAMES = 'VacMin VacMax fL Vo Io Vrip fmin Vor Vf Vsw Vbv eff J Ae Bpk Vmult Rup Rlow'.split()
PFC_DEFAULTS = '88 264 50 40 0.9 1 48 100 0.6 4 600 85 400 51.8 2500 2.4 3 20'.split()


def pfc(t, fine=False):
    (VacMin, VacMax, fL, Vo, Io, Vrip, fmin, Vor, Vf, Vsw, Vbv, eff, J, Ae, Bpk, Vmult, Rup,
     Rlow) = [f32(float(s)) for s in t]
    Vcs = f32(VacMin * Vmult / VacMax * 1.65)
    Vpk = f32(1.414 * VacMin - Vsw)
    Vpkmax = f32(1.414 * VacMax)
    Po = f32(Vo * Io)
    Pin = f32(Po / (eff / 100))
    kv = f32(Vpk / Vor)
    F1 = f32((0.0046 * kv + 0.637) / (0.729 * kv + 1))
    F2 = f32((0.0014 * kv + 0.5) / (0.815 * kv + 1))
    F3 = f32((0.0057 * kv + 0.424) / 1.862)
    H2 = f32((0.25 - 0.0015 * kv) / (1.074 * kv + 1))
    Ipp = f32(2 * Pin / (Vpk * F2))
    Irp = f32(sqrt(F2 / 3) * Ipp)
    Ips = f32(2 * Io / (kv * F2))
    Irs = f32(sqrt(F3 / 3 * kv) * Ips)
    Lp = f32(1e6 * Vpk / ((1 + kv) * fmin * 1000 * Ipp))
    n = f32(Vor / (Vo + Vf))
    Vmg = f32(Vbv - 1.4 * Vor - 1.414 * VacMax)
    Vrr = f32(Vpkmax / n + Vo)
    Id = f32(0.4 * Ips)
    Pd = f32(0.48 * Io + 0.013 * (Irs * Irs))
    PRs = f32(0.5 * (Irp * Irp))
    Co = f32(1e6 * H2 * Io / (fL * 3.1415926 * F2 * Vrip))
    Np = f32(Lp * Ipp / (Ae * Bpk * 0.0001))
    Ns = f32(Np / n)
    dp = f32(sqrt(J * Irp) / 39.37)
    ds = f32(sqrt(J * Irs) / 39.37)
    Rs = f32(Vcs / Ipp)
    out = [sig7(v) for v in (Vcs, Rs, PRs, Lp, Ipp, Irp, Ips, Irs, Np, dp, ds, Vrr, Id, Pd, Co, Ns, Vmg)]
    out += [sig7(v) for v in (F1, F2, F3, H2)]

    if Vmult >= 3 or Vmult <= 0:
        out += ['-', '-']
    else:
        out.append(sig7(Vmult / ((1.414 * VacMax - Vmult) / (Rup * 1e6)) / 1000))
        out.append(sig7((1.414 * VacMax - Vmult) / (Vmult / (Rlow * 1000)) / 1e6))

    # The scale: from fmin up to the frequency at the zero crossing of the highest line.
    Vpkx = 1.414 * VacMax - Vsw
    kvx = Vpkx / Vor
    F2x = (0.0014 * kvx + 0.5) / (0.815 * kvx + 1)
    Ippx = 2 * Pin / (Vpkx * F2x)
    ftop = 1000 * Vpkx / (Lp * Ippx)
    for value, y in ((ftop, 43), ((ftop + fmin) / 2, 121), (fmin, 198)):
        v = float(value)
        if not math.isfinite(v):
            out.append('%s@374@%d' % (nonfinite(v), y))
            continue
        w = float(math.trunc(v))
        x = 384 if w < 100 else (378 if w <= 999 else 374)
        out.append('%s@%d@%d' % (sig7(w), x, y))

    curves = []
    for V, I in ((Vpk, Ipp), (Vpkx, Ippx)):
        runs, run = [], []
        for i in range(30001 if fine else 181):
            theta = i * 0.006 if fine else float(i)
            s = abs(math.sin(theta * 3.14159265 / 180))
            f = 1000 * V / (Lp * I * (V * s / Vor + 1))
            px = trunc_pixel(400 + theta * 336 / 180)
            py = trunc_pixel(204 - (f - fmin) * 156 / (ftop - fmin))
            if px is None or py is None:
                if run:
                    runs.append(run)
                run = []
                continue
            if not run or run[-1] != (px, py):
                run.append((px, py))
        if run:
            runs.append(run)
        curves.append(';'.join(' '.join('%d,%d' % p for p in r) for r in runs))
    return curves if fine else out + curves


# --- LED constant-current driver ----------------------------------------------------------------

LED_NAMES = 'VacMin VacMax fLine eff Vo Io Vfb box1036 fs box1038 box1052 Ae Bpk J'.split()
LED_DEFAULTS = {
    0: '90 280 50 90 25 0.33 12 42 52 50 80 19 2600 10'.split(),
    1: '90 280 50 90 75 0.24 12 0 52 0 0 12.5 2900 10'.split(),
    2: '90 264 50 88 85 0.33 12 600 52 0.3 1 112 2800 10'.split(),
}


def led(scheme, t):
    VacMin, VacMax, fLine, eff, Vo, Io, Vfb, b1036, fs, b1038, b1052, Ae, Bpk, J = [f32(float(s)) for s in t]
    eta = f32(eff * 0.01)
    if scheme == 0:
        Dmax, Dout, Vdc = b1036, b1038, b1052
        Ips = f32(2 * Io * 100 / Dout)
        Vor = f32(Vdc * Dmax / Dout)
        n = f32(Vor / (Vo + 0.8))
        Ipp = f32(Ips / (sqrt(eta) * n))
        Lp = f32(Vdc * (Dmax * 0.01) / (fs * 1000) * 1e6 / Ipp)
        Np = f32((Vdc * 0.01 * Dmax / (1000 * fs)) / (Bpk * 0.0001 * Ae * 1e-6))
        Ns = f32(Np / n)
        Nf = f32(Vfb / (Vo / Ns))
        Rcs = f32(0.5 / Ipp)
        Irp = f32(Ipp / 2 * sqrt(Dmax * 0.01))
        Irs = f32(Ips / 2 * sqrt(Dout * 0.01))
        dp = f32(sqrt(4 * Irp / 3.1415 / J))
        ds = f32(sqrt(4 * Irs / 3.1415 / J))
    elif scheme == 1:
        Vpk = f32(1.414 * VacMin)
        Lp = f32(eta * 1000 * (Vpk - Vo) * Vo * Vo / (4 * Io * Vo * Vpk * fs))
        Ipp = f32((Vpk - Vo) * 1000 * Vo / (fs * Vpk) / Lp)
        Np = f32(10000 * Lp * Ipp / Ae / Bpk)
        Irms = f32(sqrt(VacMin * VacMin + Vo * Vo - 5.656 * VacMin * Vo / 3.14159265) * 1000 * Vo
                   / (fs * Vpk) / sqrt(3) / Lp)
        dp = f32(sqrt(4 * Irms / 3.1415 / J))
        Rcs = f32(0.15 / Io)
        Nf = f32(Np * Vfb / Vo)
        Ns = n = Vor = ds = Ips = X(0)
    else:
        Vmos, Coss, Vf = b1036, b1038, b1052
        n = f32((0.9 * Vmos - 1.414 * VacMax - 50) / (Vo + Vf))
        D = f32(n * (Vo + Vf) / (1.414 * VacMin + n * (Vo + Vf)))
        Lp = f32(1e6 * eta * (VacMin * VacMin) * (D * D) * (0.001 / fs) / (2 * Vo * Io))
        Vor = f32((Vo + Vf) * n)
        L = Lp * 1e-6
        S = L / (1.414 * VacMin) + L / ((Vo + Vf) * n)
        B = 2 * Vo * Io * S
        Ipp = f32((B + sqrt(B * B + 4 * eta * Vo * Io * 3.1415 * L * sqrt(L * Coss * 1e-9))) / (L * eta))
        Ips = f32(n * Ipp)
        Ton = f32(Lp * Ipp / (1.414 * VacMin))
        Np = f32(1.414 * VacMin * (Ton / 1e6) / (Bpk * 0.0001 * Ae) * 1e6)
        Ns = f32(Np / n)
        Nf = f32(Vfb * Ns / Vo)
        Rcs = f32(0.3 * n / (6 * Io))
        Tsw = f32(eta * Lp * (Ipp * Ipp) / (4 * Vo * Io))
        Irp = f32(Ipp * sqrt(Ton / (6 * Tsw)))
        dp = f32(sqrt(4 * Irp / 3.1415 / J))
        Irs = f32(Ips * sqrt(((Tsw - Ton) - 3.14 * sqrt(Lp * Coss / 1e3)) / (6 * Ton)))
        ds = f32(sqrt(4 * Irs / 3.1415 / J))
    Lp, Np, Ns, Nf = (f32(whole_half_up(v)) for v in (Lp, Np, Ns, Nf))
    texts = [cut4(sig7(v)) for v in (Np, Ns, dp, ds, Ipp, Ips, n, Vor, Lp, Nf, Rcs)]
    if scheme == 1:
        for i in (1, 3, 6):  # Ns, ds, n
            texts[i] = '-' * 11
        for i in (5, 7):     # Ips, Vor
            texts[i] = '-' * 10
    return texts


# --- peak-limited LED buck ----------------------------------------------------------------------

BUCK_NAMES = 'Vmin Vmax Vo Io eff fmin Ae Bpk Vfb'.split()
BUCK_DEFAULTS = '110 400 80 0.24 92 40 12 2800 7'.split()


def buck(t):
    Vmin, Vmax, Vo, Io, eff, fmin, Ae, Bpk, Vfb = [f32(float(s)) for s in t]
    Ipk = f32(2 * Io / sqrt(eff * 0.01))
    D = f32(Vo / Vmin)
    L = f32((Vmin - Vo) * D / (Ipk * fmin))
    N = f32(L * 0.001 * Ipk / (Ae * 1e-6 * Bpk * 0.0001))
    Nf = f32(Vfb * N / Vo)
    fmax = f32(Vo * (Vmax - Vo) / (Vmax * Ipk * 0.001 * L) / 1000)
    return [g6(v) for v in (L, N, Nf, fmax)]


# --- the cases ----------------------------------------------------------------------------------

def typed(rng, lo, hi):
    """A number as a user types it: one to four significant digits."""
    v = rng.uniform(lo, hi)
    digits = rng.randint(1, 4)
    text = '%.*g' % (digits, v)
    return text if 'e' not in text else repr(float(text))


def vary(defaults, ranges, rng):
    return [typed(rng, *r) if r else d for d, r in zip(defaults, ranges)]


def edited(defaults, names, **edits):
    t = list(defaults)
    for k, v in edits.items():
        t[names.index(k)] = v
    return t


def main():
    rng = random.Random(15)
    rows = []

    def add(name, t, out, prefix=()):
        rows.append('%s\t%s\t%s' % (name, '|'.join(list(prefix) + list(t)), '|'.join(out)))

    # MT7930: the worked defaults, the bounds of each warning, the impossible inputs, and random
    # designs in and beyond the working ranges.
    mt_edges = [{}, {'Dmax': '0.45'}, {'Dmax': '0.449'}, {'Dmax': '0.25'}, {'Dmax': '0.249'},
                {'Vor': '90'}, {'eff': '95'}, {'eff': '74.99'}, {'Bpk': '0.33'}, {'Bpk': '0.3301'},
                {'Bpk': '0.15'}, {'Bpk': '0.1499'}, {'Vdd': '9.2'}, {'Vdd': '9.19'},
                {'Vdd': '16.5'}, {'Vdd': '16.51'}, {'Dmax': '1'}, {'Dmax': '0'}, {'Ae': '0'},
                {'Bpk': '0'}, {'Vor': '0'}, {'Iout': '0'}, {'eff': '0'}, {'VacMax': '2'},
                {'VacMin': '3'}, {'Vdd': '17', 'Bpk': '0.1', 'eff': '70', 'Dmax': '0.5'},
                {'Dmax': '0.2', 'eff': '99', 'Bpk': '0.4', 'Vdd': '5'}]
    for e in mt_edges:
        t = edited(MT_DEFAULTS, MT_NAMES, **e)
        add('mt7930', t, mt7930(t))
    mt_ranges = [(60, 140), (180, 300), (5, 60), (0.05, 2), (8, 18), (0.15, 0.55), (50, 150),
                 (0.5, 10), (0.3, 1.5), (20, 80), (70, 98), (10, 200), (0.1, 0.4), (200, 600)]
    for _ in range(80):
        t = vary(MT_DEFAULTS, mt_ranges, rng)
        add('mt7930', t, mt7930(t))

    # Single-stage PFC flyback.
    pfc_edges = [{}, {'Vmult': '3'}, {'Vmult': '2.99'}, {'Vmult': '0'}, {'Vmult': '-1'},
                 {'VacMin': '100', 'Vmult': '2.2'}, {'VacMin': '264', 'Vmult': '1'},
                 {'eff': '0'}, {'Vor': '0'}, {'fmin': '0'}, {'Ae': '0'}, {'Bpk': '0'},
                 {'Vrip': '0'}, {'fL': '0'}, {'VacMin': '264'}, {'VacMax': '88'},
                 {'Vsw': '500'}, {'VacMin': '2.829'}, {'Rup': '0'}, {'Rlow': '0'},
                 {'Io': '0'}, {'fmin': '600'}, {'Vor': '1'}]
    for e in pfc_edges:
        t = edited(PFC_DEFAULTS, PFC_NAMES, **e)
        add('pfc', t, pfc(t))
    # The fine plot (0.006 degree steps) of the defaults and of two other designs.
    for e in ({}, {'VacMin': '120', 'Vor': '80'}, {'fmin': '25', 'VacMax': '230'}):
        t = edited(PFC_DEFAULTS, PFC_NAMES, **e)
        add('pfcfine', t, pfc(t, fine=True))
    pfc_ranges = [(80, 140), (180, 280), (45, 65), (10, 200), (0.1, 3), (0.2, 5), (20, 120),
                  (60, 160), (0.3, 1.2), (1, 8), (400, 900), (70, 95), (200, 600), (20, 200),
                  (1500, 3200), (0.5, 2.9), (1, 6), (5, 60)]
    for _ in range(60):
        t = vary(PFC_DEFAULTS, pfc_ranges, rng)
        add('pfc', t, pfc(t))

    # LED driver, each scheme: its defaults, a half turn exactly, zero divisors, random designs.
    for scheme in (0, 1, 2):
        add('led', LED_DEFAULTS[scheme], led(scheme, LED_DEFAULTS[scheme]), [str(scheme)])
    half = edited(LED_DEFAULTS[0], LED_NAMES, box1052='100', box1036='50', box1038='50', fs='1',
                  Bpk='10000', Ae='4000')
    add('led', half, led(0, half), ['0'])
    add('led', edited(half, LED_NAMES, Ae='4000.5'), led(0, edited(half, LED_NAMES, Ae='4000.5')), ['0'])
    led_edges = {0: [{'box1038': '0'}, {'fs': '0'}, {'Vo': '0'}, {'eff': '0'}, {'J': '0'},
                     {'box1052': '-80'}],
                 1: [{'Vo': '200'}, {'fs': '0'}, {'Io': '0'}, {'Ae': '0'}, {'Vo': '127.26'}],
                 2: [{'box1038': '0'}, {'box1036': '100'}, {'fs': '0'}, {'box1038': '30'},
                     {'Vo': '0'}, {'eff': '0'}]}
    for scheme, edges in led_edges.items():
        for e in edges:
            t = edited(LED_DEFAULTS[scheme], LED_NAMES, **e)
            add('led', t, led(scheme, t), [str(scheme)])
    led_ranges = {
        0: [(85, 120), (200, 300), None, (75, 95), (5, 60), (0.1, 1.5), (8, 20), (30, 50), (30, 130),
            (30, 60), (60, 140), (10, 60), (2000, 3200), (4, 12)],
        1: [(85, 200), (200, 300), None, (75, 95), (20, 110), (0.1, 1), (8, 20), None, (30, 130),
            None, None, (8, 60), (2000, 3200), (4, 12)],
        2: [(85, 120), (200, 280), None, (75, 95), (20, 120), (0.1, 1), (8, 20), (500, 800),
            (30, 130), (0.1, 1), (0.3, 1.5), (30, 200), (2000, 3200), (4, 12)],
    }
    for scheme in (0, 1, 2):
        for _ in range(40):
            t = vary(LED_DEFAULTS[scheme], led_ranges[scheme], rng)
            add('led', t, led(scheme, t), [str(scheme)])

    # Peak-limited buck.
    buck_edges = [{}, {'eff': '0'}, {'fmin': '0'}, {'Ae': '0'}, {'Bpk': '0'}, {'Vmin': '0'},
                  {'Vo': '0'}, {'Vmin': '60'}, {'Vmax': '80'}, {'Vmin': '80'}]
    for e in buck_edges:
        t = edited(BUCK_DEFAULTS, BUCK_NAMES, **e)
        add('buck', t, buck(t))
    buck_ranges = [(90, 200), (250, 450), (10, 90), (0.05, 1.5), (80, 97), (20, 120), (5, 60),
                   (2000, 3200), (5, 20)]
    for _ in range(60):
        t = vary(BUCK_DEFAULTS, buck_ranges, rng)
        add('buck', t, buck(t))

    print('\n'.join(rows))


if __name__ == '__main__':
    main()
