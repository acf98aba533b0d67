#pragma once
// A core as the picker listed it: its shape family, the three texts and the seven numbers of its
// row. The schematic designer keeps the row it was handed so that the design checks can use what
// the record itself does not hold (material, winding area, volume, dimensions).

#include "cores/CoreShapes.h"

#include <array>
#include <string>

namespace cores {

struct PickedCore {
    std::string shape;      // the family's name in the shape list ("EE", "PTS", ...)
    std::string type;       // column 0
    std::string material;   // column 1
    std::string dimensions; // column 2, mm, as "13.0x6.0x6.15"
    std::array<double, kNumberCount> numbers{}; // columns 3 to 9, indexed by NumberIndex

    double Ae() const { return numbers[kAe]; } // mm²
    double AW() const { return numbers[kAW]; } // mm²
    double Le() const { return numbers[kLe]; } // mm
    double Ve() const { return numbers[kVe]; } // mm³
};

} // namespace cores
