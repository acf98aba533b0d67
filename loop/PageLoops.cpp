/*
 * Converts each page's record, kept in the page's own units, into a loop model in hertz, ohms,
 * farads and siemens, then judges the result. The three page functions build stage and
 * compensator, set the plotted range, collect possible causes of a miss and finally record why
 * nothing can be drawn, if so. EvaluatePage takes that description, computes the curves and writes
 * a verdict only when crossover or phase margin misses the request. Causes are gathered beforehand
 * but shown only alongside a miss.
 */
#include "loop/PageLoops.h"
#include "platform/engineering/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace loop {

namespace {

using Kind = StageFactor::Kind;

// The plot's range around the crossover asked for; fs (Hz) ends it when it is below 100·fc.
void SetRange(PageLoop& p, double fc, double fs)
{
    p.fc = fc;
    p.fLow = fc / 100.0;
    p.fHigh = 100.0 * fc;
    // For fc = 20 kHz the range is 200 Hz to 2 MHz, and fs = 60 kHz cuts it to 60 kHz. The lower
    // test keeps more than a decade on the plot; an fs that fails either test, or is NaN, leaves
    // the wide range.
    if (std::isfinite(fs) && fs > p.fLow * 10.0 && fs < p.fHigh)
        p.fHigh = fs;
}

// Why nothing can be drawn, checked in the order a reader fixes it.
void CheckBuildable(PageLoop& p)
{
    // The first failure wins, and the text stays empty when all pass. SetRange must have run,
    // since fc is read from the loop.
    if (!(std::isfinite(p.fc) && p.fc > 0))
        p.unbuildable = "穿越频率不是正数，画不出波特图";
    else if (!p.model.stage.Valid() || (p.fuller && !p.fuller->stage.Valid()))
        p.unbuildable = "功率级参数不是正的有限值，画不出波特图";
    else if (!p.model.comp.Buildable())
        p.unbuildable = "补偿元件不是正的有限值，网络无法实现，画不出波特图";
}

std::string Printf(const char* format, double a)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

std::string Degrees(double deg)
{
    return Printf("%.1f°", deg);
}

// The stage's DC gain from its gain at the ESR zero (dB) and the slope between its pole and there.
double DcGain(double gainAtEsr, double f1, double fesr, double decadeSlope)
{
    // Climbs back from the ESR zero to DC along the asymptote. With −20 dB at 10 kHz, a pole at 1
    // kHz and 40 dB per decade, DC lies at 20 dB, a ratio of 10.
    return std::pow(10.0, (gainAtEsr + decadeSlope * std::log10(fesr / f1)) / 20.0);
}

Compensator TypeTwoNetwork(double R1, double R2, double C1, double C2)
{
    Compensator c;
    c.kind = Compensator::Kind::TypeTwo;
    c.R1 = R1;
    c.R2 = R2;
    c.C1 = C1;
    c.C2 = C2;
    return c;
}

} // namespace

std::string FrequencyText(double hz)
{
    if (std::fabs(hz) < eng::kHzPerKHz)
        return Printf("%.3g Hz", hz);
    return Printf("%.3g kHz", hz / eng::kHzPerKHz);
}

double RhpZeroFrequency(const CurrentModeRecord& r)
{
    const double D = r.D;
    // L is in μH. With R = 5 Ω, D = 0.5 and L = 30 μH this is 1.25/15e-6 ≈ 83333 rad/s, about 13.3
    // kHz. The zero falls as the load resistance drops or the duty cycle grows.
    return r.R * (1.0 - D) * (1.0 - D) / (D * r.L * 1e-6) / (2.0 * std::numbers::pi);
}

