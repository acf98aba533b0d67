#include "tools/SkinDepth.h"

#include "platform/engineering/FloatStore.h"
#include "platform/engineering/SkinDepth.h"

namespace tools {

void ComputeSkinDepth(SkinDepthRecord& r)
{
    eng::Set(r.delta, eng::CopperSkinDepthMm(r.f * 1000.0, r.T));
}

} // namespace tools
