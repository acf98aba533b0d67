// The main of every test program. Before anything runs it points the per-user folders (settings,
// caches, data, and $HOME itself) at a private temporary folder that goes away with the process, so
// a test never writes into the user's own ~/.config or ~/.cache (Qt's file dialog keeps its history
// there); and it routes the test drivers' reports (the dialog toolkit's and the panel runtime's) to
// the running test, so a test whose queued answers were never used, or whose window waited for a
// user no one played, fails.

#include "platform/common/DriverChecks.h"
#include "platform/common/PrivateUserFolders.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrivateUserFolders folders;
    ::testing::InitGoogleTest(&argc, argv);
    drivers::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
