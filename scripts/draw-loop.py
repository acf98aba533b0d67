#!/usr/bin/env python3
"""Draws the pictures of the loop-compensation sheet as SVG files: the compensation networks with
their pole and zero formulas, the slope-compensation waveform, the Bode sketches and the three
pointing hands that lead through the Type II steps.

Each network and sketch is drawn at the pixel size its page paints it (the group box it sits in,
less the 2 and 10 pixels the page's stretch adds), on a white panel that leaves the box's caption
and frame free. Run it from anywhere; it rewrites resources/pictures/<number>.svg.
"""
import math
import os

from circuit_svg import Pic

INK = "#1c2440"
FORMULA = "#a00000"
STAGE = "#0050c0"
AMP = "#c00000"
LOOP = "#008040"
GRID = "#9aa6b8"
FONT = "WenQuanYi Micro Hei"


class LoopPic(Pic):
    """A picture on a white panel inset from the edges; `inset` is (left, top, right, bottom)."""

    def __init__(self, number, width, height, title, inset=(1, 14, 8, 2)):
        super().__init__(number, width, height, title, fg=INK, bg="#ffffff", u=1.0, stroke=1.3,
                         font=FONT)
        self.inset = inset

    def label(self, x, y, s, size=12, colour=INK, anchor="start", weight=None):
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        w = f' font-weight="{weight}"' if weight else ""
        self.items.append(f'<text x="{x:g}" y="{y:g}" font-size="{size}" text-anchor="{anchor}"{w} '
                          f'fill="{colour}" stroke="none">{s}</text>')

    def path(self, d, colour=INK, width=1.3, dash=None, fill="none"):
        da = f' stroke-dasharray="{dash}"' if dash else ""
        self.items.append(f'<path d="{d}" stroke="{colour}" stroke-width="{width:g}" fill="{fill}"{da}/>')

    def poly(self, pts, colour=INK, width=1.3, dash=None):
        self.path("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts), colour, width, dash)

    def svg(self, transform=None):
        l, t, r, b = self.inset
        panel = (f'<rect x="{l}" y="{t}" width="{self.w - l - r}" height="{self.h - t - b}" rx="3" '
                 f'fill="#ffffff" stroke="none"/>')
        body = "\n  ".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n'
                f'  <!-- {self.title} -->\n'
                f'  {panel}\n'
                f'  <g fill="none" stroke="{self.fg}" stroke-width="{self.stroke:g}" stroke-linecap="round" '
                f'stroke-linejoin="round" font-family="{self.font}">\n  {body}\n  </g>\n</svg>\n')


# --- circuit pieces ---------------------------------------------------------------------------

def opamp(p, x, y, h=60, mark=None):
    """An amplifier whose left edge is at x, centred on y: inverting input 2 above, non-inverting
    input 3 below, output 1 at the tip. Returns the three pin points."""
    tip = x + 0.86 * h
    p.wire((x, y - h / 2), (x, y + h / 2), (tip, y), (x, y - h / 2))
    inv, non, out = (x, y - h / 4), (x, y + h / 4), (tip, y)
    p.wire((x + 5, inv[1]), (x + 11, inv[1]))
    p.wire((x + 5, non[1]), (x + 11, non[1])); p.wire((x + 8, non[1] - 3), (x + 8, non[1] + 3))
    p.label(x - 4, inv[1] - 4, "2", 10, anchor="end")
    p.label(x - 4, non[1] - 4, "3", 10, anchor="end")
    p.label(tip + 3, y - 5, "1", 10)
    if mark:
        p.label(x + 0.36 * h, y + 5, mark, 13, anchor="middle", weight="bold")
    return inv, non, out


def battery(p, x, y_top, y_bottom, name):
    """A reference source between a wire at y_top and ground below y_bottom."""
    m = (y_top + y_bottom) / 2
    p.wire((x, y_top), (x, m - 3))
    p.wire((x - 8, m - 3), (x + 8, m - 3))
    p.path(f"M{x - 4} {m + 3} H{x + 4}", width=3)
    p.wire((x, m + 3), (x, y_bottom))
    p.ground(x, y_bottom)
    p.label(x - 10, m + 4, name, 11, anchor="end")


