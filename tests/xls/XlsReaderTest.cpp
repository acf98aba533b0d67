// The reader on hand-built workbooks: every cell record kind, strings over CONTINUE records,
// the mini stream, damaged files and files of other kinds.
#include "BiffBuild.h"

#include "platform/xls/Xls.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace {

using namespace biff;

// Returns the book even when loading failed, because the failed expectation only marks the test.
// Callers therefore assert that sheet(0) is not null before they use it. Most pass a temporary
// buffer that is gone once the call's statement ends, so the book must not go on pointing into the
// file bytes.
xls::Book Load(const Bytes& file)
{
    xls::Book b;
    EXPECT_TRUE(b.loadFromMemory(file.data(), file.size())) << b.errorMessage();
    return b;
}

// RK: 30-bit integer or the top 30 bits of a double, optionally divided by 100.
std::uint32_t RkInt(int v, bool x100) { return (static_cast<std::uint32_t>(v) << 2) | 2u | (x100 ? 1u : 0u); }
// Keeps the sign, the exponent and the first 18 mantissa bits, so only doubles that need no more
// come back exactly. 1.5 has the high word 0x3FF80000; with the division flag it becomes
// 0x3FF80001 and reads as 0.015. Bit 1 stays clear, which tells the reader that this is not an
// integer.
std::uint32_t RkDouble(double d, bool x100)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return (static_cast<std::uint32_t>(bits >> 32) & 0xFFFFFFFCu) | (x100 ? 1u : 0u);
}

// One table both builds the records and states what must be read back.
TEST(XlsReader, NumbersInEveryEncoding)
{
    struct Case {
        // Left empty for a cell that an earlier record in the table already covers.
        Bytes rec;
        int row, col;
        double value;
    };
    B mulrk;
    // Row 5, first column 2, then three pairs of format index and RK value, and last the final
    // column 4. The reader has to work out the number of pairs from the record length or the
    // column range. The pairs give 7, -3 / 100 = -0.03 and 0.5.
    mulrk.u16(5).u16(2).u16(15).u32(RkInt(7, false)).u16(15).u32(RkInt(-3, true)).u16(15).u32(RkDouble(0.5, false)).u16(4);
    const Case cases[] = {
        {Number(0, 0, 3.141592653589793), 0, 0, 3.141592653589793},
        {Number(0, 1, -1e300), 0, 1, -1e300},
        {Rk(1, 0, RkInt(118, false)), 1, 0, 118},
        {Rk(1, 1, RkInt(-5, false)), 1, 1, -5},
        {Rk(1, 2, RkInt(1234, true)), 1, 2, 12.34},
        {Rk(1, 3, RkDouble(2.5, false)), 1, 3, 2.5},
        {Rk(1, 4, RkDouble(1.5, true)), 1, 4, 0.015},
        {Rec(0x00BD, mulrk), 5, 2, 7},
        {{}, 5, 3, -0.03},
        {{}, 5, 4, 0.5},
    };
    std::vector<Bytes> recs;
    // The two cases without bytes add nothing, so the MULRK record goes in once and is checked
    // through three cells.
    for (const Case& c : cases)
        if (!c.rec.empty())
            recs.push_back(c.rec);
    const xls::Book b = Load(RegularFile(Workbook({}, recs)));
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(s->cellType(c.row, c.col), xls::CellType::Number) << c.row << "," << c.col;
        EXPECT_DOUBLE_EQ(s->readNum(c.row, c.col), c.value) << c.row << "," << c.col;
        EXPECT_FALSE(s->isFormula(c.row, c.col));
        // A number is not turned into text: reading it as a string gives an empty string.
        EXPECT_EQ(s->readStr(c.row, c.col), "");
    }
    // The last row and column are one past the highest used: the cells reach row 5 and column 4,
    // so 6 and 5 are expected.
    EXPECT_EQ(s->firstRow(), 0);
    EXPECT_EQ(s->lastRow(), 6);
    EXPECT_EQ(s->firstCol(), 0);
    EXPECT_EQ(s->lastCol(), 5);
}

