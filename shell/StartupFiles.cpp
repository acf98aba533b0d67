#include "shell/StartupFiles.h"

#include "scripting/FileAccess.h"

namespace shell {

bool CreateStartupFiles()
{
    bool all = true;
    for (const char* name : kStartupFiles) {
        std::FILE* f = file::OpenOrCreate(name);
        if (!f) {
            all = false;
            continue;
        }
        std::fclose(f);
    }
    return all;
}

} // namespace shell
