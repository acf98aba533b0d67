#!/usr/bin/env python3
"""Draws the six schematic backgrounds of the graphic flyback designer (1043 x 507 pixels):
PWM flyback (239 light, 268 cyan), RCC (255, 266: the auxiliary winding drives the switch gate
through a capacitor and a resistor) and PSR (260, 267: a sense resistor in the switch source).

The circuit is laid out in the window's client pixels (1050 x 480), where the designer draws its
labels, values and hit regions; the window stretches the picture (source: its width and its
height + 10 rows) over the client area, so the drawing is mapped back into picture pixels here.

    draw-schematics.py            rewrite resources/pictures/{239,268,255,266,260,267}.svg
    draw-schematics.py --preview DIR
                                  also write DIR/<n>-preview.svg with the designer's texts and
                                  hit regions drawn over the picture, for checking the layout
"""
import os
import sys

from circuit_svg import Pic

PIC_W, PIC_H = 1043, 507
CLIENT_W, CLIENT_H = 1050, 480
TO_PICTURE = f"scale({PIC_W / CLIENT_W:.6f} {(PIC_H + 10) / CLIENT_H:.6f})"

THEMES = {
    "light": dict(bg="#f7f5ee", fg="#1d3a78"),
    "cyan": dict(bg="#c4eff1", fg="#17365f"),
}

VARIANTS = {  # variant: (light picture, cyan picture)
    "pwm": (239, 268),
    "rcc": (255, 266),
    "psr": (260, 267),
}


# Where the parts sit, in client pixels. The designer writes its texts at fixed places (see
# VALUES below) and opens a part's dialog from a hit region over the part's red label (HITS); the
# wires run between the texts, never through them.
RAIL = 50              # DC+ from the bridge to the leakage inductance
PX, SX = 690, 730      # primary and secondary winding (the auxiliary winding shares PX)
CORE = 710             # the core's two bars, right of the primary's humps, left of the secondary's
DRAIN = 245            # the switch node: primary bottom, clamp diode, switch
SW = 470               # the switch
CLAMP_R, CLAMP_C = 440, 466   # the clamp's resistor and capacitor, right of their values
DO = 848               # the output rectifier, right of its label
AUX_TOP, AUX_BOTTOM = 268, 312


def source_and_bridge(p):
    """The AC source, the bridge (its DC- to the primary ground) and the DC+ rail."""
    p.items.append('<circle cx="60" cy="76" r="13"/>')
    p.items.append('<path d="M51 76 q4.5 -9 9 0 t9 0"/>')
    with p.scale(1.25):
        top, bottom, left, right = p.bridge(160, 80, 30)
    p.wire((60, 63), (60, 46), (104, 46), (104, 80), left)
    p.wire((60, 89), (60, 124), (216, 124), (216, 80), right)
    p.vhop_wire(bottom, (160, 138), [124])
    p.ground(160, 138)
    p.wire(top, (160, RAIL), (555, RAIL))


def input_capacitor(p):
    """Cin from the rail to ground, its plates just below its label."""
    p.dot(280, RAIL)
    p.wire((280, RAIL), (280, 194))
    p.capacitor(280, 194, 280, 212, polar=True, plate=12)
    p.wire((280, 212), (280, 288))
    p.ground(280, 288)


def clamp(p):
    """The RCD clamp: R and C in parallel from the rail, just right of their values, and the
    diode up from the switch node to their common end."""
    p.dot(CLAMP_R, RAIL); p.dot(CLAMP_C, RAIL)
    p.resistor(CLAMP_R, RAIL, CLAMP_R, 108); p.capacitor(CLAMP_C, RAIL, CLAMP_C, 108, plate=10)
    p.wire((CLAMP_R, 108), (497, 108)); p.dot(CLAMP_C, 108)
    p.diode(497, DRAIN, 497, 108); p.dot(497, DRAIN)
    p.inductor(555, RAIL, 615, RAIL, humps=3, r=10)


