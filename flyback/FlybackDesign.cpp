#include "flyback/FlybackDesign.h"

#include "flyback/ValleySearch.h"
#include "platform/common/MessageSink.h"
#include "platform/engineering/Constants.h"
#include "platform/engineering/Derating.h"
#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Turns.h"
#include "platform/engineering/Units.h"
#include "platform/engineering/WireGauge.h"

#include <cmath>

namespace {

constexpr double kGapPermeance = 0.0251327408; // 8π / 1000 with the designer's π digits
// Ripple of the clamp capacitor's voltage over a period, as a share of Vz.
constexpr double kClampRipplePwm = 0.03;
constexpr double kClampRippleBoundary = 0.1;

// The variant's messages.
constexpr const char* kClampMessagePwm = "错误：漏感尖峰电压小于了次级折射电压！";
constexpr const char* kClampMessageBoundary = "错误：漏感尖峰电压小于了次级折射电压!";
constexpr const char* kDmaxRangeMessage = "Error:Dmax超过范围!";
constexpr const char* kFluxMessage = "注意：实际磁通密度峰值已经超过最大值！";

// Every result is kept in the record's precision, rounded to the nearest float.
using eng::StoreNearest;

// One run of the steps on one record. Fields are floats; everything in between is double.
class Run {
public:
    Run(FlybackDesign& d, CalcKind kind, MessageSink& sink) : d_(d), kind_(kind), sink_(sink) {}

    bool Go()
    {
        InputStage();
        switch (d_.Variant) {
        case FlybackVariant::RCC: Rcc(); break;
        case FlybackVariant::PSR: Psr(); break;
        case FlybackVariant::PWM:
        default: Pwm(); break;
        }
        return !clampFailed_;
    }

private:
    double Eta() const { return d_.Efficiency / 100.0; }
    bool Dcm() const { return d_.Mode != FlybackMode::CCM; }

    // Step 1: the input capacitor and the valley voltage.
    void InputStage()
    {
        const double halfPeriod = 1000.0 / (2.0 * d_.fLine); // ms
        const double vpk = d_.VacMin * eng::kSqrt2Written;
        if (d_.CinMode == CinSetting::CapacitanceGiven) {
            ValleySearch(halfPeriod, vpk);
            return;
        }
        d_.VdcMin = StoreNearest(vpk * (1.0 - d_.PerVinpp * 0.01));
        const double tc = std::acos(d_.VdcMin / vpk) * halfPeriod / eng::kPi8; // charging time, ms
        d_.Cin = StoreNearest(d_.Vo * 2.0 * d_.Io * 100.0 / d_.Efficiency * 1000.0 * (halfPeriod - tc)
                   / (2.0 * d_.VacMin * d_.VacMin - static_cast<double>(d_.VdcMin) * d_.VdcMin));
    }

    // The valley voltage at which the energy the capacitor gives up over the discharge time equals
    // what the converter draws, found on the 0.1 V table below the peak.
    void ValleySearch(double halfPeriod, double vpk)
    {
        const flyback::ValleyInputs in{halfPeriod, vpk, d_.VacMin, d_.Cin,
                                       d_.Vo * 2.0 * d_.Io * 100.0 / d_.Efficiency};
        d_.VdcMin = StoreNearest(0.1 * flyback::ValleyIndex(in));
        d_.PerVinpp = StoreNearest((vpk - d_.VdcMin) * 100.0 / vpk);
    }

    void ClampCheck(const char* message)
    {
        if (d_.Vor >= d_.Vz) {
            sink_.show(message);
            clampFailed_ = true;
        }
    }

    void SwitchMargin() { d_.Vswy = StoreNearest(d_.VMos - d_.VacMax * eng::kSqrt2Written - d_.Vz); }

