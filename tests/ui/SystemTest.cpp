#include "platform/ui/System.h"
#include "platform/ui/TestDriver.h"

#include "TempFolder.h"
#include "ui/QtTestApp.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTranslator>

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

TEST(SaveDialog, ANameWithoutExtensionGetsTheChosenFiltersOne)
{
    const struct {
        const char* path;
        const char* filter;
        const char* defaultExtension;
        const char* saved;
    } cases[] = {
        {"/p/pfc150w", "Project files (*.ini *.txt)", "", "/p/pfc150w.ini"},
        {"/p/Volcrest Report-1", ".xls (EXCEL文档) (*.xls)", "xls", "/p/Volcrest Report-1.xls"},
        {"/p/report.xls", ".xls (EXCEL文档) (*.xls)", "xls", "/p/report.xls"},
        {"/p/report.v2", ".xls (EXCEL文档) (*.xls)", "xls", "/p/report.v2"},  // has one of its own
        {"/p/name.", "(*.xls)", "", "/p/name.xls"},
        {"/p.d/x", "*.xls", "", "/p.d/x.xls"},                               // a dot in the folder
        {"/p/all", "All files (*)", "txt", "/p/all.txt"},                    // no extension: default
        {"/p/all", "All files (*.*)", "", "/p/all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::WithSaveExtension(c.path, c.filter, c.defaultExtension), c.saved) << c.path;
}

TEST(SaveDialog, TypedNameGetsItsExtensionAndTheNextDialogOpensInItsFolder)
{
    TempFolder dir;
    ui::TestDriver drv;
    std::filesystem::create_directory("reports");
    const std::string reports = (dir.path() / "reports").string();
    drv.AnswerSaveFile(reports + "/pfc150w");
    EXPECT_EQ(ui::SaveFileDialog(nullptr, "保存", "p", "txt", "Project (*.ini *.txt)"),
              std::optional<std::string>(reports + "/pfc150w.ini"));
    drv.AnswerSaveFile(std::nullopt);  // the user cancels the second one
    EXPECT_EQ(ui::SaveFileDialog(nullptr, "保存", "p", "txt", "Project (*.ini *.txt)"), std::nullopt);
    ASSERT_EQ(drv.saveRequests.size(), 2u);
    EXPECT_EQ(drv.saveRequests[0].folder, dir.path().string());  // before any save: the current one
    EXPECT_EQ(drv.saveRequests[1].folder, reports);
    // A folder that has gone since falls back to the current folder.
    std::filesystem::remove("reports");
    EXPECT_EQ(ui::SaveDialogFolder(), dir.path().string());
}

TEST(OpenDialog, OpensWhereTheLastFileWentAndTheNextSaveFollowsIt)
{
    TempFolder dir;
    ui::TestDriver drv;
    std::filesystem::create_directory("reports");
    const std::string reports = (dir.path() / "reports").string();
    drv.AnswerOpenFile(reports + "/old.xls");
    drv.AnswerOpenFile(std::nullopt);
    EXPECT_EQ(ui::OpenFileDialog(nullptr, "打开", "Excel (*.xls)"),
              std::optional<std::string>(reports + "/old.xls"));
    EXPECT_EQ(ui::OpenFileDialog(nullptr, "打开", "Excel (*.xls)"), std::nullopt);
    ASSERT_EQ(drv.openRequests.size(), 2u);
    EXPECT_EQ(drv.openRequests[0].title, "打开");
    EXPECT_EQ(drv.openRequests[0].filter, "Excel (*.xls)");
    EXPECT_EQ(drv.openRequests[0].folder, dir.path().string());
    EXPECT_EQ(drv.openRequests[1].folder, reports);
    EXPECT_EQ(ui::SaveDialogFolder(), reports);
}

TEST(SaveDialog, QtsOwnTextsSpeakTheInstalledTranslation)
{
    QTranslator* zh = ui::InstallQtTranslations("zh_CN");
    ASSERT_NE(zh, nullptr) << "qtbase_zh_CN.qm (qt6-translations-l10n) is not installed";
    EXPECT_EQ(ui::InstallQtTranslations("xx_NONE"), nullptr);
    const auto dlg = ui::MakeSaveFileDialog(nullptr, "设计数据另存为:", "Volcrest Report-1", "xls",
                                            ".xls (EXCEL文档) (*.xls)", "/tmp");
    std::vector<std::string> buttons;
    for (const QDialogButtonBox* box : dlg->findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* b : box->buttons())
            buttons.push_back(b->text().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"保存(&S)", "取消"}));
    EXPECT_EQ(dlg->windowTitle().toStdString(), "设计数据另存为:");
    EXPECT_EQ(dlg->selectedFiles().value(0).toStdString(), "/tmp/Volcrest Report-1.xls");
    EXPECT_EQ(dlg->nameFilters().join("|").toStdString(), ".xls (EXCEL文档) (*.xls)");
    QCoreApplication::removeTranslator(zh);
    delete zh;
    const auto english = ui::MakeSaveFileDialog(nullptr, "t", "r", "xls", "(*.xls)", "/tmp");
    EXPECT_EQ(english->findChild<QDialogButtonBox*>()->buttons().value(0)->text().toStdString(), "&Save");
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
