// The fuzz targets' settings (fuzz/targets.tsv, which scripts/run-fuzzers follows) against their
// seeds: libFuzzer cuts every input to -max_len, seeds too, so a seed longer than that never
// reaches the reader whole. Every target has settings, every seed fits, and the design reports
// cut to their target's length are still read as reports.

#include "flyback/SavedDesign.h"
#include "platform/xls/Xls.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = VOLCREST_SOURCE_DIR;
const fs::path kBuild = VOLCREST_BINARY_DIR;

struct Settings {
    std::size_t maxLen = 0;
    std::string dictionary;
    std::vector<std::string> realFiles;
};

std::string Text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, Settings> TargetSettings()
{
    std::map<std::string, Settings> out;
    std::istringstream lines(Text(kSource / "fuzz/targets.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t'))
            fields.push_back(cell);
        EXPECT_GE(fields.size(), 4u) << line;
        if (fields.size() < 4)
            continue;
        Settings s;
        s.maxLen = std::stoul(fields[1]);
        s.dictionary = fields[3];
        if (fields.size() > 4) {
            std::istringstream files(fields[4]);
            for (std::string f; files >> f;)
                s.realFiles.push_back(f);
        }
        EXPECT_TRUE(out.emplace(fields[0], s).second) << "twice: " << fields[0];
    }
    return out;
}

// The targets the fuzz folders build: volcrest_fuzz(fuzz_<name> ...).
std::set<std::string> Targets()
{
    std::set<std::string> out;
    const std::regex target(R"(volcrest_fuzz\(fuzz_(\w+))");
    for (const auto& dir : fs::directory_iterator(kSource / "fuzz")) {
        const std::string text = Text(dir.path() / "CMakeLists.txt");
        for (std::sregex_iterator m(text.begin(), text.end(), target), end; m != end; ++m)
            out.insert((*m)[1]);
    }
    return out;
}

// The seeds run-fuzzers gives a target: its seed corpus and its real files (those made by the
// build are left out until it has made them).
std::vector<fs::path> Seeds(const std::string& name, const Settings& s)
{
    std::vector<fs::path> out;
    const fs::path corpus = kSource / "fuzz/corpus" / name;
    if (fs::is_directory(corpus))
        for (const auto& f : fs::directory_iterator(corpus))
            out.push_back(f.path());
    for (const std::string& f : s.realFiles) {
        const bool built = f.rfind("bin/", 0) == 0;
        const fs::path p = built ? kBuild / f : kSource / f;
        if (built && !fs::exists(p))
            continue;
        EXPECT_TRUE(fs::is_regular_file(p)) << name << ": " << p;
        out.push_back(p);
    }
    return out;
}

TEST(FuzzSeeds, EveryTargetHasSettingsAndEverySeedFitsItsLength)
{
    const std::map<std::string, Settings> settings = TargetSettings();
    const std::set<std::string> targets = Targets();
    ASSERT_FALSE(targets.empty());
    for (const std::string& t : targets)
        EXPECT_TRUE(settings.count(t)) << "fuzz_" << t << " has no line in fuzz/targets.tsv";
    for (const auto& [name, s] : settings) {
        EXPECT_TRUE(targets.count(name)) << name << ": no such fuzz target";
        if (s.dictionary != "-") {
            EXPECT_TRUE(fs::is_regular_file(kSource / "fuzz" / (s.dictionary + ".dict"))) << name;
        }
        for (const fs::path& seed : Seeds(name, s))
            EXPECT_LE(fs::file_size(seed), s.maxLen) << name << ": " << seed << " is cut short";
    }
}

TEST(FuzzSeeds, TheReportTargetStartsFromReportsItsReaderTakes)
{
    const std::map<std::string, Settings> settings = TargetSettings();
    ASSERT_TRUE(settings.count("report"));
    const Settings& s = settings.at("report");
    int read = 0;
    for (const fs::path& seed : Seeds("report", s)) {
        std::string bytes = Text(seed);
        bytes.resize(std::min(bytes.size(), s.maxLen));  // as libFuzzer hands it over
        xls::Book book;
        if (book.loadFromMemory(bytes.data(), bytes.size()) && flyback::ReadReport(book).ok())
            ++read;
    }
    EXPECT_GE(read, 1) << "no report seed reaches the report reader";
}

} // namespace
