#pragma once
// The computations of the steps run from the panels: the design requirement fields, currents,
// sense resistor, boost inductor and its core, MOSFET and boost diode (Steps.cpp), the capacitors
// (CapacitorSteps.cpp), the multiplier divider, ZCD circuit and feedback divider
// (NetworkSteps.cpp), the loop (LoopStep.cpp) and the summary (Summary.cpp). Each reads what it
// needs from the panels into the design state, runs the calculation and writes the panels.

#include "platform/common/MessageSink.h"

namespace corvane {

// Field checks of the main panel (control number of the field).
void inputField(int control);

// Currents, sense resistor, boost inductor and core.
void calcola();
void close_curr();
void resistenza_sense();
bool leggiRsns();  // the chosen sense resistor re-read from its panel, with its check
void senseCommit();
void close_Rsns();
void boost_ind();
void min_freq();
void sceL();
void choke();
void close_ind();
void coreField(int control);
void close_ch();

// MOSFET and boost diode.
void powmos();
void calcoloPmos();
void mosParam(int control);
void perd();
// The worst case of the loss graph, its messages to `sink` (perd: to the popups).
void worstCase(MessageSink& sink);
void close_mos();
void diodo();
void calcolaPdiodo();
void diodeField(int control);
void close_diodo();

// Input and output capacitors.
void inputCap();
void ripple();
void Cintrue();
void close_incap();
void outputCap();
void deltaV();
void hold();
void minout();
void Couttrue();
void close_outcap();

// Multiplier divider, ZCD circuit, feedback divider.
void multNET();
void res_low();
void res_hightrue();
void close_mult();
void ZCDc();
void ZCDscelto();
void Rturn();
void scelta_rzcd();
void close_ZCD();
void feedandOVP();
void feedpercomp();
void vover();
void effRH();
void effRL();
void close_feed();
// The ZCD circuit's fields and the output voltage of the chosen feedback divider, for a loaded
// project, without the divider's warning.
void showLoadedNetworks();

// Loop compensation.
void calcola_set();
void calcola_set(MessageSink& sink);
void setpointRMS();
void setpointPout();
void elementi();
void Comptop();
void loadC();
void componentCommit(int control);
void Cstart();
// The loop and its graphs, as the Compute button does, its messages to `sink`.
void computeLoop(MessageSink& sink);

// After a project load: what the step panels show, computed from the loaded values as the
// buttons and commits that compute it would, without a popup.
void showLoadedDesign();

// The red line of every step panel from the design as it stands (DomainLines.cpp); every
// action ends with it.
void showDomainLines();
void Cpropose();

// Summary.
void componenti();
void mostra();
void close_show();


} // namespace corvane
