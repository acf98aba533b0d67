#pragma once
// The main window's designer buttons: DC-DC, flyback and RCC (edit-box interface), forward,
// half-bridge, push-pull and full-bridge.

namespace designers {

// Registers the opener of every edit-box designer with bases::ModuleOpeners.
void RegisterOpeners();

} // namespace designers