PageLoop CurrentModeLoop(const CurrentModeRecord& r, Amplifier amplifier)
{
    PageLoop p;
    p.model.stage = {r.G, {{Kind::Zero, r.fz}, {Kind::Pole, r.fp}}};
    if (amplifier == Amplifier::Transconductance) {
        p.model.comp.kind = Compensator::Kind::Transconductance;
        p.model.comp.gm = r.gm;
        // The divider passes Vref out of Vo, so 2.5 V from 5 V gives 0.5.
        p.model.comp.divider = static_cast<double>(r.Vref) / r.Vo;
        p.model.comp.R2 = r.R2;
        p.model.comp.C1 = r.C1 * 1e-6;
        p.model.comp.C2 = r.C2 * 1e-6;
    } else {
        p.model.comp = TypeTwoNetwork(r.R1, r.R2, r.C1 * 1e-6, r.C2 * 1e-6);
    }
    const double fs = r.fs * eng::kHzPerKHz, D = r.D;
    const double fRhp = RhpZeroFrequency(r);
    // A copy, so the page's simple one-pole model stays as it is and both can be plotted. The copy
    // adds the two effects that model leaves out.
    LoopModel fuller = p.model;
    fuller.stage.factors.push_back({Kind::RhpZero, fRhp});
    // The current loop's sampling effect, a double pole at half the switching frequency. With mc =
    // 1 and D = 0.5 the bracket is zero and Q infinite, an undamped pair; at D = 0.6 it is −0.1,
    // so Q ≈ −3.18 and the poles lie in the right half-plane.
    fuller.stage.factors.push_back({Kind::DoublePole, fs / 2.0, 1.0 / (std::numbers::pi * (r.mc * (1.0 - D) - 0.5))});
    p.fuller = fuller;
    SetRange(p, r.fc * eng::kHzPerKHz, fs);
    if (fRhp < 3.0 * p.fc)
        p.causes.push_back("右半平面零点(" + FrequencyText(fRhp) + ")低于穿越频率的3倍(" + FrequencyText(3.0 * p.fc) +
                           ")");
    // With fs = 60 kHz the limit is 12 kHz, so a wanted crossover of 20 kHz is listed as a cause.
    if (p.fc > fs / 5.0)
        p.causes.push_back("穿越频率(" + FrequencyText(p.fc) + ")高于开关频率的1/5(" + FrequencyText(fs / 5.0) + ")");
    CheckBuildable(p);
    return p;
}

PageLoop TypeTwoLoop(const TypeTwoRecord& r, PowerStage stage)
{
    PageLoop p;
    const double f1 = r.f1 * eng::kHzPerKHz, fesr = r.fesr * eng::kHzPerKHz;
    if (stage == PowerStage::Forward) {
        // The gain falls 40 dB per decade between the LC corner and the ESR zero. Taking the ESR
        // as the only damping gives Q = √(L/C)/ESR, which equals fesr/f1.
        p.model.stage = {DcGain(r.Gesr, f1, fesr, 40.0), {{Kind::Zero, fesr}, {Kind::DoublePole, f1, fesr / f1}}};
        p.pmTarget = r.PMset;
    } else {
        // A single pole falls 20 dB per decade. No margin target is set here, so the general floor
        // applies.
        p.model.stage = {DcGain(r.Gesr, f1, fesr, 20.0), {{Kind::Zero, fesr}, {Kind::Pole, f1}}};
    }
    // This page holds its capacitors in pF, unlike the μF of the current-mode page.
    p.model.comp = TypeTwoNetwork(r.R1, r.R2, r.C1 * 1e-12, r.C2 * 1e-12);
    SetRange(p, r.fc * eng::kHzPerKHz, r.fs * eng::kHzPerKHz);
    const double fp1 = r.fp1 * eng::kHzPerKHz;
    // The network was sized on asymptotes that assume an order of corners; when the entries break
    // that order, the real gain at the crossover departs from the one calculated.
    if (stage == PowerStage::DcmFlyback && fp1 > p.fc)
        p.causes.push_back("补偿器极点fp1(" + FrequencyText(fp1) + ")高于穿越频率(" + FrequencyText(p.fc) +
                           ")，而增益按极点低于穿越频率计算");
    if (p.fc < fesr)
        p.causes.push_back("穿越频率(" + FrequencyText(p.fc) + ")低于ESR零点(" + FrequencyText(fesr) +
                           ")，而增益按穿越频率高于ESR零点计算");
    CheckBuildable(p);
    return p;
}

