#pragma once
// The loop each page's compensation makes, built from the page's record after a calculation: the
// power stage of the page's own model, the network of the components the page computed, the
// crossover asked for, and the range a Bode plot shows. Then the achieved crossover and margins,
// and a verdict when they miss what was asked, naming what the page can tell about the cause.
//
// Power stages (frequencies in Hz, ω = 2πf):
//  - current mode: G·(1 + s/ωz)/(1 + s/ωp), the page's DC gain, output pole and ESR zero; the
//    fuller model adds the right-half-plane zero of the buck-boost stage, ωRHP = R·(1 − D)²/(D·L),
//    and the sampling double pole at fs/2 with Q = 1/(π·(mc·(1 − D) − 0.5)) (Ridley's model);
//  - Type II, DCM flyback: G·(1 + s/ωesr)/(1 + s/ω1), G the DC gain whose asymptote gives the
//    page's gain at the ESR zero;
//  - Type II, forward: G·(1 + s/ωesr)/(1 + s/ωesr + s²/ω1²): the LC double pole damped by the
//    capacitor's ESR alone (no load, Q = fesr/f1), G again from the gain at the ESR zero;
//  - Type III: the same LC stage with the DC gain of the page, the LC pole and the ESR zero given
//    beside the plot (the page itself asks only for the gain).

#include "loop/CurrentMode.h"
#include "loop/LoopGain.h"
#include "loop/TypeThree.h"
#include "loop/TypeTwo.h"

#include <optional>
#include <string>
#include <vector>

namespace loop {

// The Type III page's power stage for the plot (kHz).
struct TypeThreeStage {
    float fLC = 3.918f;  // LC double pole
    float fesr = 10.5f;  // ESR zero
};

// The thresholds of the verdict.
inline constexpr double kCrossoverTolerance = 0.2;  // off by more than 20 % misses
inline constexpr double kMarginShortfall = 5;       // degrees below the wanted margin
inline constexpr double kMarginFloor = 45;          // degrees, where the page wants none
inline constexpr double kPlacementTolerance = 1.2;  // a zero or pole off its mark by more than this ratio

struct PageLoop {
    LoopModel model;                  // the page's own model
    std::optional<LoopModel> fuller;  // current mode: with the RHP zero and the sampling poles
    double fc = 0;                    // Hz, the crossover asked for
    double fLow = 0, fHigh = 0;       // Hz, fc/100 to the lesser of 100·fc and fs
    std::optional<double> pmTarget;   // degrees, where the page asks for a margin
    std::vector<std::string> causes;  // what the page can tell about a miss
    std::string unbuildable;          // why no loop can be drawn; empty when one can
};

PageLoop CurrentModeLoop(const CurrentModeRecord& r, Amplifier amplifier);
PageLoop TypeTwoLoop(const TypeTwoRecord& r, PowerStage stage);
PageLoop TypeThreeLoop(const TypeThreeRecord& r, const TypeThreeStage& stage);

// The right-half-plane zero of the current-mode page's stage, Hz.
double RhpZeroFrequency(const CurrentModeRecord& r);

// The verdict's tests.
bool CrossoverMissed(std::optional<double> achieved, double requested);
bool MarginMissed(std::optional<double> pm, std::optional<double> target);
// A zero or pole at `f` off its mark `mark` by more than kPlacementTolerance either way.
bool OffMark(double f, double mark);

struct PageBode {
    Bode page;                   // the page's model
    std::optional<Bode> fuller;  // current mode
    bool missed = false;         // judged on the fuller model where there is one
    std::string verdict;         // the red line: what misses and why; empty when nothing does
};

// Nothing is evaluated for a loop that cannot be built.
PageBode EvaluatePage(const PageLoop& loop, int points = 1000);

// A frequency in Hz as the plot's texts write it: "1.91 kHz", "850 Hz".
std::string FrequencyText(double hz);

} // namespace loop
