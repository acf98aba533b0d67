#!/usr/bin/env python3
"""Independent figures for the flyback engine tests.

Computes the flyback design steps from their written description, with its own code: doubles for
every formula, a 32-bit float for every stored result, the designer's constants (pi = 3.1415926,
sqrt(2) = 1.414). Prints, per case, the table rows FlybackDesignTest.cpp keeps as expected values.

    python3 tests/flyback/reference.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from refcommon import f32

PI = 3.1415926
R2 = 1.414


def div(a, b):
    """IEEE division (Python raises on a zero divisor)."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


SET_A = {
    "VacMin": 90, "VacMax": 270, "fLine": 50, "Efficiency": 80, "CinMode": 0, "PerVinpp": 38,
    "Cin": 0, "fosc": 100, "Dmax": 0.4, "Td/T": 0.45, "Vcs": 0, "VMos": 600, "PerLLK": 5,
    "Vz": 105, "Mode": 0, "r": 0.5, "Tdie": 20, "Vor": 75, "Ae": 118, "Le": 56, "Bpk": 2500,
    "Bsat": 3000, "Cmil": 400, "Vdo": 0.8, "Vo": 12, "Io": 5, "Vopp": 50, "Vf": 6, "Vdf": 0.6,
    "ESR": 0.03,
}
SET_B = dict(SET_A, Efficiency=70, fosc=70, Vcs=0.5, Ae=17, Le=35, Vo=5, Io=1)


def new_record(base, variant, **changes):
    rec = {k: f32(v) if k not in ("CinMode", "Mode") else v for k, v in base.items()}
    for k, v in changes.items():
        key = "Td/T" if k == "TdT" else k
        rec[key] = v if key in ("CinMode", "Mode") else f32(v)
    rec["Variant"] = variant
    return rec


