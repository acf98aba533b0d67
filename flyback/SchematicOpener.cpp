#include "flyback/SchematicOpener.h"

#include "flyback/CSchematicDlg.h"
#include "window_bases/ModuleOpeners.h"

namespace flyback {

void RegisterOpeners()
{
    bases::ModuleOpeners::Register(bases::kSchematicDesigner,
                                   [](ui::Dialog& owner) { OpenSchematicDesigner(owner); });
}

} // namespace flyback
