#include "pfc_tool/calc/LoopCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "pfc_tool/calc/Constants.h"
#include "pfc_tool/calc/LoopCompensation.h"
#include "platform/engineering/PreferredValues.h"

namespace pfc {

namespace {

std::string Num(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// The design at a line end, with its multiplier's gain there; none without an operating point.
std::optional<Design> AtLine(const Design& d, double VAC)
{
    Design e = d;
    e.VAC = VAC;
    LoopResponse r;
    if (!calcola_set(e, r))
        return std::nullopt;
    return e;
}

double CrossoverLimit(const Design& d)
{
    return kCrossoverShare * 2 * d.line_freq;
}

} // namespace

LineEndLoop loopAtLine(const Design& d, double VAC)
{
    LineEndLoop end;
    end.VAC = VAC;
    const std::optional<Design> e = AtLine(d, VAC);
    if (!e)
        return end;
    end.operatingPoint = true;
    end.KM = e->KM;
    LoopResponse r;
    frequencyGrid(r);
    std::vector<double>& dB = end.gain;
    std::vector<double>& deg = end.phase;
    dB.resize(kLoopPoints);
    deg.resize(kLoopPoints);
    for (int i = 0; i < kLoopPoints; ++i) {
        const num::GainPhase p = openLoopAt(*e, r.ff[i]);
        dB[i] = p.dB;
        deg[i] = p.deg;
    }
    num::UnwrapDegrees(deg);
    end.margins = num::FindLoopMargins(r.ff, dB, deg, [&](double f) { return openLoopAt(*e, f); });
    end.twiceLineGain = openLoopAt(*e, 2 * d.line_freq).dB;
    return end;
}

LoopCheck checkLineEnds(const Design& d)
{
    return {loopAtLine(d, d.Vin_min), loopAtLine(d, d.Vin_max)};
}

std::vector<std::string> loopFaults(const Design& d, const LineEndLoop& end)
{
    if (!end.operatingPoint)
        return {"the multiplier has no operating point"};
    const num::LoopMargins& m = end.margins;
    if (!m.crossover)
        return {"the gain does not cross 0 dB from 0.1 Hz to 1 kHz"};
    std::vector<std::string> faults;
    if (!(*m.phaseMargin >= kMarginFloor))
        faults.push_back("phase margin " + Num(*m.phaseMargin) + " degrees, below 45");
    if (!(*m.crossover <= CrossoverLimit(d)))
        faults.push_back("crossover " + Num(*m.crossover) + " Hz, above " + Num(CrossoverLimit(d)) +
                         " Hz\n(a fifth of twice the line frequency)");
    return faults;
}

bool reportUnsoundLoop(const Design& d, const LoopCheck& c, MessageSink& sink)
{
    std::string text;
    for (const LineEndLoop* end : {&c.low, &c.high}) {
        const std::vector<std::string> faults = loopFaults(d, *end);
        if (faults.empty())
            continue;
        text += "\nAt " + Num(end->VAC) + " V rms: ";
        for (std::size_t i = 0; i < faults.size(); ++i)
            text += (i ? ";\n" : "") + faults[i];
        text += ".";
    }
    if (text.empty())
        return false;
    sink.show("The loop is not sound." + text + "\nPropose gives a sound network.", "WARNING");
    return true;
}

// ---- Proposal ------------------------------------------------------------------------------------

namespace {

// A network of the stored topology, C1 + C2 = 1 uF, with its zero at fz and its pole at fp (Hz;
// infinite where the topology has none). Its loop gain scales as 1 / (C1 + C2).
struct Shape {
    double fz, fp;
};

void SetNetwork(Design& d, const Shape& s, double Ct)
{
    const double C2 = std::isinf(s.fp) ? 0.0 : Ct * s.fz / s.fp;
    d.C1 = Ct - C2;
    d.C2 = C2;
    d.R1 = std::isinf(s.fz) ? 0.0 : 1 / (kTwoPi * s.fz * d.C1 * 1e-6) / 1e3;
}

// The crossover of a monotone loop gain between 0.1 Hz and 1 kHz, by bisection in log frequency.
std::optional<double> Crossover(const Design& e)
{
    double lo = -1, hi = 3;
    if (!(openLoopAt(e, 0.1).dB >= 0) || !(openLoopAt(e, 1000).dB < 0))
        return std::nullopt;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (openLoopAt(e, std::pow(10.0, mid)).dB >= 0 ? lo : hi) = mid;
    }
    return std::pow(10.0, 0.5 * (lo + hi));
}

// The lower of the two crossovers when both line ends meet every constraint of the proposal.
std::optional<double> Score(const Design& low, const Design& high, double limit)
{
    double score = INFINITY;
    for (const Design* e : {&low, &high}) {
        const std::optional<double> fc = Crossover(*e);
        if (!fc || !(*fc <= limit) || !(180 + openLoopAt(*e, *fc).deg >= kMarginFloor) ||
            !(openLoopAt(*e, 2 * e->line_freq).dB <= kTwiceLineGainCeiling))
            return std::nullopt;
        score = std::min(score, *fc);
    }
    return score;
}

struct Candidate {
    double score;
    Shape shape;
    double Ct;
};

// The best total capacitance of a shape: the largest gain whose crossovers both lie where the phase
// leaves 45 degrees, at most at the limit, with -20 dB at twice the line frequency.
void BestGain(Design low, Design high, const Shape& s, double limit, std::vector<Candidate>& out)
{
    SetNetwork(low, s, 1);
    SetNetwork(high, s, 1);
    // The magnitude with C1 + C2 = 1 uF; a network of total Ct has m(f) / Ct.
    const auto m = [](const Design& e, double f) { return std::pow(10.0, openLoopAt(e, f).dB / 20); };
    const auto phaseOk = [&](double f) { return 180 + openLoopAt(low, f).deg >= kMarginFloor; };
    const auto edge = [&](double a, double b) {  // where phaseOk changes between a and b (log)
        const bool at = phaseOk(std::pow(10.0, a));
        for (int i = 0; i < 40; ++i) {
            const double mid = 0.5 * (a + b);
            (phaseOk(std::pow(10.0, mid)) == at ? a : b) = mid;
        }
        return std::pow(10.0, 0.5 * (a + b));
    };
    const double twice = 2 * low.line_freq;
    const double twiceFloor = std::max(m(low, twice), m(high, twice)) / std::pow(10.0, kTwiceLineGainCeiling / 20);
    constexpr int kSteps = 100;
    double start = 0;  // where the phase came above the floor, while `open`
    bool open = false, prev = false;
    for (int i = 0; i <= kSteps; ++i) {
        const double lf = -1 + 4.0 * i / kSteps;
        const bool ok = phaseOk(std::pow(10.0, lf));
        if (ok && !prev) {
            start = i == 0 ? 0.1 : edge(lf - 4.0 / kSteps, lf);
            open = true;
        }
        if (open && (!ok || i == kSteps)) {
            const double fa = start, fb = std::min(ok ? 1000.0 : edge(lf - 4.0 / kSteps, lf), limit);
            open = false;
            if (!(fb > fa))
                continue;
            // Ct = m(f) puts the crossover at f; m falls with f.
            const double ctLow = std::max({m(low, fb), m(high, fb), twiceFloor});
            const double ctHigh = std::min(m(low, fa), m(high, fa));
            if (!(ctLow <= ctHigh) || !std::isfinite(ctLow))
                continue;
            Design l = low, h = high;
            SetNetwork(l, s, ctLow);
            SetNetwork(h, s, ctLow);
            const std::optional<double> fl = Crossover(l), fh = Crossover(h);
            if (fl && fh)
                out.push_back({std::min(*fl, *fh), s, ctLow});
        }
        prev = ok;
    }
}

std::vector<Shape> Shapes(int top)
{
    std::vector<Shape> shapes;
    if (top == 0)
        return {{INFINITY, INFINITY}};
    for (int i = 0; i <= 100; ++i) {
        const double fz = std::pow(10.0, -2 + 5.0 * i / 100);  // 0.01 Hz to 1 kHz
        if (top == 1) {
            shapes.push_back({fz, INFINITY});
            continue;
        }
        for (int j = 1; j <= 60; ++j)
            shapes.push_back({fz, fz * std::pow(10.0, 3.0 * j / 60)});  // the pole up to 1000 fz
    }
    return shapes;
}

// The preferred values around a network, best first, and the first whose line ends pass the check
// the panel shows.
bool Snap(const Design& d, const Design& low, const Design& high, const Candidate& c, double limit, Proposal& out)
{
    Design n = d;
    SetNetwork(n, c.shape, c.Ct);
    const std::vector<double> C1s = eng::PreferredAround(n.C1, eng::kE12, 2);
    const std::vector<double> R1s = d.top == 0 ? std::vector<double>{0} : eng::PreferredAround(n.R1, eng::kE24, 2);
    const std::vector<double> C2s = d.top == 2 ? eng::PreferredAround(n.C2, eng::kE12, 2) : std::vector<double>{0};
    struct Option {
        double score, C1, R1, C2;
    };
    std::vector<Option> options;
    for (double C1 : C1s)
        for (double R1 : R1s)
            for (double C2 : C2s) {
                Design l = low, h = high;
                for (Design* e : {&l, &h})
                    e->C1 = C1, e->R1 = R1, e->C2 = C2;
                if (const std::optional<double> s = Score(l, h, limit))
                    options.push_back({*s, C1, R1, C2});
            }
    std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.score > b.score; });
    for (const Option& o : options) {
        Design p = d;
        p.C1 = o.C1, p.R1 = o.R1, p.C2 = o.C2;
        const LoopCheck check = checkLineEnds(p);
        if (loopFaults(p, check.low).empty() && loopFaults(p, check.high).empty() &&
            check.low.twiceLineGain <= kTwiceLineGainCeiling && check.high.twiceLineGain <= kTwiceLineGainCeiling) {
            out = {true, o.C1, o.R1, o.C2, check};
            return true;
        }
    }
    return false;
}

} // namespace

