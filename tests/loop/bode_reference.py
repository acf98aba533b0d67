#!/usr/bin/env python3
"""The loops the loop pages' components make, worked out here on their own: the pages' results from
reference.py, the networks' impedances from complex arithmetic, the power stages as the help
document states them, and the margins from a dense sampling (40 000 points a range) interpolated
linearly in log frequency. LoopGainTest.cpp holds the engine's margins against these figures.

Rules: crossover = the highest-frequency 0 dB crossing; phase margin = 180 + the phase there,
within (-180, 180]; gain margin = minus the gain where the phase passes -180 (+- k 360), at the
lowest such frequency above the crossover, or the highest below it when the phase margin is
negative; none otherwise.

Run: python3 tests/loop/bode_reference.py
"""

import cmath
import math

import reference as ref

PI = math.pi


def par(a, b):
    return a * b / (a + b)


def margins(loop, f0, f1, n=40000):
    fs = [f0 * (f1 / f0) ** (i / (n - 1)) for i in range(n)]
    vals = [loop(f) for f in fs]
    db = [20 * math.log10(abs(v)) for v in vals]
    ph = []
    for v in vals:
        a = math.degrees(cmath.phase(v))
        if ph:
            a += 360 * round((ph[-1] - a) / 360)
        ph.append(a)
    fc = pm = None
    for i in range(n - 1):
        if (db[i] >= 0) != (db[i + 1] >= 0):
            t = db[i] / (db[i] - db[i + 1])
            fc = math.exp(math.log(fs[i]) + t * (math.log(fs[i + 1]) - math.log(fs[i])))
            pm = 180 + ph[i] + t * (ph[i + 1] - ph[i])
            pm = (pm + 180) % 360 - 180
            if pm == -180:
                pm = 180
    crossings = []
    for i in range(n - 1):
        lo, hi = min(ph[i], ph[i + 1]), max(ph[i], ph[i + 1])
        k = math.ceil((lo + 180) / 360)
        while k * 360 - 180 <= hi:
            lv = k * 360 - 180
            if (ph[i] > lv) != (ph[i + 1] > lv):
                t = (ph[i] - lv) / (ph[i] - ph[i + 1])
                f = math.exp(math.log(fs[i]) + t * (math.log(fs[i + 1]) - math.log(fs[i])))
                crossings.append((f, db[i] + t * (db[i + 1] - db[i])))
            k += 1
    gm = None
    if fc is not None:
        if pm < 0:
            below = [c for c in crossings if c[0] < fc]
            gm = -below[-1][1] if below else None
        else:
            above = [c for c in crossings if c[0] > fc]
            gm = -above[0][1] if above else None
    return fc, pm, gm


def rng(fc, fs=None):
    lo, hi = fc / 100, fc * 100
    if fs is not None and lo * 10 < fs < hi:
        hi = fs
    return lo, hi


def current(tc, full, **kw):
    p = dict(Vo=5, Io=1, Co=470, ESR=0.13, D=0.5, Vin=10, L=30, Vs=1, Ri=0.6, fs=60, fc=20, R1=4700, gm=0.3,
             Vref=2.5)
    p.update(kw)
    r = ref.current_mode(tc, **kw)
    f32 = ref.f32
    D = f32(p["D"])
    R = f32(f32(p["Vo"]) / f32(p["Io"]))
    fsw = f32(p["fs"]) * 1000
    C1, C2, R2 = r["C1"] * 1e-6, r["C2"] * 1e-6, r["R2"]

    def loop(f):
        s = 2j * PI * f
        g = r["G"] * (1 + s / (2 * PI * r["fz"])) / (1 + s / (2 * PI * r["fp"]))
        if full:
            wr = R * (1 - D) ** 2 / (D * f32(p["L"]) * 1e-6)
            wn = PI * fsw
            Q = 1 / (PI * (r["mc"] * (1 - D) - 0.5))
            g *= (1 - s / wr) / (1 + s / (wn * Q) + (s / wn) ** 2)
        z = par(R2 + 1 / (s * C1), 1 / (s * C2))
        h = f32(p["Vref"]) / f32(p["Vo"]) * f32(p["gm"]) * z if tc else z / f32(p["R1"])
        return g * h

    return margins(loop, *rng(f32(p["fc"]) * 1000, fsw))


