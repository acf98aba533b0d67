#!/usr/bin/env python3
"""Draws the red-on-black topology pictures of the edit-box designers as SVG files.

Run it from anywhere; it rewrites resources/pictures/<number>.svg.
"""
import os

from circuit_svg import Pic


def output_polarity(p, x, top, bottom, label="Vo", size=9):
    """The output's terminals marked: "+" and the voltage's name at the top terminal, "−" at the
    return, all just left of the terminals."""
    p.text(x - 6, top - 5, label, size, anchor="end")
    p.text(x - 4, top + 11, "+", size, anchor="end")
    p.text(x - 4, bottom - 4, "−", size, anchor="end")


def flyback():
    p = Pic(166, 270, 154, "Flyback stage: Cin, RCD clamp, transformer n = Np/Ns with its polarity dots, switch, output diode, CO, RL")
    top, bot = 22, 140
    p.terminal(8, top); p.terminal(8, bot)
    p.text(4, 90, "Vin", 10)
    p.wire((10, top), (112, top)); p.wire((10, bot), (112, bot))
    p.capacitor(34, top, 34, bot, polar=True); p.dot(34, top); p.dot(34, bot)
    p.text(42, 98, "Cin", 9)  # below the plates, clear of the "+" mark
    # RCD clamp: R parallel C from the rail down to the diode, diode up from the drain
    p.dot(66, top)
    p.wire((66, top), (66, 28)); p.wire((58, 28), (74, 28))
    p.resistor(58, 28, 58, 56); p.capacitor(74, 28, 74, 56, plate=10)
    p.wire((58, 56), (74, 56)); p.wire((66, 56), (66, 62))
    p.diode(66, 84, 66, 62)
    p.wire((66, 84), (66, 96), (112, 96)); p.dot(112, 96)
    p.text(51, 45, "R", 9, anchor="end"); p.text(81, 45, "C", 9); p.text(74, 77, "D", 9)
    # transformer: the primary's dot at its rail end, the secondary's at its return end (the
    # output diode conducts while the switch is off)
    p.wire((112, top), (112, 34)); p.winding(112, 34, 82, face=1); p.wire((112, 82), (112, 96))
    p.core(124, 32, 84)
    p.winding(140, 34, 82, face=-1)
    p.polarity(106, 38); p.polarity(146, 78)
    p.text(100, 64, "Np", 9, anchor="end"); p.text(152, 62, "Ns", 9)
    p.text(126, 14, "n=Np/Ns", 9, anchor="middle")
    # switch
    g = p.nmos(112, 96, bot, gate="left", label=None)
    p.wire(g, (g[0] - 4, g[1]))
    p.text(118, 122, "Q", 9)
    # output
    p.wire((140, 82), (140, bot), (262, bot))
    p.wire((140, 34), (140, top), (168, top)); p.diode(168, top, 192, top)
    p.wire((192, top), (262, top))
    p.text(180, 14, "D", 9, anchor="middle")
    p.capacitor(208, top, 208, bot, polar=True); p.dot(208, top); p.dot(208, bot)
    p.text(216, 98, "CO", 9)
    p.resistor(240, top, 240, bot); p.dot(240, top); p.dot(240, bot)
    p.text(246, 78, "RL", 9)
    p.terminal(264, top); p.terminal(264, bot)
    output_polarity(p, 264, top, bot)
    return p


