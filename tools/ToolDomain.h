#pragma once
// The physical domain of the tool pages' inputs and what their results need, one table per page
// from its record after a calculation (see platform/domain/DomainRules.h). Values are named
// by their labels without the unit.

#include "platform/domain/DomainRules.h"
#include "tools/DmSaturation.h"
#include "tools/EmiChoke.h"
#include "tools/FirstOrder.h"
#include "tools/PfcInductor.h"
#include "tools/SkinDepth.h"
#include "tools/Wire.h"

namespace tools {

eng::DomainTable WireDomain(const WireRecord& r);
eng::DomainTable SkinDepthDomain(const SkinDepthRecord& r);
eng::DomainTable PfcInductorDomain(const PfcInductorRecord& r);
// The capacitance is a result of the common-mode choke only.
eng::DomainTable EmiChokeDomain(const EmiChokeRecord& r, ChokeType type);
eng::DomainTable DmSaturationDomain(const DmSaturationRecord& r);
// The component of the other circuit type is read but not used: it is not checked.
eng::DomainTable FirstOrderDomain(const FirstOrderRecord& r, CircuitType type);

} // namespace tools
