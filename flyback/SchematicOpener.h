#pragma once
// The main window's flyback and RCC buttons (and their chooser) open the schematic designer; they
// write byte 5 first.

namespace flyback {

// Registers the schematic designer's opener with bases::ModuleOpeners.
void RegisterOpeners();

} // namespace flyback