TEST(XlsReader, SharedStringsOverContinueRecords)
{
    // String 0 starts one byte per character and goes on two bytes per character; string 1 the
    // other way round; string 2 carries rich-text runs and an extension block that lie in the
    // next record; string 3 begins right at the start of a CONTINUE record.
    B sst;
    // Five references in total, then four distinct strings, which is how many follow.
    sst.u32(5).u32(4);
    // Announces five characters but holds only two; the other three come from the next record.
    sst.u16(5).u8(0x00).latin1("AB");
    B c1;
    // When characters are split between records, the continuation opens with a new flag byte that
    // sets the width for the rest. Here 0x01 switches string 0 to two bytes per character, after
    // "AB" at one byte each.
    c1.u8(0x01).wide(u"C中文");
    c1.u16(4).u8(0x01).wide(u"磁芯");
    B c2;
    c2.u8(0x00).latin1("EE");
    // Flags 0x0C announce both extras, so the run count (1) and the extension size (8 bytes) stand
    // between the flags and the characters.
    c2.u16(2).u8(0x0C).u16(1).u32(8).latin1("Ae");
    B c3;
    // One run of 4 bytes and then the 8 extension bytes. No flag byte comes first, since the split
    // fell after the characters; a reader that expected one would be a byte off for every later
    // string.
    c3.u16(0).u16(5).u32(0).u8(1).u8(2).u8(3).u8(4);
    B c4;
    // A new string starts here, so the record opens with its length, not with a continuation flag.
    c4.u16(3).u8(0x01).wide(u"末尾的");
    const std::vector<Bytes> globals = {Rec(0x00FC, sst), Rec(0x003C, c1), Rec(0x003C, c2), Rec(0x003C, c3),
                                        Rec(0x003C, c4)};
    // Index 99 is not in the four-string table; that cell must still be Text, with an empty
    // string.
    const xls::Book b = Load(RegularFile(
        Workbook(globals, {LabelSst(0, 0, 0), LabelSst(0, 1, 1), LabelSst(0, 2, 2), LabelSst(0, 3, 3),
                           LabelSst(0, 4, 0), LabelSst(0, 5, 99)})));
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    const char* expected[] = {"ABC中文", "磁芯EE", "Ae", "末尾的", "ABC中文", ""};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(s->cellType(0, c), xls::CellType::Text) << c;
        EXPECT_EQ(s->readStr(0, c), expected[c]) << c;
        EXPECT_EQ(s->readNum(0, c), 0.0);
    }
}

