// Reading a workbook: the compound file, then the BIFF8 records of the Workbook stream.
//
// The stream starts with the workbook globals (BOF ... EOF): fonts, formats, the shared string
// table (SST) and one BOUNDSHEET per sheet giving the stream position of the sheet's own
// BOF ... EOF block, which holds the cell records. Records longer than 8224 bytes go on in
// CONTINUE records; a string whose characters run over a record boundary restarts there with a
// new flag byte saying whether the rest is one byte or two bytes per character.
#include "platform/xls/Xls.h"

#include "platform/common/UserFile.h"
#include "platform/xls/Biff8Records.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/Unicode.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

namespace xls {
namespace {

using namespace biff;  // the record types

// With the cap on the file size (kMaxLoadSize) this bounds what a damaged or hostile file can
// make the reader allocate: a sheet has room for 65536 x 256 cells; a book with more cell records than that is not one
// the programs deal with (the records beyond are ignored).
constexpr std::size_t kMaxCellRecords = 65536u * 256u;
constexpr std::size_t kMaxSheets = 0xFFFF;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
double F64(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double RkValue(std::uint32_t rk)
{
    double d;
    if (rk & 2) {
        d = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 1) ? d / 100.0 : d;
}

struct Record {
    std::uint16_t type = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;  // stream offset of the record header
};

// Walks the records of a stream; stops (ok() false) at a record running past the end.
class RecordCursor {
public:
    RecordCursor(const std::vector<std::uint8_t>& s, std::size_t pos) : s_(s), pos_(pos) {}
    bool next(Record& r)
    {
        if (pos_ + 4 > s_.size())
            return false;
        r.type = U16(&s_[pos_]);
        r.size = U16(&s_[pos_ + 2]);
        r.pos = pos_;
        if (pos_ + 4 + r.size > s_.size()) {
            truncated_ = true;
            return false;
        }
        r.data = s_.data() + pos_ + 4;
        pos_ += 4 + r.size;
        return true;
    }
    // The CONTINUE records that directly follow the current record.
    std::vector<Record> continues()
    {
        std::vector<Record> out;
        for (;;) {
            if (pos_ + 4 > s_.size() || U16(&s_[pos_]) != kContinue)
                break;
            Record r;
            if (!next(r))
                break;
            out.push_back(r);
        }
        return out;
    }
    bool truncated() const { return truncated_; }
    std::size_t pos() const { return pos_; }

private:
    const std::vector<std::uint8_t>& s_;
    std::size_t pos_;
    bool truncated_ = false;
};

// Reads a record together with its CONTINUE records as one run of bytes, knowing where the
// record boundaries lie (a string's characters restart with a flag byte there).
class Segments {
public:
    Segments(const Record& first, const std::vector<Record>& more)
    {
        segs_.push_back({first.data, first.size});
        for (const Record& r : more)
            segs_.push_back({r.data, r.size});
    }
    bool ok() const { return ok_; }
    bool atEnd()
    {
        settle();
        return seg_ >= segs_.size();
    }

    std::uint8_t u8()
    {
        settle();
        if (seg_ >= segs_.size()) {
            ok_ = false;
            return 0;
        }
        return segs_[seg_].data[off_++];
    }
    std::uint16_t u16()
    {
        const std::uint8_t a = u8();
        const std::uint8_t b = u8();
        return static_cast<std::uint16_t>(a | (b << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t a = u16();
        const std::uint32_t b = u16();
        return a | (b << 16);
    }
    void skip(std::uint64_t n)
    {
        while (n > 0 && ok_) {
            settle();
            if (seg_ >= segs_.size()) {
                ok_ = false;
                return;
            }
            const std::size_t avail = segs_[seg_].size - off_;
            const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, avail));
            off_ += k;
            n -= k;
        }
    }
    // `count` characters, one or two bytes each as the flag says; at each record boundary
    // inside the characters a new flag byte says how the rest is stored.
    std::u16string chars(std::size_t count, bool wide)
    {
        std::u16string out;
        out.reserve(std::min<std::size_t>(count, 8224));
        while (out.size() < count && ok_) {
            if (seg_ >= segs_.size()) {
                ok_ = false;
                break;
            }
            if (off_ >= segs_[seg_].size) {
                if (seg_ + 1 >= segs_.size()) {
                    ok_ = false;
                    break;
                }
                ++seg_;
                off_ = 0;
                if (segs_[seg_].size == 0)
                    continue;
                wide = (segs_[seg_].data[off_++] & 1) != 0;
                continue;
            }
            const std::uint8_t* p = segs_[seg_].data;
            if (wide) {
                if (off_ + 2 > segs_[seg_].size) {
                    ok_ = false;
                    break;
                }
                out.push_back(static_cast<char16_t>(U16(p + off_)));
                off_ += 2;
            } else {
                out.push_back(static_cast<char16_t>(p[off_]));
                off_ += 1;
            }
        }
        return out;
    }
    // A string: character count (16 or 8 bits), flags, characters. Strings of the shared
    // string table may also carry a run count and an extension size after the flags, and the
    // runs and the extension after the characters.
    enum class Kind { Plain, Short, Shared };
    std::string unicodeString(Kind kind)
    {
        const std::size_t cch = kind == Kind::Short ? u8() : u16();
        const std::uint8_t flags = u8();
        if (!ok_)
            return {};
        std::uint16_t runs = 0;
        std::uint32_t ext = 0;
        if (kind == Kind::Shared && (flags & 0x08))
            runs = u16();
        if (kind == Kind::Shared && (flags & 0x04))
            ext = u32();
        const std::u16string s = chars(cch, (flags & 1) != 0);
        skip(4u * runs);
        skip(ext);
        return unicode::ToUtf8(s);
    }

private:
    struct Seg {
        const std::uint8_t* data;
        std::size_t size;
    };
    // Moves past the end of exhausted segments for non-character reads.
    void settle()
    {
        while (seg_ < segs_.size() && off_ >= segs_[seg_].size) {
            ++seg_;
            off_ = 0;
        }
    }
    std::vector<Seg> segs_;
    std::size_t seg_ = 0;
    std::size_t off_ = 0;
    bool ok_ = true;
};

}  // namespace

// Reads one sheet block into a sheet (a friend of Sheet).
class SheetReader {
public:
    // `cellBudget` is the number of cell records the whole book may still hold.
    SheetReader(const std::vector<std::uint8_t>& stream, const std::vector<std::string>& sst,
                std::size_t& cellBudget)
        : stream_(stream), sst_(sst), budget_(cellBudget) {}

