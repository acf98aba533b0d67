#pragma once
// Helpers of the shell's window tests: settings bytes as one string, and stub module openers that
// record what was opened, with byte 5 as it was at that moment.

#include "window_bases/ModuleOpeners.h"
#include "settings/SettingsFile.h"

#include "platform/ui/Dialog.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace shelltest {

// The whole of System.cfg.
inline std::string SettingsBytes()
{
    std::ifstream in(settings::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void SetSettings(const std::string& bytes)
{
    std::ofstream(settings::kFileName, std::ios::binary | std::ios::trunc) << bytes;
}

struct Opened {
    std::string module;
    char variant;  // byte 5 when the opener ran
    ui::Dialog* owner;
};

// Registers a recording opener for every module for its lifetime.
class StubOpeners {
public:
    StubOpeners()
    {
        for (const char* m : kModules)
            bases::ModuleOpeners::Register(m, [this, m](ui::Dialog& owner) {
                opened.push_back({m, settings::ReadByte(settings::kSchematicVariant), &owner});
            });
    }
    ~StubOpeners()
    {
        for (const char* m : kModules)
            bases::ModuleOpeners::Register(m, {});
    }
    std::vector<std::string> Modules() const
    {
        std::vector<std::string> v;
        for (const auto& o : opened)
            v.push_back(o.module);
        return v;
    }
    std::vector<Opened> opened;

    static constexpr const char* kModules[] = {
        bases::kDcDcDesigner,       bases::kFlybackEditDesigner, bases::kForwardDesigner,
        bases::kHalfBridgeDesigner, bases::kRccEditDesigner,     bases::kPushPullDesigner,
        bases::kFullBridgeDesigner, bases::kSchematicDesigner,   bases::kLoopSheet,
        bases::kToolSheet,
    };
};

} // namespace shelltest
