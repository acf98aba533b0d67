#include "chips/SingleStagePfcDesign.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Units.h"
#include "platform/engineering/WireGauge.h"

#include <cmath>

namespace chips {

using eng::kSqrt2Written;
using eng::Set;

namespace {

// The F2 shape function: the cycle average that sets the peak currents.
double ShapeF2(double kv)
{
    return (0.0014 * kv + 0.5) / (0.815 * kv + 1);
}

} // namespace

float CsVoltage(const PfcFlybackInputs& in)
{
    return eng::Store(in.VacMin * static_cast<double>(in.Vmult) / in.VacMax * kMultiplierGain);
}

bool VmultInRange(float vmult)
{
    return !(vmult >= kVmultMax || vmult <= 0);
}

void CalculatePfcFlyback(PfcFlybackDesign& d)
{
    const PfcFlybackInputs& in = d.in;
    PfcFlybackResults& r = d.out;
    PfcShapes& s = d.shapes;
    float f = 0;  // each stored intermediate goes through a float

    const double Vpk = Set(f, kSqrt2Written * in.VacMin - in.Vsw);
    const double Vpkmax = Set(f, kSqrt2Written * in.VacMax);
    const double Po = Set(f, static_cast<double>(in.Vo) * in.Io);
    const double Pin = Set(f, Po / (in.eff / 100.0));
    const double kv = Set(f, Vpk / in.Vor);

    Set(s.F1, (0.0046 * kv + 0.637) / (0.729 * kv + 1));
    const double F2 = Set(s.F2, ShapeF2(kv));
    const double F3 = Set(s.F3, (0.0057 * kv + 0.424) / 1.862);
    const double H2 = Set(s.H2, (0.25 - 0.0015 * kv) / (1.074 * kv + 1));

    const double Ipp = Set(r.Ipp, 2 * Pin / (Vpk * F2));
    const double Irp = Set(r.Irp, std::sqrt(F2 / 3) * Ipp);
    const double Ips = Set(r.Ips, 2.0 * in.Io / (kv * F2));
    const double Irs = Set(r.Irs, std::sqrt(F3 / 3 * kv) * Ips);
    // At the line peak of the lowest line the switching frequency is fmin.
    const double Lp = Set(r.Lp, 1e6 * Vpk / ((1 + kv) * in.fmin * eng::kHzPerKHz * Ipp));
    const double n = Set(f, in.Vor / (static_cast<double>(in.Vo) + in.Vf));
    Set(r.Vmg, in.Vbv - 1.4 * in.Vor - kSqrt2Written * in.VacMax);
    Set(r.Vrr, Vpkmax / n + in.Vo);
    Set(r.Id, 0.4 * Ips);
    Set(r.Pd, 0.48 * in.Io + 0.013 * Irs * Irs);
    Set(r.PRs, 0.5 * Irp * Irp);
    Set(r.Co, 1e6 * H2 * in.Io / (in.fL * eng::kPi8 * F2 * in.Vrip));
    const double Np = Set(r.Np, Lp * Ipp / (static_cast<double>(in.Ae) * in.Bpk * 0.0001));
    Set(r.Ns, Np / n);
    Set(r.dp, eng::WireDiameterMm(in.J, Irp));
    Set(r.ds, eng::WireDiameterMm(in.J, Irs));
    Set(r.Rs, r.Vcs / Ipp);
}

double LowerResistor(const PfcFlybackInputs& in)
{
    return in.Vmult / ((kSqrt2Written * in.VacMax - in.Vmult) / (in.Rup * 1e6)) / 1000;
}

double UpperResistor(const PfcFlybackInputs& in)
{
    return (kSqrt2Written * in.VacMax - in.Vmult) / (in.Vmult / (in.Rlow * 1000.0)) / 1e6;
}

PfcPlotData PlotData(const PfcFlybackDesign& d)
{
    const PfcFlybackInputs& in = d.in;
    PfcPlotData p;
    float f = 0;
    p.Vpk = Set(f, kSqrt2Written * in.VacMin - in.Vsw);
    p.Ipp = d.out.Ipp;
    p.Lp = d.out.Lp;
    p.Vor = in.Vor;
    p.fmin = in.fmin;
    const double Po = Set(f, static_cast<double>(in.Vo) * in.Io);
    const double Pin = Set(f, Po / (in.eff / 100.0));
    p.Vpkx = kSqrt2Written * in.VacMax - in.Vsw;
    const double F2x = ShapeF2(p.Vpkx / in.Vor);
    p.Ippx = 2 * Pin / (p.Vpkx * F2x);
    p.ftop = 1000 * p.Vpkx / (p.Lp * p.Ippx);
    return p;
}

double LineSine(double thetaDeg)
{
    return std::fabs(std::sin(thetaDeg * 3.14159265 / 180));
}

double FrequencyAt(const PfcPlotData& p, double s, bool highest)
{
    const double V = highest ? p.Vpkx : p.Vpk;
    const double I = highest ? p.Ippx : p.Ipp;
    return 1000 * V / (p.Lp * I * (V * s / p.Vor + 1));
}

double SwitchingFrequency(const PfcPlotData& p, double thetaDeg, bool highest)
{
    return FrequencyAt(p, LineSine(thetaDeg), highest);
}

} // namespace chips
