#include "flyback/CoreAdviser.h"

#include "cores/CoreCaller.h"
#include "cores/FerriteLoss.h"
#include "platform/common/MessageSink.h"
#include "platform/engineering/FloatStore.h"

#include <algorithm>
#include <cmath>

namespace flyback {

namespace {

bool Positive(double v)
{
    return std::isfinite(v) && v > 0;
}

bool NumbersComplete(const cores::PickedCore& c)
{
    return Positive(c.Ae()) && Positive(c.Le()) && Positive(c.AW()) && Positive(c.Ve()) &&
           cores::FindFerriteLoss(c.material) != nullptr;
}

// A check of the core left undone for want of its data (the dimensions, say).
bool MissingData(const DesignCheckList& checks)
{
    for (CheckId id : {CheckId::WindowFill, CheckId::CoreLoss, CheckId::CopperLoss, CheckId::TemperatureRise}) {
        const DesignCheck& c = checks[id];
        if (c.verdict == Verdict::NotChecked &&
            (c.why == NotCheckedWhy::IncompleteCore || c.why == NotCheckedWhy::NoLossData))
            return true;
    }
    return false;
}

} // namespace

FlybackDesign DesignWithCore(const FlybackDesign& inputs, const cores::PickedCore& core)
{
    FlybackDesign d = inputs;
    d.Ae = eng::StoreNearest(core.Ae());
    d.Le = eng::StoreNearest(core.Le());
    d.CoreType = cores::CoreLabel(core.type);
    NullSink sink;
    d.Calculate(CalcKind::VorGiven, sink);
    return d;
}

std::vector<CoreAdvice> AdviseCores(const FlybackDesign& inputs, const std::vector<cores::PickedCore>& cores,
                                    const SwitchParts& parts)
{
    std::vector<CoreAdvice> out;
    out.reserve(cores.size());
    for (const cores::PickedCore& core : cores) {
        if (!NumbersComplete(core))
            continue;
        CoreAdvice a;
        a.design = DesignWithCore(inputs, core);
        a.checks = CheckDesign(a.design, &core, parts);
        if (MissingData(a.checks))
            continue;
        a.core = core;
        for (const DesignCheck& c : a.checks.checks) {
            // A figure to read (the duty as wound) and a check that does not concern this converter
            // are neither passed nor failed.
            if (c.verdict != Verdict::Warning && c.verdict != Verdict::NotChecked)
                continue;
            if (a.failed++ == 0)
                a.firstFailed = c.id;
        }
        a.passes = a.failed == 0;
        a.lossW = a.checks.figures.coreLossW + a.checks.figures.copperLossW;
        out.push_back(std::move(a));
    }
    RankAdvice(out);
    return out;
}

void RankAdvice(std::vector<CoreAdvice>& list)
{
    // A loss that is not a number goes last among its equals.
    const auto loss = [](const CoreAdvice& a) { return std::isfinite(a.lossW) ? a.lossW : HUGE_VAL; };
    std::stable_sort(list.begin(), list.end(), [&](const CoreAdvice& x, const CoreAdvice& y) {
        if (x.passes != y.passes)
            return x.passes;
        if (x.failed != y.failed)
            return x.failed < y.failed;
        return loss(x) < loss(y);
    });
}

std::string AdviceVerdict(const CoreAdvice& a)
{
    if (a.passes)
        return "通过";
    const bool warning = a.checks[a.firstFailed].verdict == Verdict::Warning;
    return (warning ? "警告：" : "未检查：") + DescribeCheck(a.checks, a.firstFailed).name;
}

} // namespace flyback