    // Ns = Np / n up to a whole number, then Np = n × Ns to the nearest whole number. Each quotient
    // and product is stored in its field first and the stored float is rounded, the same way as Nf:
    // a ratio that is 4.0 or 27.5 in decimal stays 4.0 or 27.5 and is not pushed across the line by
    // the last bits of a double.
    void RoundTurns()
    {
        d_.Ns = StoreNearest(d_.Np / n_);
        d_.Ns = StoreNearest(eng::RoundUpTurns(d_.Ns));
        d_.Np = StoreNearest(n_ * d_.Ns);
        d_.Np = StoreNearest(eng::RoundHalfDown(d_.Np));
    }

    void Wires()
    {
        d_.dp = StoreNearest(eng::WireDiameterMm(d_.Cmil, d_.Irmsp));
        d_.ds = StoreNearest(eng::WireDiameterMm(d_.Cmil, d_.Irmss));
    }

    void OutputRatings()
    {
        d_.VDon = StoreNearest((d_.VacMax * eng::kSqrt2Written / n_ + d_.Vo) * eng::kVoltageRatingMargin);
        d_.IDout = StoreNearest(d_.Irmss * 2.0);
        d_.VCout = StoreNearest(d_.Vo * eng::kVoltageRatingMargin);
        d_.ESR = StoreNearest(d_.Vopp * 2.0 * 0.001 / (static_cast<double>(d_.Ipks) - d_.Io));
        d_.Co = StoreNearest(50.0 / d_.ESR);
    }

    void SwitchCurrent()
    {
        d_.Isw = StoreNearest(d_.Irmsp * 10.0);
        if (d_.Isw < 1.0f)
            d_.Isw = 1.0f;
    }

    void SecondaryInductance() { d_.Ls = StoreNearest(d_.Lp / (n_ * n_)); }

    // The gap that brings an ungapped permeability of 2000 down to what Lp needs.
    void AirGap()
    {
        const double np = d_.Np;
        const double m = np * (eng::Cm2FromMm2(d_.Ae) * kGapPermeance * 0.001 * np)
                         / (d_.Le / 10.0 * d_.Lp * 0.1 * 0.00001);
        d_.Lgap = StoreNearest((d_.Le / 10.0 * m - d_.Le / 10.0) * 10.0 / 2000.0);
    }

    // The auxiliary winding at whole turns, and the voltage those turns give.
    void AuxiliaryWinding()
    {
        d_.Nf = StoreNearest((static_cast<double>(d_.Vf) + d_.Vdf) * d_.Ns / (static_cast<double>(d_.Vo) + d_.Vdo));
        d_.Nf = StoreNearest(eng::RoundHalfDown(d_.Nf));
        d_.Vf = StoreNearest(static_cast<double>(d_.Nf) * d_.Vo / d_.Ns);
    }

    // The RCD clamp from its energy balance. Each period the leakage inductance hands the clamp
    // ½ · Llk · Ipkp²; while that current falls against Vz − Vor the input keeps feeding it, so the
    // clamp takes P = ½ · Llk · Ipkp² · fosc · Vz / (Vz − Vor), and the resistor that holds the
    // clamp at Vz is Vz² / P. The capacitor keeps the clamp's ripple to `ripple` of Vz.
    void Clamp(double ripple)
    {
        const double ipkp = d_.Ipkp;
        const double vz = d_.Vz;
        d_.Rlk = StoreNearest(vz * ((vz - d_.Vor) * 2.0)
                   / (ipkp * (d_.PerLLK * 0.01 * d_.Lp * 1e-6 * ipkp) * d_.fosc * eng::kHzPerKHz) / 1000.0);
        d_.Clk = StoreNearest(vz * 1e9 / (vz * ripple * d_.Rlk * 1000.0 * d_.fosc * eng::kHzPerKHz));
    }

    double OutputSum() const { return static_cast<double>(d_.Vo) + d_.Vdo; }

