"""Circuit drawing primitives for the program's SVG pictures.

A picture is composed from two-terminal symbols placed between two points (resistor, capacitor,
diode, inductor), windings, cores, switches, wires with hops and labels. Symbol sizes scale with
the unit `u`, so the same drawing code serves small topology pictures and large schematics.
"""
import contextlib
import math


class Pic:
    def __init__(self, number, width, height, title, fg="#ff3a2e", bg="#000000", u=1.0,
                 stroke=1.3, font="DejaVu Sans, Arial, sans-serif"):
        self.number, self.w, self.h, self.title = number, width, height, title
        self.fg, self.bg, self.u, self.stroke, self.font = fg, bg, u, stroke, font
        self.items = []
        self.backdrop = []  # drawn under the circuit (background art)

    # --- primitives -------------------------------------------------------------------------
    def wire(self, *pts):
        d = "M" + " L".join(f"{x:g} {y:g}" for x, y in pts)
        self.items.append(f'<path d="{d}"/>')

    def dot(self, x, y, r=1.8):
        self.items.append(f'<circle cx="{x:g}" cy="{y:g}" r="{r * self.u:g}" fill="{self.fg}" stroke="none"/>')

    def polarity(self, x, y):
        """A winding's polarity dot: a little larger than a junction."""
        self.dot(x, y, 2.3)

    @contextlib.contextmanager
    def scale(self, u):
        """Symbols drawn inside the block use the unit u (small parts in a crowded corner)."""
        old = self.u
        self.u = u
        try:
            yield
        finally:
            self.u = old

    def terminal(self, x, y):
        self.items.append(f'<circle cx="{x:g}" cy="{y:g}" r="{2.2 * self.u:g}" fill="{self.bg}"/>')

    def text(self, x, y, s, size=10, anchor="start", italic=False, bold=False):
        style = (' font-style="italic"' if italic else "") + (' font-weight="bold"' if bold else "")
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.items.append(f'<text x="{x:g}" y="{y:g}" font-size="{size}" text-anchor="{anchor}"'
                          f'{style} fill="{self.fg}" stroke="none">{s}</text>')

    def begin(self, transform):
        """Items until end() are drawn in a transformed frame."""
        self.items.append(f'<g transform="{transform}">')

    def end(self):
        self.items.append("</g>")

    def _two(self, x1, y1, x2, y2, body, blen):
        """Leads from both points to a symbol of length blen (in units) drawn along the local
        x axis; body(s) draws the symbol in unit coordinates starting at s."""
        L = math.hypot(x2 - x1, y2 - y1) / self.u
        a = math.degrees(math.atan2(y2 - y1, x2 - x1))
        s = (L - blen) / 2
        sw = self.stroke / self.u
        inner = f'<path d="M0 0 H{s:g} M{s + blen:g} 0 H{L:g}"/>' + body(s)
        self.items.append(f'<g transform="translate({x1:g} {y1:g}) rotate({a:g}) scale({self.u:g})" '
                          f'stroke-width="{sw:g}">{inner}</g>')

    def hop_wire(self, a, b, hops, r=3):
        """A horizontal wire from a to b that jumps over the vertical wires at the x of `hops`."""
        (x1, y), (x2, _) = a, b
        r *= self.u
        d = f"M{x1:g} {y:g}"
        for xh in sorted(hops, reverse=x2 < x1):
            d += f" H{xh - r if x2 > x1 else xh + r:g} a{r:g} {r:g} 0 0 {1 if x2 > x1 else 0} {2 * r if x2 > x1 else -2 * r:g} 0"
        d += f" H{x2:g}"
        self.items.append(f'<path d="{d}"/>')

    def vhop_wire(self, a, b, hops, r=3):
        """A vertical wire from a to b that jumps over the horizontal wires at the y of `hops`."""
        (x, y1), (_, y2) = a, b
        r *= self.u
        down = y2 > y1
        d = f"M{x:g} {y1:g}"
        for yh in sorted(hops, reverse=not down):
            d += f" V{yh - r if down else yh + r:g} a{r:g} {r:g} 0 0 {0 if down else 1} 0 {2 * r if down else -2 * r:g}"
        d += f" V{y2:g}"
        self.items.append(f'<path d="{d}"/>')

    def bridge(self, cx, cy, h):
        """A bridge rectifier drawn as a diamond of half-diagonal h: four diodes on its sides, all
        pointing to the top corner (DC+) and away from the bottom corner (DC-). Returns the
        corners top, bottom, left, right."""
        top, bottom, left, right = (cx, cy - h), (cx, cy + h), (cx - h, cy), (cx + h, cy)
        for a, k in ((left, top), (right, top), (bottom, left), (bottom, right)):
            self.diode(*a, *k)
        for pt in (top, bottom, left, right):
            self.dot(*pt)
        return top, bottom, left, right

    def resistor(self, x1, y1, x2, y2):
        def body(s):
            pts = [(s, 0)]
            for i in range(6):
                pts.append((s + 1.5 + i * 2.6, -3.2 if i % 2 == 0 else 3.2))
            pts.append((s + 16, 0))
            return '<path d="M' + " L".join(f"{x:g} {y:g}" for x, y in pts) + '"/>'
        self._two(x1, y1, x2, y2, body, 16)

    def capacitor(self, x1, y1, x2, y2, polar=False, plate=12, mark=1):
        """polar: a "+" beside the first plate, on the side `mark` (1: left of the direction from
        the first point to the second, -1: right)."""
        def body(s):
            h = plate / 2
            out = f'<path d="M{s:g} {-h:g} V{h:g} M{s + 4:g} {-h:g} V{h:g}"/>'
            if polar:
                y = -h - 1 if mark > 0 else h + 1
                out += f'<path d="M{s - 5:g} {y:g} h3 M{s - 3.5:g} {y - 1.5:g} v3"/>'
            return out
        self._two(x1, y1, x2, y2, body, 4)

    def diode(self, x1, y1, x2, y2):
        """Anode at the first point, cathode at the second."""
        def body(s):
            return (f'<path d="M{s:g} -4.5 L{s + 8:g} 0 L{s:g} 4.5 Z" fill="{self.fg}"/>'
                    f'<path d="M{s + 8:g} -4.5 V4.5"/>')
        self._two(x1, y1, x2, y2, body, 8)

    def inductor(self, x1, y1, x2, y2, humps=4, r=3.2, side=-1):
        """r is in picture pixels: the humps fill the given share of the span."""
        r = r / self.u
        def body(s):
            d = f"M{s:g} 0"
            for i in range(humps):
                d += f" a{r:g} {r:g} 0 0 {1 if side < 0 else 0} {2 * r:g} 0"
            return f'<path d="{d}"/>'
        self._two(x1, y1, x2, y2, body, humps * 2 * r)

    def winding(self, x, y1, y2, humps=4, face=1):
        """A vertical winding from y1 to y2 at x whose humps bulge to the right (face 1) or left."""
        r = (y2 - y1) / (2 * humps)
        d = f"M{x:g} {y1:g}"
        for i in range(humps):
            d += f" a{r:g} {r:g} 0 0 {1 if face > 0 else 0} 0 {2 * r:g}"
        self.items.append(f'<path d="{d}"/>')

    def core(self, x, y1, y2, gap=4):
        gap *= self.u
        self.items.append(f'<path d="M{x:g} {y1:g} V{y2:g} M{x + gap:g} {y1:g} V{y2:g}" '
                          f'stroke-width="{self.stroke * 0.85:g}"/>')

    def nmos(self, x, yd, ys, gate="left", label=None, gate_mid=False):
        """An n-channel MOSFET whose drain is at (x, yd) and source at (x, ys); the gate lead
        leaves to the given side, from the gate's lower end (or its middle). Returns the end of
        the gate lead."""
        u = self.u
        m = (yd + ys) / 2
        sgn = -1 if gate == "left" else 1
        cx = x + sgn * 6 * u
        gx = x + sgn * 10 * u
        self.wire((x, yd), (x, m - 7 * u), (cx, m - 7 * u))
        self.wire((x, ys), (x, m + 7 * u), (cx, m + 7 * u))
        # enhancement mode: the channel broken in three, one piece each for drain, body and source
        for a, b in ((-10, -4.5), (-2.5, 2.5), (4.5, 10)):
            self.wire((cx, m + a * u), (cx, m + b * u))
        self.wire((cx, m), (x, m), (x, m + 7 * u))  # the body tied to the source
        # n channel: the arrow on the body lead points at the channel
        self.items.append(f'<path d="M{cx - sgn * u:g} {m:g} l{-sgn * 4 * u:g} {-2.5 * u:g} v{5 * u:g} Z" fill="{self.fg}"/>')
        self.wire((gx, m - 8 * u), (gx, m + 8 * u))
        gy = m if gate_mid else m + 8 * u
        self.wire((gx, gy), (gx + sgn * 8 * u, gy))
        if label:
            self.text(x - sgn * 4 * u, m + 3 * u, label, anchor="start" if sgn < 0 else "end")
        return (gx + sgn * 8 * u, gy)

    def npn(self, x, yc, ye, label=None, base="left", base_lead=True):
        """A bipolar npn transistor, collector at (x, yc), emitter at (x, ye), base to the given
        side; the emitter's arrow points out of the transistor. Returns the end of the base
        lead."""
        u = self.u
        m = (yc + ye) / 2
        sgn = -1 if base == "left" else 1
        bx = x + sgn * 9 * u
        self.wire((x, yc), (x, m - 9 * u), (bx, m - 3 * u))
        self.wire((bx, m + 3 * u), (x, m + 9 * u), (x, ye))
        self.wire((bx, m - 8 * u), (bx, m + 8 * u))
        # arrow head at the emitter end, along the emitter line
        self._head((bx, m + 3 * u), (x, m + 9 * u), 5 * u, 2.2 * u)
        if base_lead:
            self.wire((bx, m), (bx + sgn * 8 * u, m))
        else:  # light falls on the base
            for k in (-4, 2):
                self.arrow((bx + sgn * 11 * u, m + (k - 5) * u), (bx + sgn * 3 * u, m + k * u))
        if label:
            self.text(x - sgn * 4 * u, m + 3 * u, label, anchor="start" if sgn < 0 else "end")
        return (bx + sgn * 8 * u, m)

    def phototransistor(self, x, yc, ye, label=None, side="left"):
        """The receiving half of an optocoupler: an npn transistor whose base is lit from `side`."""
        return self.npn(x, yc, ye, label, base=side, base_lead=False)

    def _head(self, a, b, length, half):
        """A filled arrow head at b, pointing from a to b."""
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy)
        dx, dy = dx / n, dy / n
        p1 = (b[0] - length * dx - half * dy, b[1] - length * dy + half * dx)
        p2 = (b[0] - length * dx + half * dy, b[1] - length * dy - half * dx)
        self.items.append(f'<path d="M{b[0]:g} {b[1]:g} L{p1[0]:g} {p1[1]:g} L{p2[0]:g} {p2[1]:g} Z" fill="{self.fg}"/>')

    def arrow(self, a, b):
        """A thin arrow from a to b (light, in an optocoupler)."""
        self.items.append(f'<path d="M{a[0]:g} {a[1]:g} L{b[0]:g} {b[1]:g}" stroke-width="{self.stroke * 0.6:g}"/>')
        self._head(a, b, 3 * self.u, 1.4 * self.u)

    def _local(self, x1, y1, x2, y2, px, py):
        """A point given along the span from (x1, y1) to (x2, y2) (px from the span's middle, py to
        the left of it), in units, as picture pixels."""
        L = math.hypot(x2 - x1, y2 - y1)
        c, s_ = (x2 - x1) / L, (y2 - y1) / L
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        u = self.u
        return (mx + u * (px * c + py * s_), my + u * (px * s_ - py * c))

    def led(self, x1, y1, x2, y2, side=1):
        """A light-emitting diode, anode at the first point: a diode giving off light to its left
        (side 1) or right (-1)."""
        self.diode(x1, y1, x2, y2)
        for k in (-2.5, 1.5):
            self.arrow(self._local(x1, y1, x2, y2, k, 5 * side), self._local(x1, y1, x2, y2, k + 4, 11 * side))

    def shunt_regulator(self, x1, y1, x2, y2):
        """An adjustable shunt regulator (TL431), anode at the first point, cathode at the second:
        a diode whose cathode bar has bent ends, the reference lead leaving the triangle's middle to
        the right. Returns the end of the reference lead."""
        def body(s):
            return (f'<path d="M{s:g} -4.5 L{s + 8:g} 0 L{s:g} 4.5 Z" fill="{self.fg}"/>'
                    f'<path d="M{s + 6.5:g} -5.5 L{s + 8:g} -4.5 V4.5 L{s + 9.5:g} 5.5"/>')
        self._two(x1, y1, x2, y2, body, 8)
        start = self._local(x1, y1, x2, y2, 0, -2.2)
        end = self._local(x1, y1, x2, y2, 0, -7)
        self.wire(start, end)
        return end

    def ground(self, x, y):
        u = self.u
        self.wire((x, y), (x, y + 4 * u))
        self.items.append(f'<path d="M{x - 6 * u:g} {y + 4 * u:g} H{x + 6 * u:g} M{x - 3.5 * u:g} {y + 7 * u:g} '
                          f'H{x + 3.5 * u:g} M{x - 1.2 * u:g} {y + 10 * u:g} H{x + 1.2 * u:g}"/>')

    def svg(self, transform=None):
        body = "\n  ".join(self.items)
        back = "\n  ".join(self.backdrop)
        g_open = f'<g transform="{transform}">' if transform else "<g>"
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n'
                f'  <!-- {self.title} -->\n'
                f'  <rect width="{self.w}" height="{self.h}" fill="{self.bg}"/>\n'
                f'  {back}\n'
                f'  {g_open}<g fill="none" stroke="{self.fg}" stroke-width="{self.stroke:g}" stroke-linecap="round" '
                f'stroke-linejoin="round" font-family="{self.font}">\n  {body}\n  </g></g>\n</svg>\n')