def resistor_v(p, x, y1, y2, name, side=1):
    p.resistor(x, y1, x, y2)
    p.label(x + 8 * side, (y1 + y2) / 2 + 4, name, 11, anchor="start" if side > 0 else "end")


def capacitor_v(p, x, y1, y2, name, side=1):
    p.capacitor(x, y1, x, y2)
    p.label(x + 10 * side, (y1 + y2) / 2 + 4, name, 11, anchor="start" if side > 0 else "end")


def feedback(p, left, right, top, low, out, cap, series):
    """The feedback path from the inverting node to the output pin `out`, between the vertical
    wires at x = left (up from the node; the caller draws it up to the row `low`) and x = right:
    the capacitor named `cap` on the row `top` and, on the row `low`, the parts of `series` in
    order, each ("R" or "C", name)."""
    p.wire((left, low), (left, top))
    p.dot(left, low)
    mid = (left + right) / 2
    p.wire((left, top), (mid - 9, top)); p.capacitor(mid - 9, top, mid + 9, top); p.wire((mid + 9, top), (right, top))
    p.label(mid, top - 12, cap, 11, anchor="middle")
    x = left
    step = (right - left) / len(series)
    for i, (kind, name) in enumerate(series):
        c = left + step * (i + 0.5)
        half = 21 if kind == "R" else 9
        p.wire((x, low), (c - half, low))
        (p.resistor if kind == "R" else p.capacitor)(c - half, low, c + half, low)
        p.label(c, low - 12, name, 11, anchor="middle")
        x = c + half
    p.wire((x, low), (right, low))
    p.wire((right, top), (right, out[1])); p.dot(right, low); p.dot(right, out[1])
    p.wire(out, (right, out[1]))


def formulas(p, x, y, lines, step=26, size=12):
    for i, s in enumerate(lines):
        p.label(x, y + i * step, s, size, FORMULA)


# --- current mode: 192 transconductance, 191 op-amp, 190 slope compensation --------------------

def gm_network():
    p = LoopPic(192, 452, 265, "Transconductance amplifier: Vo through the R1/Rf divider into input 2 "
                "of the gm amplifier, Vref on input 3, output 1 to ground through C1 in series with R2 "
                "and through C2")
    p.label(12, 30, "跨导运放补偿网络", 12, weight="bold")
    # divider
    p.terminal(30, 52); p.label(40, 56, "VO", 12)
    p.wire((30, 54), (30, 62)); resistor_v(p, 30, 62, 108, "R1"); p.wire((30, 108), (30, 130))
    p.dot(30, 130)
    resistor_v(p, 30, 130, 188, "Rf"); p.ground(30, 188)
    inv, non, out = opamp(p, 110, 145, 64, "gm")
    p.wire((30, 130), inv)
    battery(p, 84, non[1], 198, "Vref"); p.wire((84, non[1]), non)
    # output network to ground
    p.wire(out, (250, out[1])); p.dot(200, out[1]); p.dot(250, out[1])
    p.wire((200, out[1]), (200, 158)); p.capacitor(200, 158, 200, 178); p.wire((200, 178), (200, 186))
    p.label(212, 172, "C1", 11)
    resistor_v(p, 200, 186, 222, "R2"); p.ground(200, 222)
    p.wire((250, out[1]), (250, 170)); p.capacitor(250, 170, 250, 190); p.wire((250, 190), (250, 222))
    p.label(262, 184, "C2", 11); p.ground(250, 222)
    p.terminal(272, out[1]); p.wire((250, out[1]), (270, out[1])); p.label(268, out[1] - 8, "Vc", 11)
    formulas(p, 292, 66, ["y=Vref/VO", "fp0=1/(2*π*C1/(y*gm))", "fp1=1/(2*π*R2*C2)",
                          "fz1=1/(2*π*R2*C1)"], step=30, size=12)
    return p


