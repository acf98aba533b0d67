#include "loop/LoopOpener.h"

#include "loop/CLoop.h"
#include "shell/ModuleOpeners.h"

namespace loop {

void RegisterOpeners()
{
    shell::ModuleOpeners::Register(shell::kLoopSheet, [](ui::Dialog& owner) {
        CLoop sheet(&owner);
        sheet.DoModal();
    });
}

} // namespace loop
