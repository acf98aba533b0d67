#pragma once
// The ready-made design schemes of the scheme list page: what each entry says and opens.

#include <array>
#include <string>

namespace chips {

enum class SchemeAction {
    PeakBuck,    // the peak-limited LED buck designer
    LedDriver,   // the LED constant-current driver designer
    Psr,         // the schematic flyback designer as a primary-side-regulated flyback
    PfcFlyback,  // the single-stage PFC flyback designer
    Corvane,     // the separate PFC pre-regulator program
    Mt7930,      // the MT7930 PSR flyback designer
};

struct SchemeEntry {
    const char* text;
    SchemeAction action;
};

// The entries in display order, from the top.
inline constexpr std::array<SchemeEntry, 6> kSchemeEntries{{
    {"临界模式限峰值BUCK", SchemeAction::PeakBuck},
    {"LED恒流驱动类", SchemeAction::LedDriver},
    {"原边反馈(PSR)", SchemeAction::Psr},
    {"Corvane单端反激", SchemeAction::PfcFlyback},
    {"Corvane升压功率因数校正", SchemeAction::Corvane},
    {"美芯晟MT7930", SchemeAction::Mt7930},
}};

// The list is filled by inserting each entry at the top, in this order, which yields the display
// order above.
inline constexpr std::array<int, 6> kSchemeInsertOrder{5, 4, 3, 2, 1, 0};

// The variant byte the PSR entry writes at offset 5 of the settings file.
inline constexpr char kPsrVariantByte = '2';

// Where the PFC program lies: the running program's folder (its path cut after the last '/'),
// then "Corvane/Corvane".
std::string CorvanePath(const std::string& programFile);

// What the user is told when the PFC program is missing or cannot be started.
std::string CorvaneMissingText(const std::string& path);

} // namespace chips
