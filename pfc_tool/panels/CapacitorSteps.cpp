// The input- and output-capacitor steps: the minimum capacitances from the requirements on their
// panels, and the capacitances the user chooses.

#include "pfc_tool/calc/Capacitors.h"
#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "pfc_tool/panels/Steps.h"

namespace corvane {

namespace {

pfc::Design& D() { return S().d; }

// The minimum input capacitance with the ripple on the panel and the inductor's frequency f.
void calcolaCin()
{
    pfc::Design& d = D();
    d.rip = Get(INCAP, INCAP_RIP);
    pfc::calcolaCin(d);
    Set(INCAP, INCAP_CIN, d.Cin);
}

void calcolaCout()
{
    pfc::Design& d = D();
    d.Thold = Get(OUTCAP, OUTCAP_THOLD);
    d.delta = Get(OUTCAP, OUTCAP_DELTA);
    d.Vomin = Get(OUTCAP, OUTCAP_VOMIN);
    pfc::calcolaCout(d);
    Set(OUTCAP, OUTCAP_COUT, d.Cout);
}

void calcolaRMS()
{
    pfc::calcolaRMS(D());
    Set(OUTCAP, OUTCAP_ICO, D().ICo);
}

} // namespace

// ---- Input capacitor -----------------------------------------------------------------------------

void inputCap()
{
    Enable(INCAP, INCAP_DONE, false);
    conti();
    min_freq();  // the chosen inductor's lowest frequency, and its graph again
    calcolaCin();
}

void ripple()
{
    D().rip = Get(INCAP, INCAP_RIP);
    min_freq();
    calcolaCin();
}

void Cintrue()
{
    pfc::Design& d = D();
    d.truCin = Get(INCAP, INCAP_TRUCIN);
    d.ant[2] = 1.0;
    d.Cin = Get(INCAP, INCAP_CIN);
    Enable(INCAP, INCAP_DONE, true);
    pfc::checkChosenCin(d, d.Cin, Popups());  // a smaller capacitance is accepted all the same
}

void close_incap()
{
    CloseBack(INCAP, MAIN);
    Enable(MAIN, MAIN_OUTCAP, true);
}

// ---- Output capacitor ----------------------------------------------------------------------------

void outputCap()
{
    pfc::Design& d = D();
    d.truCout = Get(OUTCAP, OUTCAP_TRUCOUT);
    if (d.truCout < 1)
        Enable(OUTCAP, OUTCAP_DONE, false);
    conti();
    calcolaCout();
    calcolaRMS();
}

void deltaV()
{
    D().delta = Get(OUTCAP, OUTCAP_DELTA);
    calcolaCout();
}

void hold()
{
    D().Thold = Get(OUTCAP, OUTCAP_THOLD);
    calcolaCout();
}

void minout()
{
    pfc::Design& d = D();
    d.Vomin = Get(OUTCAP, OUTCAP_VOMIN);
    pfc::checkVomin(d, Popups());  // the value stays whatever the warnings say
    calcolaCout();
}

void Couttrue()
{
    pfc::Design& d = D();
    d.truCout = Get(OUTCAP, OUTCAP_TRUCOUT);
    // Against the Cout last computed; the button is disabled before the message appears.
    RecordingSink held;
    if (pfc::chosenCoutLargeEnough(d, held)) {
        Enable(OUTCAP, OUTCAP_DONE, true);
        d.ant[3] = 1.0;
    } else {
        Enable(OUTCAP, OUTCAP_DONE, false);
        ShowHeld(held);
    }
}

void close_outcap()
{
    CloseBack(OUTCAP, MAIN);
    Enable(MAIN, MAIN_MULT, true);
}

} // namespace corvane