    // Step 2: PWM flyback.
    void Pwm()
    {
        const double eta = Eta();
        const double tdie = d_.Tdie * 0.01;
        if (!Dcm()) {
            if (kind_ == CalcKind::DutyGiven) {
                d_.Iin = StoreNearest(d_.Vo * static_cast<double>(d_.Io) * 100.0 / d_.Efficiency / d_.VdcMin);
                const double h = d_.Iin * (1.0 - d_.Dmax) / d_.Dmax;
                n_ = d_.Io / h;
                d_.Vor = StoreNearest(OutputSum() * n_);
                ClampCheck(kClampMessagePwm);
                SwitchMargin();
            } else {
                n_ = d_.Vor / OutputSum();
                ClampCheck(kClampMessagePwm);
                SwitchMargin();
                const double h = d_.Io / n_;
                d_.Iin = StoreNearest(d_.Vo * static_cast<double>(d_.Io) * 100.0 / d_.Efficiency / d_.VdcMin);
                d_.Dmax = StoreNearest(d_.Iin / (d_.Iin + h));
            }
            PwmCcmResults();
        } else {
            if (kind_ == CalcKind::DutyGiven) {
                d_.Ipks = StoreNearest(2.0 * d_.Io / (1.0 - d_.Dmax - tdie));
                d_.Ipkp = StoreNearest(2.0 * d_.Vo * d_.Io / (eta * d_.VdcMin * d_.Dmax));
                n_ = d_.Ipks / (std::sqrt(eta) * d_.Ipkp);
                d_.Vor = StoreNearest(OutputSum() * n_);
                ClampCheck(kClampMessagePwm);
                SwitchMargin();
            } else {
                ClampCheck(kClampMessagePwm);
                SwitchMargin();
                n_ = d_.Vor / OutputSum();
                const double se = std::sqrt(eta);
                d_.Dmax = StoreNearest(se * d_.Vo * n_ * (1.0 - tdie) / (se * d_.Vo * n_ + eta * d_.VdcMin));
                d_.Ipks = StoreNearest(2.0 * d_.Io / (1.0 - d_.Dmax - tdie));
                d_.Ipkp = StoreNearest(2.0 * d_.Vo * d_.Io / (eta * d_.VdcMin * d_.Dmax));
            }
            PwmDcmResults();
        }
        Clamp(kClampRipplePwm);
        AuxiliaryWinding();
    }

    void PwmDcmResults()
    {
        const double eta = Eta();
        const double sqrt3 = std::sqrt(3.0);
        d_.Lp = StoreNearest(d_.VdcMin * 1e6 * d_.Dmax / (d_.fosc * eng::kHzPerKHz) / d_.Ipkp);
        d_.Iin = StoreNearest(d_.Vo * static_cast<double>(d_.Io) / eta / d_.VdcMin);
        d_.Irmsp = StoreNearest(std::sqrt(static_cast<double>(d_.Dmax)) * d_.Ipkp / sqrt3);
        Wires();
        SwitchCurrent();
        d_.Irmss = StoreNearest(std::sqrt(1.0 - d_.Dmax - d_.Tdie * 0.01) * d_.Ipks / sqrt3);
        Wires();
        OutputRatings();
        SecondaryInductance();
        d_.Np = StoreNearest(d_.Lp * 10000.0 * d_.Ipkp / (static_cast<double>(d_.Bpk) * d_.Ae));
        RoundTurns();
        AirGap();
    }

    void PwmCcmResults()
    {
        const double r = d_.r;
        const double peakFactor = r / 2.0 + 1.0;
        d_.Iin = StoreNearest(d_.Vo * static_cast<double>(d_.Io) * 100.0 / d_.Efficiency / d_.VdcMin);
        d_.Ipkp = StoreNearest(peakFactor * (d_.Io / (1.0 - d_.Dmax) / n_));
        d_.Irmsp = StoreNearest(std::sqrt(static_cast<double>(d_.Dmax)) * d_.Ipkp / peakFactor);
        const double ic = d_.Io / (1.0 - d_.Dmax);                          // secondary centre current
        const double vt = d_.Dmax / (d_.fosc * eng::kHzPerKHz) * 1e6 * d_.VdcMin; // V·µs
        d_.Lp = StoreNearest(vt / ((ic / n_) * r));
        SecondaryInductance();
        d_.Irmss = StoreNearest(std::sqrt(1.0 - d_.Dmax) * ic);
        d_.Ipks = StoreNearest(peakFactor * ic);
        SwitchCurrent();
        Wires();
        OutputRatings();
        const double fluxFactor = 2.0 / r + 1.0;
        d_.Np = StoreNearest(fluxFactor * (vt * 1e-6 / (d_.Bpk * 2.0 * eng::Cm2FromMm2(d_.Ae) * 1e-8)));
        RoundTurns();
        const double bact = fluxFactor * vt * 100.0 / (d_.Np * 2.0 * eng::Cm2FromMm2(d_.Ae)); // Gauss
        if (bact > d_.Bsat)
            sink_.show(kFluxMessage);
        AirGap();
    }

