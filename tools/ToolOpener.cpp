#include "tools/ToolOpener.h"

#include "shell/ModuleOpeners.h"
#include "tools/CTool.h"

namespace tools {

void RegisterOpeners()
{
    shell::ModuleOpeners::Register(shell::kToolSheet, [](ui::Dialog& owner) {
        CTool sheet(&owner);
        sheet.DoModal();
    });
}

} // namespace tools
