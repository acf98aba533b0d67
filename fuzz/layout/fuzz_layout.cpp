// Layout files from outside: any bytes give true with captions in range, or false with no
// caption handed on. The file is checked afterwards: at most one '#' is appended.

#include "scripting/FormulaEngine.h"

#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    const char* name = "Flyback Interface.txt";
    WriteInput(name, data, size);

    static CFormulaEngine engine;
    RecordingSink sink;
    int calls = 0;
    const int windows = size > 0 ? 1 + data[0] % 40 : 18;
    const bool ok = engine.ApplyLayoutFile(
        name, windows,
        [&](int n, const std::string& text) {
            if (n < 1 || n > windows || text.empty())
                std::abort();
            ++calls;
        },
        sink);
    if (!ok && calls != 0)
        std::abort();

    std::ifstream in(name, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), {}};
    const std::string before(reinterpret_cast<const char*>(data), size);
    const bool hadMarker = before.find('#') != std::string::npos;
    if (after != (hadMarker ? before : before + "#"))
        std::abort();
    return 0;
}