def forward():
    p = Pic(173, 229, 204, "Forward stage: Vin, primary Np with the switch, reset winding N on the same core with its diode D, secondary Ns, two output diodes, output inductor, CO")
    top, bot = 20, 186
    p.terminal(8, top); p.terminal(8, bot)
    p.text(4, 106, "Vin", 10)
    p.wire((10, top), (100, top)); p.wire((10, bot), (100, bot))
    p.core(114, 28, 152)
    # primary from the rail (dot at the rail end) to the switch node
    p.wire((100, top), (100, 30))
    p.winding(100, 30, 84, humps=4, face=1)
    p.polarity(93, 34)
    p.text(82, 62, "Np", 9)
    p.wire((100, 84), (100, 92), (40, 92)); p.dot(40, 92)
    g = p.nmos(40, 92, 150, gate="left")
    p.text(46, 136, "Q", 9)
    p.wire((40, 150), (40, bot)); p.dot(40, bot)
    # reset winding below the primary on the same core, dotted at its ground end: when the
    # switch opens its other end rises above the rail and D returns the core's energy to it
    p.winding(100, 108, 150, humps=3, face=1)
    p.polarity(93, 146)
    p.text(80, 134, "N", 10)
    p.wire((100, 150), (100, bot))
    p.wire((100, 108), (72, 108))
    p.vhop_wire((72, 108), (72, 70), [92])
    p.diode(72, 70, 72, 40)
    p.wire((72, 40), (72, top)); p.dot(72, top)
    p.text(64, 60, "D", 9, anchor="end")
    # secondary, dotted like the primary: it conducts while the switch conducts
    p.winding(130, 40, 100, humps=5, face=-1)
    p.polarity(137, 44)
    p.text(136, 78, "Ns", 9)
    p.wire((130, 40), (130, 30), (140, 30)); p.diode(140, 30, 158, 30); p.wire((158, 30), (168, 30))
    p.text(149, 22, "D1", 9, anchor="middle")
    p.wire((130, 100), (130, 150), (222, 150))
    p.dot(168, 30); p.diode(168, 150, 168, 30); p.dot(168, 150)
    p.text(175, 96, "D2", 9)
    p.inductor(168, 30, 200, 30, humps=4, r=3.5); p.wire((200, 30), (222, 30))
    p.text(184, 20, "Lo", 9, anchor="middle")
    p.capacitor(206, 30, 206, 150, polar=True); p.dot(206, 30); p.dot(206, 150)
    p.text(198, 112, "CO", 9, anchor="end")
    p.terminal(224, 30); p.terminal(224, 150)
    output_polarity(p, 224, 30, 150)
    return p


def output_stage(p, sx, y1, y2, right, ret_y=None):
    """Centre-tapped secondary Ns1/Ns2 at x = sx from y1 to y2 with two rectifiers, the output
    inductor Lo and CO; the centre-tap return hops over the rectifiers' common cathode line."""
    ym = (y1 + y2) / 2
    p.winding(sx, y1, ym - 2, humps=3, face=-1)
    p.winding(sx, ym + 2, y2, humps=3, face=-1)
    p.wire((sx, ym - 2), (sx, ym + 2)); p.dot(sx, ym)
    # both halves wound the same way: dotted at their upper ends
    p.polarity(sx + 6, y1 + 4); p.polarity(sx + 6, ym + 6)
    p.text(sx + 4, (y1 + ym) / 2 + 3, "Ns1", 8); p.text(sx + 4, (ym + y2) / 2 + 3, "Ns2", 8)
    dy1, dy2 = y1 - 14, y2 + 14
    kx = sx + 44
    p.wire((sx, y1), (sx, dy1), (sx + 14, dy1)); p.diode(sx + 14, dy1, sx + 34, dy1)
    p.wire((sx + 34, dy1), (kx, dy1))
    p.wire((sx, y2), (sx, dy2), (sx + 14, dy2)); p.diode(sx + 14, dy2, sx + 34, dy2)
    p.wire((sx + 34, dy2), (kx, dy2), (kx, dy1)); p.dot(kx, dy1)
    p.text(sx + 18, dy1 - 6, "D1", 8); p.text(sx + 18, dy2 + 13, "D2", 8)
    # centre tap to the output return, hopping over the cathode line
    p.hop_wire((sx, ym), (right - 2, ym), [kx])
    lx = kx + 4
    p.wire((kx, dy1), (lx, dy1)); p.inductor(lx, dy1, right - 8, dy1, humps=3, r=(right - 8 - lx) / 6.0 * 0.999)
    p.text((lx + right - 8) / 2, dy1 - 7, "Lo", 8, anchor="middle")
    cx = right - 10
    p.wire((right - 8, dy1), (right - 2, dy1))
    p.dot(cx, dy1); p.dot(cx, ym)
    p.capacitor(cx, dy1, cx, ym, polar=True, plate=10)
    p.text(cx - 8, (dy1 + ym) / 2 + 3, "CO", 8, anchor="end")
    p.terminal(right, dy1); p.terminal(right, ym)
    p.text(right + 2, dy1 - 6, "Vo", 8, anchor="end")  # at the + terminal


