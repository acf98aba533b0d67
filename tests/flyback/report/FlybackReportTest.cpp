// The design report: its rows per variant and mode, and the workbook as xlrd (a reader we did not
// write) reads it back: keys, values, units, fonts, merges, widths and heights.

#include "flyback/FlybackReport.h"
#include "platform/common/MessageSink.h"
#include "platform/xls/Xls.h"
#include "PeerPython.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace flyback;

namespace {

// One cell line of the reader's output. Type and value stay as text so that a test can compare the
// printed form exactly, for example 90.0 and not 90.
struct Cell {
    std::string type;   // text, number, blank
    std::string value;  // JSON text or the number as Python's repr
    int colour = 0;     // font colour index
};

// The reader's output split in two: cells are looked up by zero-based row and column, while the
// other lines are kept whole and must match to the character.
struct Readback {
    std::map<std::pair<int, int>, Cell> cells;
    std::set<std::string> facts;  // the other lines
    // Gives nullptr for a cell that is not in the file, which differs from a cell of type "blank"
    // that has a format but no value. The pointer leads into the map, so the Readback has to
    // outlive it.
    const Cell* at(int r, int c) const
    {
        const auto it = cells.find({r, c});
        return it == cells.end() ? nullptr : &it->second;
    }
};

// Runs the reader script on the file and sorts its output line by line. Without a usable Python it
// records a failure and returns an empty Readback, so callers must check at() for null. ASSERT
// macros cannot be used here because the function returns a value.
Readback ReadBack(const std::string& file)
{
    const std::string python = peer::PythonWithXlrd();
    Readback rb;
    if (python.empty()) {
        ADD_FAILURE() << "no python3 on the PATH can import xlrd (python3-xlrd)";
        return rb;
    }
    std::string out;
    EXPECT_TRUE(peer::RunProgram({python, VOLCREST_REPORT_READER, file}, out)) << out;
    std::stringstream ss(out);
    std::string line;
    while (std::getline(ss, line)) {
        if (line.rfind("cell ", 0) == 0) {
            std::stringstream ls(line.substr(5));
            int r = 0, c = 0;
            Cell cell;
            ls >> r >> c >> cell.type;
            std::string rest;
            std::getline(ls, rest);
            // The stream extraction stops at the space after the type; drop it so that the value
            // starts at its first character.
            rest.erase(0, 1);
            // Texts may hold spaces themselves, so the colour is split off at the last one: "EE
            // 25/13/7" 53 gives the quoted text and 53.
            const auto space = rest.rfind(' ');
            cell.value = rest.substr(0, space);
            cell.colour = std::stoi(rest.substr(space + 1));
            rb.cells[{r, c}] = cell;
        } else {
            rb.facts.insert(line);
        }
    }
    return rb;
}

// Puts an expected text into the quoted form in which the reader prints texts. Chinese characters
// stay as they are, since they are compared unescaped.
std::string Json(const std::string& s)
{
    // The report's texts hold no quotes or backslashes.
    return "\"" + s + "\"";
}

// Builds a calculated design. The defaults come first so that the caller's variant and mode
// override them, and the calculation comes last so that its results belong to that choice.
FlybackDesign Design(FlybackOpener opener, FlybackVariant variant, FlybackMode mode)
{
    FlybackDesign d;
    d.SetDefaults(opener);
    d.Variant = variant;
    d.Mode = mode;
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    return d;
}

// The report of a design saved at a time, as xlrd reads it back.
Readback SavedReport(const FlybackDesign& d, const ReportTime& t = {2013, 10, 31, 9, 5})
{
    // The folder has to last until ReadBack has finished; the return value is complete before the
    // locals are destroyed.
    TempFolder folder;
    const std::string path = (folder.path() / "report.xls").string();
    EXPECT_TRUE(WriteReport(d, t, path));
    return ReadBack(path);
}

FlybackDesign PwmCcm()
{
    return Design(FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::CCM);
}

// The double a record float is written as: the nearest to the float's shortest decimal text
// (the fewest significant digits that read back as the same float).
double ShortestDecimal(float v)
{
    char text[32];
    // Nine significant digits are enough to bring any float back, so the loop ends with a fitting
    // text at the latest there. 0.4f already fits at one digit and gives the double 0.4; 44.886017
    // needs eight. The expected value is thus worked out independently of ReportNumber.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v)
            break;
    }
    return std::strtod(text, nullptr);
}

