#!/usr/bin/env python3
"""Steinmetz coefficients of the ferrites of the delivered core list.

    Pv = k * (f / 100 kHz)^alpha * (B / 100 mT)^beta      Pv in kW/m3 (= mW/cm3)

k is the loss density at 100 kHz and a peak flux density of 100 mT (sine wave, 100 degC).
Each material's points are the makers' published figures at 100 degC: where the data sheet's
table of key values gives a typical loss at a frequency and flux density, that value (marked
"table"); the others read from the data sheet's curve of loss density over peak flux density
(or over frequency) at 100 degC, to the accuracy such a reading has (some 15 to 20 %), marked
"curve". The fit is a least-squares fit of ln Pv over ln f and ln B.

Run it to print the coefficients (and each point beside the fit) that cores/FerriteLoss.cpp
holds:  python3 scripts/fit-steinmetz.py
"""

import math
import sys

# material: (source, [(f kHz, B mT, Pv kW/m3, where), ...])
POINTS = {
    "3C90": ("Ferroxcube data handbook Soft Ferrites and Accessories, 3C90 material "
             "specification: Pv table and Fig. 'Pv as a function of peak flux density', 100 degC", [
        (25, 100, 10, "curve"), (25, 200, 60, "curve (table: <= 80)"),
        (100, 50, 10, "curve"), (100, 100, 65, "curve (table: <= 80)"),
        (100, 200, 450, "table"),
        (200, 50, 30, "curve"), (200, 100, 180, "curve"),
    ]),
    "3F3": ("Ferroxcube data handbook Soft Ferrites and Accessories, 3F3 material "
            "specification: Pv table and Fig. 'Pv as a function of peak flux density', 100 degC", [
        (100, 50, 13, "curve"), (100, 100, 70, "curve (table: <= 80)"),
        (100, 200, 380, "curve"),
        (200, 50, 38, "curve"), (200, 100, 200, "curve"),
        (400, 25, 28, "curve"), (400, 50, 140, "curve (table: <= 150)"),
    ]),
    "PC40": ("TDK ferrite technical data, PC40 material characteristics: core loss table "
             "(100 kHz, 200 mT, 100 degC) and the Pcv-Bm and Pcv-f curves at 100 degC", [
        (25, 200, 75, "curve"),
        (50, 100, 30, "curve"), (50, 200, 170, "curve"),
        (100, 50, 12, "curve"), (100, 100, 75, "curve"), (100, 200, 410, "table"),
        (100, 300, 1100, "curve"),
        (200, 50, 35, "curve"), (200, 100, 200, "curve"),
    ]),
    "PC95": ("TDK ferrite technical data, PC95 material characteristics: core loss table "
             "(100 kHz, 200 mT, 100 degC) and the Pcv-Bm and Pcv-f curves at 100 degC", [
        (25, 200, 55, "curve"), (50, 200, 120, "curve"),
        (100, 50, 9, "curve"), (100, 100, 55, "curve"), (100, 200, 290, "table"),
        (100, 300, 800, "curve"),
        (200, 50, 27, "curve"), (200, 100, 150, "curve"),
    ]),
    "N87": ("EPCOS (TDK) SIFERRIT material N87 data sheet: relative core losses table "
            "(25 kHz and 100 kHz at 200 mT, 100 degC) and the curve PV(B) at 100 degC", [
        (25, 100, 10, "curve"), (25, 200, 57, "table"),
        (100, 50, 11, "curve"), (100, 100, 65, "curve"), (100, 200, 375, "table"),
        (200, 50, 32, "curve"), (200, 100, 180, "curve"),
        (300, 100, 360, "curve"),
    ]),
    "N97": ("EPCOS (TDK) SIFERRIT material N97 data sheet: relative core losses table "
            "(100 kHz, 200 mT, 100 degC) and the curve PV(B) at 100 degC", [
        (25, 200, 45, "curve"),
        (100, 50, 9, "curve"), (100, 100, 52, "curve"), (100, 200, 300, "table"),
        (200, 100, 145, "curve"), (300, 100, 290, "curve"),
    ]),
    "N27": ("EPCOS (TDK) SIFERRIT material N27 data sheet: the curve PV(B) at 100 degC", [
        (25, 100, 11, "curve"), (25, 200, 60, "curve"),
        (100, 100, 80, "curve"), (100, 200, 460, "curve"),
        (200, 100, 220, "curve"),
    ]),
}


def solve3(a, b):
    """Gaussian elimination with partial pivoting for a 3x3 system."""
    m = [row[:] + [v] for row, v in zip(a, b)]
    for c in range(3):
        p = max(range(c, 3), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(c + 1, 3):
            f = m[r][c] / m[c][c]
            for k in range(c, 4):
                m[r][k] -= f * m[c][k]
    x = [0.0] * 3
    for r in (2, 1, 0):
        x[r] = (m[r][3] - sum(m[r][k] * x[k] for k in range(r + 1, 3))) / m[r][r]
    return x


def fit(points):
    rows = [(1.0, math.log(f / 100.0), math.log(b / 100.0)) for f, b, _, _ in points]
    ys = [math.log(p) for _, _, p, _ in points]
    ata = [[sum(r[i] * r[j] for r in rows) for j in range(3)] for i in range(3)]
    aty = [sum(r[i] * y for r, y in zip(rows, ys)) for i in range(3)]
    lnk, alpha, beta = solve3(ata, aty)
    return math.exp(lnk), alpha, beta


def main():
    worst = 0.0
    for name, (source, points) in POINTS.items():
        k, alpha, beta = fit(points)
        fs = [p[0] for p in points]
        bs = [p[1] for p in points]
        print(f"{name}: k = {k:.4g} kW/m3, alpha = {alpha:.4f}, beta = {beta:.4f}"
              f"   (fitted {min(fs)}-{max(fs)} kHz, {min(bs)}-{max(bs)} mT)")
        print(f"    {source}")
        for f, b, pv, where in points:
            model = k * (f / 100.0) ** alpha * (b / 100.0) ** beta
            dev = model / pv - 1.0
            worst = max(worst, abs(dev))
            print(f"    {f:4d} kHz {b:4d} mT  {pv:7.1f}  fit {model:7.1f}  {dev:+6.1%}  {where}")
    print(f"largest deviation of the fit from a point: {worst:.1%}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
