#pragma once
// Comparing the float fields of a designer with independent figures (reference.py), by the rule
// of FloatAgreement.h; whole numbers exactly.

#include "FloatAgreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace chipstest {

struct Expected {
    const char* name;
    float got;
    double want;
};

inline void ExpectFloats(std::initializer_list<Expected> rows, const std::string& what = {})
{
    for (const Expected& r : rows) {
        const int steps = r.want == std::floor(r.want) ? 0 : floatcmp::kFloatSteps;
        EXPECT_TRUE(floatcmp::AgreesAsFloat(r.got, r.want, steps)) << what << " " << r.name;
    }
}

} // namespace chipstest
