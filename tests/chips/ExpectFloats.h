#pragma once
// Comparing the float fields of a designer with independent figures (reference.py): a tolerance
// a float can meet, and whole numbers exactly.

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
        if (r.want == std::floor(r.want))
            EXPECT_EQ(r.got, static_cast<float>(r.want)) << what << " " << r.name;
        else
            EXPECT_NEAR(r.got, r.want, std::fabs(r.want) * 2e-6) << what << " " << r.name;
    }
}

} // namespace chipstest
