#pragma once
// MOSFET losses of a transition-mode boost stage whose switching frequency varies along the line
// half-cycle: conduction, turn-off switching and capacitive turn-on losses, each averaged over the
// half-cycle, for every line voltage between the given minimum and maximum.

#include <vector>

#include "pfc_tool/calc/Design.h"
#include "platform/common/MessageSink.h"

namespace pfc {

inline constexpr int kLossVoltages = 1000;  // line voltages of the loss curves
inline constexpr int kLossSamples = 100;    // samples of the half-cycle per line voltage
// The integration step of the half-cycle rows (not their 0.0314 sample spacing).
inline constexpr double kLossStep = 0.035;

// Working arrays of the loss computation, allocated once and reused by every computation.
// x and y hold one row of kLossSamples integrand samples per line voltage.
struct MosLosses {
    std::vector<double> in = std::vector<double>(kLossVoltages);
    std::vector<double> seno = std::vector<double>(kLossSamples);
    std::vector<double> x = std::vector<double>(kLossVoltages * kLossSamples);
    std::vector<double> y = std::vector<double>(kLossVoltages * kLossSamples);
    std::vector<double> z = std::vector<double>(kLossVoltages);
    std::vector<double> v = std::vector<double>(kLossVoltages);
    std::vector<double> Pcond = std::vector<double>(kLossVoltages);
    std::vector<double> Psw = std::vector<double>(kLossVoltages);
    std::vector<double> Pcap = std::vector<double>(kLossVoltages);
    std::vector<double> Ptot = std::vector<double>(kLossVoltages);
};

// Instantaneous switching frequency (kHz) at line voltage V and angle theta, with trueL.
double fsw(const Design& d, double V, double sinTheta);

// Suggested breakdown voltage: 1.2 Vout truncated toward zero.
int breakdownVoltage(double Vout);

// The whole loss computation with the stored Ron, Tf, Cd: line voltages, Pcond, Psw, Pcap, Ptot.
void calcoloPmos(const Design& d, MosLosses& m);

// The panel's parameters and their range checks (true: good; a bad value is reported).
enum class MosParam { Ron, Tf, Cd };
bool checkMosParam(MosParam p, const Design& d, MessageSink& sink);

// The worst case needs all three parameters; a zero one is reported (true: all present).
bool mosParamsPresent(const Design& d, MessageSink& sink);
// Pmax from the two ends of the line range only (the top end when equal), and Rthm for a
// junction at 125 degC.
void worstCase(Design& d, const MosLosses& m);

} // namespace pfc
