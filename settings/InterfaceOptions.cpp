#include "settings/InterfaceOptions.h"

#include "settings/SettingsFile.h"

#include <string>

namespace settings {

InterfaceOptions ReadInterfaceOptions()
{
    const std::string b = ReadBytes(kFlybackInterface, 3);
    return {b[0] != '0', b[1] != '0', b[2] != '0'};
}

bool WriteInterfaceOptions(const InterfaceOptions& options)
{
    const auto flag = [](bool on) { return on ? '1' : '0'; };
    return WriteBytes(kFlybackInterface, {flag(options.flybackSchematic), flag(options.rccSchematic),
                                          flag(options.openDirectly)});
}

} // namespace settings
