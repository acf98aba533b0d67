// Corvane: the PFC pre-regulator design tool. It takes no arguments and starts with a new project.

#include <QApplication>

#include "pfc_tool/panels/Corvane.h"
#include "platform/panels/Panels.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvane");
    panels::SetSystemAttribute(panels::ATTR_SCALE_PANELS_TO_SCREEN, 0);
    if (panels::InitRuntime() < 0)
        return -1;
    return corvane::WinMain();
}
