#include "flyback/DesignChecks.h"

#include "cores/FerriteLoss.h"
#include "flyback/LossBudget.h"
#include "platform/engineering/Constants.h"
#include "platform/engineering/SkinDepth.h"
#include "platform/engineering/Units.h"
#include "platform/numeric/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace flyback {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Annealed copper: 1/58 Ω·mm²/m at 20 °C and 0.393 % per °C (IEC 60028).
constexpr double kCopperOhmMm2PerM = 1.0 / 58.0;
constexpr double kCopperPerDegree = 0.00393;

// Temperature rise of a ferrite transformer in still air over its surface, Magnetics, Inc.
// "Ferrite Cores" catalogue, transformer design section: ΔT = (P[mW] / S[cm²])^0.833.
constexpr double kTempRiseExponent = 0.833;

// The mean turn: the round centre leg dc plus the winding's build, taken as 0.3 of the core's
// width less the leg (a winding that fills the window to 60 % of the space between the centre leg
// and the outside, measured at half its build).
constexpr double kMeanTurnLeg = 0.7;
constexpr double kMeanTurnWidth = 0.3;

bool Finite(double v)
{
    return std::isfinite(v);
}

// The numbers of a dimensions text such as "13.0x6.0x6.15" (x, X, * or × between them).
std::vector<double> DimensionNumbers(std::string_view text)
{
    std::vector<double> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.') {
            double v = 0;
            const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
            if (ec != std::errc{} || end == text.data() + i)
                return {};
            out.push_back(v);
            i = static_cast<std::size_t>(end - text.data());
            continue;
        }
        if (c == 'x' || c == 'X' || c == '*' || c == ' ') {
            ++i;
            continue;
        }
        if (text.substr(i, 2) == "\xC3\x97") { // ×
            i += 2;
            continue;
        }
        return {};
    }
    return out;
}

// Shapes whose dimensions give the height of one half (so the pair stands twice as high).
bool HalfHeightShape(std::string_view shape)
{
    for (std::string_view s : {"EE", "EC", "EF", "EFD", "EPC", "ER", "ETD", "UU"}) {
        if (shape == s)
            return true;
    }
    return false;
}

// Outer surface of the core set in cm²: a box of width × height of the pair × depth, or a
// cylinder for a round core given by diameter and height. 0 when the dimensions do not say.
double SurfaceCm2(const cores::PickedCore& core)
{
    const std::vector<double> n = DimensionNumbers(core.dimensions);
    for (double v : n) {
        if (!(v > 0))
            return 0;
    }
    double mm2 = 0;
    if (n.size() == 2) {
        const double dia = n[0], h = n[1];
        mm2 = eng::kPi * dia * h + 2.0 * eng::kPi * dia * dia / 4.0;
    } else if (n.size() == 3) {
        const double a = n[0], c = n[2];
        const double h = HalfHeightShape(core.shape) ? 2.0 * n[1] : n[1];
        mm2 = 2.0 * (a * h + a * c + h * c);
    }
    return mm2 / 100.0;
}

// The core's width (its first dimension), 0 when unreadable.
double CoreWidthMm(const cores::PickedCore& core)
{
    const std::vector<double> n = DimensionNumbers(core.dimensions);
    return n.size() >= 2 && n[0] > 0 ? n[0] : 0;
}

double WireArea(double dMm)
{
    return eng::kPi / 4.0 * dMm * dMm;
}

// Resistance of `turns` of wire `dMm` thick and `mltMm` long per turn, copper at 100 °C.
double WindingOhm(double turns, double mltMm, double dMm)
{
    const double rho = kCopperOhmMm2PerM * (1.0 + kCopperPerDegree * (kWindingCelsius - 20.0));
    return rho * turns * mltMm / 1000.0 / WireArea(dMm);
}

class Checker {
public:
    Checker(const FlybackDesign& d, const cores::PickedCore* core, DesignCheckList& out)
        : d_(d), core_(core), out_(out), f_(out.figures)
    {
        for (int i = 0; i < kCheckCount; ++i)
            out_.checks[static_cast<std::size_t>(i)].id = static_cast<CheckId>(i);
        if (core_)
            out_.material = core_->material;
    }