def transformer(p, auxiliary):
    """Primary (dot at its top, the end on the rail), core, secondary (dot at its bottom: the
    flyback's secondary conducts while the switch is off) with the output rectifier and capacitor,
    and the auxiliary winding below the primary. `auxiliary`: "secondary" dots it like the
    secondary (PWM and PSR: its rectifier conducts with the output's), "primary" like the primary
    (RCC: it drives the base while the switch conducts)."""
    p.wire((615, RAIL), (PX, RAIL), (PX, 62))
    p.winding(PX, 62, 222, humps=5, face=1)
    p.polarity(PX - 7, 67)
    p.wire((PX, 222), (PX, DRAIN), (SW, DRAIN))
    p.core(CORE, 56, 318, gap=3)
    p.winding(SX, 60, 150, humps=4, face=-1)
    p.polarity(SX + 7, 145)
    p.wire((SX, 60), (SX, 40), (DO - 14, 40)); p.diode(DO - 14, 40, DO + 14, 40)
    p.wire((DO + 14, 40), (1034, 40))
    p.wire((SX, 150), (SX, 175), (1034, 175))
    p.dot(925, 40); p.dot(925, 175)
    p.wire((925, 40), (925, 62))
    p.capacitor(925, 62, 925, 80, polar=True, plate=12, mark=-1)  # "+" left, clear of "Cout"
    p.wire((925, 80), (925, 175))
    p.terminal(1037, 40); p.terminal(1037, 175)
    p.text(1033, 62, "+", 16, anchor="middle", bold=True); p.text(1033, 196, "−", 16, anchor="middle", bold=True)
    p.winding(PX, AUX_TOP, AUX_BOTTOM, humps=2, face=1)
    # (at the top end clear of the lead that leaves it to the left, so it reads as no junction)
    p.polarity(PX - 7, AUX_BOTTOM - 5 if auxiliary == "secondary" else AUX_TOP + 10)
    p.wire((PX, AUX_BOTTOM), (PX, 318)); p.ground(PX, 318)


# The controller's supply and feedback wires come up over the switch node right of the clamp
# diode, left of the primary's values, and run above the switch, over the diode's lead, to the
# controller's top: VCC from the capacitor that holds Vf, FB from the auxiliary winding's divider
# (PSR). The one further right runs higher, so that they do not cross; VCC enters the controller
# from the right, above its output, FB from the top, clear of the frequency's value on its left.
VCC_X, VCC_Y, VCC_IN = 508, 214, (410, 256)
FB_X, FB_Y, FB_PIN = 526, 204, 392


def auxiliary_supply(p):
    """The auxiliary winding's rectifier Df (under its value, over its label), the capacitor that
    holds Vf (beside its label) and the controller's supply from it, VCC."""
    p.wire((PX, AUX_TOP), (660, AUX_TOP), (660, 292), (636, 292))
    p.diode(636, 292, 600, 292)
    p.wire((600, 292), (520, 292)); p.dot(520, 292)
    p.capacitor(520, 292, 520, 304, polar=True, plate=10)
    p.wire((520, 304), (520, 306)); p.ground(520, 306)
    p.wire((520, 292), (VCC_X, 292))
    p.vhop_wire((VCC_X, 292), (VCC_X, VCC_Y), [DRAIN])
    p.hop_wire((VCC_X, VCC_Y), (VCC_IN[0], VCC_Y), [497])
    p.wire((VCC_IN[0], VCC_Y), VCC_IN, (398, VCC_IN[1]))
    p.text(VCC_IN[0] + 6, VCC_Y + 14, "VCC", 11)


def psr_feedback(p):
    """Primary-side regulation: the auxiliary winding's voltage, divided down, is the
    controller's FB input. The upper resistor from the winding's live end, the lower one to
    ground between the labels Vf and Df, over the rectifier's wire."""
    p.dot(660, AUX_TOP)
    with p.scale(1.2):
        p.wire((660, AUX_TOP), (652, AUX_TOP))
        p.resistor(652, AUX_TOP, 606, AUX_TOP)
        p.wire((606, AUX_TOP), (FB_X, AUX_TOP)); p.dot(584, AUX_TOP)
        p.vhop_wire((584, AUX_TOP), (584, 304), [292])
        p.resistor(584, 304, 584, 326)
        p.ground(584, 326)
    p.text(FB_X + 26, AUX_TOP - 5, "FB", 11)
    p.vhop_wire((FB_X, AUX_TOP), (FB_X, FB_Y), [DRAIN])
    p.hop_wire((FB_X, FB_Y), (FB_PIN, FB_Y), [497])
    p.wire((FB_PIN, FB_Y), (FB_PIN, 252))


def pwm_feedback(p):
    """Secondary-side regulation of the PWM flyback: a shunt regulator (TL431) set by a divider
    across the output drives the optocoupler's LED; its transistor pulls the controller's FB pin
    to ground. All of it stands clear of the values: right of the output rectifier's values and
    under the output's return, and under the controller."""
    x, rx, ret = 905, 975, 1020
    p.dot(x, 40)
    p.vhop_wire((x, 40), (x, 196), [175])
    p.dot(x, 190)
    with p.scale(1.2):
        p.resistor(x, 196, x, 220)
        p.wire((x, 220), (x, 224)); p.led(x, 224, x, 246)
        p.wire((x, 246), (x, 252))
        ref = p.shunt_regulator(x, 276, x, 252)
        p.wire((x, 276), (x, 290), (ret, 290), (ret, 175)); p.dot(ret, 175)
        # the divider that sets the output: upper resistor from the output, lower one to its return
        p.wire((x, 190), (rx, 190), (rx, 194)); p.resistor(rx, 194, rx, 220)
        p.wire((rx, 220), (rx, 236)); p.dot(rx, 228)
        p.resistor(rx, 236, rx, 262); p.wire((rx, 262), (rx, 290)); p.dot(rx, 290)
        p.wire(ref, (940, ref[1]), (940, 228), (rx, 228))
        # the optocoupler's transistor from FB (the controller's bottom) to ground, lit from the right
        p.wire((372, 276), (372, 282))
        p.phototransistor(372, 282, 306, side="right")
        p.ground(372, 306)
    p.text(x - 9, 240, "PC1", 11, anchor="end")
    p.text(x - 9, 268, "TL431", 11, anchor="end")
    p.text(364, 302, "PC1", 11, anchor="end")


