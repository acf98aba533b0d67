/*
 * Adds up a flyback design's estimated losses, derives the efficiency they imply and turns the
 * comparison with the assumed efficiency into a row of the design checks. BudgetLosses takes the
 * core and copper losses from a check list that is already filled, so the ordinary checks have to
 * run first, an order the three-argument CheckDesign keeps. CheckImpliedEfficiency then sets the
 * verdict and leaves the sum and the largest item in list.figures, from which
 * ImpliedEfficiencyAdvice builds its text. NaN marks a figure that could not be worked out.
 */
#include "flyback/LossBudget.h"
#include "platform/engineering/Units.h"

#include "platform/engineering/Constants.h"
#include "platform/numeric/NumberText.h"

#include <cmath>
#include <limits>

namespace flyback {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ItemInfo {
    const char* key;
    const char* name;
};

// Indexed by the value of LossItem, so the rows must stay in the enum's order.
constexpr ItemInfo kItems[kLossItemCount] = {
    {"PBridge", "输入整流桥"},
    {"PCond", "开关管导通损耗"},
    {"PSw", "开关管开通损耗(Coss)"},
    {"PClamp", "钳位电路"},
    {"PRect", "输出整流管"},
    {"PCore", "磁芯损耗"},
    {"PCopper", "铜损"},
};

// Only a Warning counts as failed. An input check that was not made does not stop the budget.
bool InputsFailed(const DesignCheckList& list)
{
    for (CheckId id : {CheckId::Efficiency, CheckId::OutputVoltage, CheckId::OutputCurrent,
                       CheckId::InputRange, CheckId::DutyRange, CheckId::SwitchingFrequency,
                       CheckId::LineFrequency})
        if (list[id].verdict == Verdict::Warning)
            return true;
    return false;
}

std::string N(double v)
{
    return num::ShortestG(v, 4);
}

} // namespace

LossItem LossBudget::Largest() const
{
    // Starting below zero lets a known loss of 0 W win. On a tie the earlier item stays, and with
    // no known loss the answer is Bridge.
    LossItem best = LossItem::Bridge;
    double most = -1;
    for (const Loss& l : losses) {
        if (l.known && l.watts > most) {
            most = l.watts;
            best = l.item;
        }
    }
    return best;
}

LossBudget BudgetLosses(const FlybackDesign& d, const DesignCheckList& checks, const SwitchParts& parts)
{
    // The watts are first gathered in w, NaN where there is no figure. One loop then turns the
    // NaNs into known flags and adds up the rest.
    LossBudget b;
    b.parts = parts;
    b.outputW = static_cast<double>(d.Vo) * d.Io;
    b.assumedEfficiency = d.Efficiency;
    const double f = d.fosc * eng::kHzPerKHz;

    const double inputW = b.outputW / (d.Efficiency / 100.0);
    // Example: 12 W out at 80% needs 15 W in. With VacMin 85 and VdcMin 80 the mean is (120.2 +
    // 80) / 2 = 100.1 V, so the bridge carries 0.15 A and loses 0.3 W.
    const double meanBulk = (d.VacMin * eng::kSqrt2Written + d.VdcMin) / 2.0;
    b.bridgeCurrentA = inputW / meanBulk;
    const bool ccm = d.Variant == FlybackVariant::PWM && d.Mode == FlybackMode::CCM;
    b.turnOnVoltageV = ccm ? static_cast<double>(d.VdcMin) + d.Vor : d.VdcMin;
    // PerLLK is a percentage: 3 with an Lp of 500 µH gives 15 µH.
    b.leakageUH = d.PerLLK * 0.01 * d.Lp;
    const double vz = d.Vz, vor = d.Vor, ipk = d.Ipkp;

    double w[kLossItemCount] = {};
    w[static_cast<int>(LossItem::Bridge)] = 2.0 * kBridgeDiodeDropV * b.bridgeCurrentA;
    w[static_cast<int>(LossItem::Conduction)] = static_cast<double>(d.Irmsp) * d.Irmsp * parts.rdsOnOhm;
    w[static_cast<int>(LossItem::Switching)] =
        0.5 * parts.cossPF * 1e-12 * b.turnOnVoltageV * b.turnOnVoltageV * f;
    // The factor Vz / (Vz − Vor) grows without bound as Vz nears Vor and is negative below it, so
    // such a design gets NaN. At Vz 150 and Vor 100 it is 3.
    w[static_cast<int>(LossItem::Clamp)] =
        vz > vor ? 0.5 * b.leakageUH * 1e-6 * ipk * ipk * f * vz / (vz - vor) : kNaN;
    w[static_cast<int>(LossItem::Rectifier)] = static_cast<double>(d.Vdo) * d.Io;
    const DesignCheck& core = checks[CheckId::CoreLoss];
    const DesignCheck& copper = checks[CheckId::CopperLoss];
    // A check that was not made makes its loss unknown, whatever number the figures hold.
    w[static_cast<int>(LossItem::Core)] = core.verdict == Verdict::NotChecked ? kNaN : checks.figures.coreLossW;
    w[static_cast<int>(LossItem::Copper)] =
        copper.verdict == Verdict::NotChecked ? kNaN : checks.figures.copperLossW;

    bool finite = std::isfinite(b.outputW) && b.outputW > 0;
    b.complete = true;
    for (int i = 0; i < kLossItemCount; ++i) {
        Loss& l = b.losses[static_cast<std::size_t>(i)];
        l.item = static_cast<LossItem>(i);
        l.watts = w[i];
        l.known = std::isfinite(w[i]);
        if (!l.known) {
            b.complete = false;
            // Only the transformer's own estimates may be missing; anything else has no budget.
            if (l.item != LossItem::Core && l.item != LossItem::Copper)
                finite = false;
            // Skips the sum, which a single NaN would turn into NaN.
            continue;
        }
        b.totalW += w[i];
    }
    // 12 W out with 3 W lost gives 100 · 12 / 15 = 80%.
    b.impliedEfficiency = finite ? 100.0 * b.outputW / (b.outputW + b.totalW) : kNaN;
    return b;
}

