// The loop step on the feedback panel: the set point and the multiplier's operating point, the
// compensation network, and the open-loop gain and phase graphs.

#include "pfc_tool/calc/LoopCompensation.h"
#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "pfc_tool/panels/Steps.h"

namespace corvane {

namespace {

pfc::Design& D() { return S().d; }

void calcFTpow() { pfc::calcFTpow(D(), S().loop); }
void calcFDTcomp() { pfc::calcFDTcomp(D(), S().loop); }

// The gain graph (with its cursor on the curve) and the phase graph, against frequency.
void grafmodulo()
{
    const pfc::LoopResponse& r = S().loop;
    const int p = H(FEED), g = FEED_GAIN_GRAPH;
    panels::RefreshGraph(p, g);
    panels::DeleteGraphPlot(p, g, panels::VAL_ALL_PLOTS);
    panels::SetCursorAttribute(p, g, 1, panels::ATTR_CURSOR_MODE, 1);
    panels::PlotXY(p, g, r.ff.data(), r.MF.data(), pfc::kLoopPoints, panels::VAL_THIN_LINE,
                   panels::VAL_NO_POINT, panels::VAL_SOLID, 1, panels::VAL_RED);
}

void graffase()
{
    const pfc::LoopResponse& r = S().loop;
    const int p = H(FEED), g = FEED_PHASE_GRAPH;
    panels::RefreshGraph(p, g);
    panels::DeleteGraphPlot(p, g, panels::VAL_ALL_PLOTS);
    panels::PlotXY(p, g, r.ff.data(), r.marg.data(), pfc::kLoopPoints, panels::VAL_THIN_LINE,
                   panels::VAL_NO_POINT, panels::VAL_SOLID, 1, panels::VAL_RED);
}

void calcF()
{
    pfc::calcF(D(), S().loop);
    grafmodulo();
    graffase();
}

} // namespace

// ---- Set point -----------------------------------------------------------------------------------

void calcola_set() { calcola_set(Popups()); }

void calcola_set(MessageSink& sink)
{
    pfc::Design& d = D();
    d.VAC = Get(FEED, FEED_VAC);
    d.Po = Get(FEED, FEED_PO);
    // Without an operating point the previous one stays, the graphs keep what they show, and the
    // user is told which line voltages and powers have one.
    if (!pfc::calcola_set(d, S().loop))
        pfc::reportNoOperatingPoint(d, sink);
}

void setpointRMS()
{
    pfc::Design& d = D();
    d.VAC = Get(FEED, FEED_VAC);
    if (!pfc::setPointLineAcceptable(d, Popups())) {
        Enable(FEED, FEED_DONE, false);
        return;
    }
    Enable(FEED, FEED_DONE, true);
    calcola_set();
}

void setpointPout()
{
    pfc::Design& d = D();
    d.Po = Get(FEED, FEED_PO);
    if (!pfc::setPointPowerAcceptable(d, Popups())) {
        Enable(FEED, FEED_DONE, false);
        return;
    }
    Enable(FEED, FEED_DONE, true);
    calcola_set();
}

// ---- Compensation network ------------------------------------------------------------------------

void elementi()
{
    const int top = D().top;
    Show(FEED, {FEED_C1, FEED_NET_C1}, true);
    Show(FEED, {FEED_R1, FEED_NET_R1}, top == 1 || top == 2);
    Show(FEED, {FEED_C2, FEED_NET_C2}, top == 2);
}

void Comptop()
{
    pfc::Design& d = D();
    d.ant[4] = 1.0;
    d.top = GetInt(FEED, FEED_TOP);
    elementi();
    calcFDTcomp();
}

void loadC()
{
    D().load = GetInt(FEED, FEED_LOAD);
    calcFTpow();
}

void componentCommit(int control)
{
    pfc::Design& d = D();
    switch (control) {
    case FEED_C1:
        d.C1 = Get(FEED, FEED_C1);
        d.ant[5] = 1.0;
        break;
    case FEED_R1: d.R1 = Get(FEED, FEED_R1); break;
    case FEED_C2: d.C2 = Get(FEED, FEED_C2); break;
    default: return;
    }
    calcFDTcomp();
    Enable(FEED, FEED_COMPUTE, true);
}

void Cstart() { computeLoop(Popups()); }

void computeLoop(MessageSink& sink)
{
    pfc::Design& d = D();
    d.C1 = Get(FEED, FEED_C1);
    d.R1 = Get(FEED, FEED_R1);
    d.C2 = Get(FEED, FEED_C2);
    d.load = GetInt(FEED, FEED_LOAD);
    d.RHeff = Get(FEED, FEED_RHEFF);
    if (!pfc::feedbackChosen(d, sink)) {
        Enable(FEED, FEED_DONE, false);
        return;
    }
    Enable(FEED, FEED_DONE, true);
    if (!pfc::compensationPartsPresent(d, sink)) {
        Enable(FEED, FEED_COMPUTE, false);
        return;
    }
    Enable(FEED, FEED_COMPUTE, d.top == 1 || d.top == 2);
    calcFDTcomp();
    calcFTpow();
    calcF();
}

} // namespace corvane
