/*
 * Hooks a lambda to the loop-sheet key; its sheet lives on the stack until DoModal returns.
 */
#include "loop/LoopOpener.h"

#include "loop/CLoop.h"
#include "window_bases/ModuleOpeners.h"

namespace loop {

void RegisterOpeners()
{
    bases::ModuleOpeners::Register(bases::kLoopSheet, [](ui::Dialog& owner) {
        CLoop sheet(&owner);
        sheet.DoModal();
    });
}

} // namespace loop
