#include "shell/MainApp.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/System.h"
#include "shell/MainDlg.h"
#include "shell/WorkingFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

std::string CMainApp::UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

std::string CMainApp::EnterWorkingFolder(const std::string& programFolder,
                                         const std::string& dataFolder)
{
    const shell::WorkingFolderChoice choice = shell::ChooseWorkingFolder(programFolder, dataFolder);
    if (choice.path.empty() || !ui::SetCurrentFolder(choice.path)) {
        ui::MessageBox(nullptr,
                       "无法写入程序所在文件夹，也无法建立用户数据文件夹：\n设置和公式文件将不能保存。");
        return {};
    }
    shell::SetWorkingFolder(choice.path);
    ui::SetWorkingFolder(choice.path);
    return choice.path;
}

QTranslator* CMainApp::InstallQtTranslation()
{
    return ui::InstallQtTranslations(kQtTranslation);
}

int CMainApp::Run()
{
    ui::SetAppName("Volcrest");
    QCoreApplication::setApplicationName(QStringLiteral("Volcrest"));
    InstallQtTranslation();
    EnterWorkingFolder(ui::ProgramFolder(), UserDataFolder());
    CMainDlg dlg;
    dlg.DoModal();
    // No message loop follows: the program ends with its main window.
    return 0;
}