def half_bridge():
    p = Pic(175, 221, 180, "Half-bridge stage: two switches and two split capacitors across Vin, primary Np, secondaries Ns1 and Ns2 with two diodes, output inductor, CO")
    top, bot = 16, 164
    p.terminal(6, top); p.terminal(6, bot)
    p.text(2, 10, "Vin", 8)
    p.wire((8, top), (56, top)); p.wire((8, bot), (56, bot))
    p.dot(22, top); p.dot(22, bot)
    p.capacitor(22, top, 22, 90); p.capacitor(22, 90, 22, bot); p.dot(22, 90)
    p.text(14, 56, "C1", 8, anchor="end"); p.text(14, 132, "C2", 8, anchor="end")
    p.nmos(56, top, 84, gate="right"); p.nmos(56, 96, bot, gate="right")
    p.wire((56, 84), (56, 96)); p.dot(56, 90)
    p.text(53, 44, "Q1", 8, anchor="end"); p.text(53, 124, "Q2", 8, anchor="end")
    # primary between the switch midpoint and the capacitor midpoint
    p.wire((56, 90), (82, 90), (82, 72), (96, 72))
    p.winding(96, 72, 108, humps=3, face=1)
    p.polarity(91, 80)
    p.wire((22, 90), (38, 90), (38, 150))
    p.hop_wire((38, 150), (96, 150), [56])
    p.wire((96, 150), (96, 108))
    p.text(88, 68, "Np", 8, anchor="end")
    p.core(108, 50, 130)
    output_stage(p, 124, 50, 130, 216)
    return p


def full_bridge():
    p = Pic(176, 218, 196, "Full-bridge stage: four switches, primary Np, secondaries Ns1 and Ns2, two diodes, output inductor, CO")
    top, bot = 14, 182
    p.terminal(6, top); p.terminal(6, bot)
    p.text(2, 100, "Vin", 8)
    p.wire((8, top), (76, top)); p.wire((8, bot), (76, bot))
    for x, name in ((28, ("Q1", "Q2")), (76, ("Q3", "Q4"))):
        p.dot(x, top) if x == 28 else None
        p.nmos(x, top, 88, gate="left"); p.nmos(x, 108, bot, gate="left")
        p.wire((x, 88), (x, 108)); p.dot(x, 98)
        p.text(x + 4, 56, name[0], 8); p.text(x + 4, 150, name[1], 8)
    p.dot(28, bot)
    # primary between the two leg midpoints; the left leg's lead hops over the right leg
    p.wire((76, 98), (88, 98), (88, 74), (96, 74))
    p.winding(96, 74, 122, humps=4, face=1)
    p.polarity(91, 82)
    p.wire((96, 122), (96, 130))
    p.hop_wire((96, 130), (44, 130), [76])
    p.wire((44, 130), (44, 98), (28, 98))
    p.text(92, 68, "Np", 8, anchor="end")
    p.core(110, 56, 140)
    output_stage(p, 124, 56, 140, 213)
    return p


def push_pull():
    p = Pic(174, 243, 196, "Push-pull stage: Vin into the centre tap of Np1 and Np2 with two switches, secondaries Ns1 and Ns2 with two diodes, output inductor, CO")
    px, bot = 110, 182
    p.terminal(8, 98); p.terminal(8, bot)
    p.text(4, 90, "Vin", 9)
    # Vin into the centre tap; the line hops over Q1's source return
    p.hop_wire((10, 98), (px, 98), [40])
    p.winding(px, 54, 96, humps=3, face=1)
    p.winding(px, 100, 142, humps=3, face=1)
    p.polarity(px - 6, 58); p.polarity(px - 6, 104)
    p.wire((px, 96), (px, 100)); p.dot(px, 98)
    p.text(px - 4, 78, "Np1", 8, anchor="end"); p.text(px - 4, 124, "Np2", 8, anchor="end")
    p.wire((px, 54), (px, 44), (70, 44))
    p.nmos(70, 44, 80, gate="left")
    p.wire((70, 80), (70, 86), (40, 86), (40, bot))
    p.text(74, 66, "Q1", 8)
    p.wire((px, 142), (px, 150), (70, 150))
    p.nmos(70, 150, bot, gate="left")
    p.text(74, 172, "Q2", 8)
    p.wire((10, bot), (70, bot)); p.dot(40, bot)
    p.core(124, 40, 156)
    output_stage(p, 142, 56, 140, 238)
    return p


