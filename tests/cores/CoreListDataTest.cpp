// The delivered core list: its readable source and the "CoreList.xls" the build writes from it.
#include "cores/CoreListText.h"
#include "cores/CoreListWriter.h"

#include "PeerPython.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

using namespace cores;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<CoreSourceFamily> DeliveredFamilies()
{
    std::vector<CoreSourceFamily> families;
    std::string error;
    EXPECT_TRUE(ParseCoreListText(ReadFile(VOLCREST_CORELIST_TSV), families, error)) << error;
    return families;
}

// Ve is published beside Ae and Le, each rounded to three or four digits: Ve = Ae x Le within 3 %.
constexpr double kVolumeTolerance = 0.03;
// AP is Ae x AW / 10^4 cm4, kept to four significant digits: within 0.5 %.
constexpr double kAreaProductTolerance = 0.005;
// The ungapped AL of a power ferrite set gives an effective permeability mu_e = AL le / (mu0 Ae)
// below the material's initial permeability (about 2000 to 2400 for PC40, PC95, N87, N97, N27,
// 3C90, 3F3) and, with the residual gap of the mating faces, above a few hundred.
constexpr double kMu0 = 4e-7 * 3.14159265358979;
constexpr double kMinMuE = 700, kMaxMuE = 2600;
// A set of MnZn ferrite (about 4.8 g/cm3) weighs at least 4 g per cm3 of its effective volume.
constexpr double kMinGramsPerCm3 = 4.0;

} // namespace

TEST(CoreListData, EveryFamilyFillsExactlyItsRows)
{
    const std::vector<CoreSourceFamily> families = DeliveredFamilies();
    std::string error;
    EXPECT_TRUE(CheckFamiliesFitRows(families, error)) << error;
    for (const CoreSourceFamily& f : families)
        EXPECT_NE(f.source.find("IEC 60205"), std::string::npos) << f.shape << " names no source";
}

TEST(CoreListData, EveryCoreIsConsistent)
{
    for (const CoreSourceFamily& f : DeliveredFamilies()) {
        for (const CoreSourceRow& r : f.rows) {
            const std::string where = f.shape + " " + r.texts[0] + " (line " + std::to_string(r.line) + ")";
            for (const std::string& t : r.texts)
                EXPECT_FALSE(t.empty()) << where;
            for (double v : r.numbers)
                EXPECT_GT(v, 0) << where;
            const CoreNumbers& n = r.numbers;
            EXPECT_NEAR(n[kVe] / (n[kAe] * n[kLe]), 1, kVolumeTolerance) << where << ": Ve against Ae x Le";
            EXPECT_NEAR(n[kAP] / (n[kAe] * n[kAW] / 1e4), 1, kAreaProductTolerance)
                << where << ": AP against Ae x AW / 10^4";
            const double muE = n[kAL] * 1e-9 * n[kLe] * 1e-3 / (kMu0 * n[kAe] * 1e-6);
            EXPECT_GT(muE, kMinMuE) << where << ": AL against Ae and Le";
            EXPECT_LT(muE, kMaxMuE) << where << ": AL against Ae and Le";
            EXPECT_GE(n[kWt] / (n[kVe] * 1e-3), kMinGramsPerCm3) << where << ": weight against Ve";
        }
    }
}

