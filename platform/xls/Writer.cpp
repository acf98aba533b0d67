// The writer: fonts, formats, sheet settings and cells are collected here; the file is made by
// build() (WorkbookStream.cpp) when the book is saved.
#include "platform/xls/Xls.h"

#include "platform/xls/Unicode.h"
#include "platform/xls/WriterData.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace xls {

// Collects the contents of a one-sheet workbook in a WriterData record on the heap and, on saving,
// turns the bytes from build() into a vector or a file. Fonts and formats are appended to vectors
// and handed out as a pointer to that record plus an index, so growing a vector or moving the
// writer leaves handles usable. Setters and cell writes that return bool check their arguments
// before they store anything, so a refused call changes nothing. Cells and strings refer to each
// other by index, and page settings also raise a flag that they are in use.
Writer::Writer(const std::string& sheetName) : data_(std::make_unique<WriterData>())
{
    setSheetName(sheetName);
}
// The destructor and the moves are defined here because the header only declares WriterData, and
// unique_ptr needs the complete type to delete it.
Writer::~Writer() = default;
Writer::Writer(Writer&&) noexcept = default;
Writer& Writer::operator=(Writer&&) noexcept = default;

Font Writer::addFont()
{
    data_->fonts.emplace_back();
    return Font(data_.get(), static_cast<int>(data_->fonts.size() - 1));
}

Font Writer::addFont(Font copyFrom)
{
    // A default handle or one from another writer fails the pointer test, so its index is never
    // used on this vector and the new font starts from the defaults.
    FontData f = copyFrom.data_ == data_.get() ? data_->fonts[static_cast<std::size_t>(copyFrom.index_)] : FontData{};
    data_->fonts.push_back(f);
    return Font(data_.get(), static_cast<int>(data_->fonts.size() - 1));
}

Format Writer::addFormat()
{
    data_->formats.emplace_back();
    return Format(data_.get(), static_cast<int>(data_->formats.size() - 1));
}

Format Writer::addFormat(Format copyFrom)
{
    FormatData f = copyFrom.data_ == data_.get() ? data_->formats[static_cast<std::size_t>(copyFrom.index_)] : FormatData{};
    data_->formats.push_back(f);
    return Format(data_.get(), static_cast<int>(data_->formats.size() - 1));
}

int Writer::addCustomNumFormat(const std::string& code)
{
    const std::u16string c = unicode::FromUtf8(code);
    // The limit counts UTF-16 units after conversion, not the bytes of the UTF-8 argument.
    if (c.size() > 255)
        return kGeneralNumFormat;
    for (const auto& [id, text] : data_->numFormats)
        if (text == c)
            return id;
    // Ids follow the position in the list: the first code gets 164, the second 165. This stays
    // unique only as long as entries are never removed.
    const auto id = static_cast<std::uint16_t>(164 + data_->numFormats.size());
    data_->numFormats.emplace_back(id, c);
    return id;
}