def controller(p):
    """The PWM controller under its hit region; its output drives the gate."""
    p.items.append('<rect x="360" y="252" width="38" height="24" rx="2"/>')
    p.items.append('<path d="M365 270 h5 v-12 h7 v12 h5 v-12 h7 v12 h4" stroke-width="1.3"/>')


def pwm_switch(p, sense):
    """The MOSFET at the switch node, driven by the controller; its source to ground, through the
    sense resistor when `sense` (PSR), whose top the controller's current-sense input reads."""
    controller(p)
    gate = p.nmos(SW, DRAIN, 281, gate="left", gate_mid=True)
    p.wire((398, 264), gate)
    if sense:
        p.dot(SW, 284)
        p.wire((SW, 281), (SW, 286))
        with p.scale(1.2):
            p.resistor(SW, 286, SW, 306)
            p.wire((SW, 306), (488, 306))
            p.ground(488, 306)
        p.wire((SW, 284), (392, 284), (392, 276))
    else:
        p.ground(SW, 281)


def rcc_drive(p):
    """The self-oscillating drive: the bipolar switch, the start-up resistor from the rail to its
    base, the base-emitter resistor under the drive's hit region, and the feedback winding's
    series capacitor and base resistor, over the switch node to the base."""
    base = p.npn(SW, DRAIN, 291, base="left")
    p.ground(SW, 291)
    bn = (425, base[1])
    p.wire(base, bn); p.dot(*bn)
    # start-up resistor from the rail
    p.dot(425, RAIL)
    p.wire((425, RAIL), (425, 140))
    p.resistor(425, 140, 425, 186)
    p.wire((425, 186), bn)
    # base-emitter resistor to ground, under the hit region
    p.wire(bn, (398, bn[1]))
    p.resistor(398, bn[1], 366, bn[1])
    p.wire((366, bn[1]), (366, 284)); p.ground(366, 284)
    # feedback: winding top (dotted) -> C -> base resistor -> over the switch node -> base
    p.wire((PX, AUX_TOP), (664, AUX_TOP))
    p.capacitor(664, AUX_TOP, 640, AUX_TOP, plate=10)
    p.wire((640, AUX_TOP), (630, AUX_TOP))
    p.resistor(630, AUX_TOP, 586, AUX_TOP)
    p.wire((586, AUX_TOP), (526, AUX_TOP))
    p.vhop_wire((526, AUX_TOP), (526, 212), [DRAIN])
    p.hop_wire((526, 212), (425, 212), [497])
    p.dot(425, 212)


def draw(variant, theme):
    number = VARIANTS[variant][0 if theme == "light" else 1]
    what = {"pwm": "PWM flyback", "rcc": "RCC flyback (self-oscillating)",
            "psr": "primary-side regulated flyback"}[variant]
    p = Pic(number, PIC_W, PIC_H, f"{what}, {theme} background: bridge, Cin, RCD clamp, leakage "
            "inductance, transformer with primary, secondary and auxiliary windings, switch, "
            "output rectifier and capacitor", u=1.7, stroke=2.0, **THEMES[theme])
    source_and_bridge(p)
    input_capacitor(p)
    clamp(p)
    transformer(p, "primary" if variant == "rcc" else "secondary")
    if variant == "rcc":
        rcc_drive(p)
    else:
        auxiliary_supply(p)
        if variant == "psr":
            psr_feedback(p)
        else:
            pwm_feedback(p)
        pwm_switch(p, sense=variant == "psr")
    return p


# What the designer draws over the picture (client pixels), for the preview only.
LABELS = [("AC", 10, 66), ("η", 13, 103), ("Cin", 235, 166), ("Llk", 560, 14),
          ("Transformer", 668, 17), ("Do", 805, 16), ("Cout", 940, 60), ("Out", 1003, 96),
          ("Qsw", 424, 307), ("Vf", 534, 315), ("Df", 605, 314)]
