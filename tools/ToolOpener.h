#pragma once
// The main window's "Kit" button runs the tools sheet modally.

namespace tools {

// Registers the tools sheet's opener with bases::ModuleOpeners.
void RegisterOpeners();

} // namespace tools
