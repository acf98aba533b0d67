#pragma once
// The data files that start-up guarantees to exist in the current folder: the thirteen formula
// files and the seven layout files, in the order start-up creates them. Each is opened and closed
// again; a missing one is created holding the end marker '#' alone (built-in formulas and labels),
// one that exists is never written.

#include <array>

namespace shell {

inline constexpr std::array<const char*, 20> kStartupFiles = {
    "CCM Boost cfg.txt",        "CCM Buck cfg.txt",          "CCM Buck-Boost cfg.txt",
    "CCM反激变换器 cfg.txt",    "DC-DC Interface.txt",       "DCM Boost cfg.txt",
    "DCM Buck cfg.txt",         "DCM Buck-Boost cfg.txt",    "DCM反激变换器 cfg.txt",
    "Flyback Interface.txt",    "Forward Interface.txt",     "Full Bridge Interface.txt",
    "Half Bridge Interface.txt", "Push-Pull Interface.txt",  "RCC cfg.txt",
    "RCC Interface.txt",        "半桥变换器 cfg.txt",        "全桥变换器 cfg.txt",
    "推挽变换器 cfg.txt",       "正激变换器 cfg.txt",
};

// Opens each of the files in order, creating the missing ones with the end marker. False when any
// of them could not be opened or created (the others are still done).
bool CreateStartupFiles();

} // namespace shell
