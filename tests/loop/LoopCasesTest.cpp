// The three pages' calculations over random and boundary inputs, against cases.tsv: results that
// cases.py worked out from the pages' rules on its own. Each line names the page and model, the
// inputs, and after '|' the results the page shows.

#include "loop/CurrentMode.h"
#include "loop/TypeThree.h"
#include "loop/TypeTwo.h"

#include "FloatAgreement.h"
#include "ReferenceTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Case {
    int line = 0;
    std::string kind;
    std::map<std::string, float> in;
    std::vector<std::pair<std::string, double>> out;
};

// Each line: the kind, then name=value cells, the inputs and after a cell "|" the results.
std::vector<Case> ReadCases()
{
    std::vector<reftable::Row> rows;
    reftable::ReadRows(VOLCREST_SOURCE_DIR "/tests/loop/cases.tsv", rows);
    std::vector<Case> cases;
    for (const reftable::Row& row : rows) {
        Case c;
        c.line = row.line;
        c.kind = row.cols.empty() ? std::string() : row.cols[0];
        bool results = false;
        for (std::size_t i = 1; i < row.cols.size(); ++i) {
            const std::string& cell = row.cols[i];
            if (cell == "|") {
                results = true;
                continue;
            }
            const auto eq = cell.find('=');
            const std::string name = cell.substr(0, eq);
            const double value = std::strtod(cell.c_str() + eq + 1, nullptr);
            if (results)
                c.out.emplace_back(name, value);
            else
                c.in[name] = static_cast<float>(value);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

// The engine's results by name.
std::map<std::string, float> RunEngine(const Case& c)
{
    const auto& in = c.in;
    if (c.kind.rfind("current", 0) == 0) {
        loop::CurrentModeRecord r;
        r.Vo = in.at("Vo"), r.Io = in.at("Io"), r.Co = in.at("Co"), r.ESR = in.at("ESR");
        r.D = in.at("D"), r.Vin = in.at("Vin"), r.L = in.at("L"), r.Vs = in.at("Vs");
        r.Ri = in.at("Ri"), r.fs = in.at("fs"), r.fc = in.at("fc"), r.R1 = in.at("R1");
        r.gm = in.at("gm"), r.Vref = in.at("Vref");
        loop::CalculateCurrentMode(r, c.kind == "current-gm" ? loop::Amplifier::Transconductance
                                                             : loop::Amplifier::OpAmp);
        return {{"GdB", r.GdB}, {"C1", r.C1}, {"R2", r.R2}, {"C2", r.C2},
                {"fp", r.fp},   {"fz", r.fz}, {"fI", r.fI}};
    }
    if (c.kind.rfind("type2", 0) == 0) {
        loop::TypeTwoRecord r;
        r.Vo = in.at("Vo"), r.Io = in.at("Io"), r.Iomin = in.at("Iomin"), r.Vinmax = in.at("Vinmax");
        r.fs = in.at("fs"), r.Co = in.at("Co"), r.ESR = in.at("ESR"), r.Vref = in.at("Vref");
        r.Vramp = in.at("Vramp"), r.L = in.at("L"), r.D = in.at("D"), r.fc = in.at("fc");
        r.PMset = in.at("PMset"), r.R1 = in.at("R1"), r.fp1 = in.at("fp1"), r.fz1 = in.at("fz1");
        const bool forward = c.kind.rfind("type2-forward", 0) == 0;
        const loop::PowerStage stage = forward ? loop::PowerStage::Forward : loop::PowerStage::DcmFlyback;
        if (c.kind.find("nostep2") == std::string::npos)
            loop::TypeTwoStep2(r, stage);
        loop::TypeTwoStep4(r, stage);
        return {{"f1", r.f1}, {"fesr", r.fesr}, {"Gesr", r.Gesr}, {"C1", r.C1}, {"C2", r.C2},
                {"R2", r.R2}, {"PM", r.PM},     {"fz1", r.fz1},   {"fp1", r.fp1}};
    }
    loop::TypeThreeRecord r;
    r.fp1 = in.at("fp1"), r.fp2 = in.at("fp2"), r.fz1 = in.at("fz1"), r.fz2 = in.at("fz2");
    r.fc = in.at("fc"), r.GdB = in.at("GdB"), r.R1 = in.at("R1");
    loop::CalculateTypeThree(r);
    return {{"C1", r.C1}, {"C2", r.C2}, {"C3", r.C3}, {"R2", r.R2}, {"R3", r.R3}, {"f0", r.f0}};
}

TEST(LoopCases, EveryPageAgreesWithTheIndependentlyWorkedTable)
{
    const std::vector<Case> cases = ReadCases();
    ASSERT_FALSE(cases.empty()) << "cases.tsv not found";
    for (const Case& c : cases) {
        SCOPED_TRACE("cases.tsv line " + std::to_string(c.line) + " (" + c.kind + ")");
        const std::map<std::string, float> got = RunEngine(c);
        for (const auto& [name, expected] : c.out)
            EXPECT_TRUE(floatcmp::AgreesAsFloat(got.at(name), expected)) << name;
    }
}

} // namespace