class Design:
    def __init__(self, rec, kind):
        self.d = rec
        self.kind = kind  # 1 duty given, 2 Vor given
        self.messages = []
        self.failed = False
        self.n = 0.0

    def set(self, key, value):
        self.d[key] = f32(value)

    def __getitem__(self, key):
        return self.d[key]

    # ---- step 1 ----
    def input_stage(self):
        d = self.d
        th = 1000 / (2 * d["fLine"])
        vpk = d["VacMin"] * R2
        if d["CinMode"] == 0:
            self.set("VdcMin", vpk * (1 - d["PerVinpp"] * 0.01))
            tc = math.acos(d["VdcMin"] / vpk) * th / PI
            num = d["Vo"] * 2 * d["Io"] * 100 / d["Efficiency"] * 1000 * (th - tc)
            den = 2 * d["VacMin"] ** 2 - d["VdcMin"] ** 2
            self.set("Cin", div(num, den))
            return
        entries = [1000.0] * 5000
        k = int(vpk * 10)
        v = f32(0.1)
        i = 1
        while i < k and i < 5000:
            e = d["Cin"] * 1e-6 * (2 * d["VacMin"] ** 2 - v * v)
            w = (th * 0.001 - math.acos(v / vpk) * 0.001 * th / PI) * (
                d["Vo"] * 2 * d["Io"] * 100 / d["Efficiency"])
            entries[i] = abs(e - w)
            v = f32(v + 0.1)
            i += 1
        best = 1
        for j in range(1, 5000):
            if entries[j] < entries[best]:
                best = j
        self.set("VdcMin", 0.1 * best)
        self.set("PerVinpp", (vpk - d["VdcMin"]) * 100 / vpk)

    # ---- shared sub-steps ----
    def turns(self):
        # Ns = Np / n and Np = n * Ns are fields: each is kept as a float, then rounded.
        self.set("Ns", self["Np"] / self.n)
        self.set("Ns", math.ceil(self["Ns"]))
        self.set("Np", self.n * self["Ns"])
        self.set("Np", half_down(self["Np"]))

    def wires(self):
        self.set("dp", math.sqrt(self["Cmil"] * self["Irmsp"]) / 39.37)
        self.set("ds", math.sqrt(self["Cmil"] * self["Irmss"]) / 39.37)

    def outputs(self):
        d = self.d
        self.set("VDon", (d["VacMax"] * R2 / self.n + d["Vo"]) * 1.2)
        self.set("IDout", d["Irmss"] * 2)
        self.set("VCout", d["Vo"] * 1.2)
        self.set("ESR", div(d["Vopp"] * 2 * 0.001, d["Ipks"] - d["Io"]))
        self.set("Co", div(50, d["ESR"]))

    def isw(self):
        self.set("Isw", self["Irmsp"] * 10)
        if self["Isw"] < 1:
            self.set("Isw", 1)

    def ls(self):
        self.set("Ls", self["Lp"] / self.n ** 2)

    def gap(self):
        d = self.d
        m = d["Np"] * (d["Ae"] / 100 * 0.0251327408 * 0.001 * d["Np"]) / (
            d["Le"] / 10 * d["Lp"] * 0.1 * 0.00001)
        self.set("Lgap", (d["Le"] / 10 * m - d["Le"] / 10) * 10 / 2000)

    def margin(self):
        self.set("Vswy", self["VMos"] - self["VacMax"] * R2 - self["Vz"])

    def clamp(self, text):
        if self["Vor"] >= self["Vz"]:
            self.messages.append(text)
            self.failed = True

    def aux(self):
        d = self.d
        self.set("Nf", (d["Vf"] + d["Vdf"]) * d["Ns"] / (d["Vo"] + d["Vdo"]))
        self.set("Nf", half_down(d["Nf"]))
        self.set("Vf", d["Nf"] * d["Vo"] / d["Ns"])

    def clamp_values(self, ripple):
        # Energy balance: P = 1/2 Llk Ipk^2 f Vz / (Vz - Vor), R = Vz^2 / P, in kilohm.
        d = self.d
        llk = d["PerLLK"] * 0.01 * d["Lp"] * 1e-6
        power = 0.5 * llk * d["Ipkp"] ** 2 * d["fosc"] * 1000 * d["Vz"] / (d["Vz"] - d["Vor"])
        self.set("Rlk", d["Vz"] ** 2 / power / 1000)
        self.set("Clk", d["Vz"] * 1e9 / (d["Vz"] * ripple * d["Rlk"] * 1000 * d["fosc"] * 1000))

    def dead_time(self):
        self.set("Tdie", (1 - self["Dmax"] - self["Td/T"]) * 100)
        if self["Tdie"] < 0:
            self.messages.append("Error:Dmax超过范围!")

    # ---- variants ----
    def pwm(self):
        d = self.d
        eta = d["Efficiency"] / 100
        msg = "错误：漏感尖峰电压小于了次级折射电压！"
        if d["Mode"] == 0:
            if self.kind == 1:
                self.set("Iin", d["Vo"] * d["Io"] * 100 / d["Efficiency"] / d["VdcMin"])
                h = d["Iin"] * (1 - d["Dmax"]) / d["Dmax"]
                self.n = d["Io"] / h
                self.set("Vor", (d["Vo"] + d["Vdo"]) * self.n)
                self.clamp(msg)
                self.margin()
            else:
                self.n = d["Vor"] / (d["Vo"] + d["Vdo"])
                self.clamp(msg)
                self.margin()
                h = d["Io"] / self.n
                self.set("Iin", d["Vo"] * d["Io"] * 100 / d["Efficiency"] / d["VdcMin"])
                self.set("Dmax", d["Iin"] / (d["Iin"] + h))
            r = d["r"]
            self.set("Iin", d["Vo"] * d["Io"] * 100 / d["Efficiency"] / d["VdcMin"])
            self.set("Ipkp", (r / 2 + 1) * (d["Io"] / (1 - d["Dmax"]) / self.n))
            self.set("Irmsp", math.sqrt(d["Dmax"]) * d["Ipkp"] / (r / 2 + 1))
            ic = d["Io"] / (1 - d["Dmax"])
            vt = d["Dmax"] / (d["fosc"] * 1000) * 1e6 * d["VdcMin"]
            self.set("Lp", vt / ((ic / self.n) * r))
            self.ls()
            self.set("Irmss", math.sqrt(1 - d["Dmax"]) * ic)
            self.set("Ipks", (r / 2 + 1) * ic)
            self.isw()
            self.wires()
            self.outputs()
            self.set("Np", (2 / r + 1) * (vt * 1e-6 / (d["Bpk"] * 2 * (d["Ae"] / 100) * 1e-8)))
            self.turns()
            bact = (2 / r + 1) * vt * 100 / (d["Np"] * 2 * (d["Ae"] / 100))
            self.bact = bact
            if bact > d["Bsat"]:
                self.messages.append("注意：实际磁通密度峰值已经超过最大值！")
            self.gap()
        else:
            td = d["Tdie"] * 0.01
            if self.kind == 1:
                self.set("Ipks", 2 * d["Io"] / (1 - d["Dmax"] - td))
                self.set("Ipkp", 2 * d["Vo"] * d["Io"] / (eta * d["VdcMin"] * d["Dmax"]))
                self.n = d["Ipks"] / (math.sqrt(eta) * d["Ipkp"])
                self.set("Vor", (d["Vo"] + d["Vdo"]) * self.n)
                self.clamp(msg)
                self.margin()
            else:
                self.clamp(msg)
                self.margin()
                self.n = d["Vor"] / (d["Vo"] + d["Vdo"])
                se = math.sqrt(eta)
                self.set("Dmax", se * d["Vo"] * self.n * (1 - td) / (
                    se * d["Vo"] * self.n + eta * d["VdcMin"]))
                self.set("Ipks", 2 * d["Io"] / (1 - d["Dmax"] - td))
                self.set("Ipkp", 2 * d["Vo"] * d["Io"] / (eta * d["VdcMin"] * d["Dmax"]))
            self.set("Lp", d["VdcMin"] * 1e6 * d["Dmax"] / (d["fosc"] * 1000) / d["Ipkp"])
            self.set("Iin", d["Vo"] * d["Io"] / eta / d["VdcMin"])
            self.set("Irmsp", math.sqrt(d["Dmax"]) * d["Ipkp"] / math.sqrt(3))
            self.isw()
            self.set("Irmss", math.sqrt(1 - d["Dmax"] - d["Tdie"] * 0.01) * d["Ipks"] / math.sqrt(3))
            self.wires()
            self.outputs()
            self.ls()
            self.set("Np", d["Lp"] * 10000 * d["Ipkp"] / (d["Bpk"] * d["Ae"]))
            self.turns()
            self.gap()
        self.clamp_values(0.03)
        self.aux()

    def rcc(self):
        d = self.d
        eta = d["Efficiency"] / 100
        se = math.sqrt(eta)
        if self.kind == 1:
            self.set("Ipks", 2 * d["Io"] / (1 - d["Dmax"]))
            self.set("Ipkp", 2 * d["Vo"] * d["Io"] / (eta * d["VdcMin"] * d["Dmax"]))
            self.n = d["Ipks"] / (se * d["Ipkp"])
            self.set("Vor", (d["Vo"] + d["Vdo"]) * self.n)
        else:
            self.n = d["Vor"] / (d["Vo"] + d["Vdo"])
            self.set("Dmax", se * d["Vo"] * self.n / (se * d["Vo"] * self.n + eta * d["VdcMin"]))
            self.set("Ipks", 2 * d["Io"] / (1 - d["Dmax"]))
            self.set("Ipkp", 2 * d["Vo"] * d["Io"] / (eta * d["VdcMin"] * d["Dmax"]))
        self.clamp("错误：漏感尖峰电压小于了次级折射电压!")
        self.margin()
        self.dead_time()
        self.set("Iin", d["Vo"] * d["Io"] / eta / d["VdcMin"])
        self.set("Lp", d["Vo"] * 2000000 * d["Io"] / (
            d["Ipkp"] ** 2 * d["Efficiency"] * 0.01 * d["fosc"] * 1000))
        self.ls()
        # triangles from zero: rms = peak * sqrt(conduction share / 3)
        self.set("Irmss", d["Ipks"] * math.sqrt((1 - d["Dmax"]) / 3))
        self.set("Irmsp", d["Ipkp"] * math.sqrt(d["Dmax"] / 3))
        self.wires()
        self.set("Np", d["Dmax"] / (d["fosc"] * 1000) * d["VdcMin"] / (
            d["Ae"] * 1e-6 * d["Bpk"] * 0.0001))
        self.turns()
        self.isw()
        self.outputs()
        self.gap()
        self.clamp_values(0.1)

    def psr(self):
        d = self.d
        eta = d["Efficiency"] / 100
        se = math.sqrt(eta)
        self.set("Ipks", 2 * d["Io"] / d["Td/T"])
        if self.kind == 1:
            self.set("Ipkp", 2 * d["Vo"] * d["Io"] / (eta * d["VdcMin"] * d["Dmax"]))
            self.n = d["Ipks"] / (se * d["Ipkp"])
            self.set("Vor", (d["Vo"] + d["Vdo"]) * self.n)
        else:
            self.n = d["Vor"] / (d["Vo"] + d["Vdo"])
            self.set("Ipkp", d["Ipks"] / (se * self.n))
            self.set("Dmax", 2 * d["Vo"] * d["Io"] / (eta * d["VdcMin"] * d["Ipkp"]))
        self.clamp("错误：漏感尖峰电压小于了次级折射电压!")
        self.margin()
        self.dead_time()
        self.set("Lp", d["VacMin"] * 1e6 * R2 * (d["Dmax"] / (d["fosc"] * 1000)) / d["Ipkp"])
        self.set("Irmsp", math.sqrt(d["Dmax"]) * d["Ipkp"] / math.sqrt(3))
        self.set("Irmss", math.sqrt(d["Td/T"]) * d["Ipks"] / math.sqrt(3))
        self.wires()
        self.set("Iin", d["Vo"] * d["Io"] / eta / (d["VacMin"] * R2))
        self.set("Rsense", d["Vcs"] / d["Ipkp"])
        self.ls()
        self.set("Np", d["VacMin"] * R2 * (d["Dmax"] / (d["fosc"] * 1000)) / (
            d["Ae"] * 1e-6 * d["Bpk"] * 0.0001))
        self.turns()
        self.isw()
        self.aux()
        self.outputs()
        self.gap()
        self.clamp_values(0.1)

    def run(self):
        self.input_stage()
        {0: self.pwm, 1: self.rcc, 2: self.psr}[self.d["Variant"]]()
        return not self.failed


