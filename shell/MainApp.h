#pragma once
// CMainApp: the application object of Volcrest. It names the application for untitled message
// boxes, speaks Chinese in Qt's own windows (the file dialog), makes the working folder the current
// folder (shell/WorkingFolder.h), runs the main window modally and ends when it closes.

#include <string>

class QTranslator;

class CMainApp {
public:
    // The translation of Qt's own texts the program installs (Qt's zh_CN).
    static constexpr const char* kQtTranslation = "zh_CN";

    // Runs the program; returns the process's exit code. Needs a QApplication.
    int Run();

    // Picks and enters the working folder: the program folder when writable, else the per-user
    // data folder (filled from the delivered files). When neither can be written, tells the user
    // and stays in the current folder. Returns the folder entered, or empty.
    static std::string EnterWorkingFolder(const std::string& programFolder,
                                          const std::string& dataFolder);
    // The per-user data folder of this system.
    static std::string UserDataFolder();
    // Installs Qt's Chinese translation (Debian's qt6-translations-l10n), so that the file dialog's
    // buttons and labels read in the program's language. Returns the translator, owned by the
    // application, or nullptr when the translation is not installed (Qt's English then stays).
    static QTranslator* InstallQtTranslation();
};
