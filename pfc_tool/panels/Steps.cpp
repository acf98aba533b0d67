#include "pfc_tool/panels/Steps.h"

#include "pfc_tool/calc/BoostDiode.h"
#include "pfc_tool/calc/BoostInductor.h"
#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/DesignInputs.h"
#include "pfc_tool/calc/MosfetLosses.h"
#include "pfc_tool/calc/SenseResistor.h"
#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "platform/engineering/Constants.h"

#include <cmath>

namespace corvane {

namespace {

pfc::Design& D() { return S().d; }

void readDesignInputs()
{
    pfc::Design& d = D();
    d.Vin_min = Get(MAIN, MAIN_VIN_MIN);
    d.Vin_max = Get(MAIN, MAIN_VIN_MAX);
    d.line_freq = Get(MAIN, MAIN_LINE_FREQ);
    d.Vout = Get(MAIN, MAIN_VOUT);
    d.Pout = Get(MAIN, MAIN_POUT);
    d.effic = Get(MAIN, MAIN_EFFIC);
    d.pwm_freq = Get(MAIN, MAIN_PWM_FREQ);
    d.PFC = Get(MAIN, MAIN_PFC);
    d.Tmax = Get(MAIN, MAIN_TMAX);
}

void showCurrents()
{
    const pfc::Design& d = D();
    Set(CURRENTS, CURRENTS_PIN, d.Pin);
    Set(CURRENTS, CURRENTS_IOUT, d.Iout);
    Set(CURRENTS, CURRENTS_IIN_RMS, d.Iin_rms);
    Set(CURRENTS, CURRENTS_ILPK, d.ILpk);
    Set(CURRENTS, CURRENTS_ILRMS, d.ILrms);
    Set(CURRENTS, CURRENTS_ILAC, d.ILac);
    Set(CURRENTS, CURRENTS_ISW_RMS, d.Isw_rms);
    Set(CURRENTS, CURRENTS_ID_RMS, d.Id_rms);
}

// The frequency graph of the inductor panel: one curve per line extreme over the half-cycle. The
// curves are plotted against their index; the x axis shows the line phase the index stands for,
// in degrees (index i is the angle i 3.14 / 10000 rad).
void grafico_fpwm()
{
    pfc::grafico_fpwm(D(), S().fpwm);
    const int p = H(INDUCTOR);
    const int g = INDUCTOR_GRAPH;
    panels::SetCtrlAttribute(p, g, panels::ATTR_GRID_COLOR, static_cast<int>(panels::VAL_GREEN));
    panels::SetCtrlAttribute(p, g, panels::ATTR_XAXIS_GAIN, 3.14 / pfc::kFrequencyPoints * (180 / eng::kPi));
    panels::RefreshGraph(p, g);
    panels::DeleteGraphPlot(p, g, panels::VAL_ALL_PLOTS);
    panels::PlotY(p, g, S().fpwm.fs1.data(), pfc::kFrequencyPoints, panels::VAL_THIN_LINE,
                  panels::VAL_NO_POINT, panels::VAL_SOLID, 1, panels::VAL_RED);
    panels::PlotY(p, g, S().fpwm.fs2.data(), pfc::kFrequencyPoints, panels::VAL_THIN_LINE,
                  panels::VAL_NO_POINT, panels::VAL_SOLID, 1, panels::VAL_BLUE);
}

// The loss graph: the curves against their index, the x axis in the line voltage the index
// stands for (in[i] = Vin_min + (Vin_max - Vin_min) i / 1000).
void grafico_losses()
{
    const pfc::MosLosses& m = S().mos;
    const pfc::Design& d = D();
    const int p = H(MOSFET);
    const int g = MOSFET_GRAPH;
    panels::SetCtrlAttribute(p, g, panels::ATTR_GRID_COLOR, static_cast<int>(panels::VAL_GREEN));
    panels::SetCtrlAttribute(p, g, panels::ATTR_GRID_VISIBLE, 1);
    const double gain = (d.Vin_max - d.Vin_min) / pfc::kLossVoltages;
    if (gain != 0 && std::isfinite(gain) && std::isfinite(d.Vin_min)) {
        panels::SetCtrlAttribute(p, g, panels::ATTR_XAXIS_GAIN, gain);
        panels::SetCtrlAttribute(p, g, panels::ATTR_XAXIS_OFFSET, d.Vin_min);
    }
    panels::DeleteGraphPlot(p, g, panels::VAL_ALL_PLOTS);
    const int n = pfc::kLossVoltages;
    panels::PlotY(p, g, m.Pcond.data(), n, panels::VAL_THIN_LINE, panels::VAL_NO_POINT,
                  panels::VAL_SOLID, 1, panels::VAL_RED);
    panels::PlotY(p, g, m.Pcap.data(), n, panels::VAL_THIN_LINE, panels::VAL_NO_POINT,
                  panels::VAL_SOLID, 1, panels::VAL_BLUE);
    panels::PlotY(p, g, m.Psw.data(), n, panels::VAL_THIN_LINE, panels::VAL_NO_POINT,
                  panels::VAL_SOLID, 1, panels::VAL_MAGENTA);
    panels::PlotY(p, g, m.Ptot.data(), n, panels::VAL_THICK_LINE, panels::VAL_NO_POINT,
                  panels::VAL_SOLID, 1, panels::VAL_BLACK);
}

void writeSense()
{
    Set(SENSE, SENSE_RSENSE, D().Rsense);
    Set(SENSE, SENSE_PS, D().Ps);
    Set(SENSE, SENSE_MAXIPK, D().maxIpk);
}

} // namespace

void conti()
{
    readDesignInputs();
    pfc::conti(D());
    showCurrents();
}

// ---- Design requirement fields --------------------------------------------------------------------

void inputField(int control)
{
    pfc::Design& d = D();
    pfc::InputField field = pfc::InputField::line_freq;
    switch (control) {
    case MAIN_VIN_MIN:
        d.Vin_min = Get(MAIN, MAIN_VIN_MIN);
        d.Vin_max = Get(MAIN, MAIN_VIN_MAX);
        field = pfc::InputField::Vin_min;
        break;
    case MAIN_VIN_MAX:
        d.Vin_max = Get(MAIN, MAIN_VIN_MAX);
        d.Vin_min = Get(MAIN, MAIN_VIN_MIN);
        field = pfc::InputField::Vin_max;
        break;
    case MAIN_LINE_FREQ: d.line_freq = Get(MAIN, MAIN_LINE_FREQ); field = pfc::InputField::line_freq; break;
    case MAIN_VOUT:
        d.Vout = Get(MAIN, MAIN_VOUT);
        d.Vin_max = Get(MAIN, MAIN_VIN_MAX);
        field = pfc::InputField::Vout;
        break;
    case MAIN_POUT: d.Pout = Get(MAIN, MAIN_POUT); field = pfc::InputField::Pout; break;
    case MAIN_EFFIC: d.effic = Get(MAIN, MAIN_EFFIC); field = pfc::InputField::effic; break;
    case MAIN_PWM_FREQ: d.pwm_freq = Get(MAIN, MAIN_PWM_FREQ); field = pfc::InputField::pwm_freq; break;
    case MAIN_PFC: d.PFC = Get(MAIN, MAIN_PFC); field = pfc::InputField::PFC; break;
    case MAIN_TMAX: d.Tmax = Get(MAIN, MAIN_TMAX); field = pfc::InputField::Tmax; break;
    default: return;
    }
    const pfc::InputButtons b = pfc::checkInputField(field, d, Popups());
    if (b.disableSense)
        Enable(MAIN, MAIN_SENSE, false);
    if (b.disableDesign)
        Enable(MAIN, MAIN_DESIGN, false);
    if (b.enableDesign)
        Enable(MAIN, MAIN_DESIGN, true);
}

// ---- Currents ------------------------------------------------------------------------------------

void calcola()
{
    OpenOver(CURRENTS, MAIN);
    conti();
    D().ant.fill(0.1);
}

void close_curr()
{
    Enable(MAIN, MAIN_SENSE, true);
    CloseBack(CURRENTS, MAIN);
}

// ---- Sense resistor ------------------------------------------------------------------------------

void resistenza_sense()
{
    conti();
    pfc::Design& d = D();
    d.Rparallele = Get(SENSE, SENSE_RPARALLELE);
    d.single = Get(SENSE, SENSE_SINGLE);
    const bool ok = pfc::resistenza_sense(d, Popups());
    Set(SENSE, SENSE_RSX, d.Rsx);
    Enable(SENSE, SENSE_DONE, ok);
    writeSense();  // the dissipation of the whole bank
}

bool leggiRsns()
{
    pfc::Design& d = D();
    d.Rparallele = Get(SENSE, SENSE_RPARALLELE);
    d.single = Get(SENSE, SENSE_SINGLE);
    const bool ok = pfc::leggiRsns(d, Popups());
    Enable(SENSE, SENSE_DONE, ok);
    return ok;
}

void senseCommit()
{
    pfc::Design& d = D();
    d.Rparallele = Get(SENSE, SENSE_RPARALLELE);
    d.single = Get(SENSE, SENSE_SINGLE);
    Enable(SENSE, SENSE_DONE, pfc::senseCommit(d, Popups()));
    writeSense();
}

void close_Rsns()
{
    CloseBack(SENSE, MAIN);
    Enable(MAIN, MAIN_INDUCTOR, true);
}

// ---- Boost inductor ------------------------------------------------------------------------------

void min_freq()
{
    pfc::Design& d = D();
    d.trueL = Get(INDUCTOR, INDUCTOR_TRUEL);
    pfc::min_freq(d);
    Set(INDUCTOR, INDUCTOR_F, d.f);
    grafico_fpwm();
}

void boost_ind()
{
    Enable(INDUCTOR, {INDUCTOR_DONE, INDUCTOR_CORE}, true);
    conti();
    pfc::Design& d = D();
    pfc::boost_ind(d);
    Set(SENSE, SENSE_MAXIPK, d.maxIpk);
    Set(INDUCTOR, INDUCTOR_L, d.L);
    Set(INDUCTOR, INDUCTOR_TRUEL, d.trueL);
    min_freq();
    Set(INDUCTOR, INDUCTOR_F, d.f);
}

void sceL()
{
    pfc::Design& d = D();
    d.ant[1] = 1.0;
    d.trueL = Get(INDUCTOR, INDUCTOR_TRUEL);
    if (!pfc::inductanceAcceptable(d))
        pfc::reportInductance(Popups());
    else
        Enable(INDUCTOR, {INDUCTOR_DONE, INDUCTOR_CORE}, true);
    min_freq();
}

void choke()
{
    if (!pfc::inductanceAcceptable(D())) {
        pfc::reportInductance(Popups());
        Enable(INDUCTOR, {INDUCTOR_DONE, INDUCTOR_CORE}, false);
        return;
    }
    Enable(INDUCTOR, {INDUCTOR_DONE, INDUCTOR_CORE}, true);
    OpenOver(CORE, INDUCTOR);
    conti();
}

void close_ind()
{
    if (!pfc::inductanceAcceptable(D())) {
        pfc::reportInductance(Popups());
        Enable(INDUCTOR, INDUCTOR_DONE, false);
        return;
    }
    CloseBack(INDUCTOR, MAIN);
    Enable(MAIN, MAIN_MOSFET, true);
}

// ---- Inductor core -------------------------------------------------------------------------------

void coreField(int control)
{
    pfc::Design& d = D();
    pfc::CoreField field = pfc::CoreField::AE;
    switch (control) {
    case CORE_AE: d.AE = Get(CORE, CORE_AE); field = pfc::CoreField::AE; break;
    case CORE_GAP: d.gap = Get(CORE, CORE_GAP); field = pfc::CoreField::gap; break;
    case CORE_ML: d.ML = Get(CORE, CORE_ML); field = pfc::CoreField::ML; break;
    default: return;
    }
    if (!pfc::checkCoreField(field, d, Popups())) {
        Enable(CORE, CORE_DONE, false);
        return;
    }
    Enable(CORE, CORE_DONE, true);
    if (field == pfc::CoreField::AE) {
        d.trueL = Get(INDUCTOR, INDUCTOR_TRUEL);
        pfc::cioke(d);
        Set(SENSE, SENSE_MAXIPK, d.maxIpk);
        Set(CORE, CORE_NP, d.Np);
    } else {
        pfc::ciioke(d);
        Set(CORE, CORE_VMIN, d.Vmin);
    }
}

void close_ch() { CloseBack(CORE, INDUCTOR); }

// ---- MOSFET --------------------------------------------------------------------------------------

void calcoloPmos()
{
    pfc::Design& d = D();
    d.Cd = Get(MOSFET, MOSFET_CD);
    d.Ron = Get(MOSFET, MOSFET_RON);
    d.Tf = Get(MOSFET, MOSFET_TF);
    pfc::calcoloPmos(d, S().mos);
    grafico_losses();
}

void powmos()
{
    conti();
    pfc::Design& d = D();
    d.BRdss = pfc::breakdownVoltage(d.Vout);
    SetInt(MOSFET, MOSFET_BRDSS, d.BRdss);
    calcoloPmos();
}

void mosParam(int control)
{
    pfc::Design& d = D();
    pfc::MosParam p = pfc::MosParam::Ron;
    switch (control) {
    case MOSFET_RON: d.Ron = Get(MOSFET, MOSFET_RON); p = pfc::MosParam::Ron; break;
    case MOSFET_TF: d.Tf = Get(MOSFET, MOSFET_TF); p = pfc::MosParam::Tf; break;
    case MOSFET_CD: d.Cd = Get(MOSFET, MOSFET_CD); p = pfc::MosParam::Cd; break;
    default: return;
    }
    // The button is disabled before the message appears.
    RecordingSink held;
    if (!pfc::checkMosParam(p, d, held)) {
        Enable(MOSFET, MOSFET_WORST, false);
        ShowHeld(held);
        return;
    }
    Enable(MOSFET, MOSFET_WORST, true);
    calcoloPmos();
}

void perd() { worstCase(Popups()); }

void worstCase(MessageSink& sink)
{
    pfc::Design& d = D();
    if (!pfc::mosParamsPresent(d, sink))
        return;
    calcoloPmos();
    pfc::worstCase(d, S().mos);
    Enable(MOSFET, {MOSFET_PMAX, MOSFET_RTHM}, true);
    Set(MOSFET, MOSFET_PMAX, d.Pmax);
    Set(MOSFET, MOSFET_RTHM, d.Rthm);
}

void close_mos()
{
    CloseBack(MOSFET, MAIN);
    Enable(MAIN, MAIN_DIODE, true);
}

// ---- Boost diode ---------------------------------------------------------------------------------

void calcolaPdiodo()
{
    pfc::Design& d = D();
    d.Vf = Get(DIODE, DIODE_VF);
    d.Rd = Get(DIODE, DIODE_RD);
    pfc::calcolaPdiodo(d);
    Set(DIODE, DIODE_PDIOD, d.Pdiod);
    Set(DIODE, DIODE_RTHD, d.Rthd);
}

void diodo()
{
    conti();
    pfc::Design& d = D();
    pfc::Vrev(d);  // recomputes the currents once more, from the same requirements
    Set(DIODE, DIODE_VR, d.Vr);
    pfc::Irat(d);
    Set(DIODE, DIODE_ID, d.Id);
    calcolaPdiodo();
}

void diodeField(int control)
{
    if (control == DIODE_VF)
        D().Vf = Get(DIODE, DIODE_VF);
    else if (control == DIODE_RD)
        D().Rd = Get(DIODE, DIODE_RD);
    calcolaPdiodo();
}

void close_diodo()
{
    CloseBack(DIODE, MAIN);
    Enable(MAIN, MAIN_INCAP, true);
}

} // namespace corvane
