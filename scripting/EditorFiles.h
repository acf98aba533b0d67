#pragma once
// What the formula and layout editor page ("公式界面编辑") opens: for each entry of its two lists,
// the formula or layout file in the current folder and the reference picture of the topology in
// the "Code" folder, which shows the circuit with its variable names and the main formulas.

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
    {"CCM Buck", "CCM Buck cfg.txt", kDcDcPicture},
    {"DCM Buck", "DCM Buck cfg.txt", kDcDcPicture},
    {"CCM Boost", "CCM Boost cfg.txt", kDcDcPicture},
    {"DCM Boost", "DCM Boost cfg.txt", kDcDcPicture},
    {"CCM Buck-Boost", "CCM Buck-Boost cfg.txt", kDcDcPicture},
    {"DCM Buck-Boost", "DCM Buck-Boost cfg.txt", kDcDcPicture},
    {"CCM 反激", "CCM反激变换器 cfg.txt", kFlybackPicture},
    {"DCM 反激", "DCM反激变换器 cfg.txt", kFlybackPicture},
    {"RCC 变换器", "RCC cfg.txt", kRccPicture},
    {"正激变换器", "正激变换器 cfg.txt", kForwardPicture},
    {"推挽变换器", "推挽变换器 cfg.txt", kPushPullPicture},
    {"半桥变换器", "半桥变换器 cfg.txt", kHalfBridgePicture},
    {"全桥变换器", "全桥变换器 cfg.txt", kFullBridgePicture},
}};

// The layout list, in its order.
inline constexpr std::array<EditorEntry, 7> kLayoutEntries = {{
    {"DC-DC变换器", "DC-DC Interface.txt", kDcDcPicture},
    {"反激变换器", "Flyback Interface.txt", kFlybackPicture},
    {"RCC变换器", "RCC Interface.txt", kRccPicture},
    {"正激变换器", "Forward Interface.txt", kForwardPicture},
    {"推挽变换器", "Push-Pull Interface.txt", kPushPullPicture},
    {"半桥变换器", "Half Bridge Interface.txt", kHalfBridgePicture},
    {"全桥变换器", "Full Bridge Interface.txt", kFullBridgePicture},
}};

// The formula entry whose text equals `text` exactly, or nullptr.
const EditorEntry* FindFormulaEntry(const std::string& text);
// The layout entry whose text equals `text` exactly, or nullptr.
const EditorEntry* FindLayoutEntry(const std::string& text);

// The picture's path: `folder`/Code/`picture`.
std::string PicturePath(const std::string& folder, const char* picture);

} // namespace scripting
