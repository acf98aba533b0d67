// The Volcrest program: every module library registers its openers here, before the main window
// opens. A module that is not built fails the link instead of leaving its button dead.

#include "designers/DesignerOpeners.h"
#include "flyback/SchematicOpener.h"
#include "loop/LoopOpener.h"
#include "shell/MainApp.h"
#include "tools/ToolOpener.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    designers::RegisterOpeners();
    flyback::RegisterOpeners();
    loop::RegisterOpeners();
    tools::RegisterOpeners();
    CMainApp theApp;
    return theApp.Run();
}