    // Reads the sheet block that starts at `pos`; a damaged block keeps the cells read so far.
    // Returns the stream position where reading stopped.
    std::size_t read(std::size_t pos, Sheet& sheet)
    {
        std::vector<Sheet::Slot>& cells = sheet.slots_;
        RecordCursor cur(stream_, pos);
        Record r;
        if (!cur.next(r) || r.type != kBof || r.size < 4)
            return pos;
        int depth = 1;  // embedded blocks (charts) nest BOF ... EOF
        std::ptrdiff_t pendingString = -1;
        while (depth > 0 && cur.next(r)) {
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                --depth;
                continue;
            }
            if (depth > 1)
                continue;
            const std::uint8_t* d = r.data;
            const std::size_t n = r.size;
            switch (r.type) {
            case kNumber:
                if (n >= 14)
                    put(cells, U16(d), U16(d + 2), number(F64(d + 6)));
                break;
            case kRk:
                if (n >= 10)
                    put(cells, U16(d), U16(d + 2), number(RkValue(U32(d + 6))));
                break;
            case kMulRk:
                if (n >= 6) {
                    const int row = U16(d);
                    const int col = U16(d + 2);
                    const std::size_t count = (n - 6) / 6;
                    for (std::size_t i = 0; i < count; ++i)
                        put(cells, row, col + static_cast<int>(i), number(RkValue(U32(d + 4 + 6 * i + 2))));
                }
                break;
            case kBlank:
                if (n >= 6)
                    put(cells, U16(d), U16(d + 2), Sheet::Cell{});
                break;
            case kMulBlank:
                if (n >= 6) {
                    const int row = U16(d);
                    const int col = U16(d + 2);
                    const std::size_t count = (n - 6) / 2;
                    for (std::size_t i = 0; i < count; ++i)
                        put(cells, row, col + static_cast<int>(i), Sheet::Cell{});
                }
                break;
            case kLabelSst:
                if (n >= 10) {
                    const std::uint32_t i = U32(d + 6);
                    put(cells, U16(d), U16(d + 2), text(i < sst_.size() ? sst_[i] : std::string()));
                }
                break;
            case kLabel:
            case kRString:
                if (n >= 8) {
                    Record body{r.type, d + 6, n - 6, r.pos};
                    Segments seg(body, cur.continues());
                    std::string s = seg.unicodeString(Segments::Kind::Plain);
                    put(cells, U16(d), U16(d + 2), text(std::move(s)));
                }
                break;
            case kBoolErr:
                if (n >= 8) {
                    Sheet::Cell c;
                    if (d[7]) {
                        c.type = CellType::Error;
                        c.error = d[6];
                    } else {
                        c.type = CellType::Other;
                        c.boolean = true;
                        c.number = d[6] ? 1 : 0;
                    }
                    put(cells, U16(d), U16(d + 2), std::move(c));
                }
                break;
            case kFormula:
                if (n >= 20) {
                    Sheet::Cell c;
                    c.formula = true;
                    const std::uint8_t* v = d + 6;
                    bool stringFollows = false;
                    if (U16(v + 6) == 0xFFFF) {
                        switch (v[0]) {
                        case 0:
                            c.type = CellType::Text;
                            stringFollows = true;
                            break;
                        case 1:
                            c.type = CellType::Other;
                            c.boolean = true;
                            c.number = v[2] ? 1 : 0;
                            break;
                        case 2:
                            c.type = CellType::Error;
                            c.error = v[2];
                            break;
                        case 3:
                            c.type = CellType::Text;
                            break;
                        default:
                            c.type = CellType::Other;
                            break;
                        }
                    } else {
                        c.type = CellType::Number;
                        c.number = F64(v);
                    }
                    put(cells, U16(d), U16(d + 2), std::move(c));
                    pendingString = stringFollows && cellAccepted_ ? static_cast<std::ptrdiff_t>(cells.size() - 1) : -1;
                    continue;  // keeps pendingString for the STRING record
                }
                break;
            case kString:
                if (pendingString >= 0) {
                    Segments seg(r, cur.continues());
                    cells[static_cast<std::size_t>(pendingString)].cell.text = seg.unicodeString(Segments::Kind::Plain);
                    pendingString = -1;
                }
                continue;
            case kShrFmla:
            case kArray:
            case kTable:
            case kContinue:
                continue;  // may stand between a FORMULA and its STRING
            default:
                break;
            }
            pendingString = -1;
        }
        return cur.pos();
    }

private:
    static Sheet::Cell number(double v)
    {
        Sheet::Cell c;
        c.type = CellType::Number;
        c.number = v;
        return c;
    }
    static Sheet::Cell text(std::string s)
    {
        Sheet::Cell c;
        c.type = CellType::Text;
        c.text = std::move(s);
        return c;
    }
    void put(std::vector<Sheet::Slot>& cells, int row, int col, Sheet::Cell c)
    {
        cellAccepted_ = row >= 0 && row <= 0xFFFF && col >= 0 && col <= 0xFF && budget_ > 0;
        if (!cellAccepted_)
            return;
        --budget_;
        const std::uint32_t key = (static_cast<std::uint32_t>(row) << 8) | static_cast<std::uint32_t>(col);
        cells.push_back({key, static_cast<std::uint32_t>(cells.size()), std::move(c)});
    }

