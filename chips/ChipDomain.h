#pragma once
// The physical domain of the chip designers' inputs and what their results need for a design
// that can be built, one table per designer from its inputs and results (see
// platform/domain/DomainRules.h). Values are named by their labels without the unit (a
// symbol in the label's brackets stands for its value).

#include "chips/LedDriverDesign.h"
#include "chips/Mt7930Design.h"
#include "chips/PeakBuckDesign.h"
#include "chips/SingleStagePfcDesign.h"
#include "platform/domain/DomainRules.h"

namespace chips {

// The idle time may be short or negative: the window's own warning says so.
eng::DomainTable Mt7930Domain(const Mt7930Inputs& in, const Mt7930Results& out);
eng::DomainTable PfcFlybackDomain(const PfcFlybackInputs& in, const PfcFlybackResults& out);
// The boxes each scheme reads, under the scheme's labels, and the results it shows.
eng::DomainTable LedDriverDomain(LedScheme scheme, const LedInputs& in, const LedResults& out);
eng::DomainTable PeakBuckDomain(const PeakBuckInputs& in, const PeakBuckResults& out);

} // namespace chips