def rcc():
    p = Pic(209, 234, 129, "RCC stage: Vin and Cin, the bipolar switch with its base resistor and feedback winding, Np, Ns, output diode D, CO, RL")
    top, bot = 14, 116
    p.terminal(6, top); p.terminal(6, bot)
    p.text(2, 70, "Vin", 8)
    p.wire((8, top), (128, top)); p.wire((8, bot), (128, bot))
    p.capacitor(28, top, 28, bot, polar=True); p.dot(28, top); p.dot(28, bot)
    p.text(35, 78, "Cin", 8)  # below the "+" mark, clear of the plates
    # start-up resistor Rb from the input rail to the base
    p.dot(104, top)
    p.resistor(104, 24, 104, 62); p.wire((104, top), (104, 24)); p.wire((104, 62), (104, 90))
    p.text(98, 46, "Rb", 8, anchor="end")
    # feedback winding Nb: its dotted end (positive while the switch conducts) drives the base
    # through C and R
    p.winding(58, 92, 112, humps=2, face=1)
    p.wire((58, 112), (58, bot)); p.dot(58, bot)
    p.polarity(52, 95)
    p.text(50, 110, "Nb", 8, anchor="end")
    p.wire((58, 92), (58, 90), (64, 90))
    p.capacitor(64, 90, 76, 90, plate=8)
    p.text(70, 81, "C", 7, anchor="middle")
    p.wire((76, 90), (80, 90)); p.resistor(80, 90, 100, 90); p.wire((100, 90), (111, 90))
    p.text(90, 81, "R", 7, anchor="middle")
    p.dot(104, 90)
    p.npn(128, 64, bot, label="Q")
    # transformer: the primary dotted at its rail end, the secondary at its return end (the
    # output diode conducts while the switch is off); the dots stand beside the windings, on the
    # side away from their humps
    p.wire((128, top), (128, 22)); p.winding(128, 22, 62, humps=3, face=1); p.wire((128, 62), (128, 64))
    p.polarity(122, 26)
    p.text(124, 52, "Np", 8, anchor="end")
    p.core(142, 20, 64)
    p.winding(160, 22, 62, humps=3, face=-1)
    p.polarity(166, 58)
    p.text(165, 44, "Ns", 8)
    p.wire((160, 62), (160, bot), (228, bot))
    p.wire((160, 22), (160, top), (170, top)); p.diode(170, top, 188, top)
    p.wire((188, top), (228, top)); p.text(179, 29, "D", 8, anchor="middle")
    p.capacitor(198, top, 198, bot, polar=True); p.dot(198, top); p.dot(198, bot)
    p.text(190, 88, "CO", 8, anchor="end")
    p.resistor(218, top, 218, bot); p.dot(218, top); p.dot(218, bot)
    p.text(222, 90, "RL", 7)
    p.terminal(230, top); p.terminal(230, bot)
    output_polarity(p, 230, top, bot, size=8)
    # The designer's picture frame crosses the picture's top rows: the drawing stands a little lower.
    p.shift = 6
    return p