TEST(XlsReader, FormulaResultsAndOtherCells)
{
    B label;
    // Row 4, column 0, format index 15, length 3 and a flag byte for one byte per character.
    label.u16(4).u16(0).u16(15).u16(3).u8(0).latin1("abc");
    B labelWide;
    labelWide.u16(4).u16(1).u16(15).str(u"铁氧体");
    B labelStrayBits;  // bits 2 and 3 mean nothing outside the shared string table
    // A reader that obeyed these bits would take "PQ" for a run count and lose the text.
    labelStrayBits.u16(4).u16(2).u16(15).u16(2).u8(0x0C).latin1("PQ");
    B mulblank;
    // Covers columns 1 to 3 of row 6: the first column, one format index for each cell, then the
    // last column.
    mulblank.u16(6).u16(1).u16(15).u16(15).u16(15).u16(3);
    B str;
    str.u16(4).u8(0).latin1("PC40");
    // The order matters. A formula with a string result gets its text from a later STRING record,
    // so the reader has to remember the waiting cell. The one in column 5 is followed by a NUMBER
    // record instead, and must end up as empty text without disturbing column 6.
    const std::vector<Bytes> cells = {
        Formula(0, 0, FormulaNumber(42.5)),
        Formula(0, 1, FormulaSpecial(0, 0)),
        Rec(0x04BC, B().u32(0).u16(0)),  // a shared formula may stand between FORMULA and STRING
        Rec(0x0207, str),
        Formula(0, 2, FormulaSpecial(1, 1)),
        Formula(0, 3, FormulaSpecial(2, 0x07)),
        Formula(0, 4, FormulaSpecial(3, 0)),
        Formula(0, 5, FormulaSpecial(0, 0)),  // a string result whose STRING record is missing
        Number(0, 6, 1),
        BoolErr(2, 0, 1, false),
        BoolErr(2, 1, 0, false),
        BoolErr(2, 2, 0x2A, true),
        Blank(3, 0),
        Rec(0x0204, label),
        Rec(0x0204, labelWide),
        Rec(0x0204, labelStrayBits),
        Rec(0x00BE, mulblank),
        Number(7, 0, 5),
        Blank(7, 0),  // a later record replaces an earlier one
        Rec(0x0203, B().u16(8).u16(0).u16(15).u32(1)),  // too short: ignored
        Number(9, 300, 1),                              // column outside the sheet: ignored
    };
    const xls::Book b = Load(RegularFile(Workbook({}, cells)));
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    // An error of -1 means that the cell holds no error.
    struct Case {
        int row, col;
        xls::CellType type;
        bool formula;
        double num;
        const char* text;
        int error;
        bool boolean;
    };
    using T = xls::CellType;
    // The last rows ask for places without a cell: an untouched row, a negative row, column 256
    // and row 70000. They must read as Empty rather than reach outside the storage.
    const Case cases[] = {
        {0, 0, T::Number, true, 42.5, "", -1, false},
        {0, 1, T::Text, true, 0, "PC40", -1, false},
        {0, 2, T::Other, true, 0, "", -1, true},
        {0, 3, T::Error, true, 0, "", 0x07, false},
        {0, 4, T::Text, true, 0, "", -1, false},
        {0, 5, T::Text, true, 0, "", -1, false},
        {0, 6, T::Number, false, 1, "", -1, false},
        {2, 0, T::Other, false, 0, "", -1, true},
        {2, 1, T::Other, false, 0, "", -1, false},
        {2, 2, T::Error, false, 0, "", 0x2A, false},
        {3, 0, T::Empty, false, 0, "", -1, false},
        {4, 0, T::Text, false, 0, "abc", -1, false},
        {4, 1, T::Text, false, 0, "铁氧体", -1, false},
        {4, 2, T::Text, false, 0, "PQ", -1, false},
        {6, 1, T::Empty, false, 0, "", -1, false},
        {6, 3, T::Empty, false, 0, "", -1, false},
        {7, 0, T::Empty, false, 0, "", -1, false},
        {8, 0, T::Empty, false, 0, "", -1, false},
        {1, 0, T::Empty, false, 0, "", -1, false},
        {-1, 0, T::Empty, false, 0, "", -1, false},
        {0, 256, T::Empty, false, 0, "", -1, false},
        {70000, 0, T::Empty, false, 0, "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(s->cellType(c.row, c.col), c.type);
        EXPECT_EQ(s->isFormula(c.row, c.col), c.formula);
        EXPECT_EQ(s->readNum(c.row, c.col), c.num);
        EXPECT_EQ(s->readStr(c.row, c.col), c.text);
        EXPECT_EQ(s->errorCode(c.row, c.col), c.error);
        EXPECT_EQ(s->readBool(c.row, c.col), c.boolean);
    }
    // Row 7 counts although a blank replaced its number. The ignored records in rows 8 and 9 and
    // in column 300 must not widen the range; column 6 is the highest used.
    EXPECT_EQ(s->lastRow(), 8);
    EXPECT_EQ(s->lastCol(), 7);
}

TEST(XlsReader, SheetNamesAndEmbeddedBlocks)
{
    // A chart block embedded in the sheet keeps its own records to itself.
    const std::vector<Bytes> cells = {Number(0, 0, 1), Bof(0x0020), Number(0, 1, 2), Eof(), Number(0, 2, 3)};
    const xls::Book b = Load(RegularFile(Workbook({}, cells, u"磁芯表")));
    ASSERT_EQ(b.sheetCount(), 1);
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "磁芯表");
    EXPECT_EQ(s->readNum(0, 0), 1);
    // The value between the inner BOF and EOF must not land in the sheet.
    EXPECT_EQ(s->cellType(0, 1), xls::CellType::Empty);
    // The inner EOF closes only the embedded block, so the record after it still belongs to the
    // sheet.
    EXPECT_EQ(s->readNum(0, 2), 3);
    // An index outside the book gives null, on either side of the range.
    EXPECT_EQ(b.sheet(1), nullptr);
    EXPECT_EQ(b.sheet(-1), nullptr);
}

TEST(XlsReader, SmallWorkbookInTheMiniStream)
{
    B sst;
    sst.u32(1).u32(1).str(u"EE13");
    const Bytes stream = Workbook({Rec(0x00FC, sst)}, {LabelSst(9, 0, 0), Number(9, 4, 17.1), Rk(9, 7, RkInt(30, false))});
    // Compound files keep streams below 4096 bytes in the mini stream. Should the test data grow
    // past that, this test would no longer cover that path.
    ASSERT_LT(stream.size(), 4096u);
    const xls::Book b = Load(MiniStreamFile(stream));
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->readStr(9, 0), "EE13");
    EXPECT_DOUBLE_EQ(s->readNum(9, 4), 17.1);
    EXPECT_DOUBLE_EQ(s->readNum(9, 7), 30);
}