PageLoop TypeThreeLoop(const TypeThreeRecord& r, const TypeThreeStage& s)
{
    PageLoop p;
    const double fLC = s.fLC * eng::kHzPerKHz, fesr = s.fesr * eng::kHzPerKHz;
    p.model.stage = {std::pow(10.0, r.GdB / 20.0), {{Kind::Zero, fesr}, {Kind::DoublePole, fLC, fesr / fLC}}};
    Compensator& c = p.model.comp;
    c.kind = Compensator::Kind::TypeThree;
    // Resistors are kept in kΩ, C1 and C2 in nF, but C3 in pF.
    c.R1 = r.R1 * 1e3;
    c.R2 = r.R2 * 1e3;
    c.R3 = r.R3 * 1e3;
    c.C1 = r.C1 * 1e-9;
    c.C2 = r.C2 * 1e-9;
    c.C3 = r.C3 * 1e-12;
    // NaN stands for no switching frequency, so the plot keeps its full 100·fc end.
    SetRange(p, r.fc * eng::kHzPerKHz, NAN);
    const std::pair<const char*, double> zeros[] = {{"零点fz1", r.fz1 * eng::kHzPerKHz}, {"零点fz2", r.fz2 * eng::kHzPerKHz}};
    // Both zeros are meant to cancel the LC double pole and fp1 the ESR zero; each one that strays
    // is named separately.
    for (const auto& [name, f] : zeros)
        if (OffMark(f, fLC))
            p.causes.push_back(std::string(name) + "(" + FrequencyText(f) + ")偏离LC双重极点(" + FrequencyText(fLC) + ")");
    if (OffMark(r.fp1 * eng::kHzPerKHz, fesr))
        p.causes.push_back("极点fp1(" + FrequencyText(r.fp1 * eng::kHzPerKHz) + ")偏离ESR零点(" + FrequencyText(fesr) + ")");
    CheckBuildable(p);
    return p;
}

bool CrossoverMissed(std::optional<double> achieved, double requested)
{
    // No crossover counts as missed. 18 kHz against a wanted 20 kHz deviates by 0.1. The
    // comparison is negated so that NaN also counts as a miss.
    return !achieved || !(std::fabs(*achieved / requested - 1.0) <= kCrossoverTolerance);
}

bool MarginMissed(std::optional<double> pm, std::optional<double> target)
{
    if (!pm)
        return true;
    // A stated target may be undershot by the allowed shortfall; without a target the fixed floor
    // decides.
    return target ? !(*pm >= *target - kMarginShortfall) : !(*pm >= kMarginFloor);
}

bool OffMark(double f, double mark)
{
    const double ratio = f / mark;
    // The tolerance is a factor, equally wide above and below the mark on a log scale. NaN counts
    // as off the mark.
    return !(ratio <= kPlacementTolerance && ratio >= 1.0 / kPlacementTolerance);
}

PageBode EvaluatePage(const PageLoop& loop, int points)
{
    PageBode out;
    // Returns before any sampling; the reason stays in loop.unbuildable.
    if (!loop.unbuildable.empty())
        return out;
    out.page = EvaluateLoop(loop.model, loop.fLow, loop.fHigh, points);
    if (loop.fuller)
        out.fuller = EvaluateLoop(*loop.fuller, loop.fLow, loop.fHigh, points);
    // The verdict rests on the fuller model where there is one, even though the page's own curves
    // are computed too.
    const num::LoopMargins& m = (out.fuller ? *out.fuller : out.page).margins;
    std::vector<std::string> misses;
    if (CrossoverMissed(m.crossover, loop.fc)) {
        misses.push_back(m.crossover ? "穿越频率" + FrequencyText(*m.crossover) + "，偏离要求的" +
                                           FrequencyText(loop.fc) + "超过20%"
                                     : "在" + FrequencyText(loop.fLow) + "至" + FrequencyText(loop.fHigh) +
                                           "内环路增益不穿越0dB");
    }
    // Judged only where the loop crosses 0 dB, so a loop without a crossing is reported once, not
    // twice.
    if (m.crossover && MarginMissed(m.phaseMargin, loop.pmTarget)) {
        misses.push_back(loop.pmTarget ? "相位裕度" + Degrees(*m.phaseMargin) + "，比期望的" +
                                             Degrees(*loop.pmTarget) + "低5°以上"
                                       : "相位裕度" + Degrees(*m.phaseMargin) + "，低于45°");
    }
    out.missed = !misses.empty();
    if (!out.missed)
        return out;
    out.verdict = "未达到要求：";
    for (std::size_t i = 0; i < misses.size(); ++i)
        out.verdict += (i ? "；" : "") + misses[i];
    if (!loop.causes.empty()) {
        out.verdict += "。原因：";
        for (std::size_t i = 0; i < loop.causes.size(); ++i)
            out.verdict += (i ? "；" : "") + loop.causes[i];
    }
    out.verdict += "。";
    return out;
}

} // namespace loop
