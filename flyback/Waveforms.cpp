#include "flyback/Waveforms.h"
#include "platform/engineering/Units.h"

#include "platform/engineering/Constants.h"

#include <algorithm>
#include <cmath>

namespace flyback {

namespace {

bool Positive(double v)
{
    return std::isfinite(v) && v > 0;
}

// The stage's elements (µH, V, turns, mm²).
struct Stage {
    double lp = 0, llk = 0, lm = 0, n = 0, vz = 0, vdo = 0, np = 0, ae = 0;
};

bool StageOf(const FlybackDesign& d, Stage& s)
{
    s.lp = d.Lp;
    s.llk = d.PerLLK * 0.01 * s.lp;
    s.lm = s.lp - s.llk;
    s.n = std::sqrt(static_cast<double>(d.Lp) / d.Ls);
    s.vz = d.Vz;
    s.vdo = d.Vdo;
    s.np = d.Np;
    s.ae = d.Ae;
    return Positive(s.lp) && std::isfinite(s.llk) && s.llk >= 0 && Positive(s.lm) && Positive(s.n) &&
           Positive(s.vz) && std::isfinite(s.vdo) && Positive(s.np) && Positive(s.ae) &&
           Positive(d.fosc);
}

// One period from a turn-on, given the input, the reflected voltage, the period, the magnetizing
// current at turn-on and the on-time. Times in µs, currents in A.
struct Cycle {
    double t1 = 0;     // CCM: the primary's take-over from the secondary
    double i1 = 0;     // the current at the end of it
    double ipk = 0;
    double tlk = 0;    // leakage reset
    double ic = 0;     // magnetizing current at the end of the reset
    double ttr = 0;    // secondary conduction after turn-off (DCM and BCM: until the core is empty)
    double charge = 0; // ∫ secondary current over the period, µs·A
    double primaryCharge = 0;
};

Cycle RunCycle(const Stage& s, double vin, double vr, double period, double im0, double ton, bool ccm)
{
    Cycle c;
    // While the primary takes over, the leakage current rises at (Vin + Vr) / Llk and the
    // magnetizing current keeps falling at Vr / Lm; they meet after t1.
    const double perAmp = s.llk / ((vin + vr) + vr * s.llk / s.lm);
    c.t1 = ccm ? im0 * perAmp : 0.0;
    c.i1 = im0 - vr * c.t1 / s.lm;
    c.ipk = c.i1 + vin * (ton - c.t1) / s.lp;
    c.tlk = s.llk * c.ipk / (s.vz - vr);
    c.ic = c.ipk - vr * c.tlk / s.lm;
    c.primaryCharge = c.i1 / 2.0 * c.t1 + (c.i1 + c.ipk) / 2.0 * (ton - c.t1);
    if (ccm) {
        c.ttr = period - ton;
        c.charge = s.n * (im0 * c.t1 / 2.0 + c.ic * c.tlk / 2.0 + (c.ic + im0) / 2.0 * (period - ton - c.tlk));
    } else {
        c.ttr = s.lm * c.ipk / vr;
        c.charge = s.n * c.ic * c.ttr / 2.0;
    }
    return c;
}

// The magnetizing volt-seconds of a CCM period: rise over the on-time after the take-over, fall for
// the rest. Zero in steady state.
double CcmBalance(const Stage& s, double vin, double vr, double period, double ton, const Cycle& c)
{
    return vin * (ton - c.t1) / s.lp - vr * (period - ton + c.t1) / s.lm;
}

// The on-time that balances a CCM period for a magnetizing current im0 at turn-on.
double CcmOnTime(const Stage& s, double vin, double vr, double period, double im0)
{
    const double t1 = im0 * s.llk / ((vin + vr) + vr * s.llk / s.lm);
    return (vr * (period + t1) / s.lm + vin * t1 / s.lp) / (vin / s.lp + vr / s.lm);
}

// Bisection of an increasing (or decreasing) function over [lo, hi] whose ends differ in sign.
template <class F>
double Bisect(double lo, double hi, F f)
{
    const bool rising = f(hi) > f(lo);
    for (int i = 0; i < 200 && hi - lo > 1e-13 * std::max(1.0, std::fabs(hi)); ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(mid) > 0) == rising)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

OperatingPoint Fault(WaveformFault f)
{
    OperatingPoint op;
    op.fault = f;
    return op;
}

// The point's currents and powers once its input, period, mode, reflected voltage, magnetizing
// current at turn-on and on-time stand.
OperatingPoint Settle(const Stage& s, double vin, double period, Conduction mode, double vr, double im0,
                      double ton)
{
    OperatingPoint op;
    op.mode = mode;
    op.vinV = vin;
    op.periodUs = period;
    op.fKHz = eng::kUsPerMs / period;
    op.onUs = ton;
    op.duty = ton / period;
    op.reflectedV = vr;
    op.clampV = s.vz;
    op.im0A = mode == Conduction::CCM ? im0 : 0.0;
    const Cycle c = RunCycle(s, vin, vr, period, op.im0A, ton, mode == Conduction::CCM);
    op.ipkA = c.ipk;
    op.riseUs = c.t1;
    op.resetUs = c.tlk;
    op.transferUs = c.ttr;
    op.outputV = vr / s.n - s.vdo;
    op.outputA = c.charge / period;
    op.loadOhm = op.outputV / op.outputA;
    op.inputW = vin * c.primaryCharge / period;
    op.clampW = s.vz * c.ipk * c.tlk / 2.0 / period;
    op.lpUH = s.lp;
    op.llkUH = s.llk;
    op.lmUH = s.lm;
    op.n = s.n;
    const bool finite = std::isfinite(op.ipkA) && std::isfinite(op.outputA) && std::isfinite(op.inputW);
    const bool fits = mode == Conduction::CCM ? ton + c.tlk <= period * (1 + 1e-9)
                                              : ton + c.ttr <= period * (1 + 1e-6);
    if (!finite || !(op.outputV > 0) || !(op.outputA > 0) || ton <= 0 || c.ttr < c.tlk)
        op.fault = WaveformFault::NoOperatingPoint;
    else if (!fits)
        op.fault = WaveformFault::PeriodOverfull;
    return op;
}

// The design's own point in CCM: its duty and peak current; the reflected voltage and the
// magnetizing current at turn-on are those of a balanced period.
OperatingPoint CcmAnchor(const Stage& s, double vin, double period, double ton, double ipk)
{
    const auto im0For = [&](double vr) {
        const double perAmp = s.llk / ((vin + vr) + vr * s.llk / s.lm);
        return (ipk - vin * ton / s.lp) / (1.0 - vr * perAmp / s.lm - vin * perAmp / s.lp);
    };
    const auto balance = [&](double vr) {
        const double im0 = im0For(vr);
        return CcmBalance(s, vin, vr, period, ton, RunCycle(s, vin, vr, period, im0, ton, true));
    };
    const double top = s.vz * (1 - 1e-12);
    if (!(balance(top) < 0))
        return Fault(WaveformFault::ClampBelowReflected);
    const double vr = Bisect(1e-9 * s.vz, top, balance);
    const double im0 = im0For(vr);
    if (!(im0 >= 0))
        return Fault(WaveformFault::NoOperatingPoint);
    return Settle(s, vin, period, Conduction::CCM, vr, im0, ton);
}

// The design's own point in DCM or at the boundary: its peak current and on-time, and its reflected
// voltage Vor, which sets how long the secondary conducts. At the boundary (RCC) the next turn-on
// follows at once, so the period is the circuit's own; a period that cannot hold the secondary's
// conduction is a continuous one.
OperatingPoint EmptyingAnchor(const Stage& s, double vin, double period, double ipk, double vr,
                              Conduction mode)
{
    if (!(vr < s.vz))
        return Fault(WaveformFault::ClampBelowReflected);
    if (!Positive(vr))
        return Fault(WaveformFault::NotCalculated);
    const double ton = s.lp * ipk / vin;
    const double transfer = s.lm * ipk / vr;
    if (mode == Conduction::BCM)
        return Settle(s, vin, ton + transfer, mode, vr, 0.0, ton);
    if (ton + transfer > period) {
        if (!(ton < period))
            return Fault(WaveformFault::PeriodOverfull);
        return CcmAnchor(s, vin, period, ton, ipk);
    }
    return Settle(s, vin, period, mode, vr, 0.0, ton);
}

// Where the controller holds the output voltage with the load of the design's point, at input vin.
OperatingPoint Regulated(const Stage& s, const OperatingPoint& anchor, double vin, bool boundary)
{
    const double vr = anchor.reflectedV;
    const double iout = anchor.outputA;
    // Per ampere of peak current: on-time, leakage reset and secondary conduction.
    const double on1 = s.lp / vin;
    const double reset1 = s.llk / (s.vz - vr);
    const double transfer1 = s.lm / vr;
    if (!(transfer1 > reset1))
        return Fault(WaveformFault::NoOperatingPoint);
    if (boundary) {
        // The secondary's charge n · Ipk² (transfer1 − reset1) / 2 over the period Ipk (on1 + transfer1).
        const double ipk = 2.0 * iout * (on1 + transfer1) / (s.n * (transfer1 - reset1));
        return Settle(s, vin, ipk * (on1 + transfer1), Conduction::BCM, vr, 0.0, ipk * on1);
    }
    const double period = anchor.periodUs;
    const double ipkDcm = std::sqrt(2.0 * iout * period / (s.n * (transfer1 - reset1)));
    if (ipkDcm * (on1 + transfer1) <= period)
        return Settle(s, vin, period, Conduction::DCM, vr, 0.0, ipkDcm * on1);
    // Continuous: the magnetizing current at turn-on that gives the load its charge.
    const auto shortfall = [&](double im0) {
        const double ton = CcmOnTime(s, vin, vr, period, im0);
        return RunCycle(s, vin, vr, period, im0, ton, true).charge - iout * period;
    };
    double hi = std::max(iout / s.n, 1e-6);
    for (int i = 0; i < 60 && shortfall(hi) < 0; ++i)
        hi *= 2;
    if (!(shortfall(hi) >= 0))
        return Fault(WaveformFault::NoOperatingPoint);
    const double im0 = Bisect(0.0, hi, shortfall);
    return Settle(s, vin, period, Conduction::CCM, vr, im0, CcmOnTime(s, vin, vr, period, im0));
}

// The corner points of one period, and the same shifted by a period.
class CurveBuilder {
public:
    explicit CurveBuilder(double period) : period_(period) {}
    CurveBuilder& operator()(double t, double v)
    {
        c_.t.push_back(t);
        c_.v.push_back(v);
        return *this;
    }
    Curve Done()
    {
        c_.period = period_;
        // Peak and rms over the period: only points that bound a segment of some length count.
        const std::size_t n = c_.t.size();
        double sum = 0;
        c_.peak = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool lasts = (i > 0 && c_.t[i] > c_.t[i - 1]) || (i + 1 < n && c_.t[i + 1] > c_.t[i]);
            if (lasts)
                c_.peak = std::max(c_.peak, c_.v[i]);
            if (i + 1 < n) {
                const double a = c_.v[i], b = c_.v[i + 1], dt = c_.t[i + 1] - c_.t[i];
                sum += (a * a + a * b + b * b) / 3.0 * dt;
            }
        }
        c_.rms = std::sqrt(sum / period_);
        for (std::size_t i = 0; i < n; ++i) {
            c_.t.push_back(c_.t[i] + period_);
            c_.v.push_back(c_.v[i]);
        }
        return std::move(c_);
    }

private:
    double period_;
    Curve c_;
};

Waveforms Draw(const Stage& s, const OperatingPoint& op)
{
    Waveforms w;
    w.op = op;
    if (!w.ok())
        return w;
    const double T = op.periodUs, ton = op.onUs, tlk = op.resetUs, n = s.n;
    const double ipk = op.ipkA, vin = op.vinV, vz = op.clampV, vr = op.reflectedV;
    const double ic = ipk - vr * tlk / s.lm;
    const double mtPerA = s.lm / (s.np * s.ae) * 1000.0; // µH · A / (turns · mm²) is tesla
    CurveBuilder primary(T), clamp(T), secondary(T), drain(T), flux(T);
    clamp(0, 0)(ton, 0)(ton, ipk)(ton + tlk, 0)(T, 0);
    if (op.mode == Conduction::CCM) {
        const double im0 = op.im0A, t1 = op.riseUs, i1 = im0 - vr * t1 / s.lm;
        primary(0, 0)(t1, i1)(ton, ipk)(ton, 0)(T, 0);
        secondary(0, n * im0)(t1, 0)(ton, 0)(ton + tlk, n * ic)(T, n * im0);
        drain(0, 0)(ton, 0)(ton, vin + vz)(ton + tlk, vin + vz)(ton + tlk, vin + vr)(T, vin + vr);
        flux(0, im0 * mtPerA)(t1, i1 * mtPerA)(ton, ipk * mtPerA)(ton + tlk, ic * mtPerA)(T, im0 * mtPerA);
    } else {
        const double end = std::min(ton + op.transferUs, T);
        primary(0, 0)(ton, ipk)(ton, 0)(T, 0);
        secondary(0, 0)(ton, 0)(ton + tlk, n * ic)(end, 0)(T, 0);
        drain(0, 0)(ton, 0)(ton, vin + vz)(ton + tlk, vin + vz)(ton + tlk, vin + vr)(end, vin + vr);
        if (end < T) // at the boundary the next turn-on follows at once
            drain(end, vin)(T, vin);
        flux(0, 0)(ton, ipk * mtPerA)(ton + tlk, ic * mtPerA)(end, 0)(T, 0);
    }
    w.primary = primary.Done();
    w.clamp = clamp.Done();
    w.secondary = secondary.Done();
    w.drain = drain.Done();
    w.flux = flux.Done();
    return w;
}

} // namespace

