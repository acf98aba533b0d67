#include "platform/ui/MessageBox.h"

#include "platform/ui/TestDriver.h"
#include "platform/ui/Types.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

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

// Qt centres a box over its owner, even over one that is not on screen yet (a designer that shows
// the layout file's warning while it opens), which puts the box at the screen's corner. A box
// goes over the nearest window up its owner chain that is on screen, else in the screen's middle.
class PlacedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);  // the box takes its final size here
        if (const QRect area = BoxArea(parentWidget()); area.isValid())
            move(area.center() - (frameGeometry().center() - frameGeometry().topLeft()));
    }
};

} // namespace

QRect BoxArea(const QWidget* owner)
{
    for (const QWidget* w = owner; w; w = w->parentWidget()) {
        const QWidget* window = w->window();
        if (window->isVisible())
            return window->frameGeometry();
        w = window;
    }
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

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
    PlacedBox box(ToQt(icon), QString::fromStdString(shown), QString::fromStdString(text),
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
    PlacedBox box(ToQt(icon), QString::fromStdString(shown), QString::fromStdString(text),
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
