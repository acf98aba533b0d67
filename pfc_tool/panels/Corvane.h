#pragma once
// Corvane, the PFC pre-regulator design tool: its panels, their callbacks and the program's start.

#include <array>
#include <string>

#include "pfc_tool/calc/BoostInductor.h"
#include "pfc_tool/calc/Design.h"
#include "pfc_tool/calc/LoopCompensation.h"
#include "pfc_tool/calc/MosfetLosses.h"

namespace corvane {

// The definition file the panels come from, looked up beside the program.
inline constexpr const char* kUirFile = "Corvane.uir";

// Everything the tool keeps while it runs.
struct State {
    pfc::Design d;
    pfc::MosLosses mos;
    pfc::FrequencyCurves fpwm;
    pfc::LoopResponse loop;
    std::array<int, 32> panelHandle{};  // entry k holds the handle of panel k
    std::string path;                   // the path chosen in the last file dialog
    std::string drive, directory, fileName;
};
State& S();
// A fresh state, as at start (the panels stay as they are).
void ResetState();

// Registers every callback the definition names.
void RegisterCallbacks();
// Loads the 24 panels in the order of the start-up; false (and nothing more) when one fails.
bool LoadPanels();
// The whole start: panels, callbacks, main panel titled "new", the screen-size warning, the event
// loop. Returns -1 when a panel cannot be loaded, 0 when the user leaves.
int WinMain();
// The start without the event loop (tests drive the callbacks themselves). -1 or 0.
int StartUp();

// Step actions, also reachable from tests.
void conti();
void componenti();
void save_file();
void load_file();

} // namespace corvane