TEST(XlsReader, FourKilobyteSectors)
{
    B sst;
    sst.u32(1).u32(1).str(u"PQ3230");
    // Row 132 comes before row 0, so the reader cannot rely on records being sorted by row.
    std::vector<Bytes> cells = {LabelSst(132, 0, 0)};
    for (int r = 0; r < 600; ++r)
        cells.push_back(Number(r, 5, r));
    const Bytes stream = Workbook({Rec(0x00FC, sst)}, cells);
    // 600 NUMBER records of 18 bytes make 10800 bytes, so the stream needs at least three sectors
    // and its chain must be followed.
    ASSERT_GT(stream.size(), 8192u);
    const xls::Book b = Load(Version4File(stream));
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->readStr(132, 0), "PQ3230");
    EXPECT_EQ(s->readNum(599, 5), 599);
    // A stream size with high bits set is read as 64 bits in version 4: beyond the file.
    Bytes big = Version4File(stream);
    // Skips the 4096-byte header, the stream rounded up to whole sectors and the root entry, to
    // reach the high half of the size in the second directory entry. A stream of 11000 bytes fills
    // 3 sectors, which gives 4096 + 12288 + 128 + 124 = 16640. Setting the half to 1 adds 4 GiB to
    // the size.
    Put32(big, 4096 + ((stream.size() + 4095) / 4096) * 4096 + 128 + 124, 1);
    xls::Book refused;
    EXPECT_FALSE(refused.loadFromMemory(big.data(), big.size()));
}

TEST(XlsReader, LongFatChainThroughDifatSectors)
{
    // More than 109 * 128 sectors need FAT sectors listed outside the header.
    std::vector<Bytes> cells;
    // 524288 records of 18 bytes fill 18432 sectors of 512 bytes, well above the 13952 that the
    // header's 109 FAT sectors can describe.
    for (int r = 0; r < 65536; r += 1)
        for (int c = 0; c < 8; ++c)
            cells.push_back(Number(r, c, r * 8 + c));
    const Bytes file = RegularFile(Workbook({}, cells));
    // The header field at offset 68 names the first DIFAT sector, and 0xFFFFFFFE means none.
    // Without one the checks below would pass and prove nothing about DIFAT sectors.
    ASSERT_NE(Get32(file, 68), 0xFFFFFFFEu) << "the file should need DIFAT sectors";
    const xls::Book b = Load(file);
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->readNum(0, 0), 0);
    EXPECT_EQ(s->readNum(40000, 3), 320003);
    // The last cell lies beyond the first 13952 sectors, so it can be reached only through FAT
    // sectors listed in the DIFAT.
    EXPECT_EQ(s->readNum(65535, 7), 65535 * 8 + 7);
    // One past the highest row that 16 bits can number, so the result must not be held in 16 bits.
    EXPECT_EQ(s->lastRow(), 65536);
}