// One expected row: key, unit, the value (a number or a text), and whether column 4 holds the
// single-blank annotation.
struct Expected {
    // The defaults make the common row short: key, unit and number. A text row must still pass a
    // number, 0, to reach the text parameter; whether the text is empty, and not the number,
    // decides the kind of row, so a result of 0 remains a number.
    Expected(std::string k, std::string u, double n = 0, std::string t = {}, bool b = false)
        : key(std::move(k)), unit(std::move(u)), number(n), text(std::move(t)), blank(b)
    {
    }
    std::string key;
    std::string unit;
    double number;
    std::string text;  // non-empty: a text value
    // True means that the annotation cell holds the text " "; false means that it has no value at
    // all and xlrd calls it blank.
    bool blank;
};

// The eight rows that open the data of every variant, each with the single-blank annotation.
std::vector<Expected> Inputs(const FlybackDesign& d)
{
    return {{"VacMin", "V", d.VacMin, "", true},  {"VacMax", "V", d.VacMax, "", true},
            {"fLine", "Hz", d.fLine, "", true},   {"Efficiency", "%", d.Efficiency, "", true},
            {"Vo", "V", d.Vo, "", true},          {"Io", "A", d.Io, "", true},
            {"Vopp", "mV", d.Vopp, "", true},     {"PerVinpp", "%", d.PerVinpp, "", true}};
}

// Eleven rows common to all variants. The mode is passed in as text because the label depends on
// the variant as well as on the design's mode. The core type is the text ReportCoreType gives for
// a core entered by the user.
std::vector<Expected> Core(const FlybackDesign& d, const std::string& mode)
{
    return {{"Mode", " ", 0, mode, true},   {"CoreType", " ", 0, "未知型号"},
            {"Ae", "mm2", d.Ae},            {"Le", "mm", d.Le},
            {"Bpk", "GS", d.Bpk},           {"Bsat", "GS", d.Bsat},
            {"Cmil", "Cmil/A", d.Cmil},     {"Vor", "V", d.Vor},
            {"PerLLK", "%", d.PerLLK},      {"Vz", "V", d.Vz},
            {"Vdo", "V", d.Vdo}};
}

// The 21 results below the separator, in the same order for every variant. Nf is not among them,
// as only the PWM report adds it at the end.
std::vector<Expected> Results(const FlybackDesign& d)
{
    return {{"Ipkp", "A", d.Ipkp},   {"Irmsp", "A", d.Irmsp}, {"Lp", "μH", d.Lp},
            {"Np", "Ts", d.Np},      {"dp", "mm", d.dp},      {"Ipks", "A", d.Ipks},
            {"Irmss", "A", d.Irmss}, {"Ls", "μH", d.Ls},      {"Ns", "Ts", d.Ns},
            {"ds", "mm", d.ds},      {"Lgap", "mm", d.Lgap},  {"Rlk", "KΩ", d.Rlk},
            {"Clk", "nF", d.Clk},    {"Cin", "μF", d.Cin},    {"Iin", "A", d.Iin},
            {"Vswy", "V", d.Vswy},   {"Isw", "A", d.Isw},     {"VDon", "V", d.VDon},
            {"IDout", "A", d.IDout}, {"VCout", "V", d.VCout}, {"Co", "μF", d.Co}};
}

// A key that marks the row of dashes. It is never expected in the sheet itself; the row loop
// recognises it and checks the dashes instead.
constexpr const char* kSeparator = "separator";