    void Run()
    {
        Inputs();
        if (inputsFailed_) {
            for (int i = static_cast<int>(kFirstDesignRow); i < kCheckCount; ++i)
                NotChecked(static_cast<CheckId>(i), NotCheckedWhy::ImpossibleInputs);
            return;
        }
        DutyAsWound();
        Skin();
        WindowFill();
        CoreLoss();
        CopperLoss();
        TemperatureRise();
        Clamp();
        SwitchStress();
        Subharmonic();
        AirGap();
    }

private:
    DesignCheck& At(CheckId id) { return out_.checks[static_cast<std::size_t>(id)]; }

    NotCheckedWhy MissingCore() const
    {
        return d_.CoreType == kUserCoreText ? NotCheckedWhy::NoCore : NotCheckedWhy::NoCoreData;
    }

    void Set(CheckId id, double value, double limit, bool warning)
    {
        SetVerdict(id, value, limit, warning ? Verdict::Warning : Verdict::Pass);
    }

    void SetVerdict(CheckId id, double value, double limit, Verdict verdict)
    {
        DesignCheck& c = At(id);
        c.value = value;
        c.limit = limit;
        c.verdict = verdict;
    }

    void NotChecked(CheckId id, NotCheckedWhy why, double value = kNaN, double limit = kNaN)
    {
        DesignCheck& c = At(id);
        c.verdict = Verdict::NotChecked;
        c.why = why;
        c.value = value;
        c.limit = limit;
    }

    // A check whose value came out of range: "not finite" instead of a verdict.
    bool Guard(CheckId id, std::initializer_list<double> values)
    {
        for (double v : values) {
            if (!Finite(v)) {
                NotChecked(id, NotCheckedWhy::NotFinite);
                return false;
            }
        }
        return true;
    }

    void Input(CheckId id, double value, double limit, bool ok)
    {
        Set(id, value, limit, !ok);
        if (!ok)
            inputsFailed_ = true;
    }

    // The comparisons are written so that a value that is not a number fails, and so does an
    // infinite one.
    void Inputs()
    {
        Input(CheckId::Efficiency, d_.Efficiency, 100, d_.Efficiency > 0 && d_.Efficiency <= 100);
        Input(CheckId::OutputVoltage, d_.Vo, 0, d_.Vo > 0 && Finite(d_.Vo));
        Input(CheckId::OutputCurrent, d_.Io, 0, d_.Io > 0 && Finite(d_.Io));
        Input(CheckId::InputRange, d_.VacMin, d_.VacMax,
              d_.VacMin > 0 && d_.VacMin <= d_.VacMax && Finite(d_.VacMax));
        Input(CheckId::DutyRange, d_.Dmax, 1, d_.Dmax > 0 && d_.Dmax < 1);
        Input(CheckId::SwitchingFrequency, d_.fosc, 0, d_.fosc > 0 && Finite(d_.fosc));
        Input(CheckId::LineFrequency, d_.fLine, 0, d_.fLine > 0 && Finite(d_.fLine));
    }

    bool PwmCcm() const { return d_.Variant == FlybackVariant::PWM && d_.Mode == FlybackMode::CCM; }

    // The duty the wound turns give at the lowest input: the volt-seconds of the on-time,
    // VdcMin · D, equal those of the off-time, Vor_w · (1 − D). The design's own ratio in CCM is
    // worked with the efficiency in it, so the transformer as wound runs at a shorter duty.
    void DutyAsWound()
    {
        const CheckId id = CheckId::DutyAsWound;
        f_.woundRatio = static_cast<double>(d_.Np) / d_.Ns;
        f_.woundVorV = f_.woundRatio * (static_cast<double>(d_.Vo) + d_.Vdo);
        f_.valleyV = d_.VdcMin;
        f_.designDuty = d_.Dmax;
        f_.discontinuous = d_.Variant == FlybackVariant::PSR
                           || (d_.Variant == FlybackVariant::PWM && d_.Mode != FlybackMode::CCM);
        const double duty = f_.woundVorV / (f_.woundVorV + f_.valleyV);
        if (!Guard(id, {duty}))
            return;
        SetVerdict(id, duty, d_.Dmax, Verdict::Info);
    }

