#include "window_bases/ModuleOpeners.h"

#include <map>

namespace bases {

namespace {
std::map<std::string, ModuleOpeners::Opener>& Table()
{
    static std::map<std::string, ModuleOpeners::Opener> table;
    return table;
}
} // namespace

void ModuleOpeners::Register(const std::string& module, Opener opener)
{
    if (opener)
        Table()[module] = std::move(opener);
    else
        Table().erase(module);
}

bool ModuleOpeners::Open(const std::string& module, ui::Dialog& owner)
{
    auto it = Table().find(module);
    if (it == Table().end())
        return false;
    // A copy: the opener may register or remove openers while it runs.
    const Opener opener = it->second;
    opener(owner);
    return true;
}

} // namespace bases