    const std::vector<std::uint8_t>& stream_;
    const std::vector<std::string>& sst_;
    std::size_t& budget_;
    bool cellAccepted_ = false;

public:
    // Sorts the cells read, keeping the last record for each cell, and sets the used area.
    static void Finish(Sheet& sheet)
    {
        std::vector<Sheet::Slot>& v = sheet.slots_;
        std::sort(v.begin(), v.end(), [](const Sheet::Slot& a, const Sheet::Slot& b) {
            return a.key != b.key ? a.key < b.key : a.seq > b.seq;
        });
        v.erase(std::unique(v.begin(), v.end(), [](const Sheet::Slot& a, const Sheet::Slot& b) { return a.key == b.key; }),
                v.end());
        v.shrink_to_fit();
        if (v.empty())
            return;
        sheet.firstRow_ = static_cast<int>(v.front().key >> 8);
        sheet.lastRow_ = static_cast<int>(v.back().key >> 8) + 1;
        int minCol = 0xFF, maxCol = 0;
        for (const Sheet::Slot& s : v) {
            const int c = static_cast<int>(s.key & 0xFF);
            minCol = std::min(minCol, c);
            maxCol = std::max(maxCol, c);
        }
        sheet.firstCol_ = minCol;
        sheet.lastCol_ = maxCol + 1;
    }
};

Book::Book() = default;
Book::~Book() = default;
Book::Book(Book&&) noexcept = default;
Book& Book::operator=(Book&&) noexcept = default;

bool Book::fail(LoadFailure kind, std::string why)
{
    sheets_.clear();
    failure_ = kind;
    error_ = std::move(why);
    return false;
}

bool Book::load(const std::string& path, std::size_t maxSize)
{
    sheets_.clear();
    error_.clear();
    failure_ = LoadFailure::None;
    try {
        std::string bytes;
        switch (userfile::ReadAll(path, std::min(maxSize, kMaxLoadSize), bytes)) {
        case userfile::Failure::None: break;
        case userfile::Failure::NotAFile: return fail(LoadFailure::CannotOpen, path + " is no regular file");
        case userfile::Failure::TooLarge: return fail(LoadFailure::TooLarge, "file too large");
        case userfile::Failure::CannotOpen: return fail(LoadFailure::CannotOpen, "cannot open " + path);
        case userfile::Failure::ReadError: return fail(LoadFailure::CannotOpen, "cannot read " + path);
        }
        return loadFromMemory(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        return fail(LoadFailure::Damaged, std::string("cannot read: ") + e.what());
    }
}

bool Book::loadFromMemory(const void* data, std::size_t size)
{
    sheets_.clear();
    error_.clear();
    failure_ = LoadFailure::None;
    try {
        std::vector<std::uint8_t> stream;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        if (!bytes)
            return fail(LoadFailure::NotAWorkbook, "no data");
        std::string why;
        cfb::Problem problem = cfb::Problem::None;
        if (!cfb::ReadStream(bytes, size, "Workbook", stream, why, &problem)) {
            const LoadFailure kind = problem == cfb::Problem::Truncated ? LoadFailure::Truncated
                                     : problem == cfb::Problem::Damaged ? LoadFailure::Damaged
                                                                        : LoadFailure::NotAWorkbook;
            return fail(kind, why.empty() ? "no data" : why);
        }

        RecordCursor cur(stream, 0);
        Record r;
        if (!cur.next(r) || r.type != kBof || r.size < 4)
            return fail(LoadFailure::NotAWorkbook, "Workbook stream does not start with BOF");
        if (U16(r.data) != 0x0600 || U16(r.data + 2) != 0x0005)
            return fail(LoadFailure::NotAWorkbook, "not a BIFF8 workbook");
        struct SheetInfo {
            std::uint32_t pos;
            std::string name;
        };
        std::vector<SheetInfo> infos;
        std::vector<std::string> sst;
        bool sawEof = false;
        while (cur.next(r)) {
            if (r.type == kEof) {
                sawEof = true;
                break;
            }
            if (r.type == kFilePass)
                return fail(LoadFailure::Encrypted, "encrypted workbook");
            if (r.type == kBoundSheet && r.size >= 8) {
                Record name{r.type, r.data + 6, r.size - 6, r.pos};
                Segments seg(name, {});
                SheetInfo info{U32(r.data), seg.unicodeString(Segments::Kind::Short)};
                infos.push_back(std::move(info));
            } else if (r.type == kSst && r.size >= 8) {
                const std::uint32_t unique = U32(r.data + 4);
                Record body{r.type, r.data + 8, r.size - 8, r.pos};
                Segments seg(body, cur.continues());
                sst.reserve(std::min<std::size_t>(unique, stream.size() / 3));
                for (std::uint32_t i = 0; i < unique && seg.ok() && !seg.atEnd(); ++i) {
                    std::string s = seg.unicodeString(Segments::Kind::Shared);
                    if (!seg.ok())
                        break;
                    sst.push_back(std::move(s));
                }
            }
        }
        // The stream ends before the globals do: a record runs past its end, or no EOF follows.
        if (!sawEof)
            return fail(LoadFailure::Truncated, cur.truncated() ? "record runs past the end of the stream"
                                                                : "workbook globals have no EOF");
        if (infos.empty())
            return fail(LoadFailure::Damaged, "workbook has no sheets");
        if (infos.size() > kMaxSheets)
            return fail(LoadFailure::Damaged, "too many sheets");
        for (const SheetInfo& info : infos) {
            sheets_.push_back(std::make_unique<Sheet>());
            sheets_.back()->name_ = info.name;
        }
        // Sheet blocks are read in stream order, and a block that starts inside the globals or
        // inside a block already read stays empty: blocks of a sound file never overlap, and
        // this keeps a damaged file from having the same bytes read over and over.
        std::vector<std::size_t> order(infos.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return infos[a].pos < infos[b].pos; });
        std::size_t readUpTo = cur.pos();
        std::size_t cellBudget = kMaxCellRecords;
        for (std::size_t i : order) {
            if (infos[i].pos < readUpTo)
                continue;
            SheetReader reader(stream, sst, cellBudget);
            readUpTo = std::max(readUpTo, reader.read(infos[i].pos, *sheets_[i]));
            if (readUpTo == infos[i].pos)
                ++readUpTo;  // not a sheet block: another sheet may not start here either
            SheetReader::Finish(*sheets_[i]);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return fail(LoadFailure::Damaged, "out of memory");
    } catch (const std::exception& e) {
        return fail(LoadFailure::Damaged, e.what());
    }
}

int Book::sheetCount() const { return static_cast<int>(sheets_.size()); }

const Sheet* Book::sheet(int index) const
{
    if (index < 0 || index >= sheetCount())
        return nullptr;
    return sheets_[static_cast<std::size_t>(index)].get();
}

}  // namespace xls
