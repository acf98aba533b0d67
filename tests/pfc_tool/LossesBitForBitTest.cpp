// The loss integration as it was before its loops were rewritten, kept here to show that the new
// loops give the same doubles, bit for bit, on many designs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <span>

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/MosfetLosses.h"
#include "platform/numeric/Analysis.h"

namespace {

using namespace pfc;

double oldFsw(const Design& d, double V, double sinTheta)
{
    return V * V * (1 - std::sqrt(2.0) * V * sinTheta / d.Vout) / (2 * d.trueL * d.Pin);
}

double oldLine(const Design& d, int i) { return d.Vin_min + (d.Vin_max - d.Vin_min) * i / 1000; }

void oldPsw(const Design& d, MosLosses& m)
{
    const double sqrt2 = std::sqrt(2.0);
    for (int n = 0; n < kLossSamples; ++n)
        m.seno[n] = std::sin(n * 3.14 / 100);
    for (int k = 0; k < kLossVoltages; ++k) {
        const double Vm = oldLine(d, k);
        double* row = &m.x[static_cast<std::size_t>(k) * kLossSamples];
        for (int n = 0; n < kLossSamples; ++n) {
            const double s = m.seno[n];
            row[n] = oldFsw(d, Vm, s) * 1000 * s * s;
        }
        m.z[k] = num::Simpson38(std::span<const double>(row, kLossSamples), kLossStep);
    }
    for (int i = 0; i < kLossVoltages; ++i) {
        const double a = 2 * sqrt2 * d.Pin / (18.849552 * m.in[i] * d.PFC);
        const double tf = d.Tf / 1000;
        m.Psw[i] = m.z[i] * 1e-3 * (a * a) * (tf * tf) / (d.Cd / 1000);
    }
}

void oldPcap(const Design& d, MosLosses& m)
{
    const double sqrt2 = std::sqrt(2.0);
    for (int n = 0; n < kLossSamples; ++n)
        m.seno[n] = std::sin(n * 3.14 / 100);
    for (int k = 0; k < kLossVoltages; ++k) {
        const double Vm = oldLine(d, k);
        double* row = &m.y[static_cast<std::size_t>(k) * kLossSamples];
        for (int n = 0; n < kLossSamples; ++n) {
            const double s = m.seno[n];
            const double vpk = 2 * sqrt2 * Vm * s;
            if (vpk > d.Vout) {
                const double dv = vpk - d.Vout;
                row[n] = dv * dv * oldFsw(d, Vm, s) * 1000;
            } else {
                row[n] = 0;
            }
        }
        m.v[k] = num::Simpson38(std::span<const double>(row, kLossSamples), kLossStep);
    }
    for (int i = 0; i < kLossVoltages; ++i)
        m.Pcap[i] = m.v[i] * (d.Cd / 1000) * 1e-9 / 6.283184;
}

void oldPmos(const Design& d, MosLosses& m)
{
    const double sqrt2 = std::sqrt(2.0);
    for (int i = 0; i < kLossVoltages; ++i)
        m.in[i] = oldLine(d, i);
    for (int i = 0; i < kLossVoltages; ++i) {
        const double ipk = 2 * sqrt2 * d.Pin / (d.PFC * m.in[i]);
        m.Pcond[i] = 2 * d.Ron * (ipk * ipk) * (1.0 / 6 - 4 * sqrt2 * m.in[i] / (28.274328 * d.Vout)) / 1000;
    }
    oldPsw(d, m);
    oldPcap(d, m);
    for (int i = 0; i < kLossVoltages; ++i)
        m.Ptot[i] = m.Pcond[i] + m.Pcap[i] + m.Psw[i];
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

} // namespace

TEST(PfcMosfetLossesBitForBit, SameDoublesAsBeforeOnManyDesigns)
{
    std::mt19937_64 rng(20260101);
    auto in = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int run = 0; run < 600; ++run) {
        Design d;
        d.Vin_min = in(60, 200);
        d.Vin_max = d.Vin_min + in(0, 300);
        d.Vout = run % 7 == 0 ? in(50, 300) : in(1.2 * 1.414 * d.Vin_max, 900);
        d.Pout = in(1, 500);
        d.effic = run % 17 == 0 ? 0.0 : in(50, 100);  // 0: infinite input power, NaN rows
        d.PFC = in(0.6, 1);
        d.trueL = run % 11 == 0 ? 0.0 : in(0.001, 3);
        d.Ron = in(0, 1000);
        d.Tf = in(0, 200);
        d.Cd = run % 13 == 0 ? 0.0 : in(0, 2000);
        conti(d);
        MosLosses now, before;
        calcoloPmos(d, now);
        oldPmos(d, before);
        SCOPED_TRACE(run);
        for (auto arrays : {&MosLosses::in, &MosLosses::seno, &MosLosses::x, &MosLosses::y, &MosLosses::z,
                            &MosLosses::v, &MosLosses::Pcond, &MosLosses::Psw, &MosLosses::Pcap,
                            &MosLosses::Ptot})
            ASSERT_TRUE(sameBits(now.*arrays, before.*arrays));
    }
}
