#pragma once
// The physical domain of each step's inputs and what its results need for a pre-regulator that
// can be built, one table per step panel from the design state (see
// platform/domain/DomainRules.h), in the panels' words. A part the user has not chosen yet
// (still 0), and a result only a button computes before it has run, are left out: the step's own
// checks ask for them.

#include "pfc_tool/calc/Design.h"
#include "platform/domain/DomainRules.h"

namespace pfc {

// The requirements of the main panel and the currents computed from them.
eng::DomainTable CurrentsDomain(const Design& d);
eng::DomainTable SenseDomain(const Design& d);
eng::DomainTable InductorDomain(const Design& d);
eng::DomainTable CoreDomain(const Design& d);
eng::DomainTable MosfetDomain(const Design& d);
eng::DomainTable DiodeDomain(const Design& d);
eng::DomainTable InputCapDomain(const Design& d);
eng::DomainTable OutputCapDomain(const Design& d);
eng::DomainTable MultiplierDomain(const Design& d);
// The auxiliary winding's fields, when that circuit is chosen.
eng::DomainTable ZcdDomain(const Design& d);
// The feedback divider, the set point and the compensation parts of the chosen network.
eng::DomainTable FeedbackDomain(const Design& d);

} // namespace pfc
