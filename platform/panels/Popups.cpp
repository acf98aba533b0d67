// The modal popups of the panel runtime: messages, yes/no questions and the file dialog. While a
// test driver is installed it records and answers them instead.

#include "platform/panels/RuntimeImpl.h"
#include "platform/panels/TestDriver.h"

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
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return kNoError;
}

int ConfirmPopup(const std::string& title, const std::string& message)
{
    if (R().driver)
        return R().driver->onConfirm(title, message);
    QMessageBox box(QMessageBox::Question, Q(title), Q(message), QMessageBox::Yes | QMessageBox::No,
                    ActiveParent());
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes ? 1 : 0;
}

int FileSelectPopup(const std::string& defaultDirectory, const std::string& defaultPattern,
                    const std::string& patternList, const std::string& title, FileButton button,
                    bool restrictDirectory, bool restrictExtension, bool allowCancel,
                    bool allowMakeDirectory, std::string& path)
{
    path.clear();
    if (R().driver) {
        PopupRecord req;
        req.kind = PopupRecord::Kind::FileSelect;
        req.title = title;
        req.defaultDirectory = defaultDirectory;
        req.defaultPattern = defaultPattern;
        req.patternList = patternList;
        req.button = button;
        return R().driver->onFileSelect(req, path);
    }
    const QString dir = defaultDirectory.empty() ? QDir::currentPath() : Q(defaultDirectory);
    QStringList filters;
    const QString pattern = Q(defaultPattern);
    QString listed = Q(patternList);
    listed.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (restrictExtension) {
        filters << pattern;
    } else {
        if (!listed.trimmed().isEmpty())
            filters << QStringLiteral("Files (%1)").arg(listed.trimmed());
        if (!pattern.isEmpty() && !listed.split(QLatin1Char(' ')).contains(pattern))
            filters << pattern;
        filters << QStringLiteral("All files (*)");
    }
    for (;;) {
        QFileDialog dlg(ActiveParent(), Q(title), dir);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setOption(QFileDialog::ReadOnly, !allowMakeDirectory);
        dlg.setAcceptMode(button == FileButton::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(button == FileButton::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg.setNameFilters(filters);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
            if (allowCancel)
                return VAL_NO_FILE_SELECTED;
            continue;
        }
        const QFileInfo chosen(dlg.selectedFiles().first());
        if (restrictDirectory && QDir(chosen.absolutePath()) != QDir(dir))
            continue;
        path = chosen.absoluteFilePath().toStdString();
        return chosen.exists() ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
    }
}

} // namespace panels