def opamp_network():
    p = LoopPic(191, 452, 265, "Ordinary op-amp: Vo through R1 into input 2, Rf from there to ground, "
                "Vref on input 3, feedback from output 1 to input 2: C2 in parallel with C1 in series "
                "with R2")
    p.label(12, 30, "普通运放补偿网络", 12, weight="bold")
    y = 150
    p.terminal(18, y); p.label(12, y - 10, "VO", 12)
    p.wire((20, y), (34, y)); p.resistor(34, y, 74, y); p.label(54, y - 10, "R1", 11, anchor="middle")
    inv, non, out = opamp(p, 150, y + 15, 60)
    p.wire((74, y), inv); p.dot(96, y); p.dot(116, y)
    resistor_v(p, 96, y, y + 58, "Rf", side=-1); p.ground(96, y + 58)
    battery(p, 130, non[1], y + 68, ""); p.label(138, y + 62, "Vref", 11)
    p.wire((130, non[1]), non)
    # feedback: C2 above, C1 and R2 in series below it
    right = 236
    p.wire((116, y), (116, 100))
    feedback(p, 116, right, 58, 100, out, "C2", [("C", "C1"), ("R", "R2")])
    p.wire(out, (right + 14, out[1])); p.terminal(right + 16, out[1])
    p.label(right + 12, out[1] + 18, "Vc", 11)
    formulas(p, 290, 92, ["fp0=1/(2*π*R1*C1)", "fp1=1/(2*π*R2*C2)", "fz1=1/(2*π*R2*C1)"], step=32)
    return p


def slope_compensation():
    p = LoopPic(190, 452, 265, "Peak-current waveform with slope compensation in terms of currents: "
                "period 1/f split into D/f and (1-D)/f, control level Vc/RMAP, up-slope VON/L, "
                "down-slope VOFF/L, compensation slope Vpp×f/RMAP")
    p.label(12, 30, "峰值电流控制的斜率补偿（以电流表示）", 12, weight="bold")
    x0, y0 = 44, 200
    p.poly([(x0, y0), (432, y0)], width=1.2); p.poly([(x0, y0), (x0, 40)], width=1.2)
    p.path(f"M432 {y0} l-7 -3 v6 Z", fill=INK); p.path(f"M{x0} 40 l-3 7 h6 Z", fill=INK)
    p.label(426, y0 + 16, "t", 12, anchor="middle", weight="bold")
    p.label(x0 + 8, 50, "I", 12, weight="bold")
    t0, t1, t2, t3 = 70, 200, 330, 420
    lo, hi = 170, 96
    # inductor current: up with VON/L while on, down with VOFF/L while off
    p.poly([(t0, lo), (t1, hi), (t2, lo), (t3, lo - (lo - hi) * (t3 - t2) / (t1 - t0))], colour=STAGE,
           width=2)
    # control level and the compensation ramp taken from it every period
    top = 66
    slope = (hi - top) / (t1 - t0)
    p.poly([(x0, top), (t3, top)], colour=GRID, dash="3 3", width=1)
    p.label(t3 + 2, top - 5, "Vc/RMAP", 11, anchor="end", colour=AMP)
    p.poly([(t0, top), (t2, top + slope * (t2 - t0))], colour=AMP, width=1.5)
    p.poly([(t2, top + slope * (t2 - t0)), (t2, top), (t3, top + slope * (t3 - t2))], colour=AMP,
           width=1.5, dash="4 2")
    p.dot(t1, hi, 2.5)
    p.label(232, 92, "Vpp×f/RMAP (A/s)", 11, colour=AMP)
    p.label(80, 126, "VON/L", 11, colour=STAGE)
    p.label(232, 162, "VOFF/L", 11, colour=STAGE)
    # time marks
    for t in (t0, t1, t2):
        p.poly([(t, y0 - 4), (t, y0 + 40)], colour=GRID, width=0.8, dash="2 2")
    for a, b, s, yy in ((t0, t1, "D/f", y0 + 16), (t1, t2, "(1-D)/f", y0 + 16), (t0, t2, "1/f", y0 + 36)):
        p.poly([(a + 2, yy - 4), (b - 2, yy - 4)], width=0.8)
        p.path(f"M{a + 2} {yy - 4} l6 -3 v6 Z M{b - 2} {yy - 4} l-6 -3 v6 Z", fill=INK, width=0.6)
        w = 7 * len(s)
        p.items.append(f'<rect x="{(a + b) / 2 - w / 2 - 2:g}" y="{yy - 15:g}" width="{w + 4:g}" '
                       f'height="14" fill="#ffffff" stroke="none"/>')
        p.label((a + b) / 2, yy, s, 11, anchor="middle")
    return p


