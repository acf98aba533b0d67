#pragma once
// Small helpers for the designer tests: a field by name, and a comparison of a record with a
// list of expected figures by the rule of FloatAgreement.h.

#include "designers/DesignerInfo.h"

#include "FloatAgreement.h"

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
    for (const Figure& e : expected)
        EXPECT_TRUE(floatcmp::AgreesAsFloat(*FieldOf(fields, e.name), e.value)) << what << ": " << e.name;
}

template <class Record>
void ExpectFigures(Record& r, const std::vector<Figure>& expected, const std::string& what)
{
    ExpectFigures(Bind(r), expected, what);
}
