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

#include "platform/xls/CompoundFile.h"
#include "platform/xls/WriterData.h"

#include <algorithm>
#include <cstring>

namespace xls {

namespace {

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
    st.record(0x0031, d);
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
        st.record(i == 0 ? 0x00FC : 0x003C, recs[i]);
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
        st.record(0x00FF, ext);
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
        st.record(0x01AE, d);
    }
    {
        Bytes d;  // EXTERNSHEET: reference 0 is sheet 0 of SUPBOOK 0
        d.u16(1);
        d.u16(0);
        d.u16(0);
        d.u16(0);
        st.record(0x0017, d);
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
    st.record(0x0018, d);
}

// HEADER and FOOTER come before the centring records, the margins and SETUP after them.
void WriteHeaderFooter(Stream& st, const PageSetupData& p)
{
    Bytes header;
    if (!p.header.empty())
        header.ustr(p.header, true);
    st.record(0x0014, header);
    st.record(0x0015, Bytes{});  // no footer
}

void WriteMarginsAndSetup(Stream& st, const PageSetupData& p)
{
    const std::uint16_t kinds[4] = {0x0026, 0x0027, 0x0028, 0x0029};  // left right top bottom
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
    st.record(0x00A1, d);
}

}  // namespace

std::vector<std::uint8_t> Writer::build() const
{
    const WriterData& w = *data_;
    Stream st;

    // ---- workbook globals
    st.record(0x0809, Bof(0x0005));
    st.record(0x00E1, U16Data(0x04B0));  // INTERFACEHDR
    st.record(0x00C1, U16Data(0));       // MMS
    st.record(0x00E2, Bytes{});          // INTERFACEEND
    {
        Bytes d;  // WRITEACCESS: user name padded with blanks to 112 bytes
        const std::u16string user = u"Volcrest";
        d.ustr(user, true);
        while (d.size() < 112)
            d.u8(0x20);
        st.record(0x005C, d);
    }
    st.record(0x0042, U16Data(1200));  // CODEPAGE: UTF-16
    st.record(0x0161, U16Data(0));     // DSF
    st.record(0x013D, U16Data(0));     // TABID: one sheet
    st.record(0x0019, U16Data(0));     // WINDOWPROTECT
    st.record(0x0012, U16Data(0));     // PROTECT
    st.record(0x0013, U16Data(0));     // PASSWORD
    st.record(0x01AF, U16Data(0));     // PROT4REV
    st.record(0x01BC, U16Data(0));     // PROT4REVPASS
    {
        Bytes d;  // WINDOW1
        d.u16(0x0168);
        d.u16(0x001E);
        d.u16(0x3A5C);
        d.u16(0x23BE);
        d.u16(0x0038);  // horizontal and vertical scroll bars, tabs
        d.u16(0);       // active sheet
        d.u16(0);       // first visible tab
        d.u16(1);       // selected tabs
        d.u16(0x0258);  // tab bar width
        st.record(0x003D, d);
    }
    st.record(0x0040, U16Data(0));  // BACKUP
    st.record(0x008D, U16Data(0));  // HIDEOBJ
    st.record(0x0022, U16Data(0));  // DATEMODE: 1900
    st.record(0x000E, U16Data(1));  // PRECISION: as displayed off
    st.record(0x01B7, U16Data(0));  // REFRESHALL
    st.record(0x00DA, U16Data(0));  // BOOKBOOL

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

    for (const auto& [id, code] : w.numFormats) {
        Bytes d;
        d.u16(id);
        d.ustr(code, true);
        st.record(0x041E, d);
    }

    // The built-in formats: 0 Normal style, 1-14 outline styles, 15 the default cell format,
    // 16-20 the Comma, Comma [0], Currency, Currency [0] and Percent styles.
    st.record(0x00E0, Xf(0, 0, true, 0x00, 0x20, 0, 0));
    for (int i = 1; i <= 14; ++i)
        st.record(0x00E0, Xf(i <= 2 ? 1 : i <= 4 ? 2 : 0, 0, true, 0xF4, 0x20, 0, 0));
    st.record(0x00E0, Xf(0, 0, false, 0x00, 0x20, 0, 0));
    const unsigned styleFormats[5] = {0x2B, 0x29, 0x2C, 0x2A, 0x09};
    for (unsigned f : styleFormats)
        st.record(0x00E0, Xf(1, f, true, 0xF8, 0x20, 0, 0));
    for (const FormatData& f : w.formats) {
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
        st.record(0x00E0, Xf(font, f.numFormat, false, 0xFC, align, b1, b2));
    }
    const struct {
        unsigned xf, style;
    } styles[] = {{0x10, 3}, {0x11, 6}, {0x12, 4}, {0x13, 7}, {0x00, 0}, {0x14, 5}};
    for (const auto& s : styles) {
        Bytes d;
        d.u16(0x8000 | s.xf);
        d.u8(s.style);
        d.u8(0xFF);
        st.record(0x0293, d);
    }
    st.record(0x0160, U16Data(1));  // USESELFS

    const std::size_t boundSheetAt = st.size();
    {
        Bytes d;
        d.u32(0);  // stream position of the sheet's BOF, set below
        d.u8(0);   // visible
        d.u8(0);   // worksheet
        d.ustr(w.sheetName, false);
        st.record(0x0085, d);
    }
    {
        Bytes d;  // COUNTRY: USA user interface, China system settings
        d.u16(1);
        d.u16(86);
        st.record(0x008C, d);
    }
    if (w.page.printArea)
        WritePrintArea(st, w.page);
    std::uint32_t sstCells = 0;
    for (const auto& kv : w.cells)
        if (kv.second.kind == CellKind::Text)
            ++sstCells;
    WriteSst(st, w.strings, sstCells);
    st.record(0x000A, Bytes{});

    // ---- the sheet
    const std::uint32_t sheetPos = static_cast<std::uint32_t>(st.size());
    for (int i = 0; i < 4; ++i)
        st.s[boundSheetAt + 4 + i] = static_cast<std::uint8_t>(sheetPos >> (8 * i));
    st.record(0x0809, Bof(0x0010));
    st.record(0x000D, U16Data(1));    // CALCMODE automatic
    st.record(0x000C, U16Data(100));  // CALCCOUNT
    st.record(0x000F, U16Data(1));    // REFMODE A1
    st.record(0x0011, U16Data(0));    // ITERATION
    {
        Bytes d;
        d.f64(0.001);
        st.record(0x0010, d);  // DELTA
    }
    st.record(0x005F, U16Data(1));  // SAVERECALC
    st.record(0x002A, U16Data(0));  // PRINTHEADERS
    st.record(0x002B, U16Data(0));  // PRINTGRIDLINES
    st.record(0x0082, U16Data(1));  // GRIDSET
    {
        Bytes d;  // GUTS
        d.zeros(8);
        st.record(0x0080, d);
    }
    {
        Bytes d;  // DEFAULTROWHEIGHT
        d.u16(0);
        d.u16(0x00FF);
        st.record(0x0225, d);
    }
    // WSBOOL: automatic page breaks and outline symbols shown; fit to pages when asked.
    st.record(0x0081, U16Data(0x04C1 | (w.page.fit ? 0x0100 : 0)));
    if (w.page.used)
        WriteHeaderFooter(st, w.page);
    st.record(0x0083, U16Data(0));  // HCENTER
    st.record(0x0084, U16Data(0));  // VCENTER
    if (w.page.used)
        WriteMarginsAndSetup(st, w.page);
    st.record(0x0055, U16Data(8));       // DEFCOLWIDTH
    for (const auto& [first, lw] : w.cols) {
        Bytes d;
        d.u16(static_cast<unsigned>(first));
        d.u16(static_cast<unsigned>(lw.first));
        d.u16(lw.second);
        d.u16(kDefaultCellXf);
        d.u16(0x0002);  // custom width
        d.u16(0);
        st.record(0x007D, d);
    }

    // Rows in use: those with cells or a height of their own.
    std::map<int, std::pair<int, int>> used;  // row -> (first col, one past last col)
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
    {
        Bytes d;  // DIMENSIONS over the cells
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
        st.record(0x0200, d);
    }

    auto xfOf = [](int format) { return static_cast<unsigned>(format < 0 ? kDefaultCellXf : kFirstUserXf + format); };
    auto blockIt = used.begin();
    while (blockIt != used.end()) {
        const int blockFirst = blockIt->first / 32 * 32;
        auto blockEnd = blockIt;
        while (blockEnd != used.end() && blockEnd->first < blockFirst + 32)
            ++blockEnd;
        for (auto it = blockIt; it != blockEnd; ++it) {
            Bytes d;
            d.u16(static_cast<unsigned>(it->first));
            d.u16(static_cast<unsigned>(it->second.first));
            d.u16(static_cast<unsigned>(it->second.second));
            const auto h = w.rows.find(it->first);
            d.u16(h != w.rows.end() ? h->second : 0x00FF);
            d.u16(0);
            d.u16(0);
            d.u32(0x000F0100u | (h != w.rows.end() ? 0x40u : 0u));  // custom height flag
            st.record(0x0208, d);
        }
        const std::uint32_t from = Key(blockFirst, 0);
        const std::uint32_t to = Key(std::min(blockFirst + 32, kMaxRow + 1), 0);
        for (auto c = w.cells.lower_bound(from); c != w.cells.end() && c->first < to; ++c) {
            const unsigned row = c->first >> 8;
            const unsigned col = c->first & 0xFF;
            const CellData& cell = c->second;
            Bytes d;
            d.u16(row);
            d.u16(col);
            d.u16(xfOf(cell.format));
            switch (cell.kind) {
            case CellKind::Blank:
                st.record(0x0201, d);
                break;
            case CellKind::Number:
                d.f64(cell.number);
                st.record(0x0203, d);
                break;
            case CellKind::Text:
                d.u32(cell.sst);
                st.record(0x00FD, d);
                break;
            case CellKind::Bool:
                d.u8(cell.number != 0 ? 1 : 0);
                d.u8(0);
                st.record(0x0205, d);
                break;
            }
        }
        blockIt = blockEnd;
    }

    {
        Bytes d;  // WINDOW2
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
        st.record(0x023E, d);
    }
    for (std::size_t i = 0; i < w.merges.size(); i += 1026) {
        const std::size_t n = std::min<std::size_t>(1026, w.merges.size() - i);
        Bytes d;
        d.u16(static_cast<unsigned>(n));
        for (std::size_t k = 0; k < n; ++k)
            for (std::uint16_t v : w.merges[i + k])
                d.u16(v);
        st.record(0x00E5, d);
    }
    st.record(0x000A, Bytes{});
    return cfb::WriteSingleStream("Workbook", st.s);
}

}  // namespace xls
