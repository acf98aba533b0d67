// The project file: 100 numbers of text, entries 0 to 40 carrying the project.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "pfc_tool/calc/ProjectFile.h"

using namespace pfc;

namespace {

// Checks the conversions between project text, the 100-entry ProjectArray and Design, then the
// same data carried through real files. The text tests work in memory with readProjectText and
// writeProjectText, while the file tests first create a TempFolder and then use bare names, so
// that object has to exist before the first file is touched. slurp reads raw bytes, which lets a
// test judge a saved file without going through loadProjectFile.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(PfcProjectText, ReaderAcceptsSeparatorsAndNotations)
{
    // A token counts whole or not at all: "1,2;3" gives 1, because "2;3" is no number and ends the
    // reading. Overflow and underflow still count, as infinity and 0. The byte order mark is a
    // separate literal because its last hex escape would otherwise swallow the 9.
    struct { const char* text; int count; double first[4]; } cases[] = {
        {"1\n2\n3\n4\n", 4, {1, 2, 3, 4}},
        {"  1.5\t-2e3 , 3E-2,,4.\r\n", 4, {1.5, -2000, 0.03, 4}},
        {"+.25 1e+2\n\n\n7 8", 4, {0.25, 100, 7, 8}},
        {"\xEF\xBB\xBF" "9 10", 2, {9, 10, 0, 0}},
        {"1 2 abc 4", 2, {1, 2, 0, 0}},        // reading stops at the first non-number
        {"1 2 3x 4", 2, {1, 2, 0, 0}},
        {"", 0, {0, 0, 0, 0}},
        {" \n\t, ", 0, {0, 0, 0, 0}},
        {"1e999 -1e999 1e-999 5", 4, {INFINITY, -INFINITY, 0, 5}},
        {"1,2;3", 1, {1, 0, 0, 0}},
        {"--1", 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starting at -1 proves that the reader stores a count even for empty text, where 0 is
        // expected.
        int count = -1;
        const ProjectArray a = readProjectText(c.text, &count);
        EXPECT_EQ(count, c.count) << c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a[i], c.first[i]) << c.text << " entry " << i;
        for (int i = 4; i < kProjectEntries; ++i)
            ASSERT_EQ(a[i], 0) << c.text;
    }
}

TEST(PfcProjectText, ReaderTakesAtMostOneHundredNumbers)
{
    std::string text;
    // The numbers run from 1 to 150, so entry 99 must hold 100 and the last 50 must be dropped.
    for (int i = 0; i < 150; ++i)
        text += std::to_string(i + 1) + "\n";
    int count = 0;
    const ProjectArray a = readProjectText(text, &count);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(a[99], 100);
}

TEST(PfcProjectText, WriterPutsEveryNumberOnItsLineAndReadsBackExactly)
{
    ProjectArray a{};
    a[0] = 90;
    // Neither 0.1 nor 1/3 has an exact binary form, so the exact comparison at the end holds only
    // if the writer prints enough digits.
    a[1] = 0.1;
    a[2] = 1.0 / 3;
    a[3] = -2.5e-12;
    a[4] = 123456789012.0;
    a[99] = 7;
    const std::string text = writeProjectText(a);
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        // Ten characters is a minimum width; longer numbers may exceed it.
        EXPECT_GE(line.size(), 10u) << line;
        ++n;
    }
    EXPECT_EQ(n, 100);
    // Eight spaces, "90" and the newline make the 11 characters compared.
    EXPECT_EQ(text.substr(0, 11), "        90\n");
    EXPECT_EQ(readProjectText(text), a);
}

TEST(PfcProjectText, DesignEntries)
{
    Design d;
    d.Vin_min = 90; d.Vin_max = 265; d.line_freq = 50; d.Vout = 400; d.Pout = 100;
    d.effic = 90; d.pwm_freq = 40; d.PFC = 0.99; d.Tmax = 50; d.Rparallele = 3; d.single = 300;
    d.trueL = 0.45; d.Ron = 400; d.Tf = 20; d.Cd = 100; d.Vf = 1; d.Rd = 50; d.truCin = 560;
    d.truCout = 100; d.Rlowmult = 12; d.trueRupmult = 1900; d.zcd = 1; d.actR = 10; d.Rzcd = 15;
    d.OVP = 40; d.RHeff = 1000; d.RLeff = 6.2; d.VAC = 265; d.Po = 100; d.load = 1; d.top = 2;
    d.C1 = 0.68; d.R1 = 47; d.C2 = 0.047;
    d.ant = {1, 1, 0.1, 1, 0.1, 1, 1};
    d.project[41] = 5;  // kept from the last load
    d.project[20] = 77;  // overwritten by the design

    const ProjectArray a = projectFromDesign(d);
    // The position is the file format: load and top are entries 29 and 30, C1, R1 and C2 are 31 to
    // 33, and the seven ant values end at 40.
    const double expected[41] = {90, 265, 50, 400, 100, 90, 40, 0.99, 50, 3, 300, 0.45, 400, 20,
                                 100, 1, 50, 560, 100, 12, 1900, 1, 10, 15, 40, 1000, 6.2, 265,
                                 100, 1, 2, 0.68, 47, 0.047, 1, 1, 0.1, 1, 0.1, 1, 1};
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(a[i], expected[i]) << "entry " << i;
    EXPECT_EQ(a[41], 5);

    Design back;
    designFromProject(back, a);
    // Comparing whole arrays also requires entry 41, which has no design field, to survive the way
    // back.
    EXPECT_EQ(projectFromDesign(back), a);
    EXPECT_EQ(back.load, 1);
    EXPECT_EQ(back.top, 2);
}

