#include "platform/ui/System.h"

#include "platform/common/SaveName.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/TestDriver.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace ui {

File::File(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}

File::~File()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string File::Read(long pos, int count)
{
    if (fd_ < 0 || pos < 0 || count <= 0)
        return {};
    std::string out(static_cast<std::size_t>(count), '\0');
    const ssize_t n = ::pread(fd_, out.data(), out.size(), pos);
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

bool File::Write(long pos, const std::string& bytes)
{
    if (fd_ < 0 || pos < 0)
        return false;
    return ::pwrite(fd_, bytes.data(), bytes.size(), pos) == static_cast<ssize_t>(bytes.size());
}

long File::Size() const
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return 0;
    return static_cast<long>(st.st_size);
}

bool EnsureFile(const std::string& path)
{
    return File(path).IsOpen();
}

bool ShellOpen(const std::string& path, ShowState show)
{
    if (TestDriver* d = TestDriver::Current()) {
        d->shellOpens.push_back(path);
        d->shellRequests.push_back({path, show});
        return std::filesystem::exists(std::filesystem::path(path));
    }
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool StartProcess(const std::string& program, const std::vector<std::string>& args,
                  ShowState show)
{
    if (TestDriver* d = TestDriver::Current()) {
        d->processStarts.push_back({program, args, show});
        return std::filesystem::exists(std::filesystem::path(program));
    }
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), list,
                                   QFileInfo(QString::fromStdString(program)).absolutePath());
}

namespace {

// The folder of the last file saved through the dialog: the program's, or the test driver's.
std::string& LastSaveFolder()
{
    if (TestDriver* d = TestDriver::Current())
        return d->lastSaveFolder;
    static std::string folder;
    return folder;
}

void RememberSaveFolder(const std::string& path)
{
    LastSaveFolder() = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

} // namespace

std::string SaveDialogFolder()
{
    const std::string& last = LastSaveFolder();
    if (!last.empty() && QFileInfo(QString::fromStdString(last)).isDir())
        return last;
    return CurrentFolder();
}

std::string WithSaveExtension(const std::string& path, const std::string& chosenFilter,
                              const std::string& defaultExtension)
{
    return files::WithSaveExtension(path, chosenFilter, defaultExtension);
}

std::unique_ptr<QFileDialog> MakeSaveFileDialog(QWidget* parent, const std::string& title,
                                                const std::string& initialName,
                                                const std::string& defaultExtension,
                                                const std::string& filter,
                                                const std::string& folder)
{
    auto dlg = std::make_unique<QFileDialog>(parent, QString::fromStdString(title));
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog, so that it speaks the installed translation on every desktop.
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    // The overwrite question is asked by SaveFileDialog, in the program's language, once the
    // extension has been added.
    dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
    // Names only, as the reference platform's save dialog lists them: the detail columns of
    // Qt's dialog are too narrow for the translated sizes, types and dates at its size.
    dlg->setViewMode(QFileDialog::List);
    if (!filter.empty())
        dlg->setNameFilters(QString::fromStdString(filter).split(QStringLiteral(";;")));
    dlg->setDirectory(QString::fromStdString(folder));
    QString initial = QString::fromStdString(initialName);
    if (!initial.isEmpty() && !defaultExtension.empty() && QFileInfo(initial).suffix().isEmpty())
        initial += QLatin1Char('.') + QString::fromStdString(defaultExtension);
    dlg->selectFile(initial);
    return dlg;
}

std::optional<std::string> SaveFileDialog(QWidget* parent, const std::string& title,
                                          const std::string& initialName,
                                          const std::string& defaultExtension,
                                          const std::string& filter)
{
    const std::string folder = SaveDialogFolder();
    if (TestDriver* d = TestDriver::Current()) {
        d->saveRequests.push_back({title, initialName, defaultExtension, filter, folder});
        std::optional<std::string> typed = d->TakeSaveAnswer();
        if (!typed)
            return std::nullopt;
        const std::string chosen = filter.substr(0, filter.find(";;"));
        const std::string path = WithSaveExtension(*typed, chosen, defaultExtension);
        RememberSaveFolder(path);
        return path;
    }
    const std::unique_ptr<QFileDialog> dlg =
        MakeSaveFileDialog(parent, title, initialName, defaultExtension, filter, folder);
    for (;;) {
        if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
            return std::nullopt;
        const std::string path = WithSaveExtension(dlg->selectedFiles().first().toStdString(),
                                                   dlg->selectedNameFilter().toStdString(),
                                                   defaultExtension);
        const QFileInfo info(QString::fromStdString(path));
        const std::string question = info.fileName().toStdString() + " 已存在。\n要替换它吗？";
        if (!info.exists() || YesNoBox(parent, question, title, MsgIcon::Warning)) {
            RememberSaveFolder(path);
            return path;
        }
        dlg->selectFile(info.fileName());
    }
}

std::optional<std::string> OpenFileDialog(QWidget* parent, const std::string& title,
                                          const std::string& filter)
{
    const std::string folder = SaveDialogFolder();
    if (TestDriver* d = TestDriver::Current()) {
        d->openRequests.push_back({title, filter, folder});
        std::optional<std::string> chosen = d->TakeOpenAnswer();
        if (chosen)
            RememberSaveFolder(*chosen);
        return chosen;
    }
    QFileDialog dlg(parent, QString::fromStdString(title));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setViewMode(QFileDialog::List);
    if (!filter.empty())
        dlg.setNameFilters(QString::fromStdString(filter).split(QStringLiteral(";;")));
    dlg.setDirectory(QString::fromStdString(folder));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    const std::string path = dlg.selectedFiles().first().toStdString();
    RememberSaveFolder(path);
    return path;
}

QTranslator* InstallQtTranslations(const std::string& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(locale),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

std::string ProgramFolder()
{
    if (TestDriver* d = TestDriver::Current())
        return d->ProgramFolderPath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    return CurrentFolder();
}

std::string ProgramFile()
{
    if (TestDriver* d = TestDriver::Current())
        return (std::filesystem::path(d->ProgramFolderPath()) / "Volcrest").string();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath().toStdString();
    return {};
}

namespace {
std::string& ChosenWorkingFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

std::string WorkingFolder()
{
    if (TestDriver::Current() || ChosenWorkingFolder().empty())
        return ProgramFolder();
    return ChosenWorkingFolder();
}

void SetWorkingFolder(const std::string& path)
{
    ChosenWorkingFolder() = path;
}

std::string CurrentFolder()
{
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

bool SetCurrentFolder(const std::string& path)
{
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::path(path), ec);
    return !ec;
}

} // namespace ui