double Curve::At(double at) const
{
    if (t.empty() || !(period > 0))
        return 0;
    double tt = std::fmod(at, period);
    if (tt < 0)
        tt += period;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] <= tt && tt < t[i + 1])
            return v[i] + (v[i + 1] - v[i]) * (tt - t[i]) / (t[i + 1] - t[i]);
    }
    return v.back();
}

WaveformSet ComputeWaveforms(const FlybackDesign& d)
{
    WaveformSet out;
    Stage s;
    if (!StageOf(d, s) || !Positive(d.Ipkp) || !Positive(d.VdcMin) || !Positive(d.VacMax) ||
        !(d.Dmax > 0 && d.Dmax < 1)) {
        out.low.op = out.high.op = Fault(WaveformFault::NotCalculated);
        return out;
    }
    const double period = eng::kUsPerMs / d.fosc;
    const double high = d.VacMax * eng::kSqrt2Written;
    OperatingPoint anchor;
    switch (d.Variant) {
    case FlybackVariant::RCC:
        anchor = EmptyingAnchor(s, d.VdcMin, period, d.Ipkp, d.Vor, Conduction::BCM);
        break;
    case FlybackVariant::PSR:
        anchor = EmptyingAnchor(s, d.VacMin * eng::kSqrt2Written, period, d.Ipkp, d.Vor, Conduction::DCM);
        break;
    case FlybackVariant::PWM:
    default:
        if (d.Mode == FlybackMode::CCM)
            anchor = CcmAnchor(s, d.VdcMin, period, d.Dmax * period, d.Ipkp);
        else
            anchor = EmptyingAnchor(s, d.VdcMin, period, d.Ipkp, d.Vor, Conduction::DCM);
        break;
    }
    if (anchor.fault != WaveformFault::None) {
        out.low.op = out.high.op = anchor;
        return out;
    }
    const bool boundary = d.Variant == FlybackVariant::RCC;
    const OperatingPoint low =
        d.Variant == FlybackVariant::PSR ? Regulated(s, anchor, d.VdcMin, false) : anchor;
    out.low = Draw(s, low);
    out.high = Draw(s, Regulated(s, anchor, high, boundary));
    return out;
}

const char* ConductionName(Conduction c)
{
    switch (c) {
    case Conduction::DCM: return "DCM";
    case Conduction::BCM: return "BCM";
    case Conduction::CCM: break;
    }
    return "CCM";
}

std::string WaveformFaultText(WaveformFault f)
{
    switch (f) {
    case WaveformFault::None: return "";
    case WaveformFault::NotCalculated: return "设计结果中有不是正的有限数的值，无法计算波形。";
    case WaveformFault::ClampBelowReflected:
        return "尖峰电压Vz不高于次级折射电压，钳位会吸收全部能量，无法计算波形。";
    case WaveformFault::PeriodOverfull: return "导通时间与次级导通时间之和超过开关周期，无法计算波形。";
    case WaveformFault::NoOperatingPoint: return "在此输入电压下无法维持输出，无法计算波形。";
    }
    return "";
}

} // namespace flyback
