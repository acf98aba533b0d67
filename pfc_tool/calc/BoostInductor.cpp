#include "pfc_tool/calc/BoostInductor.h"

#include <cmath>

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/SenseResistor.h"
#include "platform/engineering/PfcStage.h"

namespace pfc {

double inductanceAt(const Design& d, double V, double fkHz)
{
    return V * V * (d.Vout - std::sqrt(2.0) * V) / (d.Vout * d.Pin * fkHz * 2);
}

double frequencyAt(const Design& d, double V, double LmH)
{
    return V * V * (d.Vout - std::sqrt(2.0) * V) / (d.Vout * d.Pin * LmH * 2);
}

void min_ind(Design& d)
{
    d.L1 = inductanceAt(d, d.Vin_max, d.pwm_freq);
    d.L2 = inductanceAt(d, d.Vin_min, d.pwm_freq);
    d.L = d.L2 < d.L1 ? d.L2 : d.L1;
}

void boost_ind(Design& d)
{
    conti(d);
    leggiPK(d);
    min_ind(d);
}

void min_freq(Design& d)
{
    d.f1 = frequencyAt(d, d.Vin_max, d.trueL);
    d.f2 = frequencyAt(d, d.Vin_min, d.trueL);
    d.f = d.f2 < d.f1 ? d.f2 : d.f1;
}

bool inductanceAcceptable(const Design& d) { return !(d.trueL > d.L || d.trueL < 0.001); }

void reportInductance(MessageSink& sink) { sink.show("check L value", "WARNING"); }

void grafico_fpwm(const Design& d, FrequencyCurves& c)
{
    const double sqrt2 = std::sqrt(2.0);
    for (int i = 0; i < kFrequencyPoints; ++i) {
        // 3.14 rather than pi: the curves end just short of the half-cycle.
        c.teta[i] = i * 3.14 / 10000;
        const double s = std::sin(c.teta[i]);
        c.fs1[i] = d.Vin_max * d.Vin_max * (1 - sqrt2 * d.Vin_max * s / d.Vout) / (d.Pin * d.trueL * 2);
        c.fs2[i] = d.Vin_min * d.Vin_min * (1 - sqrt2 * d.Vin_min * s / d.Vout) / (d.Pin * d.trueL * 2);
    }
}

bool checkCoreField(CoreField field, const Design& d, MessageSink& sink)
{
    switch (field) {
    case CoreField::AE:
        if (d.AE > 4 || d.AE < 0) {
            sink.show("Core effective area value \nmust be between 0 and 4", "WARNING");
            return false;
        }
        return true;
    case CoreField::gap:
        if (d.gap > 4 || d.gap < 0) {
            sink.show("gap lenght must be\nbetween 0mm and 4mm", "WARNING");
            return false;
        }
        return true;
    case CoreField::ML:
        if (d.ML > 400 || d.ML < 0) {
            sink.show("Effective magnetic lenght \nmust be between 0 and 400", "WARNING");
            return false;
        }
        return true;
    }
    return true;
}

void cioke(Design& d)
{
    leggiPK(d);
    d.Np = d.maxIpk * d.trueL * 10 / (d.AE * eng::kPfcInductorPeakTesla);
}

void ciioke(Design& d) { d.Vmin = d.trueL * (d.ML / d.gap) * 56 * d.ILrms * d.ILrms / 1000; }

} // namespace pfc