// Damaged files: each edit of a good file must give a clean "could not load".
TEST(XlsReader, DamagedFilesAreRefused)
{
    // The stream begins at offset 512 with a 20-byte BOF record. The edits at 512 and 512 + 5 hit
    // its type and version, and those at 512 + 20 + 2 hit the length of the second record.
    const Bytes good = RegularFile(Workbook({}, {Number(0, 0, 1)}));
    // The writer's layout: 8 stream sectors (4096 bytes), the directory in sector 8, the FAT in 9.
    const std::size_t fat = 512 + 9 * 512;
    // The header takes the first 512 bytes, so sector n starts at 512 * (n + 1). Directory entries
    // are 128 bytes long: the root is at dir, the Workbook stream at dir + 128.
    const std::size_t dir = 512 + 8 * 512;
    struct Case {
        const char* what;
        xls::LoadFailure failure;
        // A plain function pointer takes only lambdas without captures, so the offsets are passed
        // in.
        void (*edit)(Bytes&, std::size_t fat, std::size_t dir);
    };
    // FAT entry n lies at fat + 4 * n and names the sector after n. With entry 3 set to 1 the
    // stream runs 0, 1, 2, 3, 1 and so on; with 0xFFFFFFFE it ends after 4 sectors, 2048 of its
    // 4096 bytes. Low offsets are header fields: 30 sector size, 44 FAT count, 48 directory start,
    // 68 DIFAT start, 76 first FAT sector.
    const Case cases[] = {
        {"signature", xls::LoadFailure::NotAWorkbook, [](Bytes& f, std::size_t, std::size_t) { f[0] = 0; }},
        {"sector size", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t) { f[30] = 20; }},
        {"stream chain loops", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t fat, std::size_t) { Put32(f, fat + 4 * 3, 1); }},
        {"stream chain leaves the file", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t fat, std::size_t) { Put32(f, fat + 4 * 3, 5000); }},
        {"stream chain ends early", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t fat, std::size_t) { Put32(f, fat + 4 * 3, 0xFFFFFFFE); }},
        {"directory chain loops", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t fat, std::size_t) { Put32(f, fat + 4 * 8, 8); }},
        {"directory outside the file", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t) { Put32(f, 48, 100000); }},
        {"FAT sector outside the file", xls::LoadFailure::Truncated, [](Bytes& f, std::size_t, std::size_t) { Put32(f, 76, 0x7FFFFFFF); }},
        {"no FAT", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t) { Put32(f, 76, 0xFFFFFFFF); }},
        {"FAT count beyond the file", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t) { Put32(f, 44, 0x10000000); }},
        {"DIFAT chain loops", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t) {
             // The header lists at most 109 FAT sectors, so a count of 200 calls for a DIFAT
             // chain.
             Put32(f, 44, 200);
             Put32(f, 68, 9);  // the FAT sector read as a DIFAT sector pointing on to itself
             // The last 4 bytes of a DIFAT sector name the next one.
             Put32(f, 512 + 9 * 512 + 508, 9);
         }},
        {"huge stream size", xls::LoadFailure::Truncated, [](Bytes& f, std::size_t, std::size_t dir) { Put32(f, dir + 128 + 120, 0xFFFFFFF0); }},
        {"no Workbook stream", xls::LoadFailure::NotAWorkbook, [](Bytes& f, std::size_t, std::size_t dir) { f[dir + 128] = 'X'; }},
        {"no root entry", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t dir) { f[dir + 66] = 1; }},
        {"small stream without a mini stream", xls::LoadFailure::Damaged, [](Bytes& f, std::size_t, std::size_t dir) {
             // A size below 4096 sends the reader to the mini stream, which this file does not
             // have.
             Put32(f, dir + 128 + 120, 100);
         }},
        {"first record not BOF", xls::LoadFailure::NotAWorkbook, [](Bytes& f, std::size_t, std::size_t) { f[512] = 0x0A; }},
        {"BIFF5 BOF", xls::LoadFailure::NotAWorkbook, [](Bytes& f, std::size_t, std::size_t) { f[512 + 5] = 0x05; }},
        {"record past the end", xls::LoadFailure::Truncated, [](Bytes& f, std::size_t, std::size_t) { f[512 + 20 + 2] = 0xFF; f[512 + 20 + 3] = 0xFF; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the edits do not add up.
        Bytes f = good;
        c.edit(f, fat, dir);
        xls::Book b;
        EXPECT_FALSE(b.loadFromMemory(f.data(), f.size())) << c.what;
        EXPECT_FALSE(b.errorMessage().empty()) << c.what;
        EXPECT_EQ(b.failure(), c.failure) << c.what << ": " << b.errorMessage();
        EXPECT_EQ(b.sheet(0), nullptr) << c.what;
    }
    // The unedited file must load, or the refusals above could come from the builder instead of
    // the edits.
    xls::Book b;
    EXPECT_TRUE(b.loadFromMemory(good.data(), good.size())) << b.errorMessage();
    EXPECT_EQ(b.failure(), xls::LoadFailure::None);
}