Proposal proposeCompensation(const Design& d)
{
    Proposal p;
    if (d.top < 0 || d.top > 2 || !(d.RHeff >= 0.001))
        return p;
    const std::optional<Design> low = AtLine(d, d.Vin_min), high = AtLine(d, d.Vin_max);
    if (!low || !high)
        return p;
    const double limit = CrossoverLimit(d);
    std::vector<Candidate> candidates;
    for (const Shape& s : Shapes(d.top))
        BestGain(*low, *high, s, limit, candidates);
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // The best few networks; their preferred values may fall short where the exact ones just pass.
    const std::size_t tries = std::min<std::size_t>(candidates.size(), 40);
    for (std::size_t i = 0; i < tries; ++i)
        if (Snap(d, *low, *high, candidates[i], limit, p))
            return p;
    return p;
}

void reportNoProposal(const Design& d, MessageSink& sink)
{
    for (double VAC : {d.Vin_min, d.Vin_max}) {
        if (!AtLine(d, VAC)) {
            sink.show("The multiplier has no operating point\nat " + Num(VAC) +
                          " V rms: no loop can be proposed.",
                      "WARNING");
            return;
        }
    }
    if (d.top == 0 && d.load == 0) {
        sink.show("C1 alone on the load model without a load resistance\nhas no phase margin at any "
                  "crossover:\nchoose R1 + C1.",
                  "WARNING");
        return;
    }
    sink.show("No network of this kind gives 45 degrees of margin\nat both line ends with the gain at twice "
              "the line\nfrequency at most -20 dB and the crossover at most\na fifth of twice the line frequency.",
              "WARNING");
}

} // namespace pfc
