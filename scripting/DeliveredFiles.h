#pragma once
// The names of the formula and layout files the program delivers, written once. A formula file
// replaces a designer's built-in calculation, a layout file its labels; each designer reads its
// own, the formula and layout editor page lists them, and start-up creates the missing ones.

#include <array>

namespace scripting {

// Formula files.
inline constexpr const char* kCcmBuckFormulas = "CCM Buck cfg.txt";
inline constexpr const char* kDcmBuckFormulas = "DCM Buck cfg.txt";
inline constexpr const char* kCcmBoostFormulas = "CCM Boost cfg.txt";
inline constexpr const char* kDcmBoostFormulas = "DCM Boost cfg.txt";
inline constexpr const char* kCcmBuckBoostFormulas = "CCM Buck-Boost cfg.txt";
inline constexpr const char* kDcmBuckBoostFormulas = "DCM Buck-Boost cfg.txt";
inline constexpr const char* kCcmFlybackFormulas = "CCM反激变换器 cfg.txt";
inline constexpr const char* kDcmFlybackFormulas = "DCM反激变换器 cfg.txt";
inline constexpr const char* kRccFormulas = "RCC cfg.txt";
inline constexpr const char* kForwardFormulas = "正激变换器 cfg.txt";
inline constexpr const char* kPushPullFormulas = "推挽变换器 cfg.txt";
inline constexpr const char* kHalfBridgeFormulas = "半桥变换器 cfg.txt";
inline constexpr const char* kFullBridgeFormulas = "全桥变换器 cfg.txt";

// Layout files.
inline constexpr const char* kDcDcLayout = "DC-DC Interface.txt";
inline constexpr const char* kFlybackLayout = "Flyback Interface.txt";
inline constexpr const char* kRccLayout = "RCC Interface.txt";
inline constexpr const char* kForwardLayout = "Forward Interface.txt";
inline constexpr const char* kPushPullLayout = "Push-Pull Interface.txt";
inline constexpr const char* kHalfBridgeLayout = "Half Bridge Interface.txt";
inline constexpr const char* kFullBridgeLayout = "Full Bridge Interface.txt";

} // namespace scripting
