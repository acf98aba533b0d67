#pragma once
// What the core picker hands back to the window that opened it.
//
// The opener writes its caller code into byte 13 of "System.cfg" just before it runs the picker
// and is the picker's parent. On "确定" the picker writes the chosen core straight into the
// opener's fields through this interface, as 32-bit floats; after the picker has closed the opener
// refreshes its controls from its fields. The picker writes '*' into byte 13 when it closes.
//
//   code '1'  transformer sub-dialog of the schematic flyback designer: Ae, Le, the core label and
//             the whole row (for the designer's checks)
//   code '2'  single-stage PFC flyback designer: Ae; it also gives the inputs of the recommended
//             area product shown in the picker
//   code '3'  LED constant-current driver designer: Ae
//   code '4'  PSR designer for the MT7930: Ae

#include "cores/CoreList.h"
#include "cores/PickedCore.h"

#include <optional>
#include <string>

namespace cores {

inline constexpr char kCallerTransformer = '1';
inline constexpr char kCallerPfcFlyback = '2';
inline constexpr char kCallerLedDriver = '3';
inline constexpr char kCallerMt7930 = '4';
inline constexpr char kNoCaller = '*';

inline constexpr const char* kMsgNoCoreSelected = "注意：没有选中列表中的任何磁芯!";
inline constexpr const char* kCoreLabelPrefix = "磁芯:";
inline constexpr const char* kCoreLabelUserInput = "磁芯:用户输入";
// How many characters of the type text the core label takes.
inline constexpr std::size_t kCoreLabelTypeChars = 51;

// The opener's fields that the recommended area product reads (caller '2').
struct PfcCoreInputs {
    float Vout = 0;    // output voltage, V
    float Iout = 0;    // output current, A
    float Eff = 0;     // efficiency, %
    float FsMin = 0;   // minimum switching frequency, kHz
    float VacMin = 0;  // lowest input voltage, V rms
    float Vds = 0;     // switch voltage drop, V
    float Vor = 0;     // reflected voltage, V
};

class CoreCaller {
public:
    virtual ~CoreCaller() = default;
    // The core's effective area Ae (mm2): every caller.
    virtual void setCoreAe(float ae) = 0;
    // The core's path length Le (mm): the transformer sub-dialog.
    virtual void setCoreLe(float) {}
    // The core label ("磁芯:" and the type): the transformer sub-dialog.
    virtual void setCoreLabel(const std::string&) {}
    // The picked row with its shape family: the transformer sub-dialog.
    virtual void setPickedCore(const PickedCore&) {}
    // The inputs of the recommended area product: the PFC flyback designer.
    virtual std::optional<PfcCoreInputs> pfcCoreInputs() const { return std::nullopt; }
};

// "磁芯:" followed by at most 51 characters of the type text (never cutting a character in two).
std::string CoreLabel(const std::string& typeText);

// Row `row` of `table` (which must exist) as a picked core.
PickedCore PickedRow(const CoreTable& table, int row);

// Hands row `row` of `table` over to `caller` as caller code `code` asks; another code hands
// nothing over.
void HandOver(char code, const CoreTable& table, int row, CoreCaller& caller);

// "确定" without a selected row: the message, and for the transformer the label "磁芯:用户输入".
void HandOverNothing(char code, CoreCaller& caller, MessageSink& sink);

} // namespace cores