# --- Type II: 197 network, 203 and 204 Bode sketches, 194-196 hands ------------------------------

def type2_network():
    p = LoopPic(197, 378, 260, "Type II network: divider Rs1/Rs2 from VO, R1 into the inverting input 2, "
                "Vref on input 3, feedback C2 in parallel with R2 in series with C1")
    p.terminal(24, 50); p.label(34, 54, "VO", 12)
    p.wire((24, 52), (24, 58)); resistor_v(p, 24, 58, 100, "Rs1"); p.wire((24, 100), (24, 120))
    p.dot(24, 120)
    resistor_v(p, 24, 120, 168, "Rs2"); p.ground(24, 168)
    inv, non, out = opamp(p, 170, 135, 60)
    p.wire((24, 120), (58, 120)); p.resistor(58, 120, 102, 120); p.label(80, 110, "R1", 11, anchor="middle")
    p.wire((102, 120), inv); p.dot(130, 120)
    battery(p, 150, non[1], 182, ""); p.label(136, 170, "Vref", 11, anchor="end")
    p.wire((150, non[1]), non)
    right = 262
    p.wire((130, 120), (130, 84))
    feedback(p, 130, right, 48, 84, out, "C2", [("R", "R2"), ("C", "C1")])
    p.wire(out, (right + 16, out[1])); p.terminal(right + 18, out[1]); p.label(right + 26, out[1] + 4, "Vc", 11)
    formulas(p, 14, 214, ["fp0=1/(2*π*R1(C1+C2))", "fz=1/(2*π*R2*C1)"], step=26)
    formulas(p, 214, 214, ["fp=1/(2*π*R2*C2)"], step=26)
    return p


class Bode:
    """Straight-line gain asymptotes on log-frequency axes inside a picture."""

    def __init__(self, p, left, right, top, bottom, fmin, fmax, dbmin, dbmax):
        self.p, self.l, self.r, self.t, self.b = p, left, right, top, bottom
        self.fmin, self.fmax, self.dbmin, self.dbmax = fmin, fmax, dbmin, dbmax

    def x(self, f):
        return self.l + (self.r - self.l) * math.log10(f / self.fmin) / math.log10(self.fmax / self.fmin)

    def y(self, db):
        return self.t + (self.b - self.t) * (self.dbmax - db) / (self.dbmax - self.dbmin)

    def axes(self, ylabel, xlabel):
        p = self.p
        p.poly([(self.l, self.b), (self.r + 8, self.b)], width=1.2)
        p.poly([(self.l, self.b), (self.l, self.t - 8)], width=1.2)
        p.path(f"M{self.r + 8} {self.b} l-7 -3 v6 Z", fill=INK)
        p.path(f"M{self.l} {self.t - 8} l-3 7 h6 Z", fill=INK)
        p.label(self.l + 6, self.t - 2, ylabel, 11, weight="bold")
        p.label(self.r + 8, self.b - 6, xlabel, 11, anchor="end", weight="bold")
        y0 = self.y(0)
        p.poly([(self.l, y0), (self.r, y0)], colour=GRID, width=1, dash="4 3")
        p.label(self.l - 4, y0 + 4, "0dB", 10, anchor="end")

    def curve(self, gain, colour, width=1.8, dash=None, steps=160):
        pts = []
        for i in range(steps + 1):
            f = self.fmin * (self.fmax / self.fmin) ** (i / steps)
            pts.append((self.x(f), self.y(gain(f))))
        self.p.poly(pts, colour=colour, width=width, dash=dash)

    def mark(self, f, text, row=0, colour=INK, up=None):
        """A dotted line from the axis to `up` dB (or the top) and its name under the axis."""
        x = self.x(f)
        ytop = self.y(up) if up is not None else self.t
        self.p.poly([(x, self.b), (x, ytop)], colour=GRID, width=0.8, dash="2 2")
        self.p.poly([(x, self.b), (x, self.b + 4 + 14 * row)], colour=GRID, width=0.8)
        self.p.label(x, self.b + 16 + 14 * row, text, 11, anchor="middle", colour=colour)


