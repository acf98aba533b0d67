#pragma once
// Records hold 32-bit floats; the arithmetic before storing is double. Storing rounds to the
// nearest float, and a value beyond the largest float becomes an infinity of its sign (written
// out because the plain conversion of such a value is undefined in C++). NaN stays NaN.

#include <cmath>
#include <limits>

namespace eng {

inline float Store(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax)
        return std::numeric_limits<float>::infinity();
    if (v < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Rounds to the nearest float, as the flyback design engine stores its results: a value just
// above the largest float (less than half a float step beyond it) rounds down to the largest
// float, anything beyond becomes an infinity of its sign, NaN stays NaN. Store() differs only in
// that narrow band, where it already gives the infinity. (With IEEE floats the conversion of such
// a value picks one of the two neighbours, the largest float or the infinity, and is defined.)
inline float StoreNearest(double v)
{
    return static_cast<float>(v);
}

// Stores v into a field and gives back what the field now holds, for formulas that go on with
// the stored value.
inline double Set(float& field, double v)
{
    field = Store(v);
    return field;
}

// True when v is finite and its truncation fits an int, so converting it is defined.
inline bool FitsInt(double v)
{
    return std::isfinite(v) && v > -2147483649.0 && v < 2147483648.0;
}

} // namespace eng
