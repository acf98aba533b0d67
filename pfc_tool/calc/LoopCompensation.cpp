#include "pfc_tool/calc/LoopCompensation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "pfc_tool/calc/Constants.h"
#include "platform/numeric/Analysis.h"

namespace pfc {

double multiplierCharacteristic(double V2)
{
    double p = 0;
    for (double c : kCoeff)
        p = p * V2 + c;
    return p;
}

bool calcola_set(Design& d, LoopResponse& r)
{
    const double sqrt2 = std::sqrt(2.0);
    for (std::size_t i = 0; i < kCoeff.size(); ++i)
        r.km[i] = kCoeff[i] * d.effKp * d.VAC * sqrt2;
    d.coff = 0.2 * d.Rsense * d.Po / (d.effic * d.PFC * d.VAC);
    r.km[12] = r.km[12] - d.coff;
    r.sol.clear();
    if (num::PolyRoots(r.km, r.sol) != num::kAnalysisOk)
        r.sol.clear();
    // The first real root, in the root finder's order, inside the multiplier's range.
    const auto root = std::find_if(r.sol.begin(), r.sol.end(), [](const std::complex<double>& z) {
        return z.imag() == 0 && z.real() >= kV2Low && z.real() <= kV2High;
    });
    if (root == r.sol.end())
        return false;
    d.V2 = root->real();
    for (std::size_t i = 0; i < kDcoeff.size(); ++i)
        r.dco[i] = kDcoeff[i] * d.effKp * sqrt2 * d.VAC * std::pow(d.V2, static_cast<double>(11 - i));
    d.KM = num::Sum(r.dco);
    return true;
}

namespace {

std::string Num(double v, int digits = 4)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

// The range lo .. hi written shortly and inwards: lo rounded up, hi down, so that both numbers
// the user may type lie inside it (more digits while the shortened ends would cross).
std::pair<std::string, std::string> Range(double lo, double hi)
{
    for (int digits = 4;; digits += 2) {
        char buf[40];
        const auto inwards = [&](double v, bool up) {
            if (!std::isfinite(v) || v == 0 || digits >= 17)
                return Num(v, 17);
            const double scale = std::pow(10.0, std::floor(std::log10(std::abs(v))) - (digits - 1));
            double q = up ? std::ceil(v / scale) : std::floor(v / scale);
            for (;; q += up ? 1 : -1) {  // the division may leave the printed value just outside
                std::snprintf(buf, sizeof buf, "%.*g", digits, q * scale);
                const double back = std::strtod(buf, nullptr);
                if (up ? back >= v : back <= v)
                    return std::string(buf);
            }
        };
        std::string a = inwards(lo, true), b = inwards(hi, false);
        if (std::strtod(a.c_str(), nullptr) <= std::strtod(b.c_str(), nullptr) || digits >= 17)
            return {a, b};
    }
}

} // namespace

void reportNoOperatingPoint(const Design& d, MessageSink& sink)
{
    // A root lies in [2.5, 5.3] exactly when coff / (effKp sqrt 2 VAC) lies between P(2.5) and
    // P(5.3) (P rises steadily there), that is when Po / VAC^2 lies between those values times
    // effic PFC effKp sqrt 2 / (0.2 Rsense).
    std::string text = "The multiplier has no operating point\nat this set point.";
    const double k = d.effic * d.PFC * d.effKp * std::sqrt(2.0) / (0.2 * d.Rsense);
    const double lo = multiplierCharacteristic(kV2Low), hi = multiplierCharacteristic(kV2High);
    if (!(k > 0) || !std::isfinite(k)) {
        text += "\nChoose the multiplier divider first:\nwithout it the multiplier has no gain.";
    } else {
        const double pLo = lo * k * d.VAC * d.VAC, pHi = std::min(hi * k * d.VAC * d.VAC, d.Pout);
        if (pLo <= pHi) {
            const auto [from, to] = Range(pLo, pHi);
            text += "\nAt " + Num(d.VAC) + " V rms try an output power\nfrom " + from + " W to " + to + " W.";
        }
        else
            text += "\nAt " + Num(d.VAC) + " V rms no output power\nup to " + Num(d.Pout) + " W has one.";
        const double vLo = std::max(std::sqrt(d.Po / (hi * k)), d.Vin_min);
        const double vHi = std::min(std::sqrt(d.Po / (lo * k)), d.Vin_max);
        if (vLo <= vHi) {
            const auto [from, to] = Range(vLo, vHi);
            text += "\nAt " + Num(d.Po) + " W try a line voltage\nfrom " + from + " V rms to " + to + " V rms.";
        }
        else
            text += "\nAt " + Num(d.Po) + " W no line voltage from\n" + Num(d.Vin_min) + " V rms to " +
                    Num(d.Vin_max) + " V rms has one.";
    }
    sink.show(text, "WARNING");
}

bool setPointLineAcceptable(const Design& d, MessageSink& sink)
{
    if (d.VAC < d.Vin_min || d.VAC > d.Vin_max) {
        sink.show("this value is outside the input range\n set in input panel", "WARNING");
        return false;
    }
    return true;
}

bool setPointPowerAcceptable(const Design& d, MessageSink& sink)
{
    if (d.Po <= d.Pout)
        return true;
    sink.show("this value is higher than that the value\n set in input panel", "WARNING");
    return false;
}

void frequencyGrid(LoopResponse& r)
{
    for (int w = 0; w < kLoopPoints; ++w) {
        r.esp[w] = 4.0 * w / 1000 - 1;
        r.ff[w] = std::pow(10.0, r.esp[w]);
    }
}

BlockPoint powerStageAt(const Design& d, double f)
{
    const double sqrt2 = std::sqrt(2.0);
    switch (d.load) {
    case 0:  // an integrator: the output capacitor alone
        return {sqrt2 * d.KM * d.VAC / (1e-9 * 8 * eng::kPi7 * d.Vout * d.Rsense * f * d.truCout), -90};
    case 1: {  // the output capacitor with the load resistance Rout
        const double a = 1e-6 * kTwoPi * f * d.truCout * d.Rout / 2;
        return {sqrt2 * d.KM * d.VAC * d.Rout / (0.001 * 8 * d.Vout * d.Rsense * std::sqrt(1 + a * a)),
                -kDegPerRad7 * std::atan(a)};
    }
    default:
        return {NAN, NAN};
    }
}

BlockPoint compensationAt(const Design& d, double f)
{
    const double w = kTwoPi * f;
    const double b = 1e-3 * w * d.R1 * d.C1;
    switch (d.top) {
    case 0:  // C1: an integrator
        return {1 / (1e-6 * w * d.C1), -90};
    case 1:  // R1 + C1: the integrator with a zero at b = 1
        return {std::sqrt(1 + b * b) / (1e-6 * w * d.C1), -90 + kDegPerRad7 * std::atan(b)};
    case 2: {  // (R1 + C1) // C2: and a pole at c = 1
        const double c = b * d.C2 / (d.C1 + d.C2);
        return {std::sqrt(1 + b * b) / (1e-6 * w * (d.C1 + d.C2) * std::sqrt(1 + c * c)),
                -90 + kDegPerRad7 * (std::atan(b) - std::atan(c))};
    }
    default:
        return {NAN, NAN};
    }
}

void calcFTpow(const Design& d, LoopResponse& r)
{
    frequencyGrid(r);
    if (d.load != 0 && d.load != 1)
        return;
    for (int i = 0; i < kLoopPoints; ++i) {
        const BlockPoint p = powerStageAt(d, r.ff[i]);
        r.MG[i] = p.M;
        r.FG[i] = p.F;
    }
}

void calcFDTcomp(const Design& d, LoopResponse& r)
{
    frequencyGrid(r);
    if (d.top < 0 || d.top > 2)
        return;
    for (int i = 0; i < kLoopPoints; ++i) {
        const BlockPoint p = compensationAt(d, r.ff[i]);
        r.MH[i] = p.M;
        r.FH[i] = p.F;
    }
}

num::GainPhase openLoopAt(const Design& d, double f)
{
    const BlockPoint g = powerStageAt(d, f), h = compensationAt(d, f);
    return {20 * std::log10(h.M * g.M / (d.RHeff * 1000)), h.F + g.F};
}

void calcF(const Design& d, LoopResponse& r)
{
    for (int i = 0; i < kLoopPoints; ++i) {
        r.MF[i] = 20 * std::log10(r.MH[i] * r.MG[i] / (d.RHeff * 1000));
        r.FF[i] = r.FH[i] + r.FG[i];
        r.marg[i] = r.FF[i];
    }
}

bool feedbackChosen(const Design& d, MessageSink& sink)
{
    if (d.RHeff < 0.001 || d.RLeff < 0.001) {
        sink.show("Insert feedback resistor values", "WARNING");
        return false;
    }
    return true;
}

bool compensationPartsPresent(const Design& d, MessageSink& sink)
{
    bool present = true;
    switch (d.top) {
    case 0: present = d.C1 >= 0.001; break;
    case 1: present = d.C1 >= 0.001 && d.R1 >= 0.001; break;
    case 2: present = d.C1 >= 0.001 && d.R1 >= 0.001 && d.C2 >= 0.001; break;
    default: break;
    }
    if (!present)
        sink.show("All parameters must be\ngrater than 0", "WARNING");
    return present;
}

} // namespace pfc
