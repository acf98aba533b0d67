// Any bytes as System.cfg: every reader of the settings takes them without failing, and the
// font-size reading gives back what writing it stored. The same bytes in a file that can only be
// read are read as they are and never written.

#include "settings/SettingsFile.h"

#include "FuzzFolder.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterFuzzFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteInput(settings::kFileName, data, size);
    if (size > 1 && (data[1] & 1) != 0) {
        Check(::chmod(settings::kFileName, 0444) == 0);
        Check(settings::Ensure() && !settings::CanWrite());
        Check(!settings::WriteByte(static_cast<int>(data[0] % 20), 'x'));
        const std::string read = settings::ReadBytes(0, static_cast<int>(size));
        Check(read == bytes);
        (void)settings::ReadFontSize();
        (void)settings::ReadFontFace();
        return 0;
    }
    for (int pos = 0; pos < 20; ++pos)
        (void)settings::ReadByte(pos);
    (void)settings::ReadBytes(0, 32);
    const int size10 = settings::ReadFontSize();
    Check(size10 >= 0 && size10 <= 999);
    const std::string face = settings::ReadFontFace();
    if (!face.empty()) {
        bool known = false;
        for (const char* f : settings::kFaceList)
            known = known || face == f;
        Check(known);
    }
    if (size > 0) {
        const int value = data[0] % 201;
        Check(settings::WriteFontSize(value) && settings::ReadFontSize() == value);
    }
    return 0;
}
