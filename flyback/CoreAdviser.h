#pragma once
// Which core of the list suits a design best: the design and its checks run on every core whose
// data is complete, exactly as when that core is picked in the transformer dialog (its Ae and Le as
// floats, its label "磁芯:" + type, then the run that takes Vor as given and the checks with the
// core's row), ranked:
//
//   1. the cores whose checks all pass, by the transformer's loss (core loss + copper loss);
//   2. the rest, by how many checks they fail, then by that loss; each names the first check it
//      fails (in the order of the checks).
//
// Complete data: Ae, Le, AW and Ve positive, a material with loss coefficients and dimensions the
// estimates can read, so that no check of the core is left undone for want of data.

#include "cores/PickedCore.h"
#include "flyback/DesignChecks.h"
#include "flyback/FlybackDesign.h"
#include "flyback/LossBudget.h"

#include <string>
#include <vector>

namespace flyback {

struct CoreAdvice {
    cores::PickedCore core;
    FlybackDesign design; // the design calculated with this core
    DesignCheckList checks;
    bool passes = false;
    CheckId firstFailed = CheckId::Efficiency; // when it does not pass
    int failed = 0;       // checks that warn or were not made
    double lossW = 0;     // core loss + copper loss
};

// The design as the transformer dialog would leave it with `core` picked, calculated.
FlybackDesign DesignWithCore(const FlybackDesign& inputs, const cores::PickedCore& core);

// The ranked list; cores without complete data are left out.
std::vector<CoreAdvice> AdviseCores(const FlybackDesign& inputs, const std::vector<cores::PickedCore>& cores,
                                    const SwitchParts& parts);

// Orders advice as AdviseCores returns it (passes, failed, lossW).
void RankAdvice(std::vector<CoreAdvice>& list);

// "通过", or "警告：" and the name of the first check it fails.
std::string AdviceVerdict(const CoreAdvice& a);

} // namespace flyback
