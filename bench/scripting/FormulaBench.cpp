// A formula run at the size limit of a formula file (4999 tokens before the end marker): the
// whole read, conversion, checks and evaluation that a Calculate pays for.

#include "scripting/FormulaEngine.h"

#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// 294 statements of 17 tokens each and one blank line: 4999 tokens.
std::string LimitFile()
{
    std::string text = "// 4999 tokens\r\n";
    for (int i = 0; i < 294; ++i)
        text += "x = pow(Vo, 2) / 4 + Po * 2 - 1;\r\n";
    return text + "#";
}

void BM_FormulaRunAtTokenLimit(benchmark::State& state)
{
    TempFolder dir;
    const char* name = "CCM反激变换器 cfg.txt";
    {
        std::ofstream out(name, std::ios::binary);
        out << LimitFile();
    }
    float Vo = 12.0f, Po = 3.0f, x = 0.0f;
    const VariableTable table = {{"Vo", &Vo}, {"Po", &Po}, {"x", &x}};
    CFormulaEngine engine;
    RecordingSink sink;
    for (auto _ : state) {
        const bool ok = engine.RunFormulaFile(name, table, sink);
        benchmark::DoNotOptimize(ok);
        if (!ok || !sink.messages.empty()) {
            state.SkipWithError("the formula file did not run");
            break;
        }
    }
}
BENCHMARK(BM_FormulaRunAtTokenLimit)->Unit(benchmark::kMicrosecond);

void BM_LayoutFileOfHundredEntries(benchmark::State& state)
{
    TempFolder dir;
    const char* name = "Flyback Interface.txt";
    {
        std::ofstream out(name, std::ios::binary);
        for (int i = 0; i < 100; ++i)
            out << (1 + i % 40) << "=输出电压(V) " << i << ";\r\n";
        out << "#";
    }
    CFormulaEngine engine;
    RecordingSink sink;
    int calls = 0;
    for (auto _ : state) {
        const bool ok = engine.ApplyLayoutFile(name, 40, [&](int, const std::string&) { ++calls; }, sink);
        benchmark::DoNotOptimize(ok);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_LayoutFileOfHundredEntries)->Unit(benchmark::kMicrosecond);

} // namespace
