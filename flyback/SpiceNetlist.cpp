#include "flyback/SpiceNetlist.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace flyback {

namespace {

// The diode's thermal voltage at ngspice's nominal 27 °C: k · 300.15 K / q.
constexpr double kThermalVoltage = 8.617333e-5 * 300.15;
constexpr double kCoupling = 0.9999;
constexpr double kSwitchOnOhm = 0.01;
constexpr double kSwitchOffOhm = 1e8;
constexpr double kGateEdgeSeconds = 1e-9;
constexpr double kAuxCapacitorF = 10e-6;
constexpr double kAuxLoadOhm = 10e3;

// A number as SPICE reads it: nine significant digits, exponent form where it is shorter.
std::string N(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

bool Usable(double v)
{
    return std::isfinite(v) && v > 0;
}

class Lines {
public:
    Lines& operator<<(const std::string& s)
    {
        text_ += s;
        return *this;
    }
    void End() { text_ += '\n'; }
    std::string text_;
};

} // namespace

std::string SpiceCommentText(const std::string& text)
{
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        out += c >= 0x20 && c < 0x7F ? ch : '?';
    }
    return out;
}

std::string SpiceNetlist(const FlybackDesign& d, const Waveforms& w, LineEnd end)
{
    if (!w.ok())
        return {};
    const OperatingPoint& op = w.op;
    const bool aux = d.Variant != FlybackVariant::RCC && d.Nf > 0;
    const double lpri = op.lmUH * 1e-6;
    const double lsec = lpri / (op.n * op.n);
    const double laux = aux ? lpri * (d.Nf / d.Np) * (d.Nf / d.Np) : 0;
    const double period = op.periodUs * 1e-6;
    const double ton = op.onUs * 1e-6;
    const double conduction =
        op.mode == Conduction::CCM ? op.periodUs - op.onUs + op.riseUs : op.transferUs;
    const double meanOn = op.outputA * op.periodUs / conduction;
    const double is = meanOn * std::exp(-d.Vdo / kThermalVoltage);
    for (double v : {lpri, lsec, period, ton, static_cast<double>(d.Cin), static_cast<double>(d.Rlk),
                     static_cast<double>(d.Clk), static_cast<double>(d.Co), static_cast<double>(d.ESR),
                     op.loadOhm, is})
        if (!Usable(v))
            return {};
    if (aux && !Usable(laux))
        return {};

    const char* variant = d.Variant == FlybackVariant::RCC   ? "RCC (driven at its lowest frequency)"
                          : d.Variant == FlybackVariant::PSR ? "PSR"
                                                             : "PWM";
    const std::string lineEnd = end == LineEnd::Low ? "lowest DC input (VdcMin)" : "highest DC input (VacMax * 1.414)";
    const std::string core = d.CoreType == kUserCoreText ? "typed in (Ae, Le)"
                                                          : SpiceCommentText(d.CoreType.substr(
                                                                d.CoreType.find(':') == std::string::npos
                                                                    ? 0
                                                                    : d.CoreType.find(':') + 1));
    Lines l;
    l << "Volcrest flyback stage, " << variant << ", " << ConductionName(op.mode) << " at the " << lineEnd;
    l.End();
    l << "* Written by Volcrest from the calculated design (report keys in brackets) and the";
    l.End();
    l << "* operating point of its waveform window at this line end. Core: " << core;
    l.End();
    l << "* Operating point: Vin " << N(op.vinV) << " V, f " << N(op.fKHz) << " kHz, duty " << N(op.duty)
      << ", Ipk " << N(op.ipkA) << " A, Vout " << N(op.outputV) << " V, Iout " << N(op.outputA) << " A";
    l.End();
    l.End();
    l << "* Input: the rectified mains at this line end, and the bulk capacitor [Cin]";
    l.End();
    l << "Vin in 0 DC " << N(op.vinV);
    l.End();
    l << "Cin in 0 " << N(d.Cin * 1e-6) << " IC=" << N(op.vinV);
    l.End();
    l << "* Transformer: leakage [PerLLK % of Lp] in series with the primary [Lp - Llk]; the";
    l.End();
    l << "* secondary by the turns ratio n = sqrt(Lp/Ls) = " << N(op.n);
    if (aux)
        l << ", the auxiliary winding by [Nf]/[Np] = " << N(d.Nf) << "/" << N(d.Np);
    l.End();
    l << "Llk in pri " << N(op.llkUH * 1e-6);
    l.End();
    l << "Lpri pri drain " << N(lpri);
    l.End();
    l << "Lsec 0 sec " << N(lsec) << " IC=" << N(op.n * op.im0A);
    l.End();
    l << "K1 Lpri Lsec " << N(kCoupling);
    l.End();
    if (aux) {
        l << "Laux 0 aux " << N(laux);
        l.End();
        l << "K2 Lpri Laux " << N(kCoupling);
        l.End();
        l << "K3 Lsec Laux " << N(kCoupling);
        l.End();
    }
    l << "* Switch: on for " << N(op.onUs) << " us of every " << N(op.periodUs) << " us";
    l.End();
    l << "S1 drain 0 gate 0 SWITCH";
    l.End();
    l << ".model SWITCH SW(VT=2.5 VH=0 RON=" << N(kSwitchOnOhm) << " ROFF=" << N(kSwitchOffOhm) << ")";
    l.End();
    l << "Vgate gate 0 PULSE(0 5 0 " << N(kGateEdgeSeconds) << " " << N(kGateEdgeSeconds) << " "
      << N(ton - kGateEdgeSeconds) << " " << N(period) << ")";
    l.End();
    l << "* RCD clamp [Rlk] [Clk], starting at [Vz]";
    l.End();
    l << "Dclamp drain clamp DFAST";
    l.End();
    l << "Rclamp clamp in " << N(d.Rlk * 1e3);
    l.End();
    l << "Cclamp clamp in " << N(d.Clk * 1e-9) << " IC=" << N(d.Vz);
    l.End();
    l << ".model DFAST D(IS=1e-12 N=1)";
    l.End();
    l << "* Output: rectifier dropping [Vdo] at its mean conduction current " << N(meanOn)
      << " A, [Co] with [ESR], and the load";
    l.End();
    l << "Dout sec out DOUT";
    l.End();
    l << ".model DOUT D(IS=" << N(is) << " N=1)";
    l.End();
    l << "Co out esr " << N(d.Co * 1e-6) << " IC=" << N(op.outputV);
    l.End();
    l << "Resr esr 0 " << N(d.ESR);
    l.End();
    l << "Rload out 0 " << N(op.loadOhm);
    l.End();
    if (aux) {
        l << "* Auxiliary winding: rectifier, capacitor and a light load, starting at [Vf]";
        l.End();
        l << "Daux aux auxout DFAST";
        l.End();
        l << "Caux auxout 0 " << N(kAuxCapacitorF) << " IC=" << N(std::isfinite(d.Vf) ? d.Vf : 0.0f);
        l.End();
        l << "Raux auxout 0 " << N(kAuxLoadOhm);
        l.End();
    }
    const double step = period / kSpiceStepsPerPeriod;
    l << "* " << std::to_string(kSpiceSettlePeriods) << " periods to settle, then two periods saved";
    l.End();
    l << ".options method=gear";
    l.End();
    l << ".tran " << N(step) << " " << N(period * (kSpiceSettlePeriods + 2)) << " "
      << N(period * kSpiceSettlePeriods) << " " << N(step) << " uic";
    l.End();
    l << ".save v(drain) v(out) v(clamp) v(in) i(Llk) i(Lsec)";
    l.End();
    l << ".end";
    l.End();
    return l.text_;
}

bool WriteSpiceNetlist(const std::string& path, const std::string& netlist)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    f << netlist;
    f.close();
    return static_cast<bool>(f);
}

} // namespace flyback