TEST(PfcProjectText, IntegerEntriesAreTruncatedTowardZero)
{
    // Values beyond int stop at its limits and NaN becomes 0; a plain cast of these would be
    // undefined. The lowest int is written as a subtraction because 2147483648 does not fit an
    // int.
    struct { double value; int expected; } cases[] = {
        {1.9, 1}, {-1.9, -1}, {0.999, 0}, {2, 2}, {1e300, 2147483647}, {-1e300, -2147483647 - 1},
        {NAN, 0}};
    for (const auto& c : cases) {
        ProjectArray a{};
        a[29] = c.value;
        a[30] = c.value;
        Design d;
        designFromProject(d, a);
        EXPECT_EQ(d.load, c.expected) << c.value;
        EXPECT_EQ(d.top, c.expected) << c.value;
    }
}

TEST(PfcProjectFile, SavedAndLoadedBack)
{
    TempFolder tmp;
    ProjectArray a{};
    // Multiples of 0.25 are exact in binary, and entries 0 to 2 are negative.
    for (int i = 0; i < kProjectEntries; ++i)
        a[i] = i * 1.25 - 3;
    ASSERT_TRUE(saveProjectFile("boost.ini", a));
    const std::string text = slurp("boost.ini");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100);
    // Saved by bare name but loaded by full path, so this also relies on TempFolder being the
    // current folder.
    const auto back = loadProjectFile((tmp.path() / "boost.ini").string());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, a);
}

TEST(PfcProjectFile, ShortFileLeavesZeros)
{
    TempFolder tmp;
    // The unnamed stream is destroyed at the end of the statement, which closes the file before it
    // is loaded.
    std::ofstream("short.txt") << "90, 265\n50\t400";
    const auto a = loadProjectFile("short.txt");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ((*a)[0], 90);
    EXPECT_EQ((*a)[3], 400);
    for (int i = 4; i < kProjectEntries; ++i)
        EXPECT_EQ((*a)[i], 0);
}

TEST(PfcProjectFile, UnreadableAndUnwritableFiles)
{
    TempFolder tmp;
    EXPECT_FALSE(loadProjectFile("missing.ini").has_value());
    std::ofstream("hidden.ini") << "90\n265\n";
    std::filesystem::permissions("hidden.ini", std::filesystem::perms::none,
                                 std::filesystem::perm_options::replace);
    // On POSIX systems the super-user can open a file whatever its mode, so a failed open alone
    // would not give this result there.
    EXPECT_FALSE(loadProjectFile("hidden.ini").has_value());  // for the super-user too
    std::filesystem::create_directory("folder.ini");
    EXPECT_FALSE(loadProjectFile("folder.ini").has_value());

    std::ofstream("locked.ini") << "1\n";
    std::filesystem::permissions("locked.ini", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    const ProjectArray a{};
    // Read-only for whoever runs the tool, the super-user included.
    EXPECT_FALSE(saveProjectFile("locked.ini", a));
    EXPECT_FALSE(saveProjectFile("no-such-folder/x.ini", a));
    EXPECT_FALSE(saveProjectFile("folder.ini", a));
    // A refused save must not have truncated the file first.
    EXPECT_EQ(slurp("locked.ini"), "1\n");
}

TEST(PfcProjectFile, FileNamePart)
{
    // Both slashes separate, and the last of either kind decides; a trailing one leaves an empty
    // name.
    struct { const char* path; const char* name; } cases[] = {
        {"/home/u/boost.ini", "boost.ini"}, {"C:\\designs\\boost.ini", "boost.ini"},
        {"boost.ini", "boost.ini"}, {"/a/b/", ""}, {"D:mixed/dir\\x.txt", "x.txt"}};
    for (const auto& c : cases)
        EXPECT_EQ(fileNamePart(c.path), c.name);
}