// Strings the blocks together in the order given, which is the order of the rows in the sheet.
std::vector<Expected> Join(std::initializer_list<std::vector<Expected>> parts)
{
    std::vector<Expected> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Case {
    const char* name;
    FlybackOpener opener;
    FlybackVariant variant;
    FlybackMode mode;
    // Counted by hand and not derived from the rows, so it also guards the expected table against
    // a lost or doubled entry.
    int lastDataRow;
};

// Lays out the whole data area for one variant. Only PWM looks at the case's mode; RCC is labelled
// BCM and PSR DCM although their cases pass CCM.
std::vector<Expected> ExpectedRows(const Case& c, const FlybackDesign& d)
{
    const std::vector<Expected> sep{{kSeparator, ""}};
    const std::vector<Expected> aux{{"Vf", "V", d.Vf}, {"Vdf", "V", d.Vdf}};
    const std::vector<Expected> vmos{{"VMos", "V", d.VMos}};
    switch (c.variant) {
    case FlybackVariant::PWM: {
        // The mode changes two things in the PWM report: its label, and the third converter row,
        // which is Tdie in DCM and r in CCM.
        const bool dcm = c.mode == FlybackMode::DCM;
        const std::vector<Expected> ic{{"fosc", "KHz", d.fosc},
                                       {"Dmax", "", d.Dmax},
                                       dcm ? Expected{"Tdie", "%", d.Tdie} : Expected{"r", "", d.r}};
        return Join({Inputs(d), ic, Core(d, dcm ? "DCM" : "CCM"), aux, vmos, sep, Results(d),
                     {{"Nf", "Ts", d.Nf}}});
    }
    case FlybackVariant::RCC:
        // RCC shows fosc under the key fmin and has neither the auxiliary rows Vf and Vdf nor a
        // row for Tdie or r.
        return Join({Inputs(d), {{"fmin", "KHz", d.fosc}, {"Dmax", "", d.Dmax}}, Core(d, "BCM"),
                     vmos, sep, Results(d)});
    case FlybackVariant::PSR:
        // PSR shows fosc under the key fmax. Td/T is expected as the constant 45 and is not taken
        // from the design.
        return Join({Inputs(d),
                     {{"fmax", "KHz", d.fosc}, {"Dmax", "", d.Dmax}, {"Tdie", "%", d.Tdie},
                      {"Td/T", "%", 45.0}, {"Vcs", "V", d.Vcs}, {"Rsense", "Ω", d.Rsense}},
                     Core(d, "DCM"), aux, vmos, sep, Results(d)});
    }
    // Reached only by a value outside the three variants; the empty list then fails the row count
    // in the test.
    return {};
}

class FlybackReportVariants : public ::testing::TestWithParam<Case> {};

// Walks the expected rows and the sheet in step, then checks that nothing follows them but the
// empty grid. The description in column 1 is not compared here.
TEST_P(FlybackReportVariants, RowsReadBackByXlrd)
{
    const Case c = GetParam();
    const FlybackDesign d = Design(c.opener, c.variant, c.mode);
    const Readback rb = SavedReport(d);

    const std::vector<Expected> rows = ExpectedRows(c, d);
    // The table has to have the right length before the walk starts, or every later row would be
    // reported as wrong. For PWM, 48 rows from row 8 end at 8 + 48 - 1 = 55.
    ASSERT_EQ(kReportFirstDataRow + static_cast<int>(rows.size()) - 1, c.lastDataRow);
    int r = kReportFirstDataRow;
    for (const Expected& e : rows) {
        SCOPED_TRACE("row " + std::to_string(r) + " " + e.key);
        // A separator row has dashes in all five columns, each run with its own length, and none
        // of the key, value and unit checks apply to it.
        if (e.key == kSeparator) {
            const int dashes[] = {62, 79, 18, 18, 26};
            for (int col = 0; col < 5; ++col) {
                const Cell* cell = rb.at(r, col);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->value, Json(std::string(static_cast<std::size_t>(dashes[col]), '-')));
            }
            ++r;
            continue;
        }
        const Cell* key = rb.at(r, 0);
        const Cell* value = rb.at(r, 2);
        const Cell* unit = rb.at(r, 3);
        const Cell* note = rb.at(r, 4);
        // The pointers are dereferenced below, so a missing cell has to end the test here.
        ASSERT_TRUE(key && value && unit && note);
        EXPECT_EQ(key->value, Json(e.key));
        if (e.text.empty()) {
            EXPECT_EQ(value->type, "number");
            // Python's repr round-trips the double exactly; e.number is the record's float.
            EXPECT_EQ(std::stod(value->value), ShortestDecimal(static_cast<float>(e.number)))
                << value->value;
        } else {
            EXPECT_EQ(value->type, "text");
            EXPECT_EQ(value->value, Json(e.text));
        }
        EXPECT_EQ(unit->type, "text");
        EXPECT_EQ(unit->value, Json(e.unit));
        EXPECT_EQ(note->type, e.blank ? "text" : "blank");
        if (e.blank) {
            EXPECT_EQ(note->value, Json(" "));
        }
        EXPECT_EQ(key->colour, kBodyOrange);
        ++r;
    }
    // Below the data the grid stays blank down to row 59.
    for (; r <= kReportLastGridRow; ++r)
        for (int col = 0; col < 5; ++col) {
            // r carries on from the last data row, so for RCC this covers rows 52 to 59. The cells
            // must exist and be blank: formatted, but without a value.
            const Cell* cell = rb.at(r, col);
            ASSERT_NE(cell, nullptr) << r << "," << col;
            EXPECT_EQ(cell->type, "blank") << r << "," << col;
        }
    // The row after the grid must have no cell at all, not even a blank one.
    EXPECT_EQ(rb.at(kReportLastGridRow + 1, 0), nullptr);
}

