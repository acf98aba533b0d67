/*
 * Designs the flyback in one pass and then judges it. CalculateMt7930 starts from the longest
 * on-time that the fixed off-time and Dmax allow, derives inductance and turns from it, and from
 * those the currents, times and wire sizes. CheckMt7930 needs these results as well as the inputs,
 * because the idle time is computed. Turns stay fractional.
 */
#include "chips/Mt7930Design.h"

#include "platform/engineering/Constants.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/WireGauge.h"

#include <cmath>

namespace chips {

using eng::Set;

Mt7930Results CalculateMt7930(const Mt7930Inputs& in)
{
    constexpr double kOff = kMt7930OffTime;
    Mt7930Results r;
    float f = 0;  // each stored intermediate goes through a float

    const double Vmin = Set(f, eng::kSqrt2 * in.VacMin - in.Vrds);
    const double Vmax = Set(f, eng::kSqrt2 * in.VacMax - in.Vrds);
    // From Dmax = Ton / (Ton + 11): 0.38 gives 11 · 0.38 / 0.62 = 6.74 µs. Dmax must stay below 1.
    const double Tonmax = Set(f, kOff * in.Dmax / (1.0 - in.Dmax));
    const double Vo = static_cast<double>(in.Vout) + in.Vd;
    const double Po = Set(f, Vo * in.Iout);
    const double eta = Set(f, in.eff * 0.01);

    // The power at the line peak is taken as twice the average, hence the 4 in place of 2.
    const double Lp = Set(r.Lp, Vmin * Vmin * Tonmax * Tonmax * eta / ((Tonmax + kOff) * 4 * in.Iout * Vo));
    const double Np = Set(r.Np, Vmin * Tonmax / in.Bpk / in.Ae);
    const double Ns = Set(r.Ns, Np / (in.Vor / Vo));
    const double Na = Set(r.Na, (in.Vdd + 0.7) / Vo * Ns);
    const double n = Set(r.n, Np / Ns);

    // The on-time at the highest input: the positive root of η·Vmax²·t²/(4·Lp) = Po·(t + 11 µs).
    const double k = Vmax * Vmax * eta / (Lp * 1e-6);
    // 1.1e-5 is the fixed off-time in seconds and must change together with kMt7930OffTime.
    const double Ton = Set(r.Ton, 1e6 * (Po + std::sqrt(Po * Po + k * 1.1e-5 * Po)) / (0.5 * k));

    const double Ipp = Set(r.Ipp, Vmin * Tonmax / Lp);
    const double Ips = Set(r.Ips, Ipp * n);
    // Equals Vmin · Tonmax / Vor: 776.7 / 100 = 7.77 µs, which leaves 3.23 µs idle.
    const double Tdm = Set(r.Tdm, Lp / (n * n) * Ips / Vo);
    const double Tid = Set(r.Tid, kOff - Tdm);
    Set(r.fmin, 1000 / (Tonmax + kOff));
    Set(r.fmax, 1000 / (kOff + Ton));
    Set(r.Rcs, Np * 0.94 / (5 * Ns * in.Iout));
    Set(r.Rdsen, (static_cast<double>(in.Vov) + in.Vd) * Na / (Ns * 3.2) - 1);

    const double Irp = Set(f, 0.5 * Ipp * std::sqrt(static_cast<double>(in.Dmax)));
    const double Irs = Set(f, 0.5 * Ipp * n * std::sqrt(1.0 - in.Dmax - Tid / (Ton + Tid + Tdm)));
    Set(r.dp, eng::WireDiameterMm(in.J, Irp));
    Set(r.ds, eng::WireDiameterMm(in.J, Irs));
    return r;
}

Mt7930Verdict CheckMt7930(const Mt7930Inputs& in, const Mt7930Results& out)
{
    Mt7930Verdict v;
    // Without a warning the text is just this opening, so the flags tell whether there is one.
    v.tips = kMt7930TipsStart;
    const auto warn = [&](bool test, const char* text, bool& flag) {
        if (test) {
            v.tips += text;
            flag = true;
        }
    };
    Mt7930Warnings& w = v.flags;
    // The f suffix matters: 0.45 held as a float lies slightly below the double 0.45 and would
    // miss this limit.
    warn(in.Dmax >= 0.45f, "Dmax太大!   ", w.duty);
    warn(in.Dmax < 0.25f, "Dmax太小!   ", w.duty);
    warn(out.Tid < 3, "空闲时间太小! ", w.idle);
    warn(in.eff >= 95, "效率太高!   ", w.efficiency);
    warn(in.eff < 75, "效率太低!   ", w.efficiency);
    warn(in.Bpk > 0.33f, "峰值磁密太高! ", w.flux);
    warn(in.Bpk < 0.15f, "峰值磁密太低! ", w.flux);
    warn(in.Vdd < 9.2f, "欠压保护!  ", w.supply);
    warn(in.Vdd > 16.5f, "过压保护!  ", w.supply);
    return v;
}

} // namespace chips
