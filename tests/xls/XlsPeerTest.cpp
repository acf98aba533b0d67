// Peer checks: python3-xlrd reads what the writer saves, and the reader agrees with xlrd on a
// workbook that LibreOffice wrote (tests/xls/fixtures, made by scripts/make-xls-fixture).
#include "PeerPython.h"
#include "TempFolder.h"

#include "platform/xls/Xls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct XlrdView {
    std::vector<std::string> lines;
    bool has(const std::string& line) const
    {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    }
};

XlrdView XlrdRead(const std::string& file)
{
    static const std::string python = peer::PythonWithXlrd();
    XlrdView v;
    if (python.empty()) {
        ADD_FAILURE() << "no python3 on the PATH can import xlrd (scripts/setup-deps installs python3-xlrd)";
        return v;
    }
    std::string out;
    const std::string script = std::string(VOLCREST_SOURCE_DIR) + "/tests/xls/xlrd_dump.py";
    EXPECT_TRUE(peer::RunProgram({python, script, file}, out)) << "xlrd could not read " << file << "\n" << out;
    std::stringstream ss(out);
    std::string line;
    while (std::getline(ss, line))
        v.lines.push_back(line);
    return v;
}

// JSON string text as the dump writes it (ensure_ascii off): only quotes, backslashes and
// control characters are escaped.
std::string Json(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string UnJson(const std::string& s)
{
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\\' && i + 2 < s.size()) {
            const char e = s[++i];
            if (e == 'u' && i + 4 < s.size()) {
                out += static_cast<char>(std::strtol(s.substr(i + 1, 4).c_str(), nullptr, 16));
                i += 4;
            } else if (e == 'n') {
                out += '\n';
            } else if (e == 't') {
                out += '\t';
            } else {
                out += e;
            }
        } else {
            out += s[i];
        }
    }
    return out;
}

// Every cell xlrd reports reads the same through our reader, and our reader has no cells that
// xlrd does not report. Returns how the cells were typed, for the callers' coverage checks.
std::multiset<std::string> ExpectSameCells(const XlrdView& v, const xls::Sheet& s)
{
    std::multiset<std::string> kinds;
    std::set<std::pair<int, int>> seen;
    for (const std::string& l : v.lines) {
        if (l.rfind("cell ", 0) != 0)
            continue;
        std::istringstream in(l.substr(5));
        int r, c;
        std::string kind;
        in >> r >> c >> kind;
        std::string value;
        std::getline(in, value);
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        SCOPED_TRACE(l);
        seen.insert({r, c});
        kinds.insert(kind);
        if (kind == "text") {
            EXPECT_EQ(s.cellType(r, c), xls::CellType::Text);
            EXPECT_EQ(s.readStr(r, c), UnJson(value));
        } else if (kind == "number" || kind == "date") {
            EXPECT_EQ(s.cellType(r, c), xls::CellType::Number);
            EXPECT_EQ(s.readNum(r, c), std::strtod(value.c_str(), nullptr));
        } else if (kind == "bool") {
            EXPECT_EQ(s.cellType(r, c), xls::CellType::Other);
            EXPECT_EQ(s.readBool(r, c), value == "1");
        } else if (kind == "error") {
            EXPECT_EQ(s.cellType(r, c), xls::CellType::Error);
            EXPECT_EQ(s.errorCode(r, c), std::atoi(value.c_str()));
        } else {
            EXPECT_EQ(s.cellType(r, c), xls::CellType::Empty);
        }
    }
    for (int r = s.firstRow(); r < s.lastRow(); ++r)
        for (int c = s.firstCol(); c < s.lastCol(); ++c) {
            if (s.cell(r, c)) {
                EXPECT_TRUE(seen.count({r, c})) << "only our reader sees a cell at " << r << "," << c;
            }
        }
    return kinds;
}