def buck():
    p = Pic(167, 225, 117, "Buck: Vin, switch, diode D, inductor L, Co and RL")
    top, bot = 24, 102
    p.terminal(8, top); p.terminal(8, bot); p.text(4, 68, "Vin", 9)
    p.wire((10, top), (40, top))
    # the switch drawn horizontally: drain left, source right, gate below
    p.wire((40, top), (44, top))
    sw(p, 44, 76, top)
    p.text(60, 12, "Q", 9, anchor="middle")
    p.wire((76, top), (96, top)); p.dot(96, top)
    p.diode(96, bot, 96, top); p.text(104, 68, "D", 9)
    p.wire((96, top), (110, top)); p.inductor(110, top, 150, top, humps=4, r=5)
    p.text(130, 14, "L", 9, anchor="middle")
    p.wire((150, top), (218, top)); p.wire((10, bot), (218, bot)); p.dot(96, bot)
    p.capacitor(170, top, 170, bot, polar=True); p.dot(170, top); p.dot(170, bot); p.text(178, 68, "Co", 9)
    p.resistor(200, top, 200, bot); p.dot(200, top); p.dot(200, bot); p.text(205, 56, "RL", 9)
    p.terminal(220, top); p.terminal(220, bot)
    return p


def boost():
    p = Pic(168, 217, 115, "Boost: Vin, inductor L, switch, diode D, Co and RL")
    top, bot = 24, 100
    p.terminal(8, top); p.terminal(8, bot); p.text(4, 66, "Vin", 9)
    p.wire((10, top), (22, top)); p.inductor(22, top, 62, top, humps=4, r=5)
    p.text(42, 14, "L", 9, anchor="middle")
    p.wire((62, top), (84, top)); p.dot(84, top)
    p.nmos(84, top, bot, gate="left"); p.text(90, 66, "Q", 9)
    p.wire((84, top), (108, top)); p.diode(108, top, 132, top); p.text(116, 14, "D", 9)
    p.wire((132, top), (210, top)); p.wire((10, bot), (210, bot)); p.dot(84, bot)
    p.capacitor(160, top, 160, bot, polar=True); p.dot(160, top); p.dot(160, bot); p.text(168, 66, "Co", 9)
    p.resistor(190, top, 190, bot); p.dot(190, top); p.dot(190, bot); p.text(195, 54, "RL", 9)
    p.terminal(212, top); p.terminal(212, bot)
    return p


def buck_boost():
    p = Pic(169, 208, 105, "Buck-boost: Vin, switch, inductor L, diode D, Co and RL (inverted output)")
    top, bot = 22, 92
    p.terminal(8, top); p.terminal(8, bot); p.text(4, 62, "Vin", 9)
    p.wire((10, top), (30, top))
    sw(p, 30, 62, top)
    p.text(46, 11, "Q", 9, anchor="middle")
    p.wire((62, top), (80, top)); p.dot(80, top)
    p.inductor(80, top, 80, bot, humps=4, r=5); p.text(88, 60, "L", 9)
    p.wire((10, bot), (200, bot)); p.dot(80, bot)
    p.diode(118, top, 94, top); p.wire((80, top), (94, top)); p.text(102, 12, "D", 9)
    p.wire((118, top), (200, top))
    p.capacitor(150, bot, 150, top, polar=True); p.dot(150, top); p.dot(150, bot); p.text(158, 60, "Co", 9)
    p.resistor(180, top, 180, bot); p.dot(180, top); p.dot(180, bot); p.text(185, 50, "RL", 9)
    p.terminal(202, top); p.terminal(202, bot)
    p.text(204, 12, "-", 10, anchor="end"); p.text(204, 104, "+", 10, anchor="end")
    return p


def sw(p, x1, x2, y):
    """A MOSFET lying along a horizontal wire, drain at x1 and source at x2, gate below."""
    p.begin(f"translate({x1:g} {y:g}) rotate(-90)")
    p.nmos(0, 0, x2 - x1, gate="left")
    p.end()


def write_all():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "resources", "pictures")
    for make in (flyback, forward, half_bridge, full_bridge, push_pull, rcc, buck, boost, buck_boost):
        pic = make()
        shift = getattr(pic, "shift", 0)
        with open(os.path.join(out, f"{pic.number}.svg"), "w", encoding="utf-8") as f:
            f.write(pic.svg(f"translate(0 {shift})" if shift else None))


if __name__ == "__main__":
    write_all()
