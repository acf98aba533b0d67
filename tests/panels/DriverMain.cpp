// The main of the test programs that drive panels: a failure of the panel test driver (a popup
// that waits for an answer nobody queued, an answer queued for a popup that never came) fails the
// running test.

#include <gtest/gtest.h>

#include "platform/panels/TestDriver.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    panels::TestDriver::setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