TEST(CoreListData, TheSourceRejectsMalformedLines)
{
    const struct { const char* text; const char* error; } cases[] = {
        {"EE19\tPC40\t19x8x5\t1\t2\t3\t4\t5\t6\t7\n", "line 1: a core before the first family line"},
        {"@EE\n", "line 1: a family line is \"@<shape><TAB><source>\""},
        {"# c\n@EE\tx\nEE19\tPC40\t19x8x5\t1\t2\t3\n", "line 3: a core has 10 columns, this line has 6"},
        {"@EE\tx\nEE19\tPC40\t19x8x5\t1\t2\tthree\t4\t5\t6\t7\n", "line 2: column 5 is not a number: \"three\""},
        {"@EE\tx\nEE19\tPC40\t19x8x5\t1\t2\t\t4\t5\t6\t7\n", "line 2: column 5 is not a number: \"\""},
        {"@EE\tx\n\tPC40\t19x8x5\t1\t2\t3\t4\t5\t6\t7\n", "line 2: column 0 is empty"},
    };
    for (const auto& c : cases) {
        std::vector<CoreSourceFamily> families;
        std::string error;
        EXPECT_FALSE(ParseCoreListText(c.text, families, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CoreListData, FamiliesThatDoNotFitTheRowsAreRefused)
{
    std::vector<CoreSourceFamily> families = DeliveredFamilies();
    std::string error;
    families[1].rows.pop_back();
    EXPECT_TRUE(WriteCoreList(families, error).empty());
    EXPECT_EQ(error, "family " + families[1].shape + " has 28 cores for 29 rows");
    families.erase(families.begin() + 1);
    EXPECT_FALSE(CheckFamiliesFitRows(families, error));
    EXPECT_EQ(error, "family EE is missing");
}

TEST(CoreListData, TheDeliveredFileListsTheSourceRows)
{
    const std::vector<CoreSourceFamily> families = DeliveredFamilies();
    for (int i = 0; i < static_cast<int>(kShapes.size()); ++i) {
        const CoreShape& shape = kShapes[static_cast<std::size_t>(i)];
        RecordingSink sink;
        const CoreTable t = LoadShape(i, sink, VOLCREST_CORELIST_XLS);
        EXPECT_TRUE(sink.messages.empty()) << shape.name;
        EXPECT_EQ(t.shape, shape.name);
        const CoreSourceFamily* f = FindFamily(families, shape.name);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(t.rowCount(), static_cast<int>(f->rows.size())) << shape.name;
        for (int r = 0; r < t.rowCount(); ++r) {
            const CoreSourceRow& src = f->rows[static_cast<std::size_t>(r)];
            EXPECT_EQ(t.numbers[static_cast<std::size_t>(r)], src.numbers) << shape.name << " " << src.texts[0];
            for (int c = 0; c < kFirstNumberColumn; ++c)
                EXPECT_EQ(t.text(r, c), src.texts[static_cast<std::size_t>(c)]) << shape.name;
        }
    }
}

// A reader we did not write: python3 with xlrd reads the delivered file back.
TEST(CoreListData, AnIndependentReaderSeesTheSameCells)
{
    const std::string python = peer::PythonWithXlrd();
    ASSERT_FALSE(python.empty()) << "no python3 that imports xlrd (Debian package python3-xlrd)";

    std::string out;
    ASSERT_TRUE(peer::RunProgram({python, VOLCREST_CORELIST_READER, VOLCREST_CORELIST_XLS}, out)) << out;

    // row, col -> kind and value
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> cells;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream f(line);
        int row = 0, col = 0;
        std::string kind, value;
        f >> row >> col >> kind;
        std::getline(f >> std::ws, value);
        cells[std::make_pair(row, col)] = {kind, value};
    }

    for (const CoreSourceFamily& f : DeliveredFamilies()) {
        const CoreShape* shape = nullptr;
        for (const CoreShape& s : kShapes)
            if (f.shape == s.name)
                shape = &s;
        ASSERT_NE(shape, nullptr);
        // The heading above the family names it and its source.
        EXPECT_EQ(cells[std::make_pair(shape->firstRow - 1, 0)].second, f.shape + " — " + f.source);
        for (std::size_t r = 0; r < f.rows.size(); ++r) {
            const int row = shape->firstRow + static_cast<int>(r);
            for (int c = 0; c < kColumnCount; ++c) {
                const auto& [kind, value] = cells[std::make_pair(row, c)];
                if (c < kFirstNumberColumn) {
                    EXPECT_EQ(kind, "text") << row << "," << c;
                    EXPECT_EQ(value, f.rows[r].texts[static_cast<std::size_t>(c)]) << row << "," << c;
                } else {
                    ASSERT_EQ(kind, "number") << row << "," << c;
                    EXPECT_EQ(std::strtod(value.c_str(), nullptr),
                              f.rows[r].numbers[static_cast<std::size_t>(c - kFirstNumberColumn)])
                        << row << "," << c;
                }
            }
        }
    }
    // Column headings of the file.
    EXPECT_EQ(cells[std::make_pair(2, 0)].second, "类型");
    EXPECT_EQ(cells[std::make_pair(2, 9)].second, "Wt(g)");
}
