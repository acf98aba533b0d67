// The multiplier-divider, ZCD and feedback steps: suggested values from the design, the checks of
// the parts the user chooses, and the close checks.

#include "pfc_tool/calc/Currents.h"
#include "pfc_tool/calc/Feedback.h"
#include "pfc_tool/calc/Multiplier.h"
#include "pfc_tool/calc/Zcd.h"
#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "pfc_tool/panels/Steps.h"

namespace corvane {

namespace {

pfc::Design& D() { return S().d; }

// The divider check with the resistors as the panel holds them.
void calcolaKp()
{
    pfc::Design& d = D();
    d.Rlowmult = Get(MULT, MULT_RLOWMULT);
    d.trueRupmult = Get(MULT, MULT_TRUERUPMULT);
    pfc::calcolaKp(d, Popups());
}

void calcolaRZCD()
{
    pfc::calcolaRZCD(D());
    Set(ZCD, ZCD_RZ, D().Rz);
}

void calcolaZCD()
{
    pfc::calcolaZCD(D());
    Set(ZCD, ZCD_NAUX, D().naux);
    calcolaRZCD();
}

void calcolaRh()
{
    conti();
    pfc::Design& d = D();
    d.OVP = Get(FEED, FEED_OVP);
    pfc::calcolaRh(d);
    Set(FEED, FEED_RH, d.Rh);
}

void calcolaRl()
{
    pfc::Design& d = D();
    d.RHeff = Get(FEED, FEED_RHEFF);
    pfc::calcolaRl(d);
    Set(FEED, FEED_RL, d.RL);
}

// The voltage is shown before a warning about it; `quiet` leaves the warning out.
void calcolaVout(bool quiet = false)
{
    pfc::Design& d = D();
    d.RHeff = Get(FEED, FEED_RHEFF);
    d.RLeff = Get(FEED, FEED_RLEFF);
    RecordingSink held;
    if (pfc::calcolaVout(d, held))
        Set(FEED, FEED_VOUTNOM, d.Voutnom);
    if (!quiet)
        ShowHeld(held);
}

// The fields of the auxiliary winding, and the elements that show each circuit, for the circuit
// the design holds; the winding's largest ratio and smallest resistor with it.
void showZcdCircuit()
{
    const bool aux = D().zcd == 0;
    if (aux)
        calcolaZCD();
    Enable(ZCD, {ZCD_NAUX, ZCD_RZ, ZCD_RZCD, ZCD_ACTR}, aux);
    Show(ZCD, ZCD_AUX_CIRCUIT, aux);
    Enable(ZCD, {ZCD_RC_CIRCUIT, ZCD_RC_SERIES, ZCD_RC_GROUND, ZCD_RC_NOTE}, !aux);
    Enable(ZCD, ZCD_AUX_NOTE, aux);
}

} // namespace

// ---- Multiplier divider --------------------------------------------------------------------------

void multNET()
{
    conti();
    leggiRsns();
    Enable(MULT, MULT_DONE, false);
    pfc::Design& d = D();
    pfc::multNET(d);
    Set(MULT, MULT_RUPMULT, d.Rupmult);
    Set(MULT, MULT_RLWMULT, d.Rlwmult);
}

void res_low()
{
    pfc::Design& d = D();
    d.Rlowmult = Get(MULT, MULT_RLOWMULT);
    pfc::Ralta(d);
    Set(MULT, MULT_RUPMULT, d.Rupmult);
    calcolaKp();
}

void res_hightrue()
{
    pfc::Design& d = D();
    d.trueRupmult = Get(MULT, MULT_TRUERUPMULT);
    if (pfc::upperResistorAcceptable(d, Popups())) {
        Enable(MULT, MULT_DONE, true);
        calcolaKp();
    } else {
        Enable(MULT, MULT_DONE, false);
    }
}

void close_mult()
{
    if (!pfc::multiplierMayClose(D(), Popups())) {
        Enable(MULT, MULT_DONE, false);
        return;
    }
    Enable(MULT, MULT_DONE, true);
    calcolaKp();
    CloseBack(MULT, MAIN);
    Enable(MAIN, MAIN_ZCD, true);
}

// ---- ZCD circuit ---------------------------------------------------------------------------------

void ZCDscelto()
{
    pfc::Design& d = D();
    d.zcd = Get(ZCD, ZCD_CIRCUIT);
    d.ant[6] = 1.0;
    showZcdCircuit();
    Enable(ZCD, ZCD_DONE, true);
}

void ZCDc()
{
    conti();
    ZCDscelto();
    calcolaZCD();
}

void Rturn()
{
    pfc::Design& d = D();
    d.actR = Get(ZCD, ZCD_ACTR);
    if (pfc::turnsRatioAcceptable(d, Popups())) {
        Enable(ZCD, ZCD_DONE, true);
        calcolaRZCD();
    } else {
        Enable(ZCD, ZCD_DONE, false);
    }
}

void scelta_rzcd()
{
    pfc::Design& d = D();
    d.Rzcd = Get(ZCD, ZCD_RZCD);
    Enable(ZCD, ZCD_DONE, pfc::zcdResistorAcceptable(d, Popups()));
}

void close_ZCD()
{
    pfc::Design& d = D();
    d.actR = Get(ZCD, ZCD_ACTR);
    if (!pfc::zcdMayClose(d, d.actR, Popups())) {
        Enable(ZCD, ZCD_DONE, false);
        return;
    }
    Enable(ZCD, ZCD_DONE, true);
    CloseBack(ZCD, MAIN);
    Enable(MAIN, MAIN_FEEDBACK, true);
}

// ---- Feedback and overvoltage divider ------------------------------------------------------------

void feedpercomp()
{
    conti();
    leggiRsns();
    pfc::Design& d = D();
    Set(FEED, FEED_VAC, d.Vin_max);
    Set(FEED, FEED_PO, d.Pout);
    Set(FEED, FEED_OVP, pfc::kDefaultOvp);
    calcolaRh();
    calcolaRl();
}

void feedandOVP()
{
    feedpercomp();
    calcola_set();
    for (int graph : {FEED_GAIN_GRAPH, FEED_PHASE_GRAPH}) {
        panels::SetCtrlAttribute(H(FEED), graph, panels::ATTR_GRID_COLOR, static_cast<int>(panels::VAL_GREEN));
        panels::SetCtrlAttribute(H(FEED), graph, panels::ATTR_GRID_VISIBLE, 1);
    }
}

void vover()
{
    D().OVP = Get(FEED, FEED_OVP);
    calcolaRh();
}

void effRH()
{
    pfc::Design& d = D();
    d.RHeff = Get(FEED, FEED_RHEFF);
    pfc::checkUpperFeedback(d, Popups());
    calcolaRl();
    calcolaVout();
}

void effRL()
{
    D().RLeff = Get(FEED, FEED_RLEFF);
    calcolaVout();
}

void close_feed() { CloseBack(FEED, MAIN); }

void showLoadedNetworks()
{
    showZcdCircuit();
    calcolaVout(true);
}

} // namespace corvane