// A workbook shaped like the design report: two fonts, four formats, widths, heights, merges.
xls::Writer ReportLikeBook()
{
    xls::Writer w("Design Report");
    w.setDisplayGridlines(false);
    xls::Font body = w.addFont();
    body.setSize(10);
    body.setColor(12);
    body.setName("Century Gothic");
    xls::Font title = w.addFont(body);
    title.setSize(38);
    title.setColor(14);
    xls::Font bold = w.addFont();
    bold.setBold(true);
    bold.setName("宋体");
    const int custom = w.addCustomNumFormat("_($* # ##0.00_);_($* (# ##0.00);_($* -??_);_(@_)");
    xls::Format plain = w.addFormat();
    plain.setFont(body);
    plain.setAlignH(xls::AlignH::Left);
    xls::Format titleFmt = w.addFormat();
    titleFmt.setFont(title);
    titleFmt.setAlignH(xls::AlignH::Right);
    xls::Format grid = w.addFormat(plain);
    grid.setBorder(xls::Border::Thin);
    grid.setBorderColor(22);
    grid.setAlignV(xls::AlignV::Center);
    xls::Format annotate = w.addFormat(grid);
    annotate.setNumFormat(custom);
    xls::Format mixed = w.addFormat();
    mixed.setFont(bold);
    mixed.setBorder(xls::Border::Double);
    mixed.setBorderBottom(xls::Border::Thick);
    mixed.setBorderColor(63);
    mixed.setAlignH(xls::AlignH::Center);
    mixed.setAlignV(xls::AlignV::Top);
    mixed.setNumFormat(10);

    w.setCol(0, 0, 15);
    w.setCol(1, 1, 35);
    w.setCol(2, 3, 10);
    w.setCol(4, 4, 15);
    w.setRow(2, 45);
    w.writeStr(2, 1, "Design Report", titleFmt);
    w.setMerge(2, 2, 1, 4);
    w.writeStr(4, 0, "Project:", plain);
    w.writeStr(4, 1, "PWM—12V5A Flyback", plain);
    for (int r = 8; r <= 59; ++r) {
        w.setRow(r, 16);
        for (int c = 0; c < 4; ++c)
            w.writeBlank(r, c, grid);
        w.writeBlank(r, 4, annotate);
    }
    w.setMerge(59, 59, 0, 4);
    w.writeStr(8, 0, "VacMin", grid);
    w.writeStr(8, 1, "最低交流输入电压有效值", grid);
    w.writeNum(8, 2, static_cast<double>(85.0f), grid);
    w.writeStr(8, 3, "V", grid);
    w.writeStr(8, 4, " ", grid);
    w.writeStr(9, 3, "", grid);
    w.writeNum(9, 2, static_cast<double>(0.1f), grid);
    w.writeNum(10, 2, -273.15, grid);
    w.writeBool(11, 2, true, grid);
    w.writeStr(12, 0, std::string(9000, 'L') + "尾", mixed);
    w.writeNum(12, 1, 0.25, mixed);
    body.setColor(53);  // after the cells: every body-font cell shows orange
    return w;
}

TEST(XlsPeer, XlrdReadsTheWritersBook)
{
    TempFolder tmp;
    const xls::Writer w = ReportLikeBook();
    ASSERT_TRUE(w.save("report.xls"));
    const XlrdView v = XlrdRead((tmp.path() / "report.xls").string());
    for (const std::string& l : v.lines)
        EXPECT_NE(l.rfind("log ", 0), 0u) << "xlrd complains: " << l;
    const char* grid = " \"Century Gothic\" 200 53 0 1 1 1 1 1 1 22 22 22 22 \"General\"";
    const std::string expected[] = {
        "sheets 1",
        "sheet \"Design Report\"",
        "gridlines 0",
        "cell 2 1 text \"Design Report\"",
        "style 2 1 \"Century Gothic\" 760 14 0 3 2 0 0 0 0 8 8 8 8 \"General\"",
        "cell 4 0 text \"Project:\"",
        "style 4 0 \"Century Gothic\" 200 53 0 1 2 0 0 0 0 8 8 8 8 \"General\"",
        "cell 4 1 text \"PWM—12V5A Flyback\"",
        "cell 8 0 text \"VacMin\"",
        "cell 8 1 text \"最低交流输入电压有效值\"",
        std::string("style 8 1") + grid,
        "cell 8 2 number 85.0",
        std::string("style 8 2") + grid,
        "cell 8 4 text \" \"",
        "cell 9 2 number 0.10000000149011612",
        "cell 9 3 text \"\"",
        "cell 10 2 number -273.15",
        "cell 11 2 bool 1",
        "cell 12 0 text " + Json(std::string(9000, 'L') + "尾"),
        "style 12 0 \"宋体\" 200 32767 1 2 0 6 6 6 5 63 63 63 63 \"0.00%\"",
        "cell 9 4 blank ",
        "style 9 4 \"Century Gothic\" 200 53 0 1 1 1 1 1 1 22 22 22 22 "
        "\"_($* # ##0.00_);_($* (# ##0.00);_($* -??_);_(@_)\"",
        "cell 59 0 blank ",
        "merge 2 3 1 5",
        "merge 59 60 0 5",
        "colwidth 0 3840",
        "colwidth 1 8960",
        "colwidth 2 2560",
        "colwidth 3 2560",
        "colwidth 4 3840",
        "rowheight 2 900 1",
        "rowheight 8 320 1",
        "rowheight 59 320 1",
    };
    for (const std::string& e : expected)
        EXPECT_TRUE(v.has(e)) << "xlrd does not report: " << e;
    xls::Book b;
    ASSERT_TRUE(b.load("report.xls")) << b.errorMessage();
    ExpectSameCells(v, *b.sheet(0));
}

