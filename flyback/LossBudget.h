#pragma once
// Where a calculated flyback design's power goes, and the efficiency that follows.
//
// Every loss is taken at the design's own currents, at its lowest input VdcMin, where it sizes them
// for the efficiency the user assumed (an input power of Po / η):
//
//   Bridge        two diodes of the input bridge conduct at a time, each dropping 1 V, carrying the
//                 mean input current Po / η over the mean bulk voltage (√2 · VacMin + VdcMin) / 2
//   Conduction    Irmsp² · Rds(on)
//   Switching     ½ · Coss · V² · fosc, V the drain voltage at turn-on: VdcMin + Vor in CCM (the
//                 secondary still conducts), VdcMin in DCM, RCC and PSR (the drain has rung down
//                 to the input)
//   Clamp         the leakage energy with what the magnetizing inductance delivers while the leakage
//                 resets: ½ · Llk · Ipkp² · fosc · Vz / (Vz − Vor), Llk = PerLLK % · Lp
//   Rectifier     Vdo · Io
//   Core, Copper  the design checks' estimates (with a core picked from the list)
//
// Sum P; implied efficiency Po / (Po + P) with Po = Vo · Io. Rds(on) and Coss are the waveform
// window's inputs; the defaults are those of a typical 600 V switch of this power hot.

#include "flyback/DesignChecks.h"

#include <array>
#include <string>

namespace flyback {

inline constexpr double kDefaultRdsOnOhm = 1.0;
inline constexpr double kDefaultCossPF = 100.0;
inline constexpr double kBridgeDiodeDropV = 1.0;
// How far the implied efficiency may fall below the assumed one before the checks warn, points.
inline constexpr double kEfficiencyShortfall = 5.0;

struct SwitchParts {
    double rdsOnOhm = kDefaultRdsOnOhm;
    double cossPF = kDefaultCossPF;
    bool operator==(const SwitchParts&) const = default;
};

enum class LossItem : int { Bridge, Conduction, Switching, Clamp, Rectifier, Core, Copper };
inline constexpr int kLossItemCount = static_cast<int>(LossItem::Copper) + 1;

struct Loss {
    LossItem item = LossItem::Bridge;
    double watts = 0;
    bool known = false; // false: the core or copper loss without a core from the list, or not finite
};

struct LossBudget {
    std::array<Loss, kLossItemCount> losses{};
    SwitchParts parts;
    double outputW = 0;          // Po
    double totalW = 0;           // the known losses
    double impliedEfficiency = 0; // %, from the known losses; not finite when Po is not positive
    double assumedEfficiency = 0; // %, the design's
    bool complete = false;        // every loss known
    // The figures behind the items, for the help text and the window.
    double bridgeCurrentA = 0;
    double turnOnVoltageV = 0;
    double leakageUH = 0;
    const Loss& operator[](LossItem i) const { return losses[static_cast<std::size_t>(i)]; }
    // The largest known loss.
    LossItem Largest() const;
};

LossBudget BudgetLosses(const FlybackDesign& d, const DesignCheckList& checks, const SwitchParts& parts);

// The checks' efficiency row from the budget: a warning when the implied efficiency is more than
// kEfficiencyShortfall points below the assumed one; "not checked" when core or copper loss is
// unknown and the known losses alone do not already fall that short.
void CheckImpliedEfficiency(const FlybackDesign& d, const SwitchParts& parts, DesignCheckList& list);

// CheckDesign with the efficiency row made for these switch parts.
DesignCheckList CheckDesign(const FlybackDesign& d, const cores::PickedCore* core, const SwitchParts& parts);

// The item's key in the report, its name and its colour in the bar chart.
const char* LossKey(LossItem i);
const char* LossName(LossItem i);

// The texts of the efficiency row.
std::string ImpliedEfficiencyLimit(const DesignCheck& c);
std::string ImpliedEfficiencyAdvice(const DesignCheckList& list, const DesignCheck& c);

} // namespace flyback
