#include "flyback/SchematicOpener.h"

#include "flyback/CSchematicDlg.h"
#include "shell/ModuleOpeners.h"

namespace flyback {

void RegisterOpeners()
{
    shell::ModuleOpeners::Register(shell::kSchematicDesigner,
                                   [](ui::Dialog& owner) { OpenSchematicDesigner(owner); });
}

} // namespace flyback