// A report's kind of page set-up: portrait, one page wide, margins 0.5" 0.4" 0.75" 0.7", the
// header 0.3" from the top, the print area A1:E60.
void SetPageSetUp(xls::Writer& w, int paper, const std::string& header)
{
    ASSERT_TRUE(w.setPaper(paper));
    w.setLandscape(false);
    ASSERT_TRUE(w.setPrintFit(1, 0));
    ASSERT_TRUE(w.setMargins(0.5, 0.4, 0.75, 0.7));
    ASSERT_TRUE(w.setHeader(header, 0.3));
    ASSERT_TRUE(w.setPrintArea(0, 59, 0, 4));
}

TEST(XlsPeer, XlrdReadsThePageSetUp)
{
    TempFolder tmp;
    xls::Writer w("Design Report");
    w.writeStr(0, 0, "x");
    w.writeNum(59, 4, 1);
    SetPageSetUp(w, 9, "&CPWM—12V5A && 磁芯");
    ASSERT_TRUE(w.save("setup.xls"));
    const XlrdView v = XlrdRead((tmp.path() / "setup.xls").string());
    for (const std::string& l : v.lines)
        EXPECT_NE(l.rfind("log ", 0), 0u) << "xlrd complains: " << l;
    for (const char* e : {"printarea 0 0 60 0 5", "fittopage 1", "setup 9 100 1 0 1 1",
                          "header \"&CPWM—12V5A && 磁芯\"", "margin left 0.5", "margin right 0.4",
                          "margin top 0.75", "margin bottom 0.7", "margin header 0.3",
                          "margin footer 0.5"})
        EXPECT_TRUE(v.has(e)) << "xlrd does not report: " << e;
    xls::Book b;
    ASSERT_TRUE(b.load("setup.xls")) << b.errorMessage();
    ExpectSameCells(v, *b.sheet(0));

    // Landscape; and a book without a page set-up carries none.
    w.setLandscape(true);
    ASSERT_TRUE(w.save("landscape.xls"));
    EXPECT_TRUE(XlrdRead((tmp.path() / "landscape.xls").string()).has("setup 9 100 1 0 0 1"));
    xls::Writer plain;
    plain.writeNum(0, 0, 1);
    ASSERT_TRUE(plain.save("plain.xls"));
    const XlrdView p = XlrdRead((tmp.path() / "plain.xls").string());
    EXPECT_TRUE(p.has("fittopage 0"));
    for (const std::string& l : p.lines)
        EXPECT_TRUE(l.rfind("setup", 0) && l.rfind("printarea", 0) && l.rfind("header", 0)) << l;

    // Values out of range change nothing.
    EXPECT_FALSE(w.setPaper(0));
    EXPECT_FALSE(w.setPrintFit(-1, 1));
    EXPECT_FALSE(w.setMargins(0.5, -0.1, 1, 1));
    EXPECT_FALSE(w.setHeader(std::string(256, 'h')));
    EXPECT_FALSE(w.setPrintArea(5, 4, 0, 1));
    EXPECT_FALSE(w.setPrintArea(0, 0, 0, 256));
}