def asym(f, corners, g0):
    """Asymptotic gain in dB: g0 at low frequency (or the integrator's gain at 1 Hz when the first
    corner is (0, -20)), slopes changing by `dslope` dB/decade at each corner frequency."""
    g = g0
    slope = 0
    prev = None
    for fc, d in corners:
        if fc == 0:
            slope = d
            prev = 1.0
            continue
        if f <= fc:
            break
        if prev is None:
            prev = fc
        g += slope * math.log10(min(f, fc) / prev)
        prev = fc
        slope += d
    if prev is None:
        return g
    return g + slope * math.log10(f / prev)


def type2_sketch(number, double_pole):
    if double_pole:
        title = ("Gain sketch of an LC double-pole power stage with the Type II error amplifier: "
                 "LC双重极点, Fz, Fp, fzesr, Fcross")
        fLC, fesr, fz, fc, fp = 1e3, 2.6e3, 6.8e3, 20e3, 59e3
        g0 = 10.0
        stage = lambda f: asym(f, [(fLC, -40), (fesr, 20)], g0)
    else:
        title = ("Gain sketch of a single-pole power stage with the Type II error amplifier; its "
                 "corners P5 and P3 are fz1 and fp1: fp, fz1, fp1, fzesr, Fcross")
        fpole, fz, fc, fesr, fp = 100.0, 400.0, 4e3, 12e3, 30e3
        g0 = 20.0
        stage = lambda f: asym(f, [(fpole, -20), (fesr, 20)], g0)
    mid = -stage(fc)  # the mid-band gain that puts the loop crossover at fc

    def amp(f):
        if f < fz:
            return mid + 20 * math.log10(fz / f)
        if f < fp:
            return mid
        return mid - 20 * math.log10(f / fp)

    p = LoopPic(number, 378, 350, title)
    p.label(10, 30, "Ⅱ型补偿的增益曲线" + ("（LC双重极点）" if double_pole else "（单极点）"), 12, weight="bold")
    fmin, fmax = (100, 1e6) if double_pole else (10, 1e6)
    b = Bode(p, 44, 350, 60, 268, fmin, fmax, -70 if double_pole else -50, 75 if double_pole else 70)
    b.axes("dB", "f")
    b.curve(stage, STAGE)
    b.curve(amp, AMP)
    b.curve(lambda f: stage(f) + amp(f), LOOP, width=1.6, dash="6 3")
    if double_pole:
        b.mark(fLC, "LC双重极点", 0, STAGE)
        b.mark(fesr, "fzesr", 1, STAGE)
        b.mark(fz, "Fz", 0, AMP)
        b.mark(fc, "Fcross", 1, LOOP)
        b.mark(fp, "Fp", 0, AMP)
    else:
        b.mark(fpole, "fp", 0, STAGE)
        b.mark(fz, "fz1", 1, AMP)
        b.mark(fc, "Fcross", 0, LOOP)
        b.mark(fesr, "fzesr", 1, STAGE)
        b.mark(fp, "fp1", 0, AMP)
        for f, name in ((fz, "P5"), (fp, "P3")):
            x, y = b.x(f), b.y(amp(f))
            p.dot(x, y, 2.6)
            p.items.append(f'<rect x="{x + 4:g}" y="{y - 19:g}" width="19" height="14" fill="#ffffff" '
                           f'stroke="none"/>')
            p.label(x + 5, y - 7, name, 12, colour=AMP, weight="bold")
    # the curves' names
    ky = 312
    for i, (name, colour, dash) in enumerate((("功率级", STAGE, None), ("误差放大器", AMP, None),
                                               ("环路增益", LOOP, "6 3"))):
        x = 30 + i * 112
        p.poly([(x, ky - 4), (x + 26, ky - 4)], colour=colour, width=1.8, dash=dash)
        p.label(x + 32, ky, name, 11)
    return p


