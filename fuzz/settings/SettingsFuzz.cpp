// Any bytes as System.cfg: every reader of the settings takes them without failing, and the
// font-size reading gives back what writing it stored.

#include "settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void EnterScratchFolder()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::string tmpl = (std::filesystem::temp_directory_path() / "volcrest-fuzz-XXXXXX").string();
    if (::mkdtemp(tmpl.data()))
        std::filesystem::current_path(tmpl);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder();
    {
        std::ofstream out(settings::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (int pos = 0; pos < 20; ++pos)
        (void)settings::ReadByte(pos);
    (void)settings::ReadBytes(0, 32);
    const int size10 = settings::ReadFontSize();
    if (size10 < 0 || size10 > 999)
        std::abort();
    const std::string face = settings::ReadFontFace();
    if (!face.empty()) {
        bool known = false;
        for (const char* f : settings::kFaceList)
            known = known || face == f;
        if (!known)
            std::abort();
    }
    if (size > 0) {
        const int value = data[0] % 201;
        if (!settings::WriteFontSize(value) || settings::ReadFontSize() != value)
            std::abort();
    }
    return 0;
}
