#include "pfc_tool/calc/DesignInputs.h"

#include <cmath>
#include <limits>

namespace pfc {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// One end of a requirement's range: a fixed value, or `factor` times another requirement. The
// value is bad beyond it, and at it too where `reachedIsBad`. A missing end lies at infinity.
struct Bound {
    double value = kNone;
    double Design::*other = nullptr;
    double factor = 1;
    bool reachedIsBad = false;

    double At(const Design& d) const { return other ? factor * (d.*other) : value; }
};

// The range of one requirement, the message a value outside it shows, and what the check does
// to the buttons.
struct Requirement {
    InputField field;
    double Design::*member;
    Bound low{.value = -kNone};
    Bound high{};
    const char* title = "Warning";
    const char* text = "";
    bool touchesSense = true;  // a bad value disables the sense-resistor button as well
    bool goodEnables = true;   // a good value enables the design button
};

// The line frequency is not checked. The lowest line voltage stays below the highest one.
const Requirement kRequirements[] = {
    {.field = InputField::Vin_min,
     .member = &Design::Vin_min,
     .low = {.value = 80, .reachedIsBad = true},
     .high = {.other = &Design::Vin_max, .reachedIsBad = true},
     .title = "WARNING",
     .text = "minimum input voltage value\nnot correct"},
    {.field = InputField::Vin_max,
     .member = &Design::Vin_max,
     .low = {.other = &Design::Vin_min, .reachedIsBad = true},
     .high = {.value = 500, .reachedIsBad = true},
     .title = "WARNING",
     .text = "maximum input voltage value\nmust be higher than minimum"},
    {.field = InputField::Vout,
     .member = &Design::Vout,
     .low = {.other = &Design::Vin_max, .factor = std::sqrt(2.0)},
     .title = "WARNING",
     .text = "output voltage value\nmust be higher than\nsqrt(2)*Vin(max)"},
    {.field = InputField::Pout, .member = &Design::Pout, .high = {.value = 350}, .text = "Reduce output power"},
    {.field = InputField::effic,
     .member = &Design::effic,
     .low = {.value = 60},
     .high = {.value = 100},
     .text = "Expected efficiency must be \nbetween 60% and 100%",
     .touchesSense = false,
     .goodEnables = false},
    {.field = InputField::pwm_freq,
     .member = &Design::pwm_freq,
     .low = {.value = 13},
     .high = {.value = 300},
     .text = "Minimum switching frequency must be \nbetween 13Khz and 300KHz"},
    {.field = InputField::PFC,
     .member = &Design::PFC,
     .low = {.value = 0.7},
     .high = {.value = 1},
     .text = "Expected PF are in the range \nbetween 0.7 and 1",
     .touchesSense = false},
    {.field = InputField::Tmax,
     .member = &Design::Tmax,
     .low = {.value = 0},
     .high = {.value = 85},
     .text = "Maximum ambient temperature must be \nbetween 0C and 85C"},
};

// Outside the range; a value that is not a number passes, as no comparison holds for it.
bool OutOfRange(const Requirement& r, const Design& d)
{
    const double v = d.*r.member;
    const double low = r.low.At(d), high = r.high.At(d);
    const bool belowLow = r.low.reachedIsBad ? v <= low : v < low;
    const bool aboveHigh = r.high.reachedIsBad ? v >= high : v > high;
    return belowLow || aboveHigh;
}

} // namespace

InputButtons checkInputField(InputField field, const Design& d, MessageSink& sink)
{
    for (const Requirement& r : kRequirements) {
        if (r.field != field)
            continue;
        InputButtons out;
        out.bad = OutOfRange(r, d);
        if (out.bad) {
            sink.show(r.text, r.title);
            out.disableDesign = true;
            out.disableSense = r.touchesSense;
        } else {
            out.enableDesign = r.goodEnables;
        }
        return out;
    }
    return {};  // a field without a range changes nothing
}

} // namespace pfc