    void Skin()
    {
        f_.skinDepthMm = eng::CopperSkinDepthMm(d_.fosc * eng::kHzPerKHz, kWindingCelsius);
        const double strand = 2.0 * f_.skinDepthMm;
        const auto One = [&](CheckId id, double dMm, double& strands) {
            if (!Guard(id, {dMm, strand}))
                return;
            const bool thick = dMm > strand;
            strands = thick ? std::ceil(dMm * dMm / (strand * strand)) : 1.0;
            Set(id, dMm, strand, thick);
        };
        One(CheckId::SkinPrimary, d_.dp, f_.primaryStrands);
        One(CheckId::SkinSecondary, d_.ds, f_.secondaryStrands);
    }

    void WindowFill()
    {
        const CheckId id = CheckId::WindowFill;
        if (!core_)
            return NotChecked(id, MissingCore());
        if (!(core_->AW() > 0) || !Finite(core_->AW()))
            return NotChecked(id, NotCheckedWhy::IncompleteCore);
        const double k = kEnamelFactor * kEnamelFactor;
        const double aux = d_.Variant == FlybackVariant::RCC ? 0.0 : d_.Nf * WireArea(kAuxiliaryWireMm);
        f_.copperAreaMm2 = k * (d_.Np * WireArea(d_.dp) + d_.Ns * WireArea(d_.ds) + aux);
        f_.windowAreaMm2 = core_->AW();
        const double fill = f_.copperAreaMm2 / f_.windowAreaMm2;
        if (!Guard(id, {fill}))
            return;
        Set(id, fill * 100.0, kFillLimit * 100.0, fill > kFillLimit);
    }

    // The primary current's swing over a period: all of the peak when the current starts at zero.
    double PrimarySwing() const
    {
        if (!PwmCcm())
            return d_.Ipkp;
        const double r = d_.r;
        return d_.Ipkp * r / (1.0 + r / 2.0);
    }

    void CoreLoss()
    {
        const CheckId id = CheckId::CoreLoss;
        if (!core_)
            return NotChecked(id, MissingCore());
        const cores::FerriteLoss* m = cores::FindFerriteLoss(core_->material);
        if (!m)
            return NotChecked(id, NotCheckedWhy::NoLossData);
        if (!(core_->Ve() > 0) || !Finite(core_->Ve()))
            return NotChecked(id, NotCheckedWhy::IncompleteCore);
        // µH · A / (turns · mm²) is tesla.
        const double swingT = d_.Lp * PrimarySwing() / (static_cast<double>(d_.Np) * d_.Ae);
        f_.fluxSwingMT = swingT * 1000.0;
        const double peakMT = std::fabs(f_.fluxSwingMT) / 2.0;
        f_.lossDensity = cores::LossDensity(*m, d_.fosc, peakMT);
        f_.lossExtrapolated = d_.fosc < m->fMinKHz || d_.fosc > m->fMaxKHz || peakMT > m->bMaxMT;
        // kW/m³ · mm³ = 1e-6 W.
        f_.coreLossW = f_.lossDensity * core_->Ve() * 1e-6;
        if (!Guard(id, {f_.coreLossW}))
            return;
        Set(id, f_.coreLossW, kNaN, false);
        coreLossKnown_ = true;
    }

    void CopperLoss()
    {
        const CheckId id = CheckId::CopperLoss;
        if (!core_)
            return NotChecked(id, MissingCore());
        const double width = CoreWidthMm(*core_);
        const double leg = 2.0 * std::sqrt(d_.Ae / eng::kPi);
        if (!(width > leg))
            return NotChecked(id, NotCheckedWhy::IncompleteCore);
        f_.meanTurnMm = eng::kPi * (kMeanTurnLeg * leg + kMeanTurnWidth * width);
        f_.primaryOhm = WindingOhm(d_.Np, f_.meanTurnMm, d_.dp);
        f_.secondaryOhm = WindingOhm(d_.Ns, f_.meanTurnMm, d_.ds);
        const double ip = d_.Irmsp, is = d_.Irmss;
        f_.copperLossW = ip * ip * f_.primaryOhm + is * is * f_.secondaryOhm;
        if (!Guard(id, {f_.copperLossW}))
            return;
        Set(id, f_.copperLossW, kNaN, false);
        copperLossKnown_ = true;
    }

