/*
 * Registers a callback that creates a new CTool sheet for the given owner and runs it modally.
 */
#include "tools/ToolOpener.h"

#include "window_bases/ModuleOpeners.h"
#include "tools/CTool.h"

namespace tools {

void RegisterOpeners()
{
    bases::ModuleOpeners::Register(bases::kToolSheet, [](ui::Dialog& owner) {
        CTool sheet(&owner);
        sheet.DoModal();
    });
}

} // namespace tools
