// Formula files from outside: any bytes must end in a result or in one message, never in a
// crash. The file is checked afterwards: at most one '#' is appended, nothing else changes.

#include "scripting/FormulaEngine.h"

#include "fuzz/FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    const char* name = "CCM反激变换器 cfg.txt";
    WriteInput(name, data, size);

    float fields[6] = {12.0f, 3.0f, 0.0f, -2.5f, 1e30f, 0.0f};
    const VariableTable table = {{"Vo", &fields[0]}, {"Po", &fields[1]}, {"Ae", &fields[2]},
                                 {"Le", &fields[3]}, {"Lp", &fields[4]}, {"x", &fields[5]}};
    static CFormulaEngine engine;
    RecordingSink sink;
    const bool ok = engine.RunFormulaFile(name, table, sink);

    std::ifstream in(name, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), {}};
    const std::string before(reinterpret_cast<const char*>(data), size);
    const bool hadMarker = before.find('#') != std::string::npos;
    if (after != (hadMarker ? before : before + "#"))
        std::abort();
    std::size_t errors = 0;
    for (const auto& m : sink.messages)
        if (m.icon == MsgIcon::Error)
            ++errors;
    if (errors != (ok ? 0u : 1u) || engine.busy())
        std::abort();
    return 0;
}
