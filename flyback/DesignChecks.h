#pragma once
// What will fail on the bench: checks of a calculated flyback design against the limits an
// engineer holds it to. Each check gives a value, its limit, a verdict and one sentence of advice.
//
// The checks read the design record after a calculation and the core picked from the core list
// (nullptr when the core was typed in; the checks that need the core's winding area, volume,
// material or dimensions are then "not checked"). They only read: nothing of the record changes.
//
//   ImpossibleInputs   efficiency in (0, 100] %, finite Vo > 0, finite Io > 0, finite
//                      0 < VacMin ≤ VacMax, Dmax in (0, 1), finite fosc > 0, finite fLine > 0;
//                      when one fails, every other row is "not checked"
//   DutyAsWound        information, no verdict: the duty at VdcMin that the whole turns give by
//                      volt-second balance, D = Vor_w / (Vor_w + VdcMin), Vor_w = Np/Ns · (Vo + Vdo),
//                      beside the design's Dmax (in DCM the largest duty that stays discontinuous)
//   WindowFill         Σ turns × π/4 · (1.1 · d)² over AW ≤ 40 % (enamel taken as 10 % of the
//                      diameter; the auxiliary winding's wire, which the design leaves open, as
//                      0.2 mm)
//   Skin (2 wires)     d ≤ 2δ, δ = 66.1 · √(1 + 0.0042 · (100 − 20)) / √f mm (copper at 100 °C);
//                      above it, ⌈d² / (2δ)²⌉ strands of 2δ, whose copper is at least the wire's
//   CoreLoss           Steinmetz loss density of the material at fosc and B̂ = ΔB / 2, times Ve,
//                      ΔB = Lp · ΔI / (Np · Ae) with ΔI = Ipkp (DCM, RCC, PSR) or the CCM ripple
//   CopperLoss         DC resistance of copper at 100 °C over Np and Ns turns of a mean turn
//                      estimated from the core: MLT ≈ π · (0.7 · dc + 0.3 · A), dc = 2 · √(Ae / π)
//                      the round centre leg of the same area, A the core's width
//   TemperatureRise    ΔT ≈ (P[mW] / S[cm²])^0.833 over the core's outer surface S ≤ 40 °C
//   ClampLoss          what the clamp dissipates, ½ · Llk · Ipkp² · f · Vz / (Vz − Vor), as a
//                      share of the output power Vo · Io ≤ 5 %; Vz ≤ Vor warns as well
//   SwitchStress       √2 · VacMax + Vz + 10 % of Vz overshoot ≤ 90 % of VMos
//   Subharmonic        PWM CCM with Dmax > 0.5 (no slope compensation in the design); "not
//                      applicable" in DCM, RCC and PSR
//   AirGap             0 ≤ Lgap ≤ 0.1 · √Ae (√Ae the centre leg's size)
//   ImpliedEfficiency  the efficiency of the loss budget (LossBudget.h) no more than 5 points below
//                      the assumed one

#include "cores/PickedCore.h"
#include "flyback/FlybackDesign.h"

#include <array>
#include <string>

