#pragma once
// Tables of independently worked cases: one case a line, columns between TABs (what is checked,
// its inputs, what it must show), the values of a column between '|'. ReadRows gives the lines
// of any such table split at their TABs; CheckTable runs a table whose results are texts.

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

// One line of a table: its number (from 1), its text and its columns.
struct Row {
    int line = 0;
    std::string text;
    Texts cols;
};

// The lines of the table at `path`; false when the file cannot be read.
inline bool ReadRows(const std::string& path, std::vector<Row>& rows)
{
    std::ifstream table(path);
    if (!table)
        return false;
    std::string text;
    for (int number = 1; std::getline(table, text); ++number)
        rows.push_back({number, text, Split(text, '\t')});
    return true;
}

// What each kind of case shows for its inputs.
using Checks = std::map<std::string, Texts (*)(const Texts&)>;

// Runs every case of the table at `path` through its check and compares what it shows with the
// table's texts, value by value; every kind of check must have cases (a table cut short would
// otherwise pass).
inline void CheckTable(const std::string& path, const Checks& checks)
{
    std::vector<Row> rows;
    ASSERT_TRUE(ReadRows(path, rows)) << path;
    std::map<std::string, int> seen;
    for (const Row& row : rows) {
        const Texts& cols = row.cols;
        ASSERT_EQ(cols.size(), 3u) << row.text;
        const auto check = checks.find(cols[0]);
        ASSERT_NE(check, checks.end()) << row.text;
        const Texts want = Split(cols[2], '|');
        const Texts got = check->second(Split(cols[1], '|'));
        ASSERT_EQ(got.size(), want.size()) << row.text;
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << cols[0] << " " << cols[1] << " value " << i;
        ++seen[cols[0]];
    }
    for (const auto& [name, run] : checks)
        EXPECT_TRUE(seen.count(name)) << name;
}

} // namespace reftable