    // Computed dead time of the boundary-mode converters, with its warning.
    void DeadTime()
    {
        d_.Tdie = StoreNearest((1.0 - d_.Dmax - d_.TdT) * 100.0);
        if (d_.Tdie < 0.0f)
            sink_.show(kDmaxRangeMessage);
    }

    // Step 3: RCC, boundary conduction (Mode is not used).
    void Rcc()
    {
        const double eta = Eta();
        const double se = std::sqrt(eta);
        if (kind_ == CalcKind::DutyGiven) {
            d_.Ipks = StoreNearest(2.0 * d_.Io / (1.0 - d_.Dmax));
            d_.Ipkp = StoreNearest(2.0 * d_.Vo * d_.Io / (eta * d_.VdcMin * d_.Dmax));
            n_ = d_.Ipks / (se * d_.Ipkp);
            d_.Vor = StoreNearest(OutputSum() * n_);
        } else {
            n_ = d_.Vor / OutputSum();
            d_.Dmax = StoreNearest(se * d_.Vo * n_ / (se * d_.Vo * n_ + eta * d_.VdcMin));
            d_.Ipks = StoreNearest(2.0 * d_.Io / (1.0 - d_.Dmax));
            d_.Ipkp = StoreNearest(2.0 * d_.Vo * d_.Io / (eta * d_.VdcMin * d_.Dmax));
        }
        ClampCheck(kClampMessageBoundary);
        SwitchMargin();
        DeadTime();

        d_.Iin = StoreNearest(d_.Vo * static_cast<double>(d_.Io) / eta / d_.VdcMin);
        const double ipkp = d_.Ipkp;
        d_.Lp = StoreNearest(d_.Vo * 2000000.0 * d_.Io
                  / (ipkp * ipkp * d_.Efficiency * 0.01 * d_.fosc * eng::kHzPerKHz));
        SecondaryInductance();
        // Boundary conduction: both currents are triangles that start at zero.
        d_.Irmss = StoreNearest(d_.Ipks * std::sqrt((1.0 - d_.Dmax) / 3.0));
        d_.Irmsp = StoreNearest(d_.Ipkp * std::sqrt(d_.Dmax / 3.0));
        Wires();

        d_.Np = StoreNearest(d_.Dmax / (d_.fosc * eng::kHzPerKHz) * d_.VdcMin
                             / (d_.Ae * 1e-6 * d_.Bpk * 0.0001));
        RoundTurns();
        SwitchCurrent();
        OutputRatings();
        AirGap();
        Clamp(kClampRippleBoundary);
    }

