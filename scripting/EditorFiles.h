#pragma once
// What the formula and layout editor page ("公式界面编辑") opens: for each entry of its two lists,
// the formula or layout file in the current folder and the reference picture of the topology in
// the "Code" folder, which shows the circuit with its variable names and the main formulas.

#include "scripting/DeliveredFiles.h"

#include <array>
#include <string>

namespace scripting {

struct EditorEntry {
    const char* text;     // the list entry
    const char* file;     // file in the current folder
    const char* picture;  // picture in the Code folder
};

inline constexpr const char* kCodeFolder = "Code";

// The seven reference pictures, one per topology family.
inline constexpr const char* kDcDcPicture = "DC-DC变换器.JPG";
inline constexpr const char* kFlybackPicture = "反激变换器.JPG";
inline constexpr const char* kRccPicture = "RCC变换器.JPG";
inline constexpr const char* kForwardPicture = "正激变换器.JPG";
inline constexpr const char* kPushPullPicture = "推挽变换器.JPG";
inline constexpr const char* kHalfBridgePicture = "半桥变换器.JPG";
inline constexpr const char* kFullBridgePicture = "全桥变换器.JPG";
inline constexpr std::array<const char*, 7> kReferencePictures = {
    kDcDcPicture,     kFlybackPicture,    kRccPicture,        kForwardPicture,
    kPushPullPicture, kHalfBridgePicture, kFullBridgePicture,
};

// The formula list, in its order.
inline constexpr std::array<EditorEntry, 13> kFormulaEntries = {{
    {"CCM Buck", kCcmBuckFormulas, kDcDcPicture},
    {"DCM Buck", kDcmBuckFormulas, kDcDcPicture},
    {"CCM Boost", kCcmBoostFormulas, kDcDcPicture},
    {"DCM Boost", kDcmBoostFormulas, kDcDcPicture},
    {"CCM Buck-Boost", kCcmBuckBoostFormulas, kDcDcPicture},
    {"DCM Buck-Boost", kDcmBuckBoostFormulas, kDcDcPicture},
    {"CCM 反激", kCcmFlybackFormulas, kFlybackPicture},
    {"DCM 反激", kDcmFlybackFormulas, kFlybackPicture},
    {"RCC 变换器", kRccFormulas, kRccPicture},
    {"正激变换器", kForwardFormulas, kForwardPicture},
    {"推挽变换器", kPushPullFormulas, kPushPullPicture},
    {"半桥变换器", kHalfBridgeFormulas, kHalfBridgePicture},
    {"全桥变换器", kFullBridgeFormulas, kFullBridgePicture},
}};

// The layout list, in its order.
inline constexpr std::array<EditorEntry, 7> kLayoutEntries = {{
    {"DC-DC变换器", kDcDcLayout, kDcDcPicture},
    {"反激变换器", kFlybackLayout, kFlybackPicture},
    {"RCC变换器", kRccLayout, kRccPicture},
    {"正激变换器", kForwardLayout, kForwardPicture},
    {"推挽变换器", kPushPullLayout, kPushPullPicture},
    {"半桥变换器", kHalfBridgeLayout, kHalfBridgePicture},
    {"全桥变换器", kFullBridgeLayout, kFullBridgePicture},
}};

// The formula entry whose text equals `text` exactly, or nullptr.
const EditorEntry* FindFormulaEntry(const std::string& text);
// The layout entry whose text equals `text` exactly, or nullptr.
const EditorEntry* FindLayoutEntry(const std::string& text);

// The picture's path: `folder`/Code/`picture`.
std::string PicturePath(const std::string& folder, const char* picture);

} // namespace scripting