def half_down(x):
    w = math.floor(x)
    return w + 1 if x - w > 0.5 else w


COMMON = ["VdcMin", "Cin", "PerVinpp", "Vor", "Dmax", "Vswy", "Iin", "Ipkp", "Irmsp", "Ipks",
          "Irmss", "Lp", "Ls", "Np", "Ns", "dp", "ds", "Lgap", "Rlk", "Clk", "Isw", "VDon",
          "IDout", "VCout", "Co", "ESR"]
BY_VARIANT = {0: COMMON + ["Nf", "Vf"], 1: COMMON + ["Tdie"],
              2: COMMON + ["Tdie", "Nf", "Vf", "Rsense"]}

# name, base set, variant, kind, changes
CASES = [
    ("PwmCcmDutyGiven", SET_A, 0, 1, {}),
    ("PwmCcmVorGiven", SET_A, 0, 2, {"Vor": 60, "r": 0.8}),
    ("PwmDcmDutyGiven", SET_A, 0, 1, {"Mode": 1}),
    ("PwmDcmVorGiven", SET_A, 0, 2, {"Mode": 1, "Vor": 90, "Tdie": 15, "fosc": 65}),
    ("RccDutyGiven", SET_B, 1, 1, {}),
    ("RccVorGiven", SET_B, 1, 2, {"Vor": 60, "Vz": 90}),
    ("PsrDutyGiven", SET_B, 2, 1, {}),
    ("PsrVorGiven", SET_B, 2, 2, {"Vor": 70, "TdT": 0.5, "Vcs": 0.6}),
    ("PwmCinGiven", SET_A, 0, 1, {"CinMode": 1, "Cin": 150, "fLine": 60}),
    ("RccDeadTimeBelowZero", SET_B, 1, 1, {"Dmax": 0.6}),
    ("RccCinGivenHighMains", SET_B, 1, 2, {"CinMode": 1, "Cin": 47, "VacMin": 400,
                                            "VacMax": 440, "VMos": 1200, "Vz": 200}),
    # n = 30 / 12 = 2.5 and Ns = 9: n * Ns is 22.5, which rounds down.
    ("PwmCcmHalfTurnRoundsDown", SET_A, 0, 2, {"Vo": 11.2, "Vdo": 0.8, "Vor": 30}),
    # Ns = 10: Nf = 6.6 * 10 / 12 is 5.5, which rounds down.
    ("PwmCcmAuxiliaryHalfTurn", SET_A, 0, 2, {"Vo": 11.2, "Vdo": 0.8, "Vor": 30, "Ae": 100}),
    # Np = 200 and n = 200 / 3: Np / n is 3, so Ns stays 3.
    ("PsrWholeTurnRatio", SET_B, 2, 1, {"VacMin": 100, "PerVinpp": 0, "Efficiency": 100,
                                        "Ae": 14.14, "TdT": 0.5, "Dmax": 0.5, "fosc": 100,
                                        "Vo": 2.121, "Vz": 300, "VMos": 1000}),
    # The clamp of each variant from set A, beside the worked figures of the energy balance.
    ("RccSetA", SET_A, 1, 1, {}),
    ("PsrSetA", SET_A, 2, 1, {}),
]


def fmt(v):
    if math.isnan(v):
        return "kNaN"
    if math.isinf(v):
        return "kInf" if v > 0 else "-kInf"
    text = "%.9g" % v
    if not any(c in text for c in ".e"):
        text += ".0"
    return text + "f"


def main():
    for name, base, variant, kind, changes in CASES:
        rec = new_record(base, variant, **changes)
        des = Design(rec, kind)
        ok = des.run()
        print("// %s, messages: %s" % (name, ", ".join(des.messages) or "none"))
        cells = ["{&D::%s, %s}" % (k, fmt(rec[k])) for k in BY_VARIANT[variant]]
        lines = ["                " + ", ".join(cells[i:i + 3]) + "," for i in range(0, len(cells), 3)]
        print("            %s,\n            {\n%s\n            }}," % ("true" if ok else "false", "\n".join(lines)))


if __name__ == "__main__":
    main()
