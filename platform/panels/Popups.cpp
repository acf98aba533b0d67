// The modal popups of the panel runtime: messages, yes/no questions and the file dialog. While a
// test driver is installed it records and answers them instead.

#include "platform/panels/RuntimeImpl.h"
#include "platform/panels/TestDriver.h"

#include "platform/common/SaveName.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace panels {

// ---- Popups ----------------------------------------------------------------------------------

namespace {

QWidget* ActiveParent()
{
    return QApplication::activeWindow();
}

} // namespace

int MessagePopup(const std::string& title, const std::string& message)
{
    if (R().driver) {
        R().driver->onMessage(title, message);
        return kNoError;
    }
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(message), QMessageBox::Ok, ActiveParent());
    // Without this Qt guesses the format, and a message that looks like markup would be shown as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return kNoError;
}

// Returns 1 for yes and 0 for any other way of closing the box; an installed driver's answer is
// passed on unchanged.
int ConfirmPopup(const std::string& title, const std::string& message)
{
    if (R().driver)
        return R().driver->onConfirm(title, message);
    QMessageBox box(QMessageBox::Question, Q(title), Q(message), QMessageBox::Yes | QMessageBox::No,
                    ActiveParent());
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes ? 1 : 0;
}

namespace {

// The folder the last file dialog chose a file in: where the next one opens when its caller
// names no folder.
std::string& LastFileFolder()
{
    // One folder for the whole process, empty until a dialog has returned a file.
    static std::string folder;
    return folder;
}

// What the dialog chose, with the chosen filter's extension added to a name typed without one
// (save only), and the folder remembered.
int Chosen(std::string& path, FileButton button, const std::string& filter,
           const std::string& defaultPattern)
{
    // The extension has to be added before the file is looked up below, so that the path handed
    // back and the existence test concern the same final name.
    if (button == FileButton::Save)
        path = files::WithSaveExtension(path, filter, files::FilterExtension(defaultPattern));
    const QFileInfo info(Q(path));
    path = info.absoluteFilePath().toStdString();
    LastFileFolder() = info.absolutePath().toStdString();
    return info.exists() ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
}

} // namespace

int FileSelectPopup(const std::string& defaultDirectory, const std::string& defaultPattern,
                    const std::string& patternList, const std::string& title, FileButton button,
                    bool restrictDirectory, bool restrictExtension, bool allowCancel,
                    bool allowMakeDirectory, std::string& path)
{
    // Cleared first, so a cancelled dialog leaves the caller with an empty path.
    path.clear();
    QStringList filters;
    const QString pattern = Q(defaultPattern);
    QString listed = Q(patternList);
    // Callers separate patterns with semicolons, Qt with spaces: "*.txt;*.csv" ends up as the
    // filter "Files (*.txt *.csv)".
    listed.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (restrictExtension) {
        filters << pattern;
    } else {
        if (!listed.trimmed().isEmpty())
            filters << QStringLiteral("Files (%1)").arg(listed.trimmed());
        // The default pattern gets a filter of its own only if the list lacks it: with
        // "*.txt;*.csv" listed, "*.csv" adds nothing, while "*.log" does. Whole patterns are
        // compared, not parts of them.
        if (!pattern.isEmpty() && !listed.split(QLatin1Char(' ')).contains(pattern))
            filters << pattern;
        // Both branches add at least one filter, which the call to filters.first() below relies
        // on.
        filters << QStringLiteral("All files (*)");
    }
    // The caller's folder wins, then the last chosen folder if it still exists, then the current
    // directory.
    QString dir = Q(defaultDirectory);
    if (dir.isEmpty())
        dir = !LastFileFolder().empty() && QFileInfo(Q(LastFileFolder())).isDir() ? Q(LastFileFolder())
                                                                               : QDir::currentPath();
    // The driver is asked only now because its record includes the folder in which the dialog
    // would have opened.
    if (R().driver) {
        PopupRecord req;
        req.kind = PopupRecord::Kind::FileSelect;
        req.title = title;
        req.defaultDirectory = defaultDirectory;
        req.defaultPattern = defaultPattern;
        req.patternList = patternList;
        req.button = button;
        req.folder = dir.toStdString();
        if (R().driver->onFileSelect(req, path) == VAL_NO_FILE_SELECTED)
            return VAL_NO_FILE_SELECTED;
        // The driver's answer stands for a name typed with the first filter chosen.
        return Chosen(path, button, filters.first().toStdString(), defaultPattern);
    }
    QString selectName;
    // Each pass shows a fresh dialog. The loop ends only with a permitted cancel or with a choice
    // that passes the folder and overwrite checks.
    for (;;) {
        QFileDialog dlg(ActiveParent(), Q(title), dir);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setOption(QFileDialog::ReadOnly, !allowMakeDirectory);
        // The overwrite question comes below, once the extension has been added.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setAcceptMode(button == FileButton::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet; loading insists on an existing file.
        dlg.setFileMode(button == FileButton::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg.setNameFilters(filters);
        if (!selectName.isEmpty())
            dlg.selectFile(selectName);
        // When cancelling is not allowed, closing the dialog just brings it up again.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
            if (allowCancel)
                return VAL_NO_FILE_SELECTED;
            continue;
        }
        std::string chosen = dlg.selectedFiles().first().toStdString();
        const int result = Chosen(chosen, button, dlg.selectedNameFilter().toStdString(), defaultPattern);
        const QFileInfo info(Q(chosen));
        // The file must lie directly in the starting folder; one in a subfolder is turned down
        // too, and the dialog reopens.
        if (restrictDirectory && QDir(info.absolutePath()) != QDir(dir))
            continue;
        // The result was worked out after the extension was added, so the question is about the
        // file that would really be replaced.
        if (button == FileButton::Save && result == VAL_EXISTING_FILE_SELECTED) {
            QMessageBox ask(QMessageBox::Warning, Q(title),
                            info.fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                            QMessageBox::Yes | QMessageBox::No, ActiveParent());
            ask.setTextFormat(Qt::PlainText);
            if (ask.exec() != QMessageBox::Yes) {
                // After a "No" the next dialog opens in the same folder with the refused name
                // filled in, ready to be edited.
                dir = info.absolutePath();
                selectName = info.fileName();
                continue;
            }
        }
        path = chosen;
        return result;
    }
}

} // namespace panels