TEST(XlsReader, EveryTruncationIsRefusedOrReadable)
{
    B sst;
    sst.u32(1).u32(1).str(u"EE13");
    const Bytes files[] = {
        RegularFile(Workbook({Rec(0x00FC, sst)}, {LabelSst(0, 0, 0), Number(0, 1, 2)})),
        MiniStreamFile(Workbook({Rec(0x00FC, sst)}, {LabelSst(0, 0, 0), Number(0, 1, 2)})),
    };
    for (const Bytes& full : files) {
        // A step of 7 shares no factor with the sector and field sizes, so the cuts fall at
        // changing places inside them.
        for (std::size_t n = 0; n < full.size(); n += 7) {
            xls::Book b;
            // Either outcome is allowed, but a load that reports success must deliver the sheet
            // and its first cell.
            if (b.loadFromMemory(full.data(), n)) {
                ASSERT_NE(b.sheet(0), nullptr);
                EXPECT_EQ(b.sheet(0)->readStr(0, 0), "EE13") << n;
            }
        }
    }
    // The sheet block itself cut short keeps the cells read before the cut.
    Bytes stream = Workbook({Rec(0x00FC, sst)}, {LabelSst(0, 0, 0), Number(0, 1, 2)});
    // Six bytes take away the 4-byte EOF and the end of the NUMBER record before it. The container
    // is built after the cut, so its sizes agree and only the sheet block is incomplete.
    stream.resize(stream.size() - 6);
    const xls::Book b = Load(MiniStreamFile(stream));
    EXPECT_EQ(b.sheet(0)->readStr(0, 0), "EE13");
}

TEST(XlsReader, MissingAndEmptyFiles)
{
    // The same book goes through several failing loads, and failure() must give the reason for the
    // latest one.
    xls::Book b;
    EXPECT_FALSE(b.load("/nonexistent/folder/CoreList.xls"));
    EXPECT_EQ(b.failure(), xls::LoadFailure::CannotOpen);
    EXPECT_FALSE(b.loadFromMemory(nullptr, 0));
    // A valid pointer with size 0 must be refused just like a null pointer.
    const std::uint8_t zero = 0;
    EXPECT_FALSE(b.loadFromMemory(&zero, 0));
    EXPECT_EQ(b.failure(), xls::LoadFailure::NotAWorkbook);
    EXPECT_EQ(b.sheetCount(), 0);
}

// Files that are no workbook for reasons of their own; none of them is waited for.
TEST(XlsReader, FilesRefusedForWhatTheyAre)
{
    TempFolder folder;
    const Bytes good = RegularFile(Workbook({}, {Number(0, 0, 1)}));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any load reads it.
    std::ofstream("book.xls", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A plain open in load() would hang the test.
    ASSERT_EQ(::mkfifo("pipe.xls", 0644), 0);
    std::filesystem::create_directory("folder.xls");
    // The size limit is inclusive: a file of exactly maxSize bytes loads, and one byte less of
    // limit gives TooLarge.
    const struct {
        const char* file;
        std::size_t maxSize;
        xls::LoadFailure failure;
    } cases[] = {
        {"book.xls", xls::kMaxLoadSize, xls::LoadFailure::None},
        {"book.xls", good.size(), xls::LoadFailure::None},
        {"book.xls", good.size() - 1, xls::LoadFailure::TooLarge},
        {"pipe.xls", xls::kMaxLoadSize, xls::LoadFailure::CannotOpen},
        {"folder.xls", xls::kMaxLoadSize, xls::LoadFailure::CannotOpen},
    };
    for (const auto& c : cases) {
        xls::Book b;
        EXPECT_EQ(b.load(c.file, c.maxSize), c.failure == xls::LoadFailure::None) << c.file;
        EXPECT_EQ(b.failure(), c.failure) << c.file << " " << c.maxSize;
    }
    // A password-protected book.
    const Bytes locked = RegularFile(Workbook({Rec(0x002F, B().u16(1))}, {Number(0, 0, 1)}));
    xls::Book b;
    // The cells in this file are not encrypted; the 0x002F record in the globals alone must cause
    // the refusal.
    EXPECT_FALSE(b.loadFromMemory(locked.data(), locked.size()));
    EXPECT_EQ(b.failure(), xls::LoadFailure::Encrypted);
}

}  // namespace

