#include "pfc_tool/calc/MosfetLosses.h"

#include <cmath>
#include <span>

#include "pfc_tool/calc/Constants.h"
#include "platform/engineering/Derating.h"
#include "platform/engineering/Units.h"
#include "platform/numeric/Analysis.h"

namespace pfc {

double fsw(const Design& d, double V, double sinTheta)
{
    return V * V * (1 - std::sqrt(2.0) * V * sinTheta / d.Vout) / (2 * d.trueL * d.Pin);
}

int breakdownVoltage(double Vout)
{
    const double v = eng::kVoltageRatingMargin * Vout;
    // Truncation toward zero; values no int holds saturate instead of being undefined.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

static double lineVoltage(const Design& d, int i)
{
    return d.Vin_min + (d.Vin_max - d.Vin_min) * i / 1000;
}

static void sineSamples(MosLosses& m)
{
    for (int n = 0; n < kLossSamples; ++n)
        m.seno[n] = std::sin(n * 3.14 / 100);
}

// The integrand rows. fsw is evaluated once per sample for both rows, inline, with what does not
// change along a row taken out of the sample loop (V^2, sqrt(2) V, Vout and the denominator
// 2 trueL Pin, computed once per row and held in registers); the rows, the sines and the
// frequencies cannot overlap, so the two divisions of each sample run in vector registers. Every
// product and quotient is the one the formulas form, in their order: the results are those of
// evaluating fsw for each row on its own, to the bit.
namespace {

enum Rows { kSwitchingRows = 1, kCapacitiveRows = 2 };

struct RowTerms {
    double VV, sV, peak;  // V^2, sqrt(2) V and 2 sqrt(2) V of the row's line voltage
    double vout, den;     // Vout and 2 trueL Pin
};

// fs = fsw(V, theta) at the row's samples.
void frequencyRow(const RowTerms t, const double* __restrict seno, double* __restrict fs)
{
    for (int n = 0; n < kLossSamples; ++n)
        fs[n] = t.VV * (1 - t.sV * seno[n] / t.vout) / t.den;
}

// x = fsw(V, theta) 1000 sin^2 theta.
void switchingRow(const double* __restrict fs, const double* __restrict seno, double* __restrict x)
{
    for (int n = 0; n < kLossSamples; ++n)
        x[n] = fs[n] * eng::kHzPerKHz * seno[n] * seno[n];
}

// y = (2 sqrt(2) V sin theta - Vout)^2 fsw(V, theta) 1000 where the line exceeds Vout / 2, else 0.
// The samples are computed everywhere first and then set to +0 where the line does not exceed
// Vout / 2 (whatever they were there, infinite or NaN included).
void capacitiveRow(const RowTerms t, const double* __restrict fs, const double* __restrict seno,
                   double* __restrict y)
{
    for (int n = 0; n < kLossSamples; ++n) {
        const double dv = t.peak * seno[n] - t.vout;
        y[n] = dv * dv * fs[n] * eng::kHzPerKHz;
    }
    // The drain discharges into the switch only while the line exceeds Vout / 2.
    for (int n = 0; n < kLossSamples; ++n)
        y[n] = t.peak * seno[n] > t.vout ? y[n] : 0.0;
}

// The rows x (and their integrals z) and/or y (and v) for every line voltage.
void integrandRows(const Design& d, MosLosses& m, int rows)
{
    const double sqrt2 = std::sqrt(2.0);
    sineSamples(m);
    alignas(64) double fs[kLossSamples];
    for (int k = 0; k < kLossVoltages; ++k) {
        const double Vm = lineVoltage(d, k);
        const RowTerms t{Vm * Vm, sqrt2 * Vm, 2 * sqrt2 * Vm, d.Vout, 2 * d.trueL * d.Pin};
        frequencyRow(t, m.seno.data(), fs);
        const std::size_t at = static_cast<std::size_t>(k) * kLossSamples;
        if (rows & kSwitchingRows) {
            switchingRow(fs, m.seno.data(), &m.x[at]);
            m.z[k] = num::Simpson38(std::span<const double>(&m.x[at], kLossSamples), kLossStep);
        }
        if (rows & kCapacitiveRows) {
            capacitiveRow(t, fs, m.seno.data(), &m.y[at]);
            m.v[k] = num::Simpson38(std::span<const double>(&m.y[at], kLossSamples), kLossStep);
        }
    }
}

void switchingLoss(const Design& d, MosLosses& m)
{
    const double sqrt2 = std::sqrt(2.0);
    for (int i = 0; i < kLossVoltages; ++i) {
        // 18.849552 is 6 x 3.141592; Tf/1000 is in us, Cd/1000 in nF.
        const double a = 2 * sqrt2 * d.Pin / (kSixPi * m.in[i] * d.PFC);
        const double tf = d.Tf / 1000;
        m.Psw[i] = m.z[i] * 1e-3 * (a * a) * (tf * tf) / (d.Cd / 1000);
    }
}

void capacitiveLoss(const Design& d, MosLosses& m)
{
    for (int i = 0; i < kLossVoltages; ++i)
        m.Pcap[i] = m.v[i] * (d.Cd / 1000) * 1e-9 / kTwoPi;
}

} // namespace

void calcoloPmos(const Design& d, MosLosses& m)
{
    const double sqrt2 = std::sqrt(2.0);
    for (int i = 0; i < kLossVoltages; ++i)
        m.in[i] = lineVoltage(d, i);
    for (int i = 0; i < kLossVoltages; ++i) {
        const double ipk = 2 * sqrt2 * d.Pin / (d.PFC * m.in[i]);
        m.Pcond[i] = 2 * d.Ron * (ipk * ipk)
                     * (1.0 / 6 - 4 * sqrt2 * m.in[i] / (kNinePi * d.Vout)) / 1000;
    }
    // Both integrand rows in one pass: the switching frequency of each sample is computed once.
    integrandRows(d, m, kSwitchingRows | kCapacitiveRows);
    switchingLoss(d, m);
    capacitiveLoss(d, m);
    for (int i = 0; i < kLossVoltages; ++i)
        m.Ptot[i] = m.Pcond[i] + m.Pcap[i] + m.Psw[i];
}

bool checkMosParam(MosParam p, const Design& d, MessageSink& sink)
{
    switch (p) {
    case MosParam::Ron:
        if (d.Ron < 0.001 || d.Ron > 1000) {
            sink.show("Rds(on) value must be in the range \nfrom 0 to 1000mhoms", "Warning");
            return false;
        }
        return true;
    case MosParam::Tf:
        if (d.Tf < 0.001 || d.Tf > 200) {
            sink.show("Falling time value must be in \nthe range from 0 to 200ns", "Warning");
            return false;
        }
        return true;
    case MosParam::Cd:
        if (d.Cd < 0.001 || d.Cd > 2000) {
            sink.show("Drain capacitance value must be in \nthe range from 0 to 2000nF", "Warning");
            return false;
        }
        return true;
    }
    return true;
}

bool mosParamsPresent(const Design& d, MessageSink& sink)
{
    if (d.Ron == 0 || d.Tf == 0 || d.Cd == 0) {
        sink.show("ALL mosfet parameters must be\n higher than 0", "WARNING");
        return false;
    }
    return true;
}

void worstCase(Design& d, const MosLosses& m)
{
    const double lo = m.Ptot[0];
    const double hi = m.Ptot[kLossVoltages - 1];
    d.Pmax = lo > hi ? lo : hi;
    d.Rthm = (125 - d.Tmax) / d.Pmax;
}

} // namespace pfc
