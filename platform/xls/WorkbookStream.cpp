// Writing a one-sheet BIFF8 workbook inside a compound file.
//
// Workbook globals: BOF, the interface and protection records Excel writes, CODEPAGE 1200
// (Unicode), WINDOW1, FONT (four default fonts, so that the writer's fonts start at index 5:
// index 4 does not exist), FORMAT, XF (the 21 built-in style and cell formats, then one per
// Format handle), STYLE, BOUNDSHEET, COUNTRY, the print area (SUPBOOK, EXTERNSHEET, NAME) when
// there is one, SST, EXTSST, EOF. Then the sheet: BOF, calculation and print settings, the page
// set-up when there is one (HEADER, FOOTER, margins, SETUP), DEFCOLWIDTH, COLINFO, DIMENSIONS, ROW
// and cell records in blocks of 32 rows, WINDOW2, MERGEDCELLS, EOF.
#include "platform/xls/Xls.h"

#include "platform/xls/Biff8Records.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/WriterData.h"

#include <algorithm>
#include <cstring>

namespace xls {

namespace {

using namespace biff;  // the record types

constexpr int kFirstUserFont = 5;
constexpr int kFirstUserXf = 21;
constexpr int kDefaultCellXf = 15;
constexpr std::size_t kMaxRecordData = 8224;

// Little-endian byte building.
class Bytes {
public:
    std::vector<std::uint8_t> b;
    void u8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void f64(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 0; i < 8; ++i)
            u8(static_cast<unsigned>((bits >> (8 * i)) & 0xFF));
    }
    void zeros(std::size_t n) { b.insert(b.end(), n, 0); }
    void chars16(const std::u16string& s)
    {
        for (char16_t c : s)
            u16(c);
    }
    // Unicode string with a 16-bit (XLUnicodeString) or 8-bit (ShortXLUnicodeString) count,
    // always stored two bytes per character.
    void ustr(const std::u16string& s, bool longCount)
    {
        if (longCount)
            u16(static_cast<unsigned>(s.size()));
        else
            u8(static_cast<unsigned>(s.size()));
        u8(0x01);
        chars16(s);
    }
    std::size_t size() const { return b.size(); }
};

class Stream {
public:
    std::vector<std::uint8_t> s;
    void record(std::uint16_t type, const Bytes& data) { record(type, data.b); }
    void record(std::uint16_t type, const std::vector<std::uint8_t>& data)
    {
        s.push_back(static_cast<std::uint8_t>(type & 0xFF));
        s.push_back(static_cast<std::uint8_t>(type >> 8));
        s.push_back(static_cast<std::uint8_t>(data.size() & 0xFF));
        s.push_back(static_cast<std::uint8_t>(data.size() >> 8));
        s.insert(s.end(), data.begin(), data.end());
    }
    std::size_t size() const { return s.size(); }
};

Bytes Bof(unsigned kind)
{
    Bytes d;
    d.u16(0x0600);
    d.u16(kind);
    d.u16(0x0DBB);  // build
    d.u16(0x07CC);  // year
    d.u32(0x000000C1);
    d.u32(0x00000006);
    return d;
}

Bytes U16Data(unsigned v)
{
    Bytes d;
    d.u16(v);
    return d;
}

Bytes Xf(unsigned font, unsigned fmt, bool style, unsigned usedAttrib, unsigned align, std::uint32_t border1,
         std::uint32_t border2)
{
    Bytes d;
    d.u16(font);
    d.u16(fmt);
    d.u16(style ? 0xFFF5 : 0x0001);  // locked; style formats have no parent
    d.u8(align);
    d.u8(0);           // rotation
    d.u8(0);           // indent, shrink, reading order
    d.u8(usedAttrib);  // which attribute groups the format sets (cell) or ignores (style)
    d.u32(border1);
    d.u32(border2);
    d.u16(0x20C0);     // pattern colours: system foreground and background
    return d;
}

void WriteFont(Stream& st, const FontData& f)
{
    Bytes d;
    d.u16(f.twips);
    d.u16((f.bold ? 0x0001 : 0x0000) | (f.italic ? 0x0002 : 0x0000));  // bit 0 repeats the weight
    d.u16(f.color);
    d.u16(f.bold ? 700 : 400);
    d.u16(0);  // super/subscript
    d.u8(0);   // underline
    d.u8(0);   // family
    d.u8(f.name == u"Arial" ? 0 : 1);  // character set: ANSI / default
    d.u8(0);
    d.ustr(f.name, false);
    st.record(kFont, d);
}

// The shared string table, split into CONTINUE records. A string whose characters do not fit
// goes on in the next record after a new flag byte; a string header never straddles records.
// Also gives the EXTSST lookup table (stream position of every 8th string, or more per bucket).
void WriteSst(Stream& st, const std::vector<std::u16string>& strings, std::uint32_t total)
{
    const std::size_t perBucket = std::max<std::size_t>(8, (strings.size() + 127) / 128);
    struct Mark {
        std::uint32_t pos;
        std::uint16_t offset;
    };
    std::vector<Mark> marks;

    std::vector<std::vector<std::uint8_t>> recs;  // data of SST and its CONTINUE records
    std::vector<std::uint8_t> cur;
    cur.reserve(kMaxRecordData);
    auto put16 = [&](unsigned v) {
        cur.push_back(static_cast<std::uint8_t>(v & 0xFF));
        cur.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    put16(total & 0xFFFF);
    put16(total >> 16);
    put16(strings.size() & 0xFFFF);
    put16(static_cast<std::uint32_t>(strings.size()) >> 16);
    std::vector<std::pair<std::size_t, std::size_t>> markAt;  // (record, offset in its data)
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::u16string& s = strings[i];
        if (cur.size() + 3 + (s.empty() ? 0 : 2) > kMaxRecordData) {
            recs.push_back(std::move(cur));
            cur.clear();
        }
        if (i % perBucket == 0)
            markAt.emplace_back(recs.size(), cur.size());
        put16(static_cast<unsigned>(s.size()));
        cur.push_back(0x01);
        std::size_t k = 0;
        while (k < s.size()) {
            if (cur.size() + 2 > kMaxRecordData) {
                recs.push_back(std::move(cur));
                cur.clear();
                cur.push_back(0x01);
            }
            put16(s[k++]);
        }
    }
    recs.push_back(std::move(cur));

    const std::size_t start = st.size();
    std::vector<std::size_t> recPos;
    std::size_t pos = start;
    for (const auto& r : recs) {
        recPos.push_back(pos);
        pos += 4 + r.size();
    }
    for (std::size_t i = 0; i < recs.size(); ++i)
        st.record(i == 0 ? kSst : kContinue, recs[i]);
    for (const auto& m : markAt)
        marks.push_back({static_cast<std::uint32_t>(recPos[m.first] + 4 + m.second),
                         static_cast<std::uint16_t>(4 + m.second)});

    // EXTSST itself must fit in one record (8 bytes per bucket, at most 128 buckets fit easily).
    Bytes ext;
    ext.u16(static_cast<unsigned>(perBucket));
    for (const Mark& m : marks) {
        ext.u32(m.pos);
        ext.u16(m.offset);
        ext.u16(0);
    }
    if (ext.size() <= kMaxRecordData)
        st.record(kExtSst, ext);
}

// The print area is the sheet's built-in name Print_Area, whose formula refers to the range through
// the book's own entry in the external references: SUPBOOK (this book, one sheet), EXTERNSHEET (one
// reference to sheet 0), then NAME with a 3-D area of absolute rows and columns.
void WritePrintArea(Stream& st, const PageSetupData& p)
{
    {
        Bytes d;  // SUPBOOK: references within this book
        d.u16(1);       // sheets in the book
        d.u16(0x0401);  // marks the book itself
        st.record(kSupBook, d);
    }
    {
        Bytes d;  // EXTERNSHEET: reference 0 is sheet 0 of SUPBOOK 0
        d.u16(1);
        d.u16(0);
        d.u16(0);
        d.u16(0);
        st.record(kExternSheet, d);
    }
    Bytes d;  // NAME
    d.u16(0x0020);  // built-in name
    d.u8(0);        // no keyboard shortcut
    d.u8(1);        // one character: the built-in name's code
    d.u16(11);      // size of the formula
    d.u16(0);
    d.u16(1);       // local to sheet 1 (counted from 1)
    d.zeros(4);     // no menu, description, help or status texts
    d.u8(0);        // 8-bit characters
    d.u8(0x06);     // Print_Area
    d.u8(0x3B);     // 3-D area reference
    d.u16(0);       // EXTERNSHEET reference 0
    for (std::uint16_t v : p.printRange)
        d.u16(v);   // absolute: no relative flags in the column words
    st.record(kName, d);
}

// HEADER and FOOTER come before the centring records, the margins and SETUP after them.
void WriteHeaderFooter(Stream& st, const PageSetupData& p)
{
    Bytes header;
    if (!p.header.empty())
        header.ustr(p.header, true);
    st.record(kHeader, header);
    st.record(kFooter, Bytes{});  // no footer
}

void WriteMarginsAndSetup(Stream& st, const PageSetupData& p)
{
    const std::uint16_t kinds[4] = {kLeftMargin, kRightMargin, kTopMargin, kBottomMargin};
    for (int i = 0; i < 4; ++i) {
        Bytes d;
        d.f64(p.margin[i]);
        st.record(kinds[i], d);
    }
    Bytes d;  // SETUP
    d.u16(p.paper);
    d.u16(100);  // scale in percent (unused when fitting to pages)
    d.u16(1);    // first page number
    d.u16(p.fit ? p.fitWide : 1);
    d.u16(p.fit ? p.fitTall : 1);
    // Pages down, then across; orientation and paper valid (no printer record follows).
    d.u16(p.landscape ? 0x0000 : 0x0002);
    d.u16(600);  // print resolution, dots per inch
    d.u16(600);
    d.f64(p.headerMargin);
    d.f64(p.footerMargin);
    d.u16(1);    // copies
    st.record(kSetup, d);
}

// BOF, then what Excel writes before the fonts: the interface, the user, the code page and the
// protection, window, backup and calculation settings of the book.
void WriteBookSettings(Stream& st)
{
    st.record(kBof, Bof(kBofGlobals));
    st.record(kInterfaceHdr, U16Data(0x04B0));
    st.record(kMms, U16Data(0));
    st.record(kInterfaceEnd, Bytes{});
    {
        Bytes d;  // the user name padded with blanks to 112 bytes
        const std::u16string user = u"Volcrest";
        d.ustr(user, true);
        while (d.size() < 112)
            d.u8(0x20);
        st.record(kWriteAccess, d);
    }
    st.record(kCodePage, U16Data(1200));  // UTF-16
    st.record(kDsf, U16Data(0));
    st.record(kTabId, U16Data(0));        // one sheet
    st.record(kWindowProtect, U16Data(0));
    st.record(kProtect, U16Data(0));
    st.record(kPassword, U16Data(0));
    st.record(kProt4Rev, U16Data(0));
    st.record(kProt4RevPass, U16Data(0));
    {
        Bytes d;
        d.u16(0x0168);
        d.u16(0x001E);
        d.u16(0x3A5C);
        d.u16(0x23BE);
        d.u16(0x0038);  // horizontal and vertical scroll bars, tabs
        d.u16(0);       // active sheet
        d.u16(0);       // first visible tab
        d.u16(1);       // selected tabs
        d.u16(0x0258);  // tab bar width
        st.record(kWindow1, d);
    }
    st.record(kBackup, U16Data(0));
    st.record(kHideObj, U16Data(0));
    st.record(kDateMode, U16Data(0));   // 1900
    st.record(kPrecision, U16Data(1));  // as displayed off
    st.record(kRefreshAll, U16Data(0));
    st.record(kBookBool, U16Data(0));
}

// The four default fonts (regular, bold, italic, bold italic), then the writer's.
void WriteFonts(Stream& st, const WriterData& w)
{
    FontData def;
    WriteFont(st, def);
    FontData bold = def;
    bold.bold = true;
    WriteFont(st, bold);
    FontData italic = def;
    italic.italic = true;
    WriteFont(st, italic);
    FontData boldItalic = bold;
    boldItalic.italic = true;
    WriteFont(st, boldItalic);
    for (const FontData& f : w.fonts)
        WriteFont(st, f);
}

void WriteNumberFormats(Stream& st, const WriterData& w)
{
    for (const auto& [id, code] : w.numFormats) {
        Bytes d;
        d.u16(id);
        d.ustr(code, true);
        st.record(kFormat, d);
    }
}

// The XF of a Format handle: its font, number format, alignment and borders.
Bytes CellXf(const FormatData& f)
{
    const unsigned font = f.font < 0 ? 0u : static_cast<unsigned>(kFirstUserFont + f.font);
    const unsigned align = static_cast<unsigned>(f.alignH) | (f.wrap ? 0x08u : 0u) |
                           (static_cast<unsigned>(f.alignV) << 4);
    const std::uint32_t b1 = static_cast<std::uint32_t>(f.border[0]) |
                             (static_cast<std::uint32_t>(f.border[1]) << 4) |
                             (static_cast<std::uint32_t>(f.border[2]) << 8) |
                             (static_cast<std::uint32_t>(f.border[3]) << 12) |
                             (static_cast<std::uint32_t>(f.borderColor[0] & 0x7F) << 16) |
                             (static_cast<std::uint32_t>(f.borderColor[1] & 0x7F) << 23);
    const std::uint32_t b2 = static_cast<std::uint32_t>(f.borderColor[2] & 0x7F) |
                             (static_cast<std::uint32_t>(f.borderColor[3] & 0x7F) << 7);
    return Xf(font, f.numFormat, false, 0xFC, align, b1, b2);
}

// The built-in formats: 0 Normal style, 1-14 outline styles, 15 the default cell format,
// 16-20 the Comma, Comma [0], Currency, Currency [0] and Percent styles; then one per Format
// handle, and the STYLE records of the built-in styles.
void WriteFormats(Stream& st, const WriterData& w)
{
    st.record(kXf, Xf(0, 0, true, 0x00, 0x20, 0, 0));
    for (int i = 1; i <= 14; ++i)
        st.record(kXf, Xf(i <= 2 ? 1 : i <= 4 ? 2 : 0, 0, true, 0xF4, 0x20, 0, 0));
    st.record(kXf, Xf(0, 0, false, 0x00, 0x20, 0, 0));
    const unsigned styleFormats[5] = {0x2B, 0x29, 0x2C, 0x2A, 0x09};
    for (unsigned f : styleFormats)
        st.record(kXf, Xf(1, f, true, 0xF8, 0x20, 0, 0));
    for (const FormatData& f : w.formats)
        st.record(kXf, CellXf(f));
    const struct {
        unsigned xf, style;
    } styles[] = {{0x10, 3}, {0x11, 6}, {0x12, 4}, {0x13, 7}, {0x00, 0}, {0x14, 5}};
    for (const auto& s : styles) {
        Bytes d;
        d.u16(0x8000 | s.xf);
        d.u8(s.style);
        d.u8(0xFF);
        st.record(kStyle, d);
    }
    st.record(kUsesElfs, U16Data(1));
}

// BOUNDSHEET, with the position of the sheet's BOF left 0 for SetSheetPosition; gives back where
// the record starts.
std::size_t WriteBoundSheet(Stream& st, const WriterData& w)
{
    const std::size_t at = st.size();
    Bytes d;
    d.u32(0);
    d.u8(0);  // visible
    d.u8(0);  // worksheet
    d.ustr(w.sheetName, false);
    st.record(kBoundSheet, d);
    return at;
}

void SetSheetPosition(Stream& st, std::size_t boundSheetAt, std::uint32_t sheetPos)
{
    for (int i = 0; i < 4; ++i)
        st.s[boundSheetAt + 4 + i] = static_cast<std::uint8_t>(sheetPos >> (8 * i));
}

// COUNTRY, the print area when there is one, the shared strings and the globals' EOF.
void WriteBookEnd(Stream& st, const WriterData& w)
{
    {
        Bytes d;  // USA user interface, China system settings
        d.u16(1);
        d.u16(86);
        st.record(kCountry, d);
    }
    if (w.page.printArea)
        WritePrintArea(st, w.page);
    std::uint32_t sstCells = 0;
    for (const auto& kv : w.cells)
        if (kv.second.kind == CellKind::Text)
            ++sstCells;
    WriteSst(st, w.strings, sstCells);
    st.record(kEof, Bytes{});
}

// The sheet's BOF and its calculation and print settings, with the page set-up when there is one.
void WriteSheetSettings(Stream& st, const WriterData& w)
{
    st.record(kBof, Bof(kBofWorksheet));
    st.record(kCalcMode, U16Data(1));   // automatic
    st.record(kCalcCount, U16Data(100));
    st.record(kRefMode, U16Data(1));    // A1
    st.record(kIteration, U16Data(0));
    {
        Bytes d;
        d.f64(0.001);
        st.record(kDelta, d);
    }
    st.record(kSaveRecalc, U16Data(1));
    st.record(kPrintHeaders, U16Data(0));
    st.record(kPrintGridlines, U16Data(0));
    st.record(kGridSet, U16Data(1));
    {
        Bytes d;
        d.zeros(8);
        st.record(kGuts, d);
    }
    {
        Bytes d;
        d.u16(0);
        d.u16(0x00FF);
        st.record(kDefaultRowHeight, d);
    }
    // Automatic page breaks and outline symbols shown; fit to pages when asked.
    st.record(kWsBool, U16Data(0x04C1 | (w.page.fit ? 0x0100 : 0)));
    if (w.page.used)
        WriteHeaderFooter(st, w.page);
    st.record(kHCenter, U16Data(0));
    st.record(kVCenter, U16Data(0));
    if (w.page.used)
        WriteMarginsAndSetup(st, w.page);
}

void WriteColumns(Stream& st, const WriterData& w)
{
    st.record(kDefColWidth, U16Data(8));
    for (const auto& [first, lw] : w.cols) {
        Bytes d;
        d.u16(static_cast<unsigned>(first));
        d.u16(static_cast<unsigned>(lw.first));
        d.u16(lw.second);
        d.u16(kDefaultCellXf);
        d.u16(0x0002);  // custom width
        d.u16(0);
        st.record(kColInfo, d);
    }
}

// DIMENSIONS over the cells.
void WriteDimensions(Stream& st, const WriterData& w)
{
    Bytes d;
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    if (!w.cells.empty()) {
        r0 = static_cast<int>(w.cells.begin()->first >> 8);
        r1 = static_cast<int>(w.cells.rbegin()->first >> 8) + 1;
        c0 = kMaxCol;
        for (const auto& kv : w.cells) {
            c0 = std::min(c0, static_cast<int>(kv.first & 0xFF));
            c1 = std::max(c1, static_cast<int>(kv.first & 0xFF) + 1);
        }
    }
    d.u32(static_cast<std::uint32_t>(r0));
    d.u32(static_cast<std::uint32_t>(r1));
    d.u16(static_cast<unsigned>(c0));
    d.u16(static_cast<unsigned>(c1));
    d.u16(0);
    st.record(kDimensions, d);
}

// The rows in use, those with cells or a height of their own: row -> (first column, one past the
// last).
using UsedRows = std::map<int, std::pair<int, int>>;

UsedRows RowsInUse(const WriterData& w)
{
    UsedRows used;
    for (const auto& kv : w.cells) {
        const int row = static_cast<int>(kv.first >> 8);
        const int col = static_cast<int>(kv.first & 0xFF);
        auto [it, added] = used.try_emplace(row, col, col + 1);
        if (!added) {
            it->second.first = std::min(it->second.first, col);
            it->second.second = std::max(it->second.second, col + 1);
        }
    }
    for (const auto& kv : w.rows)
        used.try_emplace(kv.first, 0, 0);
    return used;
}

void WriteRow(Stream& st, const WriterData& w, const UsedRows::value_type& row)
{
    Bytes d;
    d.u16(static_cast<unsigned>(row.first));
    d.u16(static_cast<unsigned>(row.second.first));
    d.u16(static_cast<unsigned>(row.second.second));
    const auto h = w.rows.find(row.first);
    d.u16(h != w.rows.end() ? h->second : 0x00FF);
    d.u16(0);
    d.u16(0);
    d.u32(0x000F0100u | (h != w.rows.end() ? 0x40u : 0u));  // custom height flag
    st.record(kRow, d);
}

void WriteCell(Stream& st, std::uint32_t key, const CellData& cell)
{
    Bytes d;
    d.u16(key >> 8);    // row
    d.u16(key & 0xFF);  // column
    d.u16(static_cast<unsigned>(cell.format < 0 ? kDefaultCellXf : kFirstUserXf + cell.format));
    switch (cell.kind) {
    case CellKind::Blank:
        st.record(kBlank, d);
        break;
    case CellKind::Number:
        d.f64(cell.number);
        st.record(kNumber, d);
        break;
    case CellKind::Text:
        d.u32(cell.sst);
        st.record(kLabelSst, d);
        break;
    case CellKind::Bool:
        d.u8(cell.number != 0 ? 1 : 0);
        d.u8(0);
        st.record(kBoolErr, d);
        break;
    }
}

// The rows and their cells in blocks of 32 rows: each block's ROW records, then its cells.
void WriteRowsAndCells(Stream& st, const WriterData& w)
{
    const UsedRows used = RowsInUse(w);
    auto blockIt = used.begin();
    while (blockIt != used.end()) {
        const int blockFirst = blockIt->first / 32 * 32;
        auto blockEnd = blockIt;
        while (blockEnd != used.end() && blockEnd->first < blockFirst + 32)
            ++blockEnd;
        for (auto it = blockIt; it != blockEnd; ++it)
            WriteRow(st, w, *it);
        const std::uint32_t from = Key(blockFirst, 0);
        const std::uint32_t to = Key(std::min(blockFirst + 32, kMaxRow + 1), 0);
        for (auto c = w.cells.lower_bound(from); c != w.cells.end() && c->first < to; ++c)
            WriteCell(st, c->first, c->second);
        blockIt = blockEnd;
    }
}

// WINDOW2, MERGEDCELLS (at most 1026 ranges a record) and the sheet's EOF.
void WriteSheetEnd(Stream& st, const WriterData& w)
{
    {
        Bytes d;
        unsigned flags = 0x06B6;  // grid, headers, zeros, default header colour, outline, selected, paged
        if (!w.gridlines)
            flags &= ~0x0002u;
        d.u16(flags);
        d.u16(0);
        d.u16(0);
        d.u32(0x40);  // header colour: system
        d.u16(0);
        d.u16(0);
        d.u32(0);
        st.record(kWindow2, d);
    }
    for (std::size_t i = 0; i < w.merges.size(); i += 1026) {
        const std::size_t n = std::min<std::size_t>(1026, w.merges.size() - i);
        Bytes d;
        d.u16(static_cast<unsigned>(n));
        for (std::size_t k = 0; k < n; ++k)
            for (std::uint16_t v : w.merges[i + k])
                d.u16(v);
        st.record(kMergedCells, d);
    }
    st.record(kEof, Bytes{});
}

}  // namespace

std::vector<std::uint8_t> Writer::build() const
{
    const WriterData& w = *data_;
    Stream st;
    WriteBookSettings(st);
    WriteFonts(st, w);
    WriteNumberFormats(st, w);
    WriteFormats(st, w);
    const std::size_t boundSheetAt = WriteBoundSheet(st, w);
    WriteBookEnd(st, w);

    SetSheetPosition(st, boundSheetAt, static_cast<std::uint32_t>(st.size()));
    WriteSheetSettings(st, w);
    WriteColumns(st, w);
    WriteDimensions(st, w);
    WriteRowsAndCells(st, w);
    WriteSheetEnd(st, w);
    return cfb::WriteSingleStream("Workbook", st.s);
}

}  // namespace xls
