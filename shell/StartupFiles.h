#pragma once
// The data files that start-up guarantees to exist in the current folder: the thirteen formula
// files and the seven layout files, in the order start-up creates them (their names in GBK order,
// case aside). Each is opened and closed again; a missing one is created holding the end marker
// '#' alone (built-in formulas and labels), one that exists is never written.

#include "scripting/DeliveredFiles.h"

#include <array>

namespace shell {

inline constexpr std::array<const char*, 20> kStartupFiles = {
    scripting::kCcmBoostFormulas, scripting::kCcmBuckFormulas, scripting::kCcmBuckBoostFormulas,
    scripting::kCcmFlybackFormulas, scripting::kDcDcLayout, scripting::kDcmBoostFormulas,
    scripting::kDcmBuckFormulas, scripting::kDcmBuckBoostFormulas, scripting::kDcmFlybackFormulas,
    scripting::kFlybackLayout, scripting::kForwardLayout, scripting::kFullBridgeLayout,
    scripting::kHalfBridgeLayout, scripting::kPushPullLayout, scripting::kRccFormulas,
    scripting::kRccLayout, scripting::kHalfBridgeFormulas, scripting::kFullBridgeFormulas,
    scripting::kPushPullFormulas, scripting::kForwardFormulas,
};

// Opens each of the files in order, creating the missing ones with the end marker. False when any
// of them could not be opened or created (the others are still done).
bool CreateStartupFiles();

} // namespace shell
