// The red line of Corvane's step panels as the user meets it: named after the commit that makes
// the step impossible, beside the step's own warning, and gone with the value mended.

#include <gtest/gtest.h>

#include <string>

#include "CorvaneFixture.h"

using namespace corvane_test;

namespace {

class StepLines : public CorvaneTest {
protected:
    static std::string Line(int panel, int control) { return TestDriver::text(H(panel), control); }
};

} // namespace

TEST_F(StepLines, TheOutputCapacitorNamesAHoldUpEndingAboveTheOutput)
{
    designUpTo(MAIN_OUTCAP);
    ASSERT_TRUE(press(MAIN, MAIN_OUTCAP));
    EXPECT_EQ(Line(OUTCAP, OUTCAP_DOMAIN), "");
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_VOMIN, 410));
    EXPECT_EQ(shown(), std::vector<Msg>{Warning("Min. output voltage value\nmust be lower than\noutput voltage")});
    EXPECT_EQ(Line(OUTCAP, OUTCAP_DOMAIN),
              "Lowest output voltage after hold-up must not exceed Regulated output voltage");
    EXPECT_TRUE(Visible(OUTCAP, OUTCAP_DOMAIN));
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_VOMIN, 400));
    shown();
    EXPECT_EQ(Line(OUTCAP, OUTCAP_DOMAIN), "Minimum capacitance cannot be computed (inf)");
    ASSERT_TRUE(enter(OUTCAP, OUTCAP_VOMIN, 320));
    EXPECT_EQ(Line(OUTCAP, OUTCAP_DOMAIN), "");
    EXPECT_TRUE(shown().empty());
}

// A requirement outside its domain is named on the currents panel, where its currents stand.
TEST_F(StepLines, TheCurrentsNameAPowerFactorAboveOne)
{
    typeRequirements();
    ASSERT_TRUE(press(MAIN, MAIN_DESIGN));
    ASSERT_TRUE(enter(MAIN, MAIN_PFC, 1.2));
    shown();  // the field's own warning
    ASSERT_TRUE(press(MAIN, MAIN_CURRENTS));
    EXPECT_EQ(Line(CURRENTS, CURRENTS_DOMAIN), "Expected power factor must be above 0 and at most 1");
    ASSERT_TRUE(press(CURRENTS, CURRENTS_DONE));
    ASSERT_TRUE(enter(MAIN, MAIN_PFC, 0.99));
    ASSERT_TRUE(press(MAIN, MAIN_DESIGN));
    ASSERT_TRUE(press(MAIN, MAIN_CURRENTS));
    EXPECT_EQ(Line(CURRENTS, CURRENTS_DOMAIN), "");
}
