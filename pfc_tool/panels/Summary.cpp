// The summary: every step's opening computation again, and the bill of materials with the parts
// the user chose or, where there is no choice yet, the computed ones; beside it the data of the
// chosen core, MOSFET and boost diode.

#include "pfc_tool/calc/Capacitors.h"
#include "pfc_tool/calc/LoopCompensation.h"
#include "pfc_tool/calc/Multiplier.h"
#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "pfc_tool/panels/Steps.h"

namespace corvane {

namespace {

pfc::Design& D() { return S().d; }

bool chosen(double flag) { return flag >= 1; }

// The ZCD lines: the chosen circuit's values and parts, or a note that none is chosen yet.
void zcdLines()
{
    pfc::Design& d = D();
    d.zcd = Get(ZCD, ZCD_CIRCUIT);
    if (!chosen(d.ant[6])) {
        Show(SUMMARY, SUMMARY_NO_ZCD, true);
        Show(SUMMARY, {SUMMARY_ZCD_NAUX, SUMMARY_ZCD_C_PART, SUMMARY_ZCD_PIN, SUMMARY_ZCD_AUX,
                       SUMMARY_ZCD_RES, SUMMARY_ZCD_R_PART, SUMMARY_ZCD_RC, SUMMARY_ZCD_N, SUMMARY_ZCD_R},
             false);
        return;
    }
    Show(SUMMARY, SUMMARY_NO_ZCD, false);
    Show(SUMMARY, {SUMMARY_ZCD_R_PART, SUMMARY_ZCD_R, SUMMARY_ZCD_N}, true);
    if (d.zcd >= 1) {  // RC network: its two resistors, 33 and 330 kohm
        Set(SUMMARY, SUMMARY_ZCD_N, 33);
        Set(SUMMARY, SUMMARY_ZCD_R, 330);
        Show(SUMMARY, {SUMMARY_ZCD_NAUX, SUMMARY_ZCD_AUX}, false);
        Show(SUMMARY, {SUMMARY_ZCD_C_PART, SUMMARY_ZCD_PIN, SUMMARY_ZCD_RES, SUMMARY_ZCD_R_PART, SUMMARY_ZCD_RC}, true);
    } else {  // auxiliary winding: its turns ratio and series resistor
        Set(SUMMARY, SUMMARY_ZCD_N, Get(ZCD, ZCD_ACTR));
        Set(SUMMARY, SUMMARY_ZCD_R, Get(ZCD, ZCD_RZCD));
        Show(SUMMARY, {SUMMARY_ZCD_NAUX, SUMMARY_ZCD_AUX, SUMMARY_ZCD_PIN, SUMMARY_ZCD_RES}, true);
        Show(SUMMARY, {SUMMARY_ZCD_C_PART, SUMMARY_ZCD_R_PART, SUMMARY_ZCD_RC}, false);
    }
}

// The compensation lines: the parts of the chosen network, or a note that none is chosen yet.
// The parts a topology does not use are hidden too, so a network chosen before does not stay in
// the list.
void compensationLines()
{
    const pfc::Design& d = D();
    const std::initializer_list<int> parts = {SUMMARY_COMP_C1, SUMMARY_COMP_AMP, SUMMARY_COMP_R1,
                                              SUMMARY_COMP_SERIES, SUMMARY_COMP_C2, SUMMARY_COMP_PARALLEL};
    if (!chosen(d.ant[5]) && !chosen(d.ant[4])) {
        Show(SUMMARY, SUMMARY_NO_COMP, true);
        Show(SUMMARY, {SUMMARY_C1, SUMMARY_C2, SUMMARY_R1}, false);
        Show(SUMMARY, parts, false);
        return;
    }
    Show(SUMMARY, SUMMARY_NO_COMP, false);
    Set(SUMMARY, SUMMARY_C1, Get(FEED, FEED_C1));
    Set(SUMMARY, SUMMARY_R1, Get(FEED, FEED_R1));
    Set(SUMMARY, SUMMARY_C2, Get(FEED, FEED_C2));
    const int top = d.top;
    if (top < 0 || top > 2)
        return;
    Show(SUMMARY, parts, false);
    Show(SUMMARY, {SUMMARY_C1, SUMMARY_COMP_C1, SUMMARY_COMP_AMP}, true);
    Show(SUMMARY, {SUMMARY_R1, SUMMARY_COMP_R1, SUMMARY_COMP_SERIES}, top >= 1);
    Show(SUMMARY, {SUMMARY_C2, SUMMARY_COMP_C2, SUMMARY_COMP_PARALLEL}, top == 2);
}

// One chosen part's data as the design holds it. A value the design does not hold (0: never
// entered, or its step never computed it) is left out; a part with none of its own data entered
// shows its note instead.
struct PartRow {
    int control;
    double value;
};
void partLines(int note, bool entered, std::initializer_list<PartRow> rows)
{
    Show(SUMMARY, note, !entered);
    for (const PartRow& r : rows) {
        const bool held = entered && r.value != 0;
        Show(SUMMARY, r.control, held);
        if (held)
            Set(SUMMARY, r.control, r.value);
    }
}

// The inductor's core, the MOSFET and the boost diode, as entered on their panels with what those
// panels computed from them. No step is run again for them.
void chosenParts()
{
    const pfc::Design& d = D();
    partLines(SUMMARY_NO_CORE, d.AE > 0 || d.gap > 0 || d.ML > 0,
              {{SUMMARY_CORE_AE, d.AE}, {SUMMARY_CORE_GAP, d.gap}, {SUMMARY_CORE_ML, d.ML},
               {SUMMARY_CORE_NP, d.Np}, {SUMMARY_CORE_VMIN, d.Vmin}});
    partLines(SUMMARY_NO_MOS, d.Ron > 0 || d.Tf > 0 || d.Cd > 0,
              {{SUMMARY_MOS_RON, d.Ron}, {SUMMARY_MOS_TF, d.Tf}, {SUMMARY_MOS_CD, d.Cd},
               {SUMMARY_MOS_BRDSS, static_cast<double>(d.BRdss)}, {SUMMARY_MOS_PMAX, d.Pmax},
               {SUMMARY_MOS_RTHM, d.Rthm}});
    partLines(SUMMARY_NO_DIODE, d.Vf > 0 || d.Rd > 0,
              {{SUMMARY_DIODE_VF, d.Vf}, {SUMMARY_DIODE_RD, d.Rd}, {SUMMARY_DIODE_VR, d.Vr},
               {SUMMARY_DIODE_ID, d.Id}, {SUMMARY_DIODE_PDIOD, d.Pdiod}, {SUMMARY_DIODE_RTHD, d.Rthd}});
}

} // namespace

void componenti()
{
    pfc::Design& d = D();
    // 1. The currents and the sense resistor: the chosen bank, or the largest allowed value.
    conti();
    resistenza_sense();
    Set(SUMMARY, SUMMARY_RSENSE, chosen(d.ant[0]) ? d.Rsense : d.Rsx);
    // 2. The inductor: the chosen one, or the largest that keeps the minimum frequency.
    boost_ind();
    Set(SUMMARY, SUMMARY_L, chosen(d.ant[1]) ? d.trueL : d.L);
    // 3. The input capacitor, the computed one at the specified minimum switching frequency.
    inputCap();
    d.Cin = pfc::inputCapacitance(d, d.pwm_freq);
    Set(SUMMARY, SUMMARY_CIN, chosen(d.ant[2]) ? d.truCin : d.Cin);
    // 4. The output capacitor.
    outputCap();
    Set(SUMMARY, SUMMARY_COUT, chosen(d.ant[3]) ? d.truCout : d.Cout);
    // 5. The multiplier divider: both chosen resistors, or both suggested ones.
    multNET();
    const bool divider = pfc::dividerChosen(d);
    Set(SUMMARY, SUMMARY_RLOWMULT, divider ? d.Rlowmult : d.Rlwmult);
    Set(SUMMARY, SUMMARY_RUPMULT, divider ? d.trueRupmult : d.Rupmult);
    // 6. The ZCD circuit.
    zcdLines();
    // 7. The feedback divider, after its set-up (margin 40 V, set point Vin_max and Pout).
    feedpercomp();
    const bool feedback = d.RHeff >= 0.001 && d.RLeff >= 0.001;
    Set(SUMMARY, SUMMARY_RL, feedback ? d.RLeff : d.RL);
    Set(SUMMARY, SUMMARY_RH, feedback ? d.RHeff : d.Rh);
    // 8. The compensation network.
    compensationLines();
    // The chosen core, MOSFET and diode.
    chosenParts();
}

void showLoadedDesign()
{
    NullSink quiet;
    // The MOSFET panel's losses and their worst case, the diode's loss.
    powmos();
    worstCase(quiet);
    diodo();
    // The ZCD fields and the output voltage of the chosen divider.
    showLoadedNetworks();
    // The loop at the set point the summary put on the feedback panel, when its parts are there.
    calcola_set(quiet);
    const pfc::Design& d = D();
    if (pfc::feedbackChosen(d, quiet) && pfc::compensationPartsPresent(d, quiet))
        computeLoop(quiet);
    // The summary's core, MOSFET and diode data, from the losses just computed.
    chosenParts();
}

void mostra()
{
    OpenOver(SUMMARY, MAIN);
    componenti();
}

void close_show() { CloseBack(SUMMARY, MAIN); }

} // namespace corvane