void CheckImpliedEfficiency(const FlybackDesign& d, const SwitchParts& parts, DesignCheckList& list)
{
    DesignCheck& c = list.checks[static_cast<std::size_t>(CheckId::ImpliedEfficiency)];
    c.id = CheckId::ImpliedEfficiency;
    if (InputsFailed(list)) {
        c.verdict = Verdict::NotChecked;
        c.why = NotCheckedWhy::ImpossibleInputs;
        // Without a finite limit ImpliedEfficiencyLimit prints no number. The budget figures in
        // list.figures are left as they were.
        c.value = c.limit = kNaN;
        return;
    }
    const LossBudget b = BudgetLosses(d, list, parts);
    list.figures.budgetLossW = b.totalW;
    list.figures.largestLoss = static_cast<int>(b.Largest());
    c.value = b.impliedEfficiency;
    c.limit = d.Efficiency - kEfficiencyShortfall;
    c.why = NotCheckedWhy::None;
    if (!std::isfinite(c.value)) {
        c.verdict = Verdict::NotChecked;
        c.why = NotCheckedWhy::NotFinite;
    } else if (c.value < c.limit) {
        // Comes before the test for completeness, because a missing loss could only lower the
        // efficiency further. With 85% assumed the limit is 80: 79.9 warns, 80 does not.
        c.verdict = Verdict::Warning;
    } else if (!b.complete) {
        c.verdict = Verdict::NotChecked;
        const DesignCheck& core = list[CheckId::CoreLoss];
        // The reason comes from the core check if that was not made, otherwise from the copper
        // check. If that check has no reason either, the general LossNotEstimated is used.
        c.why = core.verdict == Verdict::NotChecked ? core.why : list[CheckId::CopperLoss].why;
        if (c.why == NotCheckedWhy::None)
            c.why = NotCheckedWhy::LossNotEstimated;
    } else {
        c.verdict = Verdict::Pass;
    }
}

DesignCheckList CheckDesign(const FlybackDesign& d, const cores::PickedCore* core, const SwitchParts& parts)
{
    DesignCheckList list = CheckDesign(d, core);
    // For the default parts the list of the two-argument CheckDesign is returned as it stands.
    if (!(parts == SwitchParts{}))
        CheckImpliedEfficiency(d, parts, list);
    return list;
}

const char* LossKey(LossItem i)
{
    // The index is not range-checked, so i must be one of the enumerators.
    return kItems[static_cast<int>(i)].key;
}

const char* LossName(LossItem i)
{
    return kItems[static_cast<int>(i)].name;
}

std::string ImpliedEfficiencyLimit(const DesignCheck& c)
{
    return std::isfinite(c.limit) ? "≥ η − 5 = " + N(c.limit) + "%" : "≥ η − 5";
}

std::string ImpliedEfficiencyAdvice(const DesignCheckList& list, const DesignCheck& c)
{
    // A NotChecked row with a finite value is an incomplete budget and gets its own text further
    // down.
    if (c.verdict == Verdict::NotChecked && !std::isfinite(c.value))
        return "损耗预算需要有限的电流和钳位能量(Vz须高于次级折射电压)。";
    // The check does not hold the assumed efficiency, so it is recovered from the limit: 80 + 5 =
    // 85.
    const double assumed = c.limit + kEfficiencyShortfall;
    const std::string largest = list.figures.largestLoss >= 0
                                    ? LossName(static_cast<LossItem>(list.figures.largestLoss))
                                    : "";
    std::string text = "按损耗预算(整流桥、开关管、钳位、输出整流管、磁芯和铜损)共" +
                       N(list.figures.budgetLossW) + "W，效率约为" + N(c.value) + "%";
    if (c.verdict == Verdict::Warning)
        return text + "，比估计的效率" + N(assumed) + "%低" + N(assumed - c.value) +
               "个百分点，设计的电流是按估计的效率计算的：请把效率改为约" + N(c.value) +
               "%重新计算，或减小最大的一项(" + largest + ")。";
    if (c.verdict == Verdict::NotChecked)
        return text + "(磁芯损耗和铜损未计入)。";
    return text + "，与估计的效率" + N(assumed) + "%相差不超过5个百分点。";
}

} // namespace flyback
