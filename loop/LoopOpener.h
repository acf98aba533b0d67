#pragma once
// The main window's "环路补偿" button runs the loop-compensation sheet modally.

namespace loop {

// Registers the opener of bases::kLoopSheet with bases::ModuleOpeners: each press runs a new
// sheet over the main window, so every opening starts from the pages' defaults.
void RegisterOpeners();

} // namespace loop