namespace flyback {

enum class CheckId : int {
    Efficiency,
    OutputVoltage,
    OutputCurrent,
    InputRange,
    DutyRange,
    SwitchingFrequency,
    LineFrequency,
    DutyAsWound,
    WindowFill,
    SkinPrimary,
    SkinSecondary,
    CoreLoss,
    CopperLoss,
    TemperatureRise,
    ClampLoss,
    SwitchStress,
    Subharmonic,
    AirGap,
    ImpliedEfficiency,
};
inline constexpr int kCheckCount = static_cast<int>(CheckId::ImpliedEfficiency) + 1;

// Info: a figure to read beside the design, never a warning. NotApplicable: the check does not
// concern this kind of converter.
enum class Verdict { Pass, Warning, NotChecked, NotApplicable, Info };

// The first row after the input checks: when an input fails, this one and every later row are
// not checked.
inline constexpr CheckId kFirstDesignRow = CheckId::DutyAsWound;

// Why a check was not made.
enum class NotCheckedWhy {
    None,
    ImpossibleInputs, // an input check failed
    NoCore,           // the core was typed in, not picked from the list
    NoCoreData,       // the core has a name but its row is not at hand (a report of layout 1)
    IncompleteCore,   // the picked core lacks what the check needs (AW, Ve or readable dimensions)
    NoLossData,       // no loss coefficients for the core's material
    LossNotEstimated, // the temperature rise without both losses
    NotFinite,        // a value the check needs is not a finite number
};

struct DesignCheck {
    CheckId id = CheckId::Efficiency;
    Verdict verdict = Verdict::Pass;
    NotCheckedWhy why = NotCheckedWhy::None;
    double value = 0; // in the unit DescribeCheck names; not finite when there is none
    double limit = 0;
};

// The figures behind the checks, for their advice. Values a check did not reach stay 0.
struct CheckFigures {
    double skinDepthMm = 0;      // δ at fosc, copper at 100 °C
    double primaryStrands = 0;   // strands of 2δ that carry the primary's current (1: solid wire)
    double secondaryStrands = 0;
    double copperAreaMm2 = 0;    // all windings with their enamel
    double windowAreaMm2 = 0;    // AW of the core
    double fluxSwingMT = 0;      // ΔB, peak to peak
    double lossDensity = 0;      // kW/m³
    bool lossExtrapolated = false; // fosc or B̂ outside the range the coefficients were fitted on
    double coreLossW = 0;
    double meanTurnMm = 0;
    double primaryOhm = 0, secondaryOhm = 0;
    double copperLossW = 0;
    double surfaceCm2 = 0;
    double leakageUH = 0;
    double clampPowerW = 0;      // what the clamp dissipates at Vz
    double outputPowerW = 0;     // Vo · Io
    double rlkKOhm = 0;          // the designed clamp resistor
    double woundRatio = 0;       // Np / Ns of the whole turns
    double woundVorV = 0;        // the reflected voltage those turns give
    double valleyV = 0;          // VdcMin
    double designDuty = 0;       // the design's Dmax
    bool discontinuous = false;  // PWM DCM or PSR: the wound duty is the boundary of conduction
    double inputPeakV = 0;       // √2 · VacMax with the designer's √2
    double overshootV = 0;
    bool ccm = false;            // PWM flyback in continuous conduction
    double legSizeMm = 0;        // √Ae
    double budgetLossW = 0;      // the loss budget's known losses
    int largestLoss = -1;        // its largest item (LossItem), -1 when none
};

struct DesignCheckList {
    std::array<DesignCheck, kCheckCount> checks{};
    CheckFigures figures;
    std::string material; // of the picked core, for the advice
    int Warnings() const;
    int NotChecked() const;
    const DesignCheck& operator[](CheckId id) const { return checks[static_cast<int>(id)]; }
};

// The limits, as the help document states them.
inline constexpr double kFillLimit = 0.4;         // of the window area
inline constexpr double kEnamelFactor = 1.1;      // insulated over bare diameter
inline constexpr double kAuxiliaryWireMm = 0.2;
inline constexpr double kWindingCelsius = 100;
inline constexpr double kTempRiseLimit = 40;      // °C over the ambient
inline constexpr double kClampLossLimit = 5;      // % of the output power
inline constexpr double kClampOvershoot = 0.1;    // of Vz
inline constexpr double kSwitchDerating = 0.9;    // of VMos
inline constexpr double kSubharmonicDuty = 0.5;
inline constexpr double kFringingRatio = 0.1;     // gap over √Ae

DesignCheckList CheckDesign(const FlybackDesign& d, const cores::PickedCore* core);

// What the window and the report show of a check.
struct CheckText {
    std::string key;     // item key in the report
    std::string name;
    std::string value;   // number and unit, "—" when there is none
    std::string limit;
    std::string verdict; // "通过", "警告", "不适用", "参考" or "未检查：" and why
    std::string advice;  // one sentence
};
CheckText DescribeCheck(const DesignCheckList& list, CheckId id);

// The unit of a check's value.
const char* CheckUnit(CheckId id);

// "设计检查：3项警告，4项未检查", "设计检查：无警告" and the like, for the designer's status area.
std::string CheckStatusText(const DesignCheckList& list);

} // namespace flyback
