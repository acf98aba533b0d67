#pragma once
// Tables of independently worked cases: one case a line, columns between TABs (what is checked,
// its inputs, what it must show), the values of a column between '|'.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace reftable {

using Texts = std::vector<std::string>;

// The parts of `s` between `sep`; an empty part at either end counts.
inline Texts Split(const std::string& s, char sep)
{
    Texts out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep))
        out.push_back(part);
    if (!s.empty() && s.back() == sep)
        out.push_back("");
    return out;
}

// What each kind of case shows for its inputs.
using Checks = std::map<std::string, Texts (*)(const Texts&)>;

// Runs every case of the table at `path` through its check and compares what it shows with the
// table's texts, value by value; every kind of check must have cases (a table cut short would
// otherwise pass).
inline void CheckTable(const std::string& path, const Checks& checks)
{
    std::ifstream table(path);
    ASSERT_TRUE(table) << path;
    std::map<std::string, int> seen;
    std::string line;
    while (std::getline(table, line)) {
        const Texts cols = Split(line, '\t');
        ASSERT_EQ(cols.size(), 3u) << line;
        const auto check = checks.find(cols[0]);
        ASSERT_NE(check, checks.end()) << line;
        const Texts want = Split(cols[2], '|');
        const Texts got = check->second(Split(cols[1], '|'));
        ASSERT_EQ(got.size(), want.size()) << line;
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << cols[0] << " " << cols[1] << " value " << i;
        ++seen[cols[0]];
    }
    for (const auto& [name, run] : checks)
        EXPECT_TRUE(seen.count(name)) << name;
}

} // namespace reftable
