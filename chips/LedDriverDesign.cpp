/*
 * Sizes the magnetics and the current-sense resistor by one of three closed-form calculations.
 * CalculateLedDriver copies the previous results, lets the chosen scheme overwrite what it
 * computes, and only then rounds the inductance and the turns. Within a scheme the order of lines
 * matters, as later formulas take the float-rounded values of earlier ones. LedSchemeDefaults
 * gives each scheme fitting inputs, since three fields change meaning between schemes.
 */
#include "chips/LedDriverDesign.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Turns.h"
#include "platform/engineering/Units.h"
#include "platform/numeric/NumberText.h"

#include <cmath>

namespace chips {

using eng::kSqrt2Written;
using eng::Set;

namespace {

// d = √(4 · I / π / J) mm, with π written 3.1415 and J in A/mm².
double Diameter(double amps, double J)
{
    return std::sqrt(4 * amps / 3.1415 / J);
}

void Psr(const LedInputs& in, LedResults& r)
{
    const double Dmax = in.DmaxOrVmos, Dout = in.DoutOrCoss, Vdc = in.VdcOrVf;
    // A scratch float that only forces the rounding: the next Set overwrites it, and the value
    // lives on in its const double.
    float f = 0;
    const double eta = Set(f, in.eff * 0.01);
    const double Ips = Set(r.Ips, 2.0 * in.Io * 100 / Dout);
    // Both shares are percentages, so their factors cancel: 80 · 42 / 50 = 67.2 V, and then n =
    // 67.2 / 25.8 = 2.605.
    const double Vor = Set(r.Vor, Vdc * Dmax / Dout);
    const double n = Set(r.n, Vor / (in.Vo + 0.8));
    const double Ipp = Set(r.Ipp, Ips / (std::sqrt(eta) * n));
    Set(r.Lp, Vdc * (Dmax * 0.01) / (in.fs * eng::kHzPerKHz) * 1e6 / Ipp);
    const double Np =
        Set(r.Np, (Vdc * 0.01 * Dmax / (eng::kHzPerKHz * in.fs)) / (in.Bpk * 0.0001 * in.Ae * 1e-6));
    const double Ns = Set(r.Ns, Np / n);
    Set(r.Nf, in.Vfb / (in.Vo / Ns));
    Set(r.Rcs, 0.5 / Ipp);
    const double Irp = Set(f, Ipp / 2 * std::sqrt(Dmax * 0.01));
    const double Irs = Set(f, Ips / 2 * std::sqrt(Dout * 0.01));
    Set(r.dp, Diameter(Irp, in.J));
    Set(r.ds, Diameter(Irs, in.J));
}

void BuckPfc(const LedInputs& in, LedResults& r)
{
    float f = 0;
    const double eta = Set(f, in.eff * 0.01);
    const double Vo = in.Vo, VacMin = in.VacMin;
    const double Vpk = Set(f, kSqrt2Written * VacMin);
    const double Lp = Set(r.Lp, eta * 1000 * (Vpk - Vo) * Vo * Vo / (4.0 * in.Io * Vo * Vpk * in.fs));
    // With Lp put in, this reduces to 4 · Io / η: 0.24 A at 90 % gives 1.067 A.
    const double Ipp = Set(r.Ipp, (Vpk - Vo) * 1000 * Vo / (in.fs * Vpk) / Lp);
    const double Np = Set(r.Np, 10000 * Lp * Ipp / in.Ae / in.Bpk);
    // The first root is the rms of |v| − Vo over a half line cycle; the on-time over Lp turns it
    // into a current, and √3 belongs to the triangular pulse. The radicand stays positive for
    // positive voltages because 5.656 / π is about 1.80, below 2.
    const double Irms = Set(f, std::sqrt(VacMin * VacMin + Vo * Vo - 5.656 * VacMin * Vo / 3.14159265) *
                                   1000 * Vo / (in.fs * Vpk) / std::sqrt(3.0) / Lp);
    Set(r.dp, Diameter(Irms, in.J));
    Set(r.Rcs, 0.15 / in.Io);
    Set(r.Nf, Np * in.Vfb / Vo);
}

void IsolatedPfc(const LedInputs& in, LedResults& r)
{
    const double Vmos = in.DmaxOrVmos, Coss = in.DoutOrCoss, Vf = in.VdcOrVf;
    const double Vo = in.Vo, Io = in.Io, VacMin = in.VacMin;
    float f = 0;
    const double eta = Set(f, in.eff * 0.01);
    // Keeps 10 % of Vmos and another 50 V in reserve: 540 − 373 − 50 = 117 V over 86 V gives n =
    // 1.36. A positive n needs 0.9 · Vmos above the sum of the other two.
    const double n = Set(r.n, (0.9 * Vmos - kSqrt2Written * in.VacMax - 50) / (Vo + Vf));
    const double D = Set(f, n * (Vo + Vf) / (kSqrt2Written * VacMin + n * (Vo + Vf)));
    // fs in kHz: 0.001 / fs is the period in seconds.
    const double Lp = Set(r.Lp, 1e6 * eta * VacMin * VacMin * D * D * (0.001 / in.fs) / (2 * Vo * Io));
    Set(r.Vor, (Vo + Vf) * n);
    const double L = Lp * 1e-6;  // H
    const double S = L / (kSqrt2Written * VacMin) + L / ((Vo + Vf) * n);
    const double B = 2 * Vo * Io * S;
    const double Ipp = Set(r.Ipp, (B + std::sqrt(B * B + 4 * eta * Vo * Io * 3.1415 * L *
                                                     std::sqrt(L * Coss * 1e-9))) / (L * eta));
    const double Ips = Set(r.Ips, n * Ipp);
    const double Ton = Set(f, Lp * Ipp / (kSqrt2Written * VacMin));  // µs
    const double Np = Set(r.Np, kSqrt2Written * VacMin * (Ton / 1e6) / (in.Bpk * 0.0001 * in.Ae) * 1e6);
    const double Ns = Set(r.Ns, Np / n);
    Set(r.Nf, in.Vfb * Ns / Vo);
    Set(r.Rcs, 0.3 * n / (6 * Io));
    const double Tsw = Set(f, eta * Lp * Ipp * Ipp / (4 * Vo * Io));  // µs
    const double Irp = Set(f, Ipp * std::sqrt(Ton / (6 * Tsw)));
    Set(r.dp, Diameter(Irp, in.J));
    // The valley delay π·√(L·C) in µs, with Lp in µH and Coss in nF: √(Lp · Coss / 10³).
    const double Irs = Set(f, Ips * std::sqrt(((Tsw - Ton) - 3.14 * std::sqrt(Lp * Coss / 1e3)) / (6 * Ton)));
    Set(r.ds, Diameter(Irs, in.J));
}

} // namespace

LedInputs LedSchemeDefaults(LedScheme s)
{
    LedInputs in;  // scheme 0
    switch (s) {
    case LedScheme::Psr:
        break;
    case LedScheme::BuckPfc:
        // BuckPfc reads none of the three shared fields, hence the zeros; fields not set in a case
        // keep the defaults of LedInputs.
        in.DmaxOrVmos = 0;
        in.DoutOrCoss = 0;
        in.Bpk = 2900;
        in.Io = 0.24f;
        in.Vo = 75;
        in.Ae = 12.5f;
        in.VdcOrVf = 0;
        break;
    case LedScheme::IsolatedPfc:
        in.DmaxOrVmos = 600;
        in.DoutOrCoss = 0.3f;
        in.eff = 88;
        in.Bpk = 2800;
        in.VacMax = 264;
        in.Vo = 85;
        in.Ae = 112;
        in.VdcOrVf = 1;
        break;
    }
    return in;
}

LedResults CalculateLedDriver(LedScheme s, const LedInputs& in, const LedResults& previous)
{
    LedResults r = previous;
    switch (s) {
    case LedScheme::Psr: Psr(in, r); break;
    case LedScheme::BuckPfc: BuckPfc(in, r); break;
    case LedScheme::IsolatedPfc: IsolatedPfc(in, r); break;
    }
    // Rounding comes last so that currents, ratios and wire sizes rest on the unrounded values: Np
    // = 130.8 still feeds Ns before it becomes 131.
    for (float* whole : {&r.Lp, &r.Np, &r.Ns, &r.Nf})
        Set(*whole, eng::RoundIntegerPartHalfUp(*whole));
    return r;
}

std::string LedResultText(double v)
{
    // An exponent text must leave before the cut, which would drop its exponent and so change its
    // magnitude.
    std::string t = num::FormatSig7(v);
    if (t.find_first_of("eE") != std::string::npos)
        return t;
    const auto point = t.find('.');
    // Keeps the point and four digits: "2.604651" becomes "2.6046".
    if (point != std::string::npos && t.size() > point + 5)
        t.resize(point + 5);
    return t;
}

} // namespace chips