def type2(forward, **kw):
    s2 = ref.type2_step2(forward, **kw)
    r4 = ref.type2_step4(forward, s2, **kw)
    p = dict(ref.TYPE2, **kw)
    f32 = ref.f32
    f1, fesr, Gesr = s2["f1"] * 1e3, s2["fesr"] * 1e3, s2["Gesr"]
    R1, R2, C1, C2 = f32(p["R1"]), r4["R2"], r4["C1"] * 1e-12, r4["C2"] * 1e-12
    slope = 40 if forward else 20
    G0 = 10 ** ((Gesr + slope * math.log10(fesr / f1)) / 20)

    def loop(f):
        s = 2j * PI * f
        we, w1 = 2 * PI * fesr, 2 * PI * f1
        if forward:
            g = G0 * (1 + s / we) / (1 + s / we + (s / w1) ** 2)
        else:
            g = G0 * (1 + s / we) / (1 + s / w1)
        return g * par(R2 + 1 / (s * C1), 1 / (s * C2)) / R1

    return margins(loop, *rng(f32(p["fc"]) * 1000, f32(p["fs"]) * 1000))


def type3(fLC=3.918, fesr=10.5, **kw):
    p = dict(fp1=10.5, fp2=500, fz1=3.918, fz2=3.918, fc=50, GdB=16.9, R1=2)
    p.update(kw)
    r = ref.type3(**p)
    f32 = ref.f32
    R1, R2, R3 = f32(p["R1"]) * 1e3, r["R2"] * 1e3, r["R3"] * 1e3
    C1, C2, C3 = r["C1"] * 1e-9, r["C2"] * 1e-9, r["C3"] * 1e-12
    fLC, fesr = f32(fLC) * 1e3, f32(fesr) * 1e3

    def loop(f):
        s = 2j * PI * f
        we, w0 = 2 * PI * fesr, 2 * PI * fLC
        g = 10 ** (f32(p["GdB"]) / 20) * (1 + s / we) / (1 + s / we + (s / w0) ** 2)
        return g * par(1 / (s * C3), R2 + 1 / (s * C1)) / par(R1, R3 + 1 / (s * C2))

    return margins(loop, *rng(f32(p["fc"]) * 1000))


CASES = [
    ("current, gm, page model", lambda: current(True, False)),
    ("current, op-amp, page model", lambda: current(False, False)),
    ("current, gm, fuller model", lambda: current(True, True)),
    ("current, op-amp, fuller model, fc 2 kHz, fs 100 kHz", lambda: current(False, True, fc=2, fs=100)),
    ("current, gm, fuller model, fc 4 kHz, D 0.3", lambda: current(True, True, fc=4, D=0.3)),
    ("type2 dcm defaults", lambda: type2(False)),
    ("type2 dcm fp1 10 fz1 1 fc 5", lambda: type2(False, fp1=10, fz1=1, fc=5)),
    ("type2 dcm fp1 100 fz1 0.5 fc 10", lambda: type2(False, fp1=100, fz1=0.5, fc=10)),
    ("type2 forward defaults", lambda: type2(True)),
    ("type2 forward fc 10 PM 60", lambda: type2(True, fc=10, PMset=60)),
    ("type2 forward fs 1000", lambda: type2(True, fs=1000)),
    ("type2 forward fc 2, PM 20 (below the ESR zero)", lambda: type2(True, fc=2, PMset=20)),
    ("type2 dcm fc 2 (below the ESR zero)", lambda: type2(False, fc=2, fp1=1, fz1=0.3)),
    ("type3 defaults", lambda: type3()),
    ("type3 fz1 at fLC/2", lambda: type3(fz1=3.918 / 2)),
    ("type3 fc 20, fp2 100", lambda: type3(fc=20, fp2=100)),
    ("type3 fp2 100 (the pole near the crossover)", lambda: type3(fp2=100)),
]

if __name__ == "__main__":
    for name, fn in CASES:
        fc, pm, gm = fn()
        print(f"{name:52} fc={fc!r} pm={pm!r} gm={gm!r}")
