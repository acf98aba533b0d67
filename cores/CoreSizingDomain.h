#pragma once
// The physical domain of the core sizing pages' inputs and what their results need, one table
// per page from its record after a calculation (see platform/domain/DomainRules.h).

#include "cores/CoreSizing.h"
#include "platform/domain/DomainRules.h"

namespace cores {

eng::DomainTable CoreAreaDomain(const CoreAreaRecord& r);
eng::DomainTable FlybackVolumeDomain(const FlybackVolumeRecord& r);
eng::DomainTable ForwardVolumeDomain(const ForwardVolumeRecord& r);

} // namespace cores
