#pragma once
// What the progress windows share when they paint.

#include <cstdlib>
#include <ctime>
#include <string>

namespace bases {

// " (" + tens digit + units digit + ")% ...": value 7 gives " (07)% ...".
inline std::string PercentText(int value)
{
    const int v = value < 0 ? -value : value;
    std::string s = " (";
    s += static_cast<char>('0' + (v / 10) % 10);
    s += static_cast<char>('0' + v % 10);
    s += ")% ...";
    return s;
}

// The colour pick of a repaint: the C generator seeded with the current time, modulo 10.
inline int RandomPick()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand() % 10;
}

} // namespace bases
