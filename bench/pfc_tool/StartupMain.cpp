// Start-up to the first paint, timed from outside as a whole process. Two programs are built from
// this file: corvane-startup starts Corvane's panels exactly as the program does (the definition
// beside it, all 24 panels, the main panel shown) and ends once the main panel has been painted;
// bare-window shows one plain Qt window of the main panel's size and ends once it has been painted.
// Their ratio is the start-up cost that Corvane adds to a bare Qt program.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef CORVANE_STARTUP
#include "pfc_tool/panels/Corvane.h"
#include "platform/panels/Panels.h"
#endif

namespace {

// Ends the program once the watched window has been shown on the screen: the window system's
// first expose of it, during which the window and all its controls are painted and flushed.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && !seen_) {
            seen_ = true;
            // exit, not quit: quit first asks every window to close, and panels refuse.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watcher;
#ifdef CORVANE_STARTUP
    panels::SetSystemAttribute(panels::ATTR_SCALE_PANELS_TO_SCREEN, 0);
    if (panels::InitRuntime() < 0)
        return 1;
    panels::SetResourceFolder(CORVANE_DIR);
    if (corvane::StartUp() < 0)
        return 1;
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("new"))
            main = w;
    if (!main)
        return 1;
    main->windowHandle()->installEventFilter(&watcher);
#else
    QWidget main;
    main.setWindowTitle(QStringLiteral("new"));
    main.setFixedSize(610, 490);
    main.show();
    main.windowHandle()->installEventFilter(&watcher);
#endif
    return app.exec();
}
