#!/usr/bin/env python3
"""Draws the reference sheets of the formula and layout editor as SVG files.

Each sheet shows one topology family as the formula files see it: the circuit with the names of
its formula variables, the variable table (name and the label of its box) and the main built-in
formulas, so that a user writing a formula file has the circuit beside the text. The build turns
them into the JPEG pictures of the Code folder.

Run it from anywhere; it rewrites resources/code/<name>.svg.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("topologies", os.path.join(HERE, "draw-topologies.py"))
topologies = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(topologies)

W, H = 1280, 900
INK = "#1b1b1b"
PAPER = "#ffffff"
VAR = "#0b4fb3"      # variable names
ACCENT = "#b00000"   # titles
FONT = "WenQuanYi Micro Hei, AR PL UMing CN, DejaVu Sans, sans-serif"
MONO = "DejaVu Sans Mono, WenQuanYi Micro Hei Mono, monospace"


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Sheet:
    def __init__(self, name, title, files):
        self.name, self.title, self.files = name, title, files
        self.items = []

    def text(self, x, y, s, size=16, fill=INK, anchor="start", weight="normal", font=FONT):
        self.items.append(f'<text x="{x}" y="{y}" font-family="{font}" font-size="{size}" fill="{fill}" '
                          f'text-anchor="{anchor}" font-weight="{weight}" xml:space="preserve">{esc(s)}</text>')

    def rect(self, x, y, w, h, stroke="#9aa7b8", fill="none"):
        self.items.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="{stroke}"/>')

    def circuit(self, pic, x, y, scale, callouts=()):
        """The topology drawing `pic` (a circuit_svg.Pic) in dark ink at (x, y), scaled. Callouts
        name the formula variables of a part: (ax, ay, tx, ty, text) in the drawing's own units,
        the text at (tx, ty) (above or below the drawing) with a leader line to the part at
        (ax, ay); ax None for a text without a leader."""
        body = "\n".join(pic.items)
        body = body.replace(pic.bg, "@BG@").replace(pic.fg, INK).replace("@BG@", PAPER)
        self.items.append(
            f'<g transform="translate({x} {y}) scale({scale})" fill="none" stroke="{INK}" '
            f'stroke-width="{pic.stroke:g}" stroke-linecap="round" stroke-linejoin="round" '
            f'font-family="{pic.font}">{body}</g>')
        for ax, ay, tx, ty, label in callouts:
            X, Y = x + tx * scale, y + ty * scale
            if ax is not None:
                AX, AY = x + ax * scale, y + ay * scale
                # the leader leaves the text's edge nearest the part
                LY = Y + 4 if AY > Y else Y - 15
                self.items.append(f'<path d="M{X + 6:g} {LY:g} L{AX:g} {AY:g}" stroke="{VAR}" '
                                  f'stroke-width="1" stroke-dasharray="3 2" fill="none"/>')
                self.items.append(f'<circle cx="{AX:g}" cy="{AY:g}" r="2.5" fill="{VAR}"/>')
            self.text(X, Y, label, 15, VAR, weight="bold")

    def header(self):
        self.rect(0, 0, W, 72, stroke="none", fill="#eef2f7")
        self.text(24, 46, self.title, 28, ACCENT, weight="bold")
        # the formula files three to a line, right-aligned above the layout file
        files = self.files[0]
        lines = ["、".join(files[i:i + 3]) for i in range(0, len(files), 3)]
        for k, line in enumerate(lines):
            self.text(W - 24, 24 + 20 * k, ("公式文件：" if k == 0 else "") + line, 15, anchor="end")
        self.text(W - 24, 24 + 20 * len(lines), "界面文件：" + self.files[1], 15, anchor="end")

    def variables(self, x, y, rows, columns=2, colw=300, pitch=22):
        """The variable table: name and label, top to bottom then the next column."""
        self.text(x, y, "变量（名称区分大小写）与对应的输入框", 18, ACCENT, weight="bold")
        per = (len(rows) + columns - 1) // columns
        for i, (name, label) in enumerate(rows):
            cx = x + (i // per) * colw
            cy = y + 30 + (i % per) * pitch
            self.text(cx, cy, name, 15, VAR, weight="bold", font=MONO)
            self.text(cx + 70, cy, label, 15)

    def formulas(self, x, y, lines, pitch=25):
        self.text(x, y, "主要公式（内置计算；η = Eff/100，√2 取 1.414）", 18, ACCENT, weight="bold")
        for i, line in enumerate(lines):
            self.text(x, y + 32 + i * pitch, line, 16, font=MONO)

    def footer(self):
        self.rect(0, H - 40, W, 40, stroke="none", fill="#eef2f7")
        self.text(24, H - 14, "公式文件写法：每句“名称 = 表达式;”，可用 + − * / ( ) 与 pow(a, b)；"
                  "float 名称; 声明中间变量；// 之后为注释；第一个 # 之后不再执行（文件以 # 开头时使用内置公式）。",
                  14)

    def svg(self):
        self.header()
        self.footer()
        body = "\n  ".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
                f'  <!-- Reference sheet: {self.title} -->\n'
                f'  <rect width="{W}" height="{H}" fill="{PAPER}"/>\n  {body}\n</svg>\n')


def dcdc():
    s = Sheet("dcdc", "DC-DC变换器（Buck、Boost、Buck-Boost）",
              (["CCM Buck cfg.txt", "DCM Buck cfg.txt", "CCM Boost cfg.txt", "DCM Boost cfg.txt",
                "CCM Buck-Boost cfg.txt", "DCM Buck-Boost cfg.txt"], "DC-DC Interface.txt"))
    scale = 1.45
    s.text(24, 96, "Buck", 17, ACCENT, weight="bold")
    s.circuit(topologies.buck(), 24, 126, scale,
              [(60, 24, 30, -6, "Vsw"), (130, 20, 100, -6, "L, Ipk, Irms, NL, DL"),
               (10, 72, 0, 130, "VinMin, VinMax"), (96, 70, 96, 130, "Vdf"), (200, 80, 150, 130, "Vo, IoMax, Co")])
    s.text(24, 338, "Boost", 17, ACCENT, weight="bold")
    s.circuit(topologies.boost(), 24, 368, scale,
              [(42, 20, 0, -6, "L, Ipk, Irms, NL, DL"), (120, 24, 136, -6, "Vdf"),
               (10, 70, 0, 128, "VinMin, VinMax"), (84, 70, 96, 128, "Vsw"), (190, 80, 146, 128, "Vo, IoMax, Co")])
    s.text(24, 578, "Buck-Boost（输出反相）", 17, ACCENT, weight="bold")
    s.circuit(topologies.buck_boost(), 24, 608, scale,
              [(46, 22, 30, -6, "Vsw"), (106, 22, 100, -6, "Vdf"), (10, 66, 0, 118, "VinMin, VinMax"),
               (80, 70, 94, 118, "L, Ipk, Irms"), (180, 70, 150, 132, "Vo, IoMax")])
    s.variables(400, 100, [
        ("VinMin", "最低输入电压(V)"), ("VinMax", "最高输入电压(V)"), ("Vo", "输出电压(V)"),
        ("IoMax", "最大负载(A)"), ("Vsw", "开关管Vsw(V)"), ("Vdf", "二极管VD(V)"),
        ("f", "开关频率(kHz)"), ("Ptd", "死区时间(T%)"), ("r", "纹波率(r)"), ("Bpk", "峰值磁密(GS)"),
        ("Bsat", "饱和磁密(GS)"), ("Cmil", "电流密度(cmil/A)"), ("Vopp", "输出纹波电压(mV)"),
        ("Ae", "磁芯面积Ae(mm2)"), ("L", "电感量(μH)"), ("Ipk", "电流峰值(A)"), ("Irms", "电流有效值(A)"),
        ("DL", "绕线线径(mm)"), ("NL", "绕线匝数(Ts)"), ("Ton", "导通时间(μS)"), ("Duty", "占空比"),
        ("Iswrms", "开关管有效电流(A)"), ("Vswm", "开关管耐压>(V)"), ("Idrms", "二极管有效电流(A)"),
        ("Vdm", "二极管耐压>(V)"), ("Co", "输出电容估算值(uF)"), ("Vc", "输出电容耐压>(V)")],
        columns=3, colw=290)
    s.formulas(400, 380, [
        "T = 1000 / f (μs)    Ton = Duty × 10^6 / (f × 1000)    Co = (T − Ton) × IoMax / (Vopp × 0.001)",
        "CCM Buck:        Duty = (Vo + Vdf) / (Vdf + VinMax − Vsw)    IL = IoMax",
        "                 VL = VinMax − Vsw − Vo",
        "CCM Boost:       Duty = (Vo − VinMin + Vdf) / (Vdf + Vo − Vsw)    IL = IoMax / (1 − Duty)",
        "CCM Buck-Boost:  Duty = (Vo + Vdf) / (Vdf + Vo + VinMin − Vsw)    IL = IoMax / (1 − Duty)",
        "                 Boost、Buck-Boost:  VL = VinMin − Vsw",
        "CCM:  L = VL × Ton / (r × IL)    Ipk = (r/2 + 1) × IL    Irms = √(r²/12 + 1) × IL",
        "      NL = VL × 10000 × Ton / (ΔB × Ae),   ΔB = r × 2 × Bpk / (r + 2)",
        "DCM:  Ton = (1 − Ptd × 0.01) × T × (上面的 Duty 式)    Duty = Ton / T",
        "      Ipk = VL × Ton / L    NL = VL × 10000 × Ton / (Bpk × Ae)",
        "DL = √(Cmil × Irms) / 39.37    Vc = 1.2 × Vo",
        "Buck 需 VinMin > Vo，Boost 需 Vo > VinMax；Bpk > Bsat 时提示磁通饱和。",
    ], pitch=26)
    return s


def flyback():
    s = Sheet("flyback", "反激变换器（CCM / DCM）",
              (["CCM反激变换器 cfg.txt", "DCM反激变换器 cfg.txt"], "Flyback Interface.txt"))
    s.circuit(topologies.flyback(), 24, 150, 1.9,
              [(62, 34, 14, -8, "Per, Rlk, Clk"), (112, 44, 60, -21, "Lp, Np, Dp, Ipkp, Irmsp"),
               (140, 44, 130, -34, "Ls, Ns, Ds, Ipks, Irmss"), (180, 22, 176, -8, "Vdf, Vdm, Idm"),
               (12, 88, 0, 170, "VacMin, VacMax"), (26, 100, 20, 186, "Cin"),
               (112, 120, 96, 170, "Vswm, Vswr, Ton"), (126, 84, 110, 186, "Ae, Le, Bpk, Zc"),
               (210, 110, 186, 170, "Po, Vo, Vopp, Co")])
    s.variables(560, 100, [
        ("Po", "输出功率(W)"), ("Vo", "输出电压(V)"), ("Eff", "效率(%)"), ("VacMin", "最低交流输入(V)"),
        ("VacMax", "最高交流输入(V)"), ("Vswm", "开关管耐压(V)"), ("Vswr", "耐压裕量>30(V)"),
        ("f", "开关频率(kHz)"), ("Vdf", "输出整流管压降(V)"), ("r", "纹波率(仅CCM)"),
        ("Ptd", "死区时间(T%)"), ("Cmil", "电流密度(cmil/A)"), ("Vopp", "输出纹波电压(mV)"),
        ("Ve", "磁芯体积Ve(mm3)"), ("Lp", "初级电感量(μH)"), ("Ls", "次级电感量(μH)"),
        ("Np", "初级匝数NP(Ts)"), ("Ns", "次级匝数NS(Ts)"), ("Dp", "初级线径(mm)"), ("Ds", "次级线径(mm)"),
        ("Zc", "气隙长度(mm)"), ("Iin", "电流平均值(A)"), ("Ipkp", "初级电流峰值(A)"),
        ("Irmsp", "初级电流有效值(A)"), ("Iswe", "Isw=10*Irms(A)"), ("Ton", "导通时间Max(uS)"),
        ("Cin", "输入电容>(μF)"), ("Ae", "Ae(mm2)"), ("Le", "Le(mm)"), ("Bpk", "峰值磁密(GS)"),
        ("Bsat", "饱和磁密(GS)"), ("Irmss", "次级电流有效值(A)"), ("Ipks", "次级电流峰值(A)"),
        ("Vdm", "二极管耐压 >(V)"), ("Idm", "二极管电流 >(A)"), ("Co", "输出电容>(μF)"),
        ("Vcm", "输出电容耐压>(V)"), ("Per", "漏感占一次百分比(%)"), ("Clk", "漏感吸收电容>(nF)"),
        ("Rlk", "漏感吸收电阻(KΩ)")], columns=3, colw=240, pitch=21)
    s.formulas(24, 560, [
        "n = ((Vswm − Vswr − 1.414 × VacMax) / 1.4) / (Vo + Vdf)    Io = Po / Vo",
        "CCM 磁芯:  Ve = (r + 2)² / r × 0.7 × (Po × 100 / Eff / f) × 1000   (mm3)",
        "CCM:  Iin = Po × 100 / Eff / (1.414 × VacMin)    D = Iin / (Iin + Io / n)    Ipkp = (1 + r/2) × Io / (1 − D) / n",
        "      Ton = D / (f × 1000) × 10^6    W = 1.414 × VacMin × Ton    Lp = W / ((Io / (1 − D) / n) × r)    Ls = Lp / n²",
        "      N = (2/r + 1) × W × 10^-6 / (2 × Bpk × (Ae/100) × 10^-8)    Ns = N / n (向上取整)    Np = n × Ns",
        "DCM:  D = (1 − Ptd × 0.01) × √η × Vo × n / (√η × Vo × n + 1.414 × VacMin × η)",
        "      Ipkp = 2 × Po / (η × 1.414 × VacMin × D)    Lp = (1.414 × VacMin × 10^6 × D / (f × 1000)) / Ipkp",
        "Dp = √(Cmil × Irmsp) / 39.37    Ds = √(Cmil × Irmss) / 39.37    Vdm = (1.414 × VacMax / n + Vo) × 1.2",
        "RCD:  Vc = Vswm − Vswr − 1.414 × VacMax    Rlk = Vc² / 1750 / (Ipkp² × Lp × 10^-6 × Per × 0.01 × f × 1000)",
        "      (Vc² / Rlk = ½ × Llk × Ipkp² × f × Vc / (Vc − Vc/1.4))    Clk = 10^9 / (0.1 × Rlk × 1000 × f × 1000)",
    ])
    return s


def rcc():
    s = Sheet("rcc", "RCC变换器（自激式反激）", (["RCC cfg.txt"], "RCC Interface.txt"))
    s.circuit(topologies.rcc(), 24, 150, 2.0,
              [(144, 22, 96, -8, "Ae, Bpk"), (177, 14, 172, -8, "Vdf"),
               (128, 40, 40, -21, "Lp, Np, Dp, Ipkp, Irmsp"), (158, 40, 120, -34, "Ls, Ns, Ds, Ipks, Irmss"),
               (8, 74, 0, 140, "VacMin, VacMax"), (128, 100, 84, 140, "Vsw, Vswm, Vswr"),
               (216, 90, 150, 154, "Vo, IoMax, IoMin"), (None, None, 0, 154, "fMin, fMax, Eff")])
    s.variables(560, 100, [
        ("VacMin", "最低交流输入(V)"), ("VacMax", "最高交流输入(V)"), ("Vo", "输出电压(V)"),
        ("IoMax", "最大负载电流(A)"), ("IoMin", "最小负载电流(A)"), ("fMin", "最低频率(KHz)"),
        ("Eff", "效率(%)"), ("Vswm", "开关管耐压(V)"), ("Vswr", "耐压余量(V)"), ("Vsw", "开关管压降(V)"),
        ("Vdf", "二极管压降(V)"), ("Bpk", "峰值磁密(GS)"), ("Ae", "磁芯面积Ae(mm2)"),
        ("Cmil", "电流密度(cmil/A)"), ("Lp", "初级电感量(μH)"), ("Ls", "次级电感量(μH)"),
        ("Ipkp", "初级电流峰值(A)"), ("Ipks", "次级电流峰值(A)"), ("Irmsp", "初级电流有效值(A)"),
        ("Irmss", "次级电流有效值(A)"), ("Np", "初级匝数NP(Ts)"), ("Ns", "次级匝数NS(Ts)"),
        ("Dp", "初级线径(mm)"), ("Ds", "次级线径(mm)"), ("fMax", "Imin处最大频率(KHz)")],
        columns=2, colw=350)
    s.formulas(24, 560, [
        "Iin = Vo × IoMax / (Eff × 0.01) / (1.414 × VacMin)",
        "Vr = (Vswm − Vswr − 1.414 × VacMax) / 1.4    n = Vr / (Vo + Vdf)",
        "D = √η × Vo × n / (√η × Vo × n + 1.414 × VacMin × 0.01 × Eff)    （临界导通）",
        "Ipks = 2 × IoMax / (1 − D)    Ipkp = Vo × 2 × IoMax / (Eff × 0.01 × 1.414 × VacMin × D)",
        "Lp = Vo × 2 × 10^6 × IoMax / (Ipkp² × 0.01 × Eff × fMin × 1000)    Ls = Lp / n²",
        "N = 1.414 × VacMin × 10^4 × (D × 1000 / fMin) / (Bpk × Ae)    Ns = N / n (向上取整)    Np = n × Ns",
        "Irmsp = Ipkp × √(D / 3)    Irmss = Ipks × √((1 − D) / 3)    Dp = √(Cmil × Irmsp) / 39.37    Ds = √(Cmil × Irmss) / 39.37",
        "fMax = Eff × 0.001 × 0.01 × Dmin² × V² / (Lp × 2 × 10^-6 × Vo × IoMin)    （最轻负载、最高输入）",
        "      Imin = Vo × IoMin × 100 / Eff / (1.414 × VacMax)    Dmin = Imin / (Imin + IoMin / n)    V = 1.414 × VacMax − Vsw",
    ])
    return s


def forward():
    s = Sheet("forward", "正激变换器（单管，带复位绕组）", (["正激变换器 cfg.txt"], "Forward Interface.txt"))
    s.circuit(topologies.forward(), 24, 150, 1.6,
              [(100, 40, 34, -8, "Ae, Bpk, Ap"), (138, 30, 124, -8, "Vdf"), (84, 60, 40, -22, "Np, Dp, Irmsp"),
               (183, 26, 170, -22, "Lo"), (114, 60, 100, -36, "Ns, Ds, Irmss"),
               (10, 110, 0, 218, "VinMin, VinMax"), (84, 140, 96, 218, "Dmax, f"), (224, 150, 170, 218, "Vo, Io")])
    s.variables(560, 100, [
        ("VinMin", "最低直流输入(V)"), ("VinMax", "最高直流输入(V)"), ("Vo", "输出电压(V)"),
        ("Io", "输出电流(A)"), ("f", "开关频率(kHz)"), ("Eff", "效率(%)"), ("Vdf", "输出二极管≈(V)"),
        ("Dmax", "最大占空比"), ("Bpk", "峰值磁密(GS)"), ("Cmil", "电流密度(cmil/A)"),
        ("Kw", "窗口面积利用系数"), ("Ap", "磁芯面积乘积AP(cm4)"), ("Ae", "Ae(mm2)"),
        ("Np", "初级匝数NP(Ts)"), ("Ns", "次级匝数NS(Ts)"), ("Dp", "初级线径(mm)"), ("Ds", "次级线径(mm)"),
        ("Irmsp", "初级电流有效值(A)"), ("Irmss", "次级电流有效值(A)"), ("Lo", "输出电感(μH)")],
        columns=2, colw=350)
    s.formulas(24, 600, [
        "磁芯:  Pin = Vo × 100 × Io / Eff    Ap = Pin × 506.7 × Cmil / (Kw × 1000 × f × Bpk)   (cm4, AP = Ae × Wa)",
        "验证:  N = (VinMin × 10^6 × Dmax / (f × 1000)) × 100 / (Bpk × Ae × 0.01)",
        "       n = VinMin / ((Vo + Vdf) / Dmax)    Ns = N / n (四舍五入)    Np = n × Ns",
        "       Irmsp = √Dmax × Vo × Io / (VinMin × Dmax × Eff × 0.01)    Irmss = √Dmax × Io",
        "       Dp = √(Cmil × Irmsp) / 39.37    Ds = √(Cmil × Irmss) / 39.37",
        "       Vs = VinMax / n    Lo = (Vs − Vdf − Vo) × (((Vdf + Vo) / Vs) × 1000 / f) / (Io × 0.4)   (μH)",
        "复位绕组与初级匝数相等时，最大占空比应小于 0.5。",
    ])
    return s


def bridge_table(np_label, dmax_label, ae_label="磁芯面积Ae(mm2)", lo_label="输出电感(μH)"):
    return [
        ("VinMin", "最低直流输入(V)"), ("VinMax", "最高直流输入(V)"), ("Vo", "输出电压(V)"),
        ("Io", "输出电流(A)"), ("f", "开关频率(kHz)"), ("Eff", "效率(%)"), ("Vdf", "输出二极管≈(V)"),
        ("Dmax", dmax_label), ("DB", "1/2△B(GS)"), ("Cmil", "电流密度(cmil/A)"), ("Ae", ae_label),
        ("Np", np_label), ("Ns", "次级匝数NS(1/2)"), ("Dp", "初级线径(mm)"), ("Ds", "次级线径(mm)"),
        ("Irmsp", "初级电流有效值(A)"), ("Irmss", "次级电流有效值(A)"), ("Lo", lo_label)]


def bridge_formulas(vp, irmsp):
    return [
        "Ton = Dmax / 2 × 1000 / f   (μs，每个开关的导通时间)",
        f"N = {vp} × 100 × Ton / (DB × 2 × Ae × 0.01)      （磁通摆幅 2 × DB）",
        f"n = {vp} × Dmax / (Vo + Vdf)      Ns = N / n (向上取整)      Np = n × Ns (四舍五入)",
        f"Ip = Vo × 100 × Io / Eff / ({vp} × Dmax)      Irmsp = {irmsp}      Irmss = √(Dmax / 2) × Io",
        "Dp = √(Cmil × Irmsp) / 39.37      Ds = √(Cmil × Irmss) / 39.37",
        "Lo = 0.001 / f × 10^6 × (Vo − Vo × Dmax) / (Io × 0.4)   (μH)",
    ]


def push_pull():
    s = Sheet("pushpull", "推挽变换器", (["推挽变换器 cfg.txt"], "Push-Pull Interface.txt"))
    s.circuit(topologies.push_pull(), 24, 150, 1.75,
              [(126, 44, 80, -8, "Ae, DB"), (166, 42, 150, -8, "Vdf"), (110, 75, 40, -22, "Np, Dp, Irmsp"),
               (210, 38, 200, -22, "Lo"), (142, 76, 110, -36, "Ns, Ds, Irmss"),
               (10, 94, 0, 210, "VinMin, VinMax"), (70, 166, 92, 210, "Dmax, f"), (238, 98, 180, 210, "Vo, Io")])
    s.variables(560, 100, bridge_table("初级匝数NP(1/2)", "最大占空比(双管)", "磁芯面积AE(mm2)"), columns=2, colw=350)
    s.formulas(24, 580, bridge_formulas("VinMin", "√(Dmax / 2) × Ip") +
               ["最大占空比建议小于 0.8，留 0.2 的余量。推挽公式文件中没有 VacMin、VacMax。"])
    return s


def half_bridge():
    s = Sheet("halfbridge", "半桥变换器", (["半桥变换器 cfg.txt"], "Half Bridge Interface.txt"))
    s.circuit(topologies.half_bridge(), 24, 150, 1.85,
              [(110, 52, 70, -8, "Ae, DB"), (148, 36, 136, -8, "Vdf"), (96, 90, 40, -22, "Np, Dp, Irmsp"),
               (190, 32, 186, -22, "Lo"), (124, 70, 110, -36, "Ns, Ds, Irmss"),
               (6, 16, 0, 184, "VinMin, VinMax"), (56, 130, 76, 184, "Dmax, f"), (216, 90, 170, 184, "Vo, Io")])
    s.variables(560, 100, bridge_table("初级匝数NP", "最大占空比(双管)"), columns=2, colw=350)
    s.formulas(24, 560, bridge_formulas("VinMin × 0.5", "√Dmax × Ip") +
               ["初级绕组上的电压是输入电压的一半（两个分压电容的中点）。"])
    return s


def full_bridge():
    s = Sheet("fullbridge", "全桥变换器", (["全桥变换器 cfg.txt"], "Full Bridge Interface.txt"))
    s.circuit(topologies.full_bridge(), 24, 150, 1.75,
              [(112, 60, 70, -8, "Ae, DB"), (148, 42, 136, -8, "Vdf"), (96, 98, 40, -22, "Np, Dp, Irmsp"),
               (188, 38, 184, -22, "Lo"), (124, 76, 110, -36, "Ns, Ds, Irmss"),
               (8, 104, 0, 210, "VinMin, VinMax"), (28, 140, 92, 210, "Dmax, f"), (213, 98, 160, 210, "Vo, Io")])
    s.variables(560, 100, bridge_table("初级匝数NP", "最大占空比(2桥臂)", lo_label="输出电感(uH)"),
                columns=2, colw=350)
    s.formulas(24, 580, bridge_formulas("VinMin", "√Dmax × Ip"))
    return s


SHEETS = (dcdc, flyback, rcc, forward, push_pull, half_bridge, full_bridge)


def write_all():
    out = os.path.join(HERE, "..", "resources", "code")
    os.makedirs(out, exist_ok=True)
    for make in SHEETS:
        sheet = make()
        with open(os.path.join(out, f"{sheet.name}.svg"), "w", encoding="utf-8") as f:
            f.write(sheet.svg())


if __name__ == "__main__":
    write_all()
