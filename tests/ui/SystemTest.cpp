#include "platform/ui/System.h"
#include "platform/ui/TestDriver.h"

#include "TempFolder.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Files, OpeningCreatesAndNeverTruncates)
{
    TempFolder dir;
    ASSERT_TRUE(ui::EnsureFile("RCC cfg.txt"));
    EXPECT_EQ(std::filesystem::file_size("RCC cfg.txt"), 0u);
    {
        std::ofstream("RCC cfg.txt") << "#keep";
    }
    ASSERT_TRUE(ui::EnsureFile("RCC cfg.txt"));
    ui::File f("RCC cfg.txt");
    EXPECT_EQ(f.Read(0, 100), "#keep");
    EXPECT_TRUE(f.Write(7, "x"));
    EXPECT_EQ(f.Read(5, 3), std::string("\0\0x", 3));
    EXPECT_EQ(f.Size(), 8);
    EXPECT_FALSE(ui::EnsureFile("no-such-folder/x.txt"));
}

TEST(Shell, OpensStartsAndSaveDialogsAreRecordedAndAnswered)
{
    TempFolder dir;
    ui::TestDriver drv;
    { std::ofstream("Volcrest帮助.html") << "<html></html>"; }
    EXPECT_TRUE(ui::ShellOpen("Volcrest帮助.html"));
    EXPECT_FALSE(ui::ShellOpen("missing.html"));
    EXPECT_EQ(drv.shellOpens, (std::vector<std::string>{"Volcrest帮助.html", "missing.html"}));

    EXPECT_FALSE(ui::StartProcess("Corvane/Corvane", {"a b"}));
    ASSERT_EQ(drv.processStarts.size(), 1u);
    EXPECT_EQ(drv.processStarts[0].args, (std::vector<std::string>{"a b"}));

    drv.AnswerSaveFile("/tmp/r.xls");
    drv.AnswerSaveFile(std::nullopt);
    EXPECT_EQ(ui::SaveFileDialog(nullptr, "保存", "Volcrest Report-1", "xls", "Excel (*.xls)"),
              std::optional<std::string>("/tmp/r.xls"));
    EXPECT_EQ(ui::SaveFileDialog(nullptr, "保存", "Volcrest Report-1", "xls", "Excel (*.xls)"),
              std::nullopt);  // cancelled
    ASSERT_EQ(drv.saveRequests.size(), 2u);
    EXPECT_EQ(drv.saveRequests[0].initialName, "Volcrest Report-1");
    EXPECT_EQ(drv.saveRequests[0].defaultExtension, "xls");
}

TEST(Folders, ProgramFolderFollowsTheDriver)
{
    TempFolder dir;
    ui::TestDriver drv;
    EXPECT_EQ(ui::ProgramFolder(), dir.path().string());
    drv.SetProgramFolder("/opt/volcrest");
    EXPECT_EQ(ui::ProgramFolder(), "/opt/volcrest");
    EXPECT_EQ(ui::WorkingFolder(), "/opt/volcrest");  // a driver's program folder holds the data
    EXPECT_TRUE(ui::SetCurrentFolder(dir.path().string()));
    EXPECT_EQ(ui::CurrentFolder(), dir.path().string());
}

} // namespace