void Writer::setSheetName(const std::string& utf8)
{
    std::u16string n = unicode::FromUtf8(utf8);
    // Each forbidden character is replaced one for one, so "Q1/Q2" becomes "Q1_Q2" and the length
    // stays the same for the cut below.
    for (char16_t& c : n)
        if (c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' || c == u'/' || c == u'\\')
            c = u'_';
    if (n.size() > 31)
        n.resize(31);
    if (n.empty())
        n = u"Sheet1";
    data_->sheetName = n;
}

void Writer::setDisplayGridlines(bool show) { data_->gridlines = show; }

bool Writer::setPaper(int paperSize)
{
    if (paperSize < 1 || paperSize > 255)
        return false;
    data_->page.used = true;
    data_->page.paper = static_cast<std::uint16_t>(paperSize);
    return true;
}

void Writer::setLandscape(bool landscape)
{
    data_->page.used = true;
    data_->page.landscape = landscape;
}

bool Writer::setPrintFit(int pagesWide, int pagesTall)
{
    // Zero is let through because it means "as many pages as needed" in that direction.
    if (pagesWide < 0 || pagesWide > 0x7FFF || pagesTall < 0 || pagesTall > 0x7FFF)
        return false;
    PageSetupData& p = data_->page;
    p.used = p.fit = true;
    p.fitWide = static_cast<std::uint16_t>(pagesWide);
    p.fitTall = static_cast<std::uint16_t>(pagesTall);
    return true;
}

namespace {
// NaN fails both comparisons and is refused like any margin out of range.
bool ValidMargin(double inches) { return inches >= 0 && inches <= 49; }
}  // namespace

bool Writer::setMargins(double left, double right, double top, double bottom)
{
    const double m[4] = {left, right, top, bottom};
    // All four values are tested before the first is stored, so one bad margin leaves the earlier
    // set whole.
    for (double v : m)
        if (!ValidMargin(v))
            return false;
    data_->page.used = true;
    std::copy(std::begin(m), std::end(m), std::begin(data_->page.margin));
    return true;
}

bool Writer::setHeader(const std::string& utf8, double marginInches)
{
    std::u16string h = unicode::FromUtf8(utf8);
    if (h.size() > 255 || !ValidMargin(marginInches))
        return false;
    data_->page.used = true;
    data_->page.header = std::move(h);
    data_->page.headerMargin = marginInches;
    return true;
}

bool Writer::setPrintArea(int rowFirst, int rowLast, int colFirst, int colLast)
{
    // With both corners in the sheet, the casts to 16 bits below lose nothing. A single cell, with
    // first equal to last, is accepted.
    if (!InSheet(rowFirst, colFirst) || !InSheet(rowLast, colLast) || rowFirst > rowLast || colFirst > colLast)
        return false;
    data_->page.used = data_->page.printArea = true;
    data_->page.printRange = {static_cast<std::uint16_t>(rowFirst), static_cast<std::uint16_t>(rowLast),
                              static_cast<std::uint16_t>(colFirst), static_cast<std::uint16_t>(colLast)};
    return true;
}

bool Writer::setCol(int first, int last, double width)
{
    // The width test is negated as a whole so that NaN is refused too.
    if (first < 0 || last > kMaxCol || first > last || !(width >= 0 && width <= 255))
        return false;
    // A new range replaces the parts of earlier ranges it covers.
    std::map<int, std::pair<int, std::uint16_t>> next;
    for (const auto& [f, lw] : data_->cols) {
        const int l = lw.first;
        if (l < first || f > last) {
            next[f] = lw;
            continue;
        }
        // What sticks out on either side of the new range keeps its old width. With columns 0 to 9
        // at width 10, setCol(3, 5, 20) leaves 0 to 2 and 6 to 9 at 2560 and adds 3 to 5 at 5120.
        // The ranges in the map therefore never overlap.
        if (f < first)
            next[f] = {first - 1, lw.second};
        if (l > last)
            next[last + 1] = {l, lw.second};
    }
    // Widths are kept in 1/256 of a character; the largest, 255 * 256 = 65280, still fits 16 bits.
    next[first] = {last, static_cast<std::uint16_t>(std::lround(width * 256))};
    data_->cols = std::move(next);
    return true;
}

bool Writer::setRow(int row, double heightPoints)
{
    if (row < 0 || row > kMaxRow || !(heightPoints >= 0 && heightPoints <= 409))
        return false;
    // Twentieths of a point: 15 points become 300, and the limit of 409 gives 8180. A second call
    // for the same row replaces the height.
    data_->rows[row] = static_cast<std::uint16_t>(std::lround(heightPoints * 20));
    return true;
}

bool Writer::setMerge(int rowFirst, int rowLast, int colFirst, int colLast)
{
    if (!InSheet(rowFirst, colFirst) || !InSheet(rowLast, colLast) || rowFirst > rowLast || colFirst > colLast)
        return false;
    // Overlapping merged ranges make Excel repair the file: refuse them.
    for (const auto& m : data_->merges)
        if (rowFirst <= m[1] && m[0] <= rowLast && colFirst <= m[3] && m[2] <= colLast)
            return false;
    // Reached only if no earlier range shares both a row and a column with this one. After rows
    // 0-1, columns 0-3, a range of rows 1-2, columns 3-4 is refused for the shared cell (1, 3),
    // while one starting at row 2 is accepted.
    data_->merges.push_back({static_cast<std::uint16_t>(rowFirst), static_cast<std::uint16_t>(rowLast),
                             static_cast<std::uint16_t>(colFirst), static_cast<std::uint16_t>(colLast)});
    return true;
}

bool Writer::writeStr(int row, int col, const std::string& utf8, Format format)
{
    if (!InSheet(row, col))
        return false;
    std::u16string s = unicode::FromUtf8(utf8);
    if (s.size() > 32767)
        return false;
    // Equal texts share one entry: writing "a", "b", "a" gives indexes 0, 1, 0. The map copies the
    // key, so the text can still be moved into the vector afterwards; both must grow together or
    // the indexes go wrong.
    auto [it, added] = data_->stringIndex.try_emplace(s, static_cast<std::uint32_t>(data_->strings.size()));
    if (added)
        data_->strings.push_back(std::move(s));
    CellData c;
    c.kind = CellKind::Text;
    // A handle of another writer is treated like the default handle: -1, no format record.
    c.format = format.data_ == data_.get() ? format.index_ : -1;
    c.sst = it->second;
    // The key puts the row above the column, so the map runs row by row, left to right.
    // Overwriting a cell leaves its former text in the string table.
    data_->cells[Key(row, col)] = c;
    return true;
}

bool Writer::writeNum(int row, int col, double value, Format format)
{
    if (!InSheet(row, col))
        return false;
    CellData c;
    c.kind = CellKind::Number;
    c.format = format.data_ == data_.get() ? format.index_ : -1;
    c.number = value;
    data_->cells[Key(row, col)] = c;
    return true;
}

bool Writer::writeBlank(int row, int col, Format format)
{
    if (!InSheet(row, col))
        return false;
    // The kind stays at its default, Blank. Such a write also removes a value written to the cell
    // before.
    CellData c;
    c.format = format.data_ == data_.get() ? format.index_ : -1;
    data_->cells[Key(row, col)] = c;
    return true;
}

bool Writer::writeBool(int row, int col, bool value, Format format)
{
    if (!InSheet(row, col))
        return false;
    CellData c;
    c.kind = CellKind::Bool;
    c.format = format.data_ == data_.get() ? format.index_ : -1;
    // Booleans share the number field; the kind tells them apart from numeric cells.
    c.number = value ? 1 : 0;
    data_->cells[Key(row, col)] = c;
    return true;
}

std::vector<std::uint8_t> Writer::saveToMemory() const
{
    try {
        return build();
    } catch (const std::exception&) {
        // The empty vector is the caller's only sign of failure.
        return {};
    }
}

// The book goes to a fresh file beside the target, which then replaces the target in one step:
// a save that fails half-way leaves the old file as it was and no partial file behind.
bool Writer::save(const std::string& path) const
{
    std::vector<std::uint8_t> bytes;
    try {
        // The whole book is built before the disk is touched, so a failure here leaves nothing to
        // clean up.
        bytes = build();
    } catch (const std::exception&) {
        return false;
    }
    static unsigned counter = 0;
    std::string tmp;
    int fd = -1;
    // O_EXCL refuses a name that already exists, and the next round tries a new counter value. Any
    // other error ends the save at once, as another name would not help.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Extending the target's own path keeps the temporary file in the same directory, and so
        // on the same file system, which rename() needs.
        tmp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // write() may take only part of the data, so the next round continues at `done`; an
        // interrupted call is repeated from the same offset.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // close() can report a write error that came late, so its result must be known before the
    // rename.
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0)
        ok = false;
    // This also covers a failed rename, after which the temporary file still exists.
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

}  // namespace xls
