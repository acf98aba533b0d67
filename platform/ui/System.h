#pragma once
// What the windows ask of the system besides windows: files, the shell's "open", process starts,
// the save-file dialog, the program and current folders. Under a test driver, opens, starts and the
// save-file dialog are recorded and answered instead of done. Paths are UTF-8.

#include "platform/ui/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QTranslator;
class QWidget;

namespace ui {

// A file opened by name for reading and writing, created when missing and never truncated.
class File {
public:
    explicit File(const std::string& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool IsOpen() const { return fd_ >= 0; }
    // Reads up to `count` bytes at `pos` (fewer at the end of the file).
    std::string Read(long pos, int count);
    bool Write(long pos, const std::string& bytes);
    long Size() const;

private:
    int fd_ = -1;
};

// Opens (creating when missing, never truncating) and closes a file; false when that failed.
bool EnsureFile(const std::string& path);

// Asks the desktop to open a document or program by its path (never through a command line).
// False when the file is missing or nothing could open it. `show` is how the window should first
// appear; the desktop's opener decides its own window, so outside a test driver it is a wish.
bool ShellOpen(const std::string& path, ShowState show = ShowState::Normal);
// Starts a program by path with arguments, detached, in the program's own folder. False when it
// could not be started. `show` as for ShellOpen.
bool StartProcess(const std::string& program, const std::vector<std::string>& args = {},
                  ShowState show = ShowState::Normal);
// The full path of the running program file (the folder is ProgramFolder()).
std::string ProgramFile();

// The save-file dialog: title, initial name, default extension (without the dot), filter
// ("Excel Files (*.xls)"; several entries separated by ";;"). It opens in the folder of the last
// file saved through it (the current folder before the first save); a name typed without an
// extension gets the chosen filter's (WithSaveExtension); before overwriting an existing file it
// asks "<name> 已存在。\n要替换它吗？" (Yes and No; No returns to the dialog).
// The chosen path, or nothing when the user cancelled. Under a test driver the queued answer is
// what the user typed: it gets the extension as well, and the folder is recorded in the request.
std::optional<std::string> SaveFileDialog(QWidget* parent, const std::string& title,
                                          const std::string& initialName,
                                          const std::string& defaultExtension,
                                          const std::string& filter);
// The dialog SaveFileDialog runs, not yet shown (its texts are Qt's own, in the installed
// translation), opening in `folder`.
std::unique_ptr<QFileDialog> MakeSaveFileDialog(QWidget* parent, const std::string& title,
                                                const std::string& initialName,
                                                const std::string& defaultExtension,
                                                const std::string& filter,
                                                const std::string& folder);
// A saved file's path with the extension it gets: a file name without an extension gets the
// first extension of the chosen filter entry ("文本 (*.txt *.ini)" gives ".txt"), or the default
// extension when that entry names none ("*", "*.*"); a name that has one keeps it.
std::string WithSaveExtension(const std::string& path, const std::string& chosenFilter,
                              const std::string& defaultExtension);
// The folder the next save-file dialog opens in.
std::string SaveDialogFolder();

// The open-file dialog: title and filter as for SaveFileDialog; only an existing file can be
// chosen. It opens where the last file was saved or opened (the current folder before that).
// The chosen path, or nothing when the user cancelled. Under a test driver the queued answer is
// the chosen path as it stands.
std::optional<std::string> OpenFileDialog(QWidget* parent, const std::string& title,
                                          const std::string& filter);

// Qt's own texts (the file dialogs' buttons and labels, the standard buttons) in a language, from
// Qt's translations folder ("zh_CN": qtbase_zh_CN.qm). The translator is the application's and
// lives with it. Nothing (nullptr) when there is no such translation.
QTranslator* InstallQtTranslations(const std::string& locale);

// The folder of the program file (a test driver may set another).
std::string ProgramFolder();
// The folder of the program's data files ("System.cfg", "CoreList.xls", formula files): the working
// folder the program chose at start, which is its own folder when that is writable and otherwise a
// per-user folder. Windows that go back to "the program's folder" to find these files use this.
// Until the program sets one, and always under a test driver, it is ProgramFolder().
std::string WorkingFolder();
void SetWorkingFolder(const std::string& path);
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

} // namespace ui
