#pragma once
// Small helpers for the designer tests: a field by name, and a comparison of a record with a
// list of expected figures at the tolerance a 32-bit float can meet.

#include "designers/DesignerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

struct Figure {
    const char* name;
    double value;
};

inline float* FieldOf(std::vector<designers::BoundField>& fields, std::string_view name)
{
    for (auto& b : fields)
        if (b.info->name == name)
            return b.value;
    ADD_FAILURE() << "no field " << name;
    static float dummy = 0;
    return &dummy;
}

inline void ExpectFigures(std::vector<designers::BoundField> fields, const std::vector<Figure>& expected,
                          const std::string& what)
{
    for (const Figure& e : expected) {
        const double got = *FieldOf(fields, e.name);
        const double tol = 2e-6 * std::max(1.0, std::fabs(e.value));
        EXPECT_NEAR(got, e.value, tol) << what << ": " << e.name;
    }
}

template <class Record>
void ExpectFigures(Record& r, const std::vector<Figure>& expected, const std::string& what)
{
    ExpectFigures(Bind(r), expected, what);
}
