#pragma once
// The physical domain of the loop pages' inputs and what the compensation networks need to be
// built, one table per page (and step) from its record after a calculation (see
// platform/domain/DomainRules.h). Values are named by their labels without the unit.

#include "loop/CurrentMode.h"
#include "loop/TypeThree.h"
#include "loop/TypeTwo.h"
#include "platform/domain/DomainRules.h"

namespace loop {

// The transconductance amplifier reads gm and Vref, the ordinary op-amp R1.
eng::DomainTable CurrentModeDomain(const CurrentModeRecord& r, Amplifier amplifier);
// Step 2: the power stage of the model and its characteristic.
eng::DomainTable TypeTwoStep2Domain(const TypeTwoRecord& r, PowerStage stage);
// Step 4: the placement, the characteristic it reads from the step-2 boxes, and the network.
eng::DomainTable TypeTwoStep4Domain(const TypeTwoRecord& r, PowerStage stage);
eng::DomainTable TypeThreeDomain(const TypeThreeRecord& r);

} // namespace loop