VALUES = [(12, 130, "AC:90-265V"), (12, 150, "频率:50Hz"), (12, 170, "效率:80%"),
          (292, 123, "最低整流电压:97.12V"), (292, 143, "纹波:20%"), (292, 235, "开关频率:65KHz"),
          (292, 215, "Td/T:0.5"), (379, 330, "开关管耐压:650V"), (538, 51, "漏感:2%"),
          (538, 71, "漏感尖峰:150V"), (521, 253, "15V"), (603, 253, "0.7V"), (869, 47, "0.5V"),
          (1000, 80, "120mV"), (727, 268, "CCM模式"), (727, 288, "磁芯:EE25/13/7"),
          (727, 308, "Ae:52mm2"), (727, 328, "Le:57.5mm"), (727, 348, "峰值磁密:2500GS"),
          (727, 368, "饱和磁密:3900GS"), (727, 388, "纹波率:0.4"), (727, 408, "电流密度:400cmil/A"),
          (292, 255, "Dmax:0.45"), (292, 275, "Tdie:5%"), (379, 350, "耐压裕量:150.6V"),
          (538, 211, "折射电压:85.71V"), (305, 305, "Rsense:1.234Ω"), (350, 61, "100.12KΩ"),
          (350, 81, "2.2046nF"), (292, 163, "电容:47.12μF"), (269, 26, "输入电流平均值:0.2842A"),
          (538, 91, "电流峰值:1.234A"), (538, 111, "电流有效值:0.6543A"),
          (538, 131, "初级电感量:1234.567μH"), (538, 151, "初级匝数:52Ts"),
          (538, 171, "初级线径φ:0.3456mm"), (538, 191, "气隙:0.1234mm"),
          (750, 71, "电流峰值:8.765A"), (750, 91, "电流有效值:4.321A"),
          (750, 111, "次级电感量:12.3456μH"), (750, 131, "次级匝数:7Ts"),
          (750, 151, "次级线径φ:1.234mm"), (615, 350, "12Ts"), (615, 370, "φ:Unknown"),
          (945, 131, "16V"), (945, 151, "估计:1234.56μF"), (868, 22, "耐压>:60.5V"),
          (955, 22, "电流>:15A"), (1000, 55, "12V"), (1000, 68, "5A"), (379, 370, "电流推荐值:12A"),
          (21, 396, "Auto processing......"), (21, 416, "Initialize complete!")]
HITS = [(10, 46, 66, 86), (13, 30, 103, 122), (235, 265, 166, 186), (358, 400, 252, 276),
        (424, 460, 307, 324), (560, 590, 14, 32), (668, 783, 17, 34), (805, 832, 16, 35),
        (940, 981, 60, 79), (1003, 1043, 96, 120), (605, 629, 314, 332), (534, 560, 315, 333)]


# Texts only some variants draw: (x, y) -> the variants that draw them.
ONLY = {(292, 215): {"psr"}, (305, 305): {"psr"}, (521, 253): {"pwm"}, (603, 253): {"pwm"}}


def preview(p, variant):
    over = []
    for x1, x2, y1, y2 in HITS:
        over.append(f'<rect x="{x1}" y="{y1}" width="{x2 - x1}" height="{y2 - y1}" fill="none" '
                    f'stroke="#00a000" stroke-dasharray="2 2"/>')
    for s, x, y in LABELS:
        over.append(f'<text x="{x}" y="{y + 17}" font-size="21" fill="#ff0000" '
                    f'font-family="WenQuanYi Micro Hei">{s}</text>')
    for x, y, s in VALUES:
        if variant not in ONLY.get((x, y), {variant}):
            continue
        if variant == "rcc" and (x, y) == (615, 350):
            s = "Ts:Unknown"
        over.append(f'<text x="{x}" y="{y + 11}" font-size="12" fill="#c000c0" '
                    f'font-family="WenQuanYi Micro Hei">{s}</text>')
    over.append('<rect x="160" y="396" width="220" height="16" fill="#4a90e2" opacity="0.5"/>')
    svg = p.svg(TO_PICTURE)
    # the preview shows client pixels: undo the stretch for the whole picture
    inner = svg.split(">", 1)[1].rsplit("</svg>", 1)[0]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CLIENT_W}" height="{CLIENT_H}">'
            f'<g transform="scale({CLIENT_W / PIC_W:.6f} {CLIENT_H / (PIC_H + 10):.6f})">{inner}</g>'
            + "".join(over) + "</svg>\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "resources", "pictures")
    pdir = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--preview" else None
    for variant in VARIANTS:
        for theme in THEMES:
            p = draw(variant, theme)
            with open(os.path.join(out, f"{p.number}.svg"), "w", encoding="utf-8") as f:
                f.write(p.svg(TO_PICTURE))
            if pdir:
                with open(os.path.join(pdir, f"{p.number}-preview.svg"), "w", encoding="utf-8") as f:
                    f.write(preview(p, variant))


if __name__ == "__main__":
    main()