TEST(XlsPeer, XlrdReadsManyStringsAndALargeBook)
{
    TempFolder tmp;
    xls::Writer w;
    for (int r = 0; r < 4000; ++r) {
        w.writeStr(r, 0, "磁芯" + std::to_string(r) + std::string(static_cast<std::size_t>(r % 53), 'a'));
        w.writeNum(r, 1, r * 0.5);
    }
    for (int r = 4000; r < 40000; ++r)
        w.writeNum(r, 2, r);
    // Long texts make the file big enough for FAT sectors listed beyond the header (7 MB).
    std::string longText;
    for (int i = 0; i < 10000; ++i)
        longText += "磁";
    for (int r = 0; r < 130; ++r)
        w.writeStr(r, 3, longText + std::to_string(r) + std::string(20000, 'x'));
    ASSERT_TRUE(w.save("big.xls"));
    {
        std::ifstream in("big.xls", std::ios::binary);
        std::uint8_t header[76];
        in.read(reinterpret_cast<char*>(header), sizeof header);
        const std::uint32_t firstDifat = header[68] | header[69] << 8 | header[70] << 16 |
                                         static_cast<std::uint32_t>(header[71]) << 24;
        ASSERT_NE(firstDifat, 0xFFFFFFFEu) << "the file should need DIFAT sectors";
    }
    const XlrdView v = XlrdRead((tmp.path() / "big.xls").string());
    for (const std::string& l : v.lines)
        EXPECT_NE(l.rfind("log ", 0), 0u) << "xlrd complains: " << l;
    EXPECT_TRUE(v.has("cell 3999 0 text \"磁芯3999" + std::string(3999 % 53, 'a') + "\""));
    EXPECT_TRUE(v.has("cell 39999 2 number 39999.0"));
    xls::Book b;
    ASSERT_TRUE(b.load("big.xls")) << b.errorMessage();
    ExpectSameCells(v, *b.sheet(0));
}

// LibreOffice is no dependency of the project: where it is installed, it must open the book too.
TEST(XlsPeer, LibreOfficeOpensTheWritersBook)
{
    const std::string soffice = peer::FindOnPath("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder tmp;
    // With the report's page set-up: LibreOffice must take every record of it, not only xlrd.
    xls::Writer w = ReportLikeBook();
    SetPageSetUp(w, 1, "&CPWM—12V5A Flyback");  // US Letter: LibreOffice names no size for A4
    ASSERT_TRUE(w.save("report.xls"));
    std::string out;
    ASSERT_TRUE(peer::RunProgram({soffice, "-env:UserInstallation=file://" + (tmp.path() / "profile").string(), "--headless",
                     "--convert-to", "fods", "--outdir", (tmp.path() / "out").string(),
                     (tmp.path() / "report.xls").string()},
                    out));
    std::ifstream in(tmp.path() / "out" / "report.fods");
    const std::string fods((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* expected : {"<text:p>Design Report</text:p>", "<text:p>最低交流输入电压有效值</text:p>",
                                 "<text:p>PWM—12V5A Flyback</text:p>", "office:value=\"-273.15\"",
                                 "table:number-columns-spanned=\"4\"", "table:number-columns-spanned=\"5\"",
                                 "style:font-name=\"Century Gothic\"", "fo:color=\"#ff6600\"",
                                 "0.74pt solid #c0c0c0", "style:row-height=\"0.625",
                                 // the page set-up (the top margin is the header's distance)
                                 "fo:page-width=\"8.5in\" fo:page-height=\"11in\"",
                                 "style:print-orientation=\"portrait\"", "style:scale-to-X=\"1\"",
                                 "fo:margin-top=\"0.3in\" fo:margin-bottom=\"0.7in\" "
                                 "fo:margin-left=\"0.5in\" fo:margin-right=\"0.4in\"",
                                 "\">PWM—12V5A Flyback</text:span>",
                                 "table:print-ranges=\"&apos;Design Report&apos;.A1:&apos;Design Report&apos;.E60\""})
        EXPECT_NE(fods.find(expected), std::string::npos) << "LibreOffice does not show " << expected;
}

TEST(XlsPeer, ReaderAgreesWithXlrdOnLibreOfficeFixture)
{
    const std::string path = std::string(VOLCREST_SOURCE_DIR) + "/tests/xls/fixtures/libreoffice.xls";
    xls::Book b;
    ASSERT_TRUE(b.load(path)) << b.errorMessage();
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    const XlrdView v = XlrdRead(path);
    const std::multiset<std::string> kinds = ExpectSameCells(v, *s);
    for (const char* k : {"text", "number", "bool", "error"})
        EXPECT_TRUE(kinds.count(k)) << "the fixture should hold a " << k << " cell";
}

}  // namespace