namespace {

// The workbook LibreOffice wrote from scripts/make-xls-fixture's sheet: SST over two CONTINUE
// records (the second string restarts one byte per character), RK, MULRK, NUMBER, FORMULA with
// a STRING record.
TEST(XlsReader, LibreOfficeFixture)
{
    xls::Book b;
    // The path is built from a macro that the build has to define, so the test does not depend on
    // the current folder.
    ASSERT_TRUE(b.load(std::string(VOLCREST_SOURCE_DIR) + "/tests/xls/fixtures/libreoffice.xls")) << b.errorMessage();
    const xls::Sheet* s = b.sheet(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Cores");
    std::string longCn, longEn;
    // Each of these characters takes 3 bytes in UTF-8, so i = 7 picks index 2 and copies bytes 6
    // to 8. The result is 5000 characters in 15000 bytes.
    for (int i = 0; i < 5000; ++i)
        longCn += std::string("磁芯数据表").substr(static_cast<std::size_t>(i % 5) * 3, 3);
    // The phrase has 18 characters with its trailing space, so the modulus never reaches the
    // terminating zero.
    for (int i = 0; i < 9000; ++i)
        longEn += "ferrite core list "[i % 18];
    using T = xls::CellType;
    struct Case {
        int row, col;
        T type;
        bool formula;
        double num;
        std::string text;
    };
    // Row 3 holds the four kinds of formula result: number, text, error and boolean. The short
    // string in row 5 follows the long ones, so it fails if the reader loses its place at a record
    // boundary.
    const Case cases[] = {
        {0, 0, T::Text, false, 0, "类型"},
        {0, 5, T::Text, false, 0, "Le(mm)"},
        {1, 2, T::Text, false, 0, "13×6×6"},
        {1, 3, T::Number, false, 0.0571, ""},
        {1, 4, T::Number, false, 17.1, ""},
        {2, 2, T::Empty, false, 0, ""},
        {2, 3, T::Number, false, 3.14159265358979, ""},
        {2, 4, T::Number, false, 19, ""},
        {2, 6, T::Number, false, 21, ""},
        {3, 0, T::Number, true, 0.1142, ""},
        {3, 1, T::Text, true, 0, "EE13x"},
        {3, 2, T::Error, true, 0, ""},
        {3, 3, T::Other, true, 0, ""},
        {4, 0, T::Text, false, 0, longCn},
        {5, 0, T::Text, false, 0, longEn},
        {5, 1, T::Text, false, 0, "中文 after the long ones"},
        {6, 0, T::Number, false, -5, ""},
        {6, 1, T::Number, false, 1e-10, ""},
        {6, 2, T::Number, false, 123456789012.0, ""},
        {6, 3, T::Number, false, -0.25, ""},
        {6, 4, T::Number, false, 1e6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(s->cellType(c.row, c.col), c.type);
        EXPECT_EQ(s->isFormula(c.row, c.col), c.formula);
        // An exact comparison: a cell such as 17.1 or 1e-10 must give the very double of the
        // literal, and a result off by its last bit fails.
        EXPECT_EQ(s->readNum(c.row, c.col), c.num);
        EXPECT_EQ(s->readStr(c.row, c.col), c.text);
    }
    EXPECT_EQ(s->errorCode(3, 2), 0x07);
    EXPECT_TRUE(s->readBool(3, 3));
}

// Damage inside the mini stream: chains that loop or leave it.
TEST(XlsReader, DamagedMiniStreamIsRefused)
{
    std::vector<Bytes> cells;
    // Twenty records of 18 bytes spread the stream over several 64-byte mini sectors, so entry 1
    // of the mini FAT lies inside the chain.
    for (int c = 0; c < 20; ++c)
        cells.push_back(Number(0, c, c));
    const Bytes good = MiniStreamFile(Workbook({}, cells));
    // Layout: mini FAT in sector 0, the mini stream from sector 1, directory, FAT.
    struct Case {
        const char* what;
        xls::LoadFailure failure;
        void (*edit)(Bytes&);
    };
    // Counted from the end, because the directory and the FAT are the last two sectors while the
    // mini stream before them varies in length.
    const std::size_t dir = good.size() - 2 * 512;
    // Static, because the edits are function pointers and their lambdas can use a static variable
    // without capturing it.
    static std::size_t dirAt;
    dirAt = dir;
    // Mini FAT entry 1 is at 512 + 4. Set to 0 it makes the chain 0, 1, 0 and so on; 4000 is
    // beyond the 128 entries of the sector; 0xFFFFFFFE ends the stream after 128 bytes. A stream
    // size of 4000 stays under 4096, so it is still looked up in the mini stream. The size in the
    // root entry is that of the mini stream itself.
    const Case cases[] = {
        {"mini chain loops", xls::LoadFailure::Damaged, [](Bytes& f) { Put32(f, 512 + 4 * 1, 0); }},
        {"mini chain leaves the mini FAT", xls::LoadFailure::Damaged, [](Bytes& f) { Put32(f, 512 + 4 * 1, 4000); }},
        {"mini chain ends early", xls::LoadFailure::Damaged, [](Bytes& f) { Put32(f, 512 + 4 * 1, 0xFFFFFFFE); }},
        {"stream beyond the mini stream", xls::LoadFailure::Damaged, [](Bytes& f) { Put32(f, dirAt + 128 + 120, 4000); }},
        {"mini stream beyond the file", xls::LoadFailure::Truncated, [](Bytes& f) { Put32(f, dirAt + 120, 0x7FFFFFFF); }},
        {"mini FAT outside the file", xls::LoadFailure::Damaged, [](Bytes& f) { Put32(f, 60, 0x00FFFFFF); }},
    };
    for (const Case& c : cases) {
        Bytes f = good;
        c.edit(f);
        xls::Book b;
        EXPECT_FALSE(b.loadFromMemory(f.data(), f.size())) << c.what;
        EXPECT_EQ(b.failure(), c.failure) << c.what << ": " << b.errorMessage();
    }
    xls::Book b;
    EXPECT_TRUE(b.loadFromMemory(good.data(), good.size())) << b.errorMessage();
}

}  // namespace

namespace {

// Globals with BOUNDSHEET records at the given stream positions (patched in once known), then
// the sheet blocks.
TEST(XlsReader, SheetsFollowTheirStreamPositions)
{
    auto boundSheet = [](const std::u16string& name) {
        B d;
        // The stream position comes first, as a zero to be patched later. The name's length is a
        // single byte and counts UTF-16 units.
        d.u32(0).u8(0).u8(0).u8(static_cast<unsigned>(name.size())).u8(1).wide(name);
        return Rec(0x0085, d);
    };
    Bytes s = Bof(0x0005);
    std::vector<std::size_t> at;
    for (const char16_t* n : {u"一", u"two", u"same", u"past", u"globals"}) {
        // Taken before the record is appended, so the current size is its start; 4 bytes of record
        // header further on lies the position field.
        at.push_back(s.size() + 4);
        const Bytes r = boundSheet(n);
        s.insert(s.end(), r.begin(), r.end());
    }
    const Bytes eof = Eof();
    s.insert(s.end(), eof.begin(), eof.end());
    // Appends a sheet block with one number and returns where its BOF starts, counted from the
    // start of the stream and not of the file.
    auto block = [&](double v) {
        const std::uint32_t pos = static_cast<std::uint32_t>(s.size());
        for (const Bytes& r : {Bof(0x0010), Number(0, 0, v), eof})
            s.insert(s.end(), r.begin(), r.end());
        return pos;
    };
    const std::uint32_t first = block(1);
    const std::uint32_t second = block(2);
    // The first listed sheet must therefore show 2 and the second 1; a reader that paired blocks
    // with names in stored order would swap them.
    Put32(s, at[0], second);  // listed first, stored second
    Put32(s, at[1], first);
    Put32(s, at[2], first);   // the same block again: stays empty
    // Far beyond the stream: the sheet stays in the list without cells, and the book still loads.
    Put32(s, at[3], 0x7FFFFFFF);
    Put32(s, at[4], 0);       // the globals are not a sheet block
    const xls::Book b = Load(MiniStreamFile(s));
    // Every BOUNDSHEET record counts, even those whose position leads to no usable block.
    ASSERT_EQ(b.sheetCount(), 5);
    const struct {
        const char* name;
        xls::CellType type;
        double value;
    } cases[] = {
        {"一", xls::CellType::Number, 2},
        {"two", xls::CellType::Number, 1},
        {"same", xls::CellType::Empty, 0},
        {"past", xls::CellType::Empty, 0},
        {"globals", xls::CellType::Empty, 0},
    };
    for (int i = 0; i < 5; ++i) {
        const xls::Sheet* sh = b.sheet(i);
        ASSERT_NE(sh, nullptr);
        EXPECT_EQ(sh->name(), cases[i].name);
        EXPECT_EQ(sh->cellType(0, 0), cases[i].type) << cases[i].name;
        EXPECT_EQ(sh->readNum(0, 0), cases[i].value) << cases[i].name;
    }
}

}  // namespace
