// The loop step on the feedback panel: the set point and the multiplier's operating point, the
// compensation network, the open-loop gain and phase graphs, the loop at both line ends with its
// crossover marked, and the proposed network.

#include <cmath>
#include <cstdio>
#include <string>

#include "pfc_tool/calc/LoopCheck.h"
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

// One line end on the graphs: its loop dashed, a dot at its crossover.
void plotLineEnd(const pfc::LineEndLoop& e, std::uint32_t colour)
{
    if (!e.operatingPoint)
        return;
    const std::vector<double>& ff = S().loop.ff;
    const int p = H(FEED);
    panels::PlotXY(p, FEED_GAIN_GRAPH, ff.data(), e.gain.data(), pfc::kLoopPoints, panels::VAL_THIN_LINE,
                   panels::VAL_NO_POINT, panels::VAL_DASH, 1, colour);
    panels::PlotXY(p, FEED_PHASE_GRAPH, ff.data(), e.phase.data(), pfc::kLoopPoints, panels::VAL_THIN_LINE,
                   panels::VAL_NO_POINT, panels::VAL_DASH, 1, colour);
    if (!e.margins.crossover)
        return;
    const double fc = *e.margins.crossover, zero = 0, deg = *e.margins.phaseMargin - 180;
    panels::PlotXY(p, FEED_GAIN_GRAPH, &fc, &zero, 1, panels::VAL_SCATTER, panels::VAL_SOLID_CIRCLE,
                   panels::VAL_SOLID, 1, colour);
    panels::PlotXY(p, FEED_PHASE_GRAPH, &fc, &deg, 1, panels::VAL_SCATTER, panels::VAL_SOLID_CIRCLE,
                   panels::VAL_SOLID, 1, colour);
}

std::string lineVoltage(double VAC)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "at %g V rms", VAC);
    return buf;
}

// The figures of both line ends (not a number where there are none), their curves and crossovers
// on the graphs, and the warning to `sink` when a line end is not sound.
void showLineEnds(MessageSink& sink)
{
    const pfc::Design& d = D();
    const pfc::LoopCheck c = pfc::checkLineEnds(d);
    const int p = H(FEED);
    const struct {
        const pfc::LineEndLoop& e;
        int head, fc, pm, g2;
    } ends[] = {{c.low, FEED_LOW_HEAD, FEED_FC_LOW, FEED_PM_LOW, FEED_G2L_LOW},
                {c.high, FEED_HIGH_HEAD, FEED_FC_HIGH, FEED_PM_HIGH, FEED_G2L_HIGH}};
    for (const auto& x : ends) {
        panels::SetCtrlVal(p, x.head, lineVoltage(x.e.VAC));
        const bool crosses = x.e.operatingPoint && x.e.margins.crossover;
        Set(FEED, x.fc, crosses ? *x.e.margins.crossover : NAN);
        Set(FEED, x.pm, crosses ? *x.e.margins.phaseMargin : NAN);
        Set(FEED, x.g2, x.e.operatingPoint ? x.e.twiceLineGain : NAN);
    }
    plotLineEnd(c.low, panels::VAL_BLUE);
    plotLineEnd(c.high, 0x008000);
    pfc::reportUnsoundLoop(d, c, sink);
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
    showLineEnds(sink);
}

void Cpropose()
{
    pfc::Design& d = D();
    d.load = GetInt(FEED, FEED_LOAD);
    d.RHeff = Get(FEED, FEED_RHEFF);
    if (!pfc::feedbackChosen(d, Popups())) {
        Enable(FEED, FEED_DONE, false);
        return;
    }
    const pfc::Proposal p = pfc::proposeCompensation(d);
    if (!p.found) {
        pfc::reportNoProposal(d, Popups());
        return;
    }
    // As if typed: C1 always, R1 and C2 where the network has them; then the loop is computed.
    Set(FEED, FEED_C1, p.C1);
    d.ant[5] = 1.0;
    if (d.top >= 1)
        Set(FEED, FEED_R1, p.R1);
    if (d.top == 2)
        Set(FEED, FEED_C2, p.C2);
    Cstart();
}

} // namespace corvane