    void TemperatureRise()
    {
        const CheckId id = CheckId::TemperatureRise;
        if (!core_)
            return NotChecked(id, MissingCore());
        if (!coreLossKnown_ || !copperLossKnown_)
            return NotChecked(id, NotCheckedWhy::LossNotEstimated);
        f_.surfaceCm2 = SurfaceCm2(*core_);
        if (!(f_.surfaceCm2 > 0))
            return NotChecked(id, NotCheckedWhy::IncompleteCore);
        const double milliwatts = (f_.coreLossW + f_.copperLossW) * 1000.0;
        const double rise = std::pow(milliwatts / f_.surfaceCm2, kTempRiseExponent);
        if (!Guard(id, {rise}))
            return;
        Set(id, rise, kTempRiseLimit, rise > kTempRiseLimit);
    }

    // The clamp takes the leakage energy each period, and while the leakage current falls against
    // Vz − Vor the input keeps feeding it: ½ · Llk · Ipkp² · fosc · Vz / (Vz − Vor). That is lost;
    // it is held against the output power.
    void Clamp()
    {
        const CheckId id = CheckId::ClampLoss;
        const double vz = d_.Vz, vor = d_.Vor;
        f_.leakageUH = d_.PerLLK * 0.01 * d_.Lp;
        const double ipk = d_.Ipkp;
        const double leakageW = 0.5 * f_.leakageUH * 1e-6 * ipk * ipk * d_.fosc * eng::kHzPerKHz;
        f_.outputPowerW = static_cast<double>(d_.Vo) * d_.Io;
        f_.rlkKOhm = d_.Rlk;
        if (!Guard(id, {vz, vor, leakageW}))
            return;
        if (!(vz > vor)) {
            // The clamp would conduct all the time and take the output's energy.
            Set(id, kNaN, kNaN, true);
            return;
        }
        f_.clampPowerW = leakageW * vz / (vz - vor);
        const double share = f_.clampPowerW / f_.outputPowerW * 100.0;
        if (!Guard(id, {share}))
            return;
        Set(id, share, kClampLossLimit, share > kClampLossLimit);
    }

    void SwitchStress()
    {
        const CheckId id = CheckId::SwitchStress;
        f_.inputPeakV = d_.VacMax * eng::kSqrt2Written;
        f_.overshootV = kClampOvershoot * d_.Vz;
        const double peak = f_.inputPeakV + d_.Vz + f_.overshootV;
        const double limit = kSwitchDerating * d_.VMos;
        if (!Guard(id, {peak, limit}))
            return;
        Set(id, peak, limit, peak > limit);
    }

    // Peak-current control without slope compensation; only continuous conduction has it.
    void Subharmonic()
    {
        const CheckId id = CheckId::Subharmonic;
        f_.ccm = PwmCcm();
        if (!f_.ccm)
            return SetVerdict(id, kNaN, kSubharmonicDuty, Verdict::NotApplicable);
        Set(id, d_.Dmax, kSubharmonicDuty, d_.Dmax > kSubharmonicDuty);
    }

    void AirGap()
    {
        const CheckId id = CheckId::AirGap;
        f_.legSizeMm = std::sqrt(static_cast<double>(d_.Ae));
        const double ratio = d_.Lgap / f_.legSizeMm;
        if (!Guard(id, {ratio}))
            return;
        Set(id, ratio, kFringingRatio, ratio > kFringingRatio || ratio < 0);
    }

    const FlybackDesign& d_;
    const cores::PickedCore* core_;
    DesignCheckList& out_;
    CheckFigures& f_;
    bool inputsFailed_ = false;
    bool coreLossKnown_ = false;
    bool copperLossKnown_ = false;
};

} // namespace

namespace {
int CountOf(const DesignCheckList& list, Verdict v)
{
    int n = 0;
    for (const DesignCheck& c : list.checks) {
        if (c.verdict == v)
            ++n;
    }
    return n;
}
} // namespace

int DesignCheckList::Warnings() const
{
    return CountOf(*this, Verdict::Warning);
}

int DesignCheckList::NotChecked() const
{
    return CountOf(*this, Verdict::NotChecked);
}

DesignCheckList CheckDesign(const FlybackDesign& d, const cores::PickedCore* core)
{
    DesignCheckList out;
    Checker(d, core, out).Run();
    CheckImpliedEfficiency(d, SwitchParts{}, out);
    return out;
}

} // namespace flyback
