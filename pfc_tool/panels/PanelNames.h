#pragma once
// The numbers of Corvane's panels and of the controls the program touches, under the names the
// definition Corvane.uir gives them (listed in PanelNames.def): MAIN is the main panel,
// MAIN_VIN_MIN its minimum-line-voltage field.

namespace corvane {

#define PANEL(name, number) inline constexpr int name = number;
#define CONTROL(panel, name, number) inline constexpr int panel##_##name = number;
#include "pfc_tool/panels/PanelNames.def"
#undef CONTROL
#undef PANEL

// The list itself, for the test that holds it against the definition.
struct PanelName {
    const char* panel;
    int panelNumber;
    const char* control;  // null for the panel itself
    int controlNumber;
};
inline constexpr PanelName kPanelNames[] = {
#define PANEL(name, number) {#name, number, nullptr, 0},
#define CONTROL(panel, name, number) {#panel, panel, #name, number},
#include "pfc_tool/panels/PanelNames.def"
#undef CONTROL
#undef PANEL
};

} // namespace corvane
