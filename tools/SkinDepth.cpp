/*
 * Converts the record's kHz to Hz for the shared copper formula and stores the depth in mm.
 */
#include "tools/SkinDepth.h"

#include "platform/engineering/FloatStore.h"
#include "platform/engineering/SkinDepth.h"
#include "platform/engineering/Units.h"

namespace tools {

void ComputeSkinDepth(SkinDepthRecord& r)
{
    eng::Set(r.delta, eng::CopperSkinDepthMm(r.f * eng::kHzPerKHz, r.T));
}

} // namespace tools
