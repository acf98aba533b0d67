#pragma once
// What will fail on the bench: checks of a calculated flyback design against the limits an
// engineer holds it to. Each check gives a value, its limit, a verdict and one sentence of advice.
//
// The checks read the design record after a calculation and the core picked from the core list
// (nullptr when the core was typed in; the checks that need the core's winding area, volume,
// material or dimensions are then "not checked"). They only read: nothing of the record changes.
//
//   ImpossibleInputs   efficiency in (0, 100] %, Vo > 0, Io > 0, 0 < VacMin ≤ VacMax,
//                      Dmax in (0, 1), fosc > 0, fLine > 0; when one fails, every other check is
//                      "not checked"
//   WindowFill         Σ turns × π/4 · (1.1 · d)² over AW ≤ 0.4 (enamel taken as 10 % of the
//                      diameter; the auxiliary winding's wire, which the design leaves open, as
//                      0.2 mm)
//   Skin (2 wires)     d ≤ 2δ, δ = 66.1 · √(1 + 0.0042 · (100 − 20)) / √f mm (copper at 100 °C);
//                      above it, ⌈d² / (2δ)²⌉ strands of 2δ carry the same current
//   CoreLoss           Steinmetz loss density of the material at fosc and B̂ = ΔB / 2, times Ve,
//                      ΔB = Lp · ΔI / (Np · Ae) with ΔI = Ipkp (DCM, RCC, PSR) or the CCM ripple
//   CopperLoss         DC resistance of copper at 100 °C over Np and Ns turns of a mean turn
//                      estimated from the core: MLT ≈ π · (0.7 · dc + 0.3 · A), dc = 2 · √(Ae / π)
//                      the round centre leg of the same area, A the core's width
//   TemperatureRise    ΔT ≈ (P[mW] / S[cm²])^0.833 over the core's outer surface S ≤ 40 K
//   ClampResistor      the leakage energy the clamp takes, ½ · Llk · Ipkp² · f · Vz / (Vz − Vor),
//                      against what Rlk takes at Vz (Vz² / Rlk)
//   SwitchStress       √2 · VacMax + Vz + 10 % of Vz overshoot ≤ 90 % of VMos
//   Subharmonic        CCM with Dmax > 0.5 (no slope compensation in the design)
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
    WindowFill,
    SkinPrimary,
    SkinSecondary,
    CoreLoss,
    CopperLoss,
    TemperatureRise,
    ClampResistor,
    SwitchStress,
    Subharmonic,
    AirGap,
    ImpliedEfficiency,
};
inline constexpr int kCheckCount = static_cast<int>(CheckId::ImpliedEfficiency) + 1;

enum class Verdict { Pass, Warning, NotChecked };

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
    double clampPowerW = 0;      // what the clamp must dissipate at Vz
    double holdKOhm = 0;         // the resistor that dissipates it at Vz
    double rlkKOhm = 0;          // the designed clamp resistor
    double clampVoltageV = 0;    // where the designed Rlk lets the clamp settle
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
    const DesignCheck& operator[](CheckId id) const { return checks[static_cast<int>(id)]; }
};

// The limits, as the help document states them.
inline constexpr double kFillLimit = 0.4;
inline constexpr double kEnamelFactor = 1.1;      // insulated over bare diameter
inline constexpr double kAuxiliaryWireMm = 0.2;
inline constexpr double kWindingCelsius = 100;
inline constexpr double kTempRiseLimitK = 40;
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
    std::string verdict; // "通过", "警告" or "未检查：" and why
    std::string advice;  // one sentence
};
CheckText DescribeCheck(const DesignCheckList& list, CheckId id);

// The report's key of a check and the unit of its value.
const char* CheckKey(CheckId id);
const char* CheckUnit(CheckId id);

// "设计检查：3项警告" or "设计检查：无警告", for the designer's status area.
std::string CheckStatusText(int warnings);

} // namespace flyback
