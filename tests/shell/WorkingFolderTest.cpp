/*
 * Checks which data files start-up creates and which folder the program ends up working in. Each
 * test builds its own TempFolder, which is also the current folder, so bare file names resolve
 * inside it. Files are planted with Write, the shell function is run, and the result is read back
 * from disk. The chosen working folder outlives a single call, so a test that sets one must also
 * clear it.
 */
#include "shell/StartupFiles.h"
#include "shell/WorkingFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with "" would not tell a
// missing file from an empty one.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of its statement, so the text is on disk before the next
// line runs.
void Write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Missing files are created holding the end marker alone (built-in formulas and labels, no
// warning at the first calculation); files that exist, empty ones too, are never written.
TEST(StartupFiles, CreatedWithTheEndMarkerAndNeverTouched)
{
    TempFolder dir;
    Write(dir.path() / "RCC cfg.txt", "x = 1;");
    Write(dir.path() / "Flyback Interface.txt", "");
    EXPECT_TRUE(shell::CreateStartupFiles());
    for (const char* name : shell::kStartupFiles) {
        ASSERT_TRUE(fs::exists(name)) << name;
        const std::string n = name;
        if (n != "RCC cfg.txt" && n != "Flyback Interface.txt") {
            EXPECT_EQ(Read(name), "#") << name;
        }
    }
    EXPECT_EQ(Read("RCC cfg.txt"), "x = 1;");
    // file_size throws for a missing file, so this also proves that the empty file is still there.
    EXPECT_EQ(fs::file_size("Flyback Interface.txt"), 0u);
    EXPECT_TRUE(shell::CreateStartupFiles()); // a second start changes nothing
    EXPECT_EQ(Read("CCM Buck cfg.txt"), "#");
    EXPECT_EQ(Read("RCC cfg.txt"), "x = 1;");
}

TEST(WorkingFolder, TheProgramFolderWhenWritable)
{
    TempFolder dir;
    const auto choice = shell::ChooseWorkingFolder(dir.path().string(), (dir.path() / "user").string());
    EXPECT_EQ(choice.path, dir.path().string());
    EXPECT_FALSE(choice.perUser);
    EXPECT_FALSE(fs::exists(dir.path() / "user"));
    EXPECT_TRUE(fs::is_empty(dir.path()));  // the write probe is gone again
}

TEST(WorkingFolder, PerUserFolderFilledFromTheDeliveredCopiesKeepingTheUsersFiles)
{
    TempFolder dir;
    const fs::path program = dir.path() / "program";
    const fs::path user = dir.path() / "user";
    Write(program / "CoreList.xls", "cores");
    Write(program / "RCC cfg.txt", "delivered");
    Write(program / "Volcrest帮助.html", "<html>");
    Write(program / "Code" / "fig1.png", "png");
    Write(program / "Volcrest", "the program itself");
    // Planted before the fill, so the same name exists on both sides and the user's text has to
    // win.
    Write(user / "RCC cfg.txt", "the user's formulas");

    EXPECT_TRUE(shell::FillFromDelivered(program.string(), user.string()));
    EXPECT_EQ(Read(user / "CoreList.xls"), "cores");
    EXPECT_EQ(Read(user / "Volcrest帮助.html"), "<html>");
    EXPECT_EQ(Read(user / "Code" / "fig1.png"), "png");
    EXPECT_EQ(Read(user / "RCC cfg.txt"), "the user's formulas");
    EXPECT_FALSE(fs::exists(user / "Volcrest"));
    EXPECT_FALSE(fs::exists(user / "System.cfg"));  // not delivered: start-up creates it
}

TEST(WorkingFolder, UnwritableProgramFolderFallsBackOrGivesNone)
{
    TempFolder dir;
    // /proc accepts no new files, whoever runs the test.
    const auto user = shell::ChooseWorkingFolder("/proc", (dir.path() / "user").string());
    EXPECT_EQ(user.path, (dir.path() / "user").string());
    EXPECT_TRUE(user.perUser);
    EXPECT_TRUE(fs::is_directory(dir.path() / "user"));

    // Here the second choice cannot be created either, and an empty path is the sign for "no
    // folder".
    const auto none = shell::ChooseWorkingFolder("/proc", "/proc/volcrest");
    EXPECT_TRUE(none.path.empty());
    EXPECT_TRUE(shell::ChooseWorkingFolder("/proc", "").path.empty());
}

TEST(WorkingFolder, FollowsTheCurrentFolderUntilChosen)
{
    TempFolder dir;
    EXPECT_EQ(shell::WorkingFolder(), dir.path().string());
    shell::SetWorkingFolder("/srv/volcrest");
    EXPECT_EQ(shell::WorkingFolder(), "/srv/volcrest");
    // An empty path withdraws the choice, and the current folder counts again for whatever runs
    // next in this process.
    shell::SetWorkingFolder("");
    EXPECT_EQ(shell::WorkingFolder(), dir.path().string());
}

} // namespace
