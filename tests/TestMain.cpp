// The main of every test program. Before anything runs it points the per-user folders (settings,
// caches, data) at a private temporary folder that goes away with the process, so a test never
// writes into the user's own ~/.config or ~/.cache (Qt's file dialog keeps its history there); and
// it routes the window test drivers' reports to the running test, so a test whose queued answers
// were never used, or whose window waited for a user no one played, fails.

#include "platform/common/DriverChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class PrivateUserFolders {
public:
    PrivateUserFolders()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "volcrest-home-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            return;
        root_ = tmpl;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
            const std::filesystem::path dir = root_ / name;
            std::error_code ec;
            std::filesystem::create_directory(dir, ec);
            ::setenv(name, dir.c_str(), 1);
        }
    }
    ~PrivateUserFolders()
    {
        std::error_code ec;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ec);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

private:
    std::filesystem::path root_;
};

} // namespace

int main(int argc, char** argv)
{
    PrivateUserFolders folders;
    ::testing::InitGoogleTest(&argc, argv);
    drivers::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