// The case's name becomes the suffix of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, FlybackReportVariants,
    ::testing::Values(Case{"PwmCcm", FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::CCM, 55},
                      Case{"PwmDcm", FlybackOpener::FlybackButton, FlybackVariant::PWM, FlybackMode::DCM, 55},
                      Case{"Rcc", FlybackOpener::RccButton, FlybackVariant::RCC, FlybackMode::CCM, 51},
                      Case{"Psr", FlybackOpener::SchemeList, FlybackVariant::PSR, FlybackMode::CCM, 57}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Checks the fixed texts and the look of one PWM report. The texts are found by position, the
// formatting by whole lines of the reader's output.
TEST(FlybackReport, TitleProjectDateFontsMergesWidthsAndHeights)
{
    const Readback rb = SavedReport(PwmCcm());

    const struct {
        int r, c;
        const char* text;
    } fixed[] = {{2, 1, "Design Report"}, {4, 0, "Project:"}, {4, 1, "PWM—12V5A Flyback"},
                 {4, 3, "Date:"},         {4, 4, "2013-10-31 9:5"},
                 {7, 0, "Item"},          {7, 1, "Description"}, {7, 2, "Result"},
                 {7, 3, "Units"},         {7, 4, "Annotate"}};
    for (const auto& f : fixed) {
        const Cell* cell = rb.at(f.r, f.c);
        ASSERT_NE(cell, nullptr) << f.text;
        EXPECT_EQ(cell->value, Json(f.text));
    }
    // The numbers are in the file's own units. Font and row heights are twentieths of a point: 760
    // is 38 pt and 320 is 16 pt. Column widths are 1/256 of a character: 3840 is 15 characters.
    // Merges give the first row, the row after the last, then the columns likewise, so "merge 2 3
    // 1 5" is row 2, columns 1 to 4.
    for (const char* fact : {
             "sheets 1", "sheet \"Design Report\"",
             // Title: 38 pt pink; the body font ends orange (it was blue until the separator).
             "font 2 1 \"Century Gothic\" 760 14", "font 7 0 \"Century Gothic\" 200 53",
             "merge 2 3 1 5", "merge 59 60 0 5",
             "colwidth 0 3840", "colwidth 1 8960", "colwidth 2 2560", "colwidth 3 2560",
             "colwidth 4 5120", "rowheight 2 900", "rowheight 8 320", "rowheight 59 320",
             "gridlines 0",
             // Cell formats: title right, plain left, grid with thin grey 25 % borders and
             // centred vertically, annotate the grid with its number format.
             "xf 8 0 1 1 1 1 1 1 22 22 22 22 \"General\"", "xf 8 4 1 1 1 1 1 1 22 22 22 22 \"General\"",
             "xf 16 4 1 1 1 1 1 1 22 22 22 22 \"_($* # ##0.00_);_($* (# ##0.00);_($* -??_);_(@_)\""})
        EXPECT_TRUE(rb.facts.count(fact)) << fact;
    // Title and plain cells have no borders; the colour of an absent border does not matter.
    for (const char* prefix : {"xf 2 1 3 2 0 0 0 0 ", "xf 4 0 1 2 0 0 0 0 "}) {
        // The facts are sorted, so if any begins with the prefix, the first one not less than it
        // does too; looking at that single entry is enough.
        const auto it = rb.facts.lower_bound(prefix);
        EXPECT_TRUE(it != rb.facts.end() && it->rfind(prefix, 0) == 0) << prefix;
    }
    // The descriptions are the Chinese texts.
    ASSERT_NE(rb.at(8, 1), nullptr);
    EXPECT_EQ(rb.at(8, 1)->value, Json("最低交流输入电压有效值"));
    ASSERT_NE(rb.at(33, 0), nullptr);
    // Row 33 is the PWM separator: 8 inputs, 3 converter, 11 core, 2 auxiliary and 1 VMos rows
    // fill rows 8 to 32.
    EXPECT_EQ(rb.at(33, 0)->value, Json(std::string(62, '-')));
}

TEST(FlybackReport, ValuesAreTheShortestDecimalsOfTheRecord)
{
    const Readback rb = SavedReport(PwmCcm());
    // Python's repr of what xlrd reads: the float's own decimal, not its widened binary value
    // (0.4f widened is 0.4000000059604645).
    const struct {
        int row;
        const char* key;
        const char* repr;
    } rows[] = {{17, "Dmax", "0.4"},        {18, "r", "0.5"},        {29, "Vdo", "0.8"},
                {31, "Vdf", "0.6"},         {26, "Vor", "44.886017"}, {8, "VacMin", "90.0"},
                {34, "Ipkp", "2.970487"},   {55, "Nf", "4.0"}};
    for (const auto& r : rows) {
        ASSERT_NE(rb.at(r.row, 2), nullptr) << r.key;
        // The rows are fixed numbers, so checking the key first tells a shifted layout from a
        // wrong value.
        EXPECT_EQ(rb.at(r.row, 0)->value, Json(r.key));
        EXPECT_EQ(rb.at(r.row, 2)->value, r.repr) << r.key;
    }
    // From here on the conversion is tested directly, without a workbook.
    EXPECT_EQ(ReportNumber(0.1f), 0.1);
    EXPECT_EQ(ReportNumber(1e-7f), 1e-7);
    // Large floats too: their shortest decimal, not every integer digit of the binary value.
    EXPECT_EQ(ReportNumber(3812697856.0f), 3812697900.0);
    // Floats of this size are 8 apart, so 123456790, only 2 away, still reads back as 123456792
    // and needs one digit less.
    EXPECT_EQ(ReportNumber(123456792.0f), 123456790.0);
    EXPECT_EQ(ReportNumber(-2924794.75f), -2924794.8);  // a tie of two 8-digit decimals
    EXPECT_EQ(ReportNumber(3.4028235e38f), 3.4028235e38);
    EXPECT_EQ(ReportNumber(-0.0f), 0.0);
    // -0.0 equals 0.0, so the comparison above cannot see the sign.
    EXPECT_TRUE(std::signbit(ReportNumber(-0.0f)));
    EXPECT_TRUE(std::isinf(ReportNumber(-HUGE_VALF)) && ReportNumber(-HUGE_VALF) < 0);
    // NaN equals nothing, itself included, so it needs its own check and is left out of the round
    // trip below.
    EXPECT_TRUE(std::isnan(ReportNumber(NAN)));
    // Every one of them reads back as the float it was written from.
    for (float f : {0.1f, 1e-7f, 3812697856.0f, -2924794.75f, 3.4028235e38f, -3.4028235e38f,
                    7.04e-26f, -HUGE_VALF})
        EXPECT_EQ(FromReportNumber(ReportNumber(f)), f) << f;
}

TEST(FlybackReport, PrintsOnA4PortraitOnePageWideWithTheProjectInTheHeader)
{
    const FlybackDesign d = Design(FlybackOpener::SchemeList, FlybackVariant::PSR, FlybackMode::CCM);
    // With two digits in every part, this is the longest date text for a four-digit year; column 4
    // is still expected at its usual width of 5120.
    const Readback rb = SavedReport(d, {2026, 12, 21, 23, 59});
    for (const char* fact : {"printarea 0 0 60 0 5", "fittopage 1", "setup 9 100 1 0 1 1",
                             "header \"&CPSR—5V1A Flyback\"", "margin left 0.5", "margin right 0.5",
                             "margin top 0.75", "margin bottom 0.75", "margin header 0.3",
                             "colwidth 4 5120"})
        EXPECT_TRUE(rb.facts.count(fact)) << fact;
    EXPECT_EQ(rb.at(4, 4)->value, Json("2026-12-21 23:59"));
}

// Checks the conversion twice, on its own and through the saved workbook. The stored text has a
// prefix that the report drops, and a core entered by the user is shown as an unknown type.
TEST(FlybackReport, CoreTypeOfUserAndPickedCores)
{
    const struct {
        const char* coreType;
        const char* shown;
    } cases[] = {{"磁芯:用户输入", "未知型号"}, {"磁芯:EE19", "EE19"}, {"磁芯:EE 25/13/7", "EE 25/13/7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReportCoreType(c.coreType), c.shown);
        FlybackDesign d = PwmCcm();
        // Set after the calculation, so that only the text changes and the numbers remain those of
        // the PWM design.
        d.CoreType = c.coreType;
        const Readback rb = SavedReport(d, {});
        ASSERT_NE(rb.at(20, 2), nullptr);
        EXPECT_EQ(rb.at(20, 0)->value, Json("CoreType"));
        EXPECT_EQ(rb.at(20, 2)->value, Json(c.shown));
    }
}

TEST(FlybackReport, ProjectAndDateTexts)
{
    const struct {
        FlybackVariant variant;
        float Vo, Io;
        // The numbers are written in short form: 1.5 and 0.35 stay plain, while 0.0125 is expected
        // with an exponent of three digits, 1.25e-002.
        const char* text;
    } projects[] = {{FlybackVariant::PWM, 12, 5, "PWM—12V5A Flyback"},
                    {FlybackVariant::RCC, 5, 1.5f, "RCC—5V1.5A Flyback"},
                    {FlybackVariant::PSR, 3.3f, 0.35f, "PSR—3.3V0.35A Flyback"},
                    {FlybackVariant::PWM, 48, 0.0125f, "PWM—48V1.25e-002A Flyback"}};
    for (const auto& p : projects) {
        // Neither the defaults nor a calculation are needed, as the text is expected to follow
        // from these three fields alone.
        FlybackDesign d;
        d.Variant = p.variant;
        d.Vo = p.Vo;
        d.Io = p.Io;
        EXPECT_EQ(ProjectText(d), p.text);
    }
    // No part is padded with zeros: five past nine is 9:5 and midnight is 0:0.
    EXPECT_EQ(DateText({2013, 10, 31, 9, 5}), "2013-10-31 9:5");
    EXPECT_EQ(DateText({2026, 1, 2, 23, 59}), "2026-1-2 23:59");
    EXPECT_EQ(DateText({2026, 12, 21, 0, 0}), "2026-12-21 0:0");
}

// Failure has to come back as false. The first path lies in a folder that does not exist and must
// not be created; the second names a folder where a file is wanted.
TEST(FlybackReport, UnwritablePathFails)
{
    TempFolder folder;
    const FlybackDesign d = PwmCcm();
    EXPECT_FALSE(WriteReport(d, {}, (folder.path() / "missing" / "r.xls").string()));
    EXPECT_FALSE(WriteReport(d, {}, folder.path().string()));
}

} // namespace
