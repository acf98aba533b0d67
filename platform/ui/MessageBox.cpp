#include "platform/ui/MessageBox.h"

#include "platform/ui/TestDriver.h"
#include "platform/ui/Types.h"

#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

std::string& Name()
{
    static std::string name = "Volcrest";
    return name;
}

QMessageBox::Icon ToQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void SetAppName(const std::string& name)
{
    Name() = name;
}

const std::string& AppName()
{
    return Name();
}

int MessageBox(QWidget* parent, const std::string& text, const std::string& title, MsgIcon icon)
{
    const std::string shown = title.empty() ? AppName() : title;
    if (TestDriver* d = TestDriver::Current()) {
        d->messages.push_back({text, shown, icon});
        return IDOK;
    }
    QMessageBox box(ToQt(icon), QString::fromStdString(shown), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return IDOK;
}

bool YesNoBox(QWidget* parent, const std::string& text, const std::string& title, MsgIcon icon)
{
    const std::string shown = title.empty() ? AppName() : title;
    if (TestDriver* d = TestDriver::Current()) {
        d->messages.push_back({text, shown, icon});
        return d->TakeQuestionAnswer(text);
    }
    QMessageBox box(ToQt(icon), QString::fromStdString(shown), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void BoxSink::show(const std::string& text, const std::string& title, MsgIcon icon)
{
    MessageBox(parent_, text, title, icon);
}

} // namespace ui