def hand(number, width, height, angle):
    """A pointing hand: the drawing points right in a 55 x 45 box and is turned by `angle` degrees
    (clockwise) about the centre of its box, then scaled into the picture."""
    p = Pic(number, width, height, f"A hand pointing {dict([(0, 'right'), (90, 'down'), (-90, 'up')])[angle]}",
            fg="#7a4a1c", bg="none")
    skin, cuff = "#ffd7a0", "#2f5fb8"
    base = [
        f'<rect x="2" y="13" width="9" height="22" rx="2" fill="{cuff}" stroke="#1c3c80"/>',
        f'<path d="M11 15 C15 10 22 10 27 12 L48 12 C53 12 53 20 48 20 L34 20 L34 36 '
        f'C34 40 30 41 27 40 L15 40 C12 40 11 37 11 34 Z" fill="{skin}"/>',
        '<path d="M34 20 C38 20 40 22 40 24.5 C40 27 38 28 34 28" fill="none"/>',
        '<path d="M34 28 C37.5 28 39 30 39 32 C39 34.5 37 36 34 36" fill="none"/>',
        '<path d="M20 22 C24 21 28 21 31 23" fill="none"/>',
    ]
    quarter = angle in (90, -90)
    if quarter:
        # the turned hand is 45 x 55; shrink it to the picture's height when it is smaller
        s = min(width / 45.0, height / 55.0)
        tr = (f"translate({width / 2:g} {height / 2:g}) scale({s:g}) rotate({angle}) "
              f"translate(-27.5 -22.5)")
    else:
        s = min(width / 55.0, height / 45.0)
        tr = f"translate({width / 2:g} {height / 2:g}) scale({s:g}) translate(-27.5 -22.5)"
    body = "".join(base)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {p.title} -->\n'
            f'  <g transform="{tr}" stroke="#7a4a1c" stroke-width="1.4" stroke-linejoin="round" '
            f'stroke-linecap="round">{body}</g>\n</svg>\n')


# --- Type III: 207 network, 206 sketch ----------------------------------------------------------

def type3_network():
    p = LoopPic(207, 422, 290, "Type III network: VO into R1 in parallel with R3 in series with C2, "
                "a resistor from the inverting node to ground, Vref on input 3, feedback C3 in parallel "
                "with C1 in series with R2")
    yv = 112
    p.terminal(16, yv); p.label(10, yv - 10, "VO", 12)
    p.wire((18, yv), (34, yv)); p.dot(34, yv)
    up, low, rgt = 80, 142, 166
    p.wire((34, up), (34, low))
    p.wire((34, up), (50, up)); p.resistor(50, up, 92, up); p.label(71, up - 10, "R3", 11, anchor="middle")
    p.wire((92, up), (116, up)); p.capacitor(116, up, 134, up); p.wire((134, up), (rgt, up))
    p.label(125, up - 10, "C2", 11, anchor="middle")
    p.wire((34, low), (76, low)); p.resistor(76, low, 118, low); p.wire((118, low), (rgt, low))
    p.label(97, low - 10, "R1", 11, anchor="middle")
    p.wire((rgt, up), (rgt, low)); p.dot(rgt, low)
    inv, non, out = opamp(p, 244, low + 15, 60)
    p.wire((rgt, low), inv); p.dot(180, low); p.dot(214, low)
    resistor_v(p, 180, low, low + 46, "Rb", side=-1); p.ground(180, low + 46)
    battery(p, 226, non[1], low + 56, "Vref")
    p.wire((226, non[1]), non)
    right = 334
    p.wire((214, low), (214, 78))
    feedback(p, 214, right, 40, 78, out, "C3", [("C", "C1"), ("R", "R2")])
    p.wire(out, (right + 16, out[1])); p.terminal(right + 18, out[1]); p.label(right + 26, out[1] + 4, "Vc", 11)
    formulas(p, 12, 226, ["fp0=1/(2*π*R1*(C1+C3))", "fp1=1/(2*π*R3*C2)", "fp2=1/(2*π*R2*(C1*C3/(C1+C3)))"],
             step=22)
    formulas(p, 250, 226, ["fz1=1/(2*π*R2*C1)", "fz2=1/(2*π(R1+R3)*C2)"], step=22)
    return p