    // Step 4: primary-side-regulated flyback.
    void Psr()
    {
        const double eta = Eta();
        const double se = std::sqrt(eta);
        const double sqrt3 = std::sqrt(3.0);
        d_.Ipks = StoreNearest(2.0 * d_.Io / d_.TdT);
        if (kind_ == CalcKind::DutyGiven) {
            d_.Ipkp = StoreNearest(2.0 * d_.Vo * d_.Io / (eta * d_.VdcMin * d_.Dmax));
            n_ = d_.Ipks / (se * d_.Ipkp);
            d_.Vor = StoreNearest(OutputSum() * n_);
        } else {
            n_ = d_.Vor / OutputSum();
            d_.Ipkp = StoreNearest(d_.Ipks / (se * n_));
            d_.Dmax = StoreNearest(2.0 * d_.Vo * d_.Io / (eta * d_.VdcMin * d_.Ipkp));
        }
        ClampCheck(kClampMessageBoundary);
        SwitchMargin();
        DeadTime();

        // The inductance and turns are taken at the peak of VacMin, not at the valley.
        const double onTime = d_.Dmax / (d_.fosc * eng::kHzPerKHz);
        d_.Lp = StoreNearest(d_.VacMin * 1e6 * eng::kSqrt2Written * onTime / d_.Ipkp);
        d_.Irmsp = StoreNearest(std::sqrt(static_cast<double>(d_.Dmax)) * d_.Ipkp / sqrt3);
        d_.Irmss = StoreNearest(std::sqrt(static_cast<double>(d_.TdT)) * d_.Ipks / sqrt3);
        Wires();
        d_.Iin = StoreNearest(d_.Vo * static_cast<double>(d_.Io) / eta / (d_.VacMin * eng::kSqrt2Written));
        d_.Rsense = StoreNearest(static_cast<double>(d_.Vcs) / d_.Ipkp);
        SecondaryInductance();

        d_.Np = StoreNearest(d_.VacMin * eng::kSqrt2Written * onTime / (d_.Ae * 1e-6 * d_.Bpk * 0.0001));
        RoundTurns();
        SwitchCurrent();
        AuxiliaryWinding();
        OutputRatings();
        AirGap();
        Clamp(kClampRippleBoundary);
    }

    FlybackDesign& d_;
    CalcKind kind_;
    MessageSink& sink_;
    double n_ = 0; // turns ratio Np/Ns of this run
    bool clampFailed_ = false;
};

FlybackVariant VariantFromByte(char byte, FlybackOpener opener)
{
    switch (byte) {
    case '0': return FlybackVariant::PWM;
    case '1': return FlybackVariant::RCC;
    case '2': return FlybackVariant::PSR;
    default: break;
    }
    // No variant handed over: the one the opener stands for.
    switch (opener) {
    case FlybackOpener::RccButton: return FlybackVariant::RCC;
    case FlybackOpener::SchemeList: return FlybackVariant::PSR;
    case FlybackOpener::FlybackButton:
    default: return FlybackVariant::PWM;
    }
}

} // namespace

void FlybackDesign::SetDefaults(FlybackOpener opener)
{
    const bool setA = opener == FlybackOpener::FlybackButton;
    const FlybackVariant variant = Variant;
    *this = FlybackDesign{}; // every result 0
    Variant = variant;

    VacMin = 90;
    VacMax = 270;
    fLine = 50;
    Efficiency = setA ? 80 : 70;
    CinMode = CinSetting::RippleGiven;
    PerVinpp = 38;
    fosc = setA ? 100 : 70;
    Dmax = 0.4f;
    TdT = 0.45f;
    Vcs = setA ? 0.0f : 0.5f;
    VMos = 600;
    PerLLK = 5;
    Vz = 105;
    Mode = FlybackMode::CCM;
    r = 0.5f;
    Tdie = 20;
    Vor = 75;
    Ae = setA ? 118 : 17;
    Le = setA ? 56 : 35;
    Bpk = 2500;
    Bsat = 3000;
    Cmil = 400;
    CoreType = kUserCoreText;
    Vdo = 0.8f;
    Vo = setA ? 12 : 5;
    Io = setA ? 5 : 1;
    Vopp = 50;
    Vf = 6;
    Vdf = 0.6f;
    ESR = 0.03f;
}

bool FlybackDesign::Initialise(FlybackOpener opener, char variantByte, MessageSink& sink)
{
    SetDefaults(opener);
    Variant = VariantFromByte(variantByte, opener);
    return Calculate(CalcKind::DutyGiven, sink);
}

bool FlybackDesign::Calculate(CalcKind kind, MessageSink& sink)
{
    return Run(*this, kind, sink).Go();
}
