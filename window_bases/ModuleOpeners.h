#pragma once
// What the main window's module buttons open. Each module is opened through one registry entry, so
// a subsystem adds its window without touching the main window. Every window library has one
// registration function that the program's main calls (and tests or the gallery, when they want
// the module):
//
//   void flyback::RegisterOpeners()
//   {
//       bases::ModuleOpeners::Register(bases::kSchematicDesigner, [](ui::Dialog& owner) {
//           OpenSchematicDesigner(owner);
//       });
//   }
//
// A module without an opener opens nothing; its button stays enabled.

#include <functional>
#include <string>

namespace ui {
class Dialog;
}

namespace bases {

// Module names (the buttons of the main window and the IDD each opens).
inline constexpr const char* kDcDcDesigner = "dcdc";              // 1016, IDD 165, modeless
inline constexpr const char* kFlybackEditDesigner = "flyback";    // 1015 edit-box, IDD 129
inline constexpr const char* kForwardDesigner = "forward";        // 1006, IDD 130
inline constexpr const char* kHalfBridgeDesigner = "halfbridge";  // 1008, IDD 135
inline constexpr const char* kRccEditDesigner = "rcc";            // 1017 edit-box, IDD 134
inline constexpr const char* kPushPullDesigner = "pushpull";      // 1002, IDD 137
inline constexpr const char* kFullBridgeDesigner = "fullbridge";  // 1014, IDD 136
inline constexpr const char* kSchematicDesigner = "schematic";    // 1015 / 1017, IDD 238; byte 5 set
inline constexpr const char* kLoopSheet = "loop";                 // 57671, CLoop, modal
inline constexpr const char* kToolSheet = "kit";                  // 1186, CTool, modal

class ModuleOpeners {
public:
    // Opens the module with the main window (or another opener) as owner.
    using Opener = std::function<void(ui::Dialog& owner)>;

    // Sets the opener of a module (replacing any earlier one); an empty function removes it.
    static void Register(const std::string& module, Opener opener);
    // Runs the opener; false when the module has none.
    static bool Open(const std::string& module, ui::Dialog& owner);
};

} // namespace bases