def type3_sketch():
    p = LoopPic(206, 422, 215, "Asymptotic gain sketch of the Type III network: fz1 and fz2 都设置在LC极点, "
                "fp1 设置在ESR零点, fp2 设置在fsw或者更高; axes 增益 and 频率")
    p.label(211, 30, "Ⅲ型补偿网络", 13, anchor="middle", weight="bold")
    x0, y0, x9 = 40, 170, 404
    p.poly([(x0, y0), (x9, y0)], width=1.2); p.poly([(x0, y0), (x0, 36)], width=1.2)
    p.path(f"M{x9} {y0} l-7 -3 v6 Z", fill=INK); p.path(f"M{x0} 36 l-3 7 h6 Z", fill=INK)
    p.label(x0 + 6, 46, "增益", 11, weight="bold")
    p.label(x9, y0 + 16, "频率", 11, anchor="end", weight="bold")
    # −20 dB/decade to the double zero, +20 to fp1, flat to fp2, −20 beyond
    fz, fp1, fp2 = 120, 230, 330
    yz, y1 = 140, 86
    pts = [(x0 + 8, yz - (fz - x0 - 8) * 0.55), (fz, yz), (fp1, y1), (fp2, y1), (x9 - 8, y1 + (x9 - 8 - fp2) * 0.55)]
    p.poly(pts, colour=AMP, width=2)
    for x, y in pts[1:4]:
        p.dot(x, y, 2.6)
        p.poly([(x, y + 4), (x, y0)], colour=GRID, width=0.8, dash="2 2")
    p.label(fz, y0 + 16, "fz1、fz2", 11, anchor="middle", colour=AMP)
    p.label(fz, y0 + 30, "都设置在LC极点", 11, anchor="middle")
    p.label(fp1, y0 + 16, "fp1", 11, anchor="middle", colour=AMP)
    p.label(fp1 - 4, y1 - 26, "设置在ESR零点", 11, anchor="middle")
    p.poly([(fp1, y1 - 4), (fp1 - 4, y1 - 22)], colour=GRID, width=0.8)
    p.label(fp2, y0 + 16, "fp2", 11, anchor="middle", colour=AMP)
    p.label(fp2 + 8, y1 - 26, "设置在fsw或者更高", 11, anchor="middle")
    p.poly([(fp2, y1 - 4), (fp2 + 4, y1 - 22)], colour=GRID, width=0.8)
    p.label(50, 150, "-20dB/dec", 10, colour=GRID)
    p.label(150, 140, "+20dB/dec", 10, colour=GRID)
    p.label(352, 86, "-20dB/dec", 10, colour=GRID)
    return p


def write_all():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "resources", "pictures")
    pics = [gm_network(), opamp_network(), slope_compensation(), type2_network(), type2_sketch(203, False),
            type2_sketch(204, True), type3_network(), type3_sketch()]
    for pic in pics:
        with open(os.path.join(out, f"{pic.number}.svg"), "w", encoding="utf-8") as f:
            f.write(pic.svg())
    for number, w, h, angle in ((194, 45, 55, 90), (195, 55, 45, 0), (196, 55, 45, -90)):
        with open(os.path.join(out, f"{number}.svg"), "w", encoding="utf-8") as f:
            f.write(hand(number, w, h, angle))


if __name__ == "__main__":
    write_all()
