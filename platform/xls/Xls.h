#pragma once
// Excel 97-2003 workbooks (.xls): a compound file that holds a BIFF8 "Workbook" stream.
//
// Reading:
//     xls::Book book;
//     if (!book.load("CoreList.xls")) { ...show "could not load"... }
//     const xls::Sheet* s = book.sheet(0);          // nullptr when there is no such sheet
//     if (s && s->cellType(9, 4) == xls::CellType::Number && !s->isFormula(9, 4))
//         double ae = s->readNum(9, 4);
//
// Writing (one worksheet):
//     xls::Writer w("Design Report");
//     xls::Font body = w.addFont();                  // Arial 10 pt, automatic colour
//     body.setName("Century Gothic"); body.setColor(12);
//     xls::Format plain = w.addFormat();
//     plain.setFont(body); plain.setAlignH(xls::AlignH::Left);
//     w.setCol(1, 1, 35);  w.setRow(2, 45);
//     w.writeStr(4, 0, "Project:", plain);
//     bool ok = w.save(path);
//
// Rows and columns count from 0 everywhere. A workbook holds at most 65536 rows and 256 columns.
// Fonts and formats are handles into their writer: a change made through a handle after cells were
// written with it shows in every such cell when the book is saved (the file keeps one font record
// and one format record per handle). Handles stay valid while their writer lives, also when the
// writer is moved; a default-constructed handle means "the default font / the default format".
//
// Nothing here throws: a load that fails returns false (errorMessage() says why, in English, for
// tests and logs), a write outside the sheet returns false, a save that fails returns false.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xls {

// ---------------------------------------------------------------------------------------------
// Reading

// Type of a cell. A formula cell has the type of its cached result (a text result is Text, a
// boolean result Other). BLANK and MULBLANK cells, and cells without any record, are Empty.
// Boolean cells are Other.
enum class CellType { Empty, Number, Text, Error, Other };

class Book;

class Sheet {
public:
    CellType cellType(int row, int col) const;
    bool isFormula(int row, int col) const;
    // The number of a Number cell; 0 for every other cell.
    double readNum(int row, int col) const;
    // The text of a Text cell as UTF-8; "" for every other cell.
    std::string readStr(int row, int col) const;
    // The value of a boolean cell (type Other); false for every other cell.
    bool readBool(int row, int col) const;
    // The error code of an Error cell (0x00 #NULL!, 0x07 #DIV/0!, 0x0F #VALUE!, 0x17 #REF!,
    // 0x1D #NAME?, 0x24 #NUM!, 0x2A #N/A); -1 for every other cell.
    int errorCode(int row, int col) const;

    // The used area: first row/column holding a cell record and one past the last one
    // (all 0 when the sheet holds no cells).
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }
    int firstCol() const { return firstCol_; }
    int lastCol() const { return lastCol_; }

    const std::string& name() const { return name_; }

    // A cell as read: its type, whether it holds a formula, and its value: `number` for Number
    // cells (and 0 or 1 for boolean cells, which have `boolean` set), `error` for Error cells,
    // `text` (UTF-8) for Text cells.
    struct Cell {
        CellType type = CellType::Empty;
        bool formula = false;
        bool boolean = false;
        std::uint8_t error = 0;
        double number = 0;
        std::string text;
    };
    // The stored cell, or nullptr when there is none (also for rows/columns outside the sheet).
    const Cell* cell(int row, int col) const;

private:
    friend class Book;
    friend class SheetReader;
    struct Slot {
        std::uint32_t key;  // row << 8 | col
        std::uint32_t seq;  // record order: a later record for the same cell wins
        Cell cell;
    };
    std::string name_;
    std::vector<Slot> slots_;  // sorted by key, one per cell
    int firstRow_ = 0, lastRow_ = 0, firstCol_ = 0, lastCol_ = 0;
};

// Why a load failed, in the terms a program tells its user.
enum class LoadFailure {
    None,
    CannotOpen,   // missing, not permitted, or no regular file (a folder, a named pipe, a device)
    TooLarge,     // larger than the reader takes; refused before it is read
    NotAWorkbook, // no compound file, or one without a BIFF8 "Workbook" stream
    Truncated,    // the file or its workbook stream ends before what it describes
    Damaged,      // the structure makes no sense (loops, impossible sizes, no sheets)
    Encrypted,    // a password-protected workbook
};

// Files larger than this are not workbooks the programs deal with.
constexpr std::size_t kMaxLoadSize = 64u * 1024u * 1024u;

class Book {
public:
    Book();
    ~Book();
    Book(Book&&) noexcept;
    Book& operator=(Book&&) noexcept;
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    // Reads a workbook file (path in UTF-8) or a workbook held in memory. Anything loaded before
    // is dropped first. Returns false for anything that is not a readable BIFF8 workbook:
    // missing file, no regular file, wrong signature, damaged compound file, no "Workbook"
    // stream, an older BIFF version, an encrypted book, damaged workbook globals, no sheets, a
    // file over `maxSize` bytes (refused before it is read). No kind of file makes it wait: a
    // named pipe or a device is refused without being read. A damaged sheet block keeps the
    // cells read before the damage.
    bool load(const std::string& path, std::size_t maxSize = kMaxLoadSize);
    bool loadFromMemory(const void* data, std::size_t size);

    // Sheets in workbook order (worksheets, and any other sheet kind, as listed by the book).
    int sheetCount() const;
    const Sheet* sheet(int index) const;

    // Why the last load failed; empty after a successful load.
    const std::string& errorMessage() const { return error_; }
    // The kind of that failure; None after a successful load.
    LoadFailure failure() const { return failure_; }

private:
    bool fail(LoadFailure kind, std::string why);
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::string error_;
    LoadFailure failure_ = LoadFailure::None;
};

// ---------------------------------------------------------------------------------------------
// Writing

enum class AlignH : std::uint8_t {
    General = 0, Left = 1, Center = 2, Right = 3, Fill = 4, Justify = 5, Merge = 6, Distributed = 7
};
enum class AlignV : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Justify = 3, Distributed = 4 };

// Line style of one side of a cell.
enum class Border : std::uint8_t {
    None = 0, Thin = 1, Medium = 2, Dashed = 3, Dotted = 4, Thick = 5, Double = 6, Hair = 7,
    MediumDashed = 8, DashDot = 9, MediumDashDot = 10, DashDotDot = 11, MediumDashDotDot = 12,
    SlantDashDot = 13
};

// Colours are indexes of the standard Excel palette (8 black, 9 white, 10 red, 12 blue,
// 14 pink, 22 grey 25 %, 53 orange, ...; 8 to 63), or kAutoColor.
constexpr int kAutoColor = 0x7FFF;

// Number format ids below 164 are Excel's built-in formats (0 General, 2 "0.00", 10 "0.00%", ...).
constexpr int kGeneralNumFormat = 0;

struct WriterData;

class Font {
public:
    Font() = default;
    void setSize(double points);         // 1 to 409 points, stored in twentieths of a point
    double size() const;
    void setBold(bool bold);
    bool bold() const;
    void setColor(int paletteIndex);     // 8..63 or kAutoColor; others are ignored
    int color() const;
    void setName(const std::string& utf8);
    std::string name() const;
    bool valid() const { return data_ != nullptr; }

private:
    friend class Writer;
    friend class Format;
    Font(WriterData* d, int i) : data_(d), index_(i) {}
    WriterData* data_ = nullptr;
    int index_ = -1;
};

class Format {
public:
    Format() = default;
    void setFont(Font font);             // a font of the same writer; others are ignored
    Font font() const;
    void setNumFormat(int id);           // built-in id or one from Writer::addCustomNumFormat
    int numFormat() const;
    void setAlignH(AlignH a);
    AlignH alignH() const;
    void setAlignV(AlignV a);
    AlignV alignV() const;
    void setWrap(bool wrap);
    bool wrap() const;
    void setBorder(Border all);          // all four sides
    void setBorderBottom(Border b);
    Border borderLeft() const;
    Border borderRight() const;
    Border borderTop() const;
    Border borderBottom() const;
    void setBorderColor(int paletteIndex);  // all four sides
    int borderLeftColor() const;
    int borderRightColor() const;
    int borderTopColor() const;
    int borderBottomColor() const;
    bool valid() const { return data_ != nullptr; }

private:
    friend class Writer;
    Format(WriterData* d, int i) : data_(d), index_(i) {}
    WriterData* data_ = nullptr;
    int index_ = -1;
};

class Writer {
public:
    explicit Writer(const std::string& sheetName = "Sheet1");
    ~Writer();
    Writer(Writer&&) noexcept;
    Writer& operator=(Writer&&) noexcept;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // A new font (Arial, 10 pt, regular, automatic colour) or a copy of another font's settings.
    Font addFont();
    Font addFont(Font copyFrom);
    // A new cell format (default font, General number format, general/bottom alignment, no
    // borders, black border colours) or a copy of another format's settings.
    Format addFormat();
    Format addFormat(Format copyFrom);
    // Adds a number format code and returns its id (164 on); the same code gives the same id.
    // A code longer than 255 characters is refused with kGeneralNumFormat.
    int addCustomNumFormat(const std::string& code);

    // The sheet's name (at most 31 characters; longer names are cut, []:*?/\ become '_').
    void setSheetName(const std::string& utf8);
    // Whether the sheet shows its grid lines (on by default).
    void setDisplayGridlines(bool show);

    // How the sheet prints. A book that sets none of these carries no page set-up; once one is
    // set, the others keep these defaults: A4 portrait, scaled 100 %, margins 0.75" left and
    // right, 1" top and bottom, no header, no print area.
    // Paper by Excel's number (9 A4, 1 US Letter, 8 A3; 1 to 255).
    bool setPaper(int paperSize);
    void setLandscape(bool landscape);
    // Scales the printout to fit so many pages across and down (0: as many as needed).
    bool setPrintFit(int pagesWide, int pagesTall);
    // Margins in inches (0 to 49).
    bool setMargins(double left, double right, double top, double bottom);
    // The page header in Excel's codes ("&L", "&C", "&R" start the sections, "&&" is an ampersand;
    // at most 255 characters) and its distance from the paper's top edge in inches.
    bool setHeader(const std::string& utf8, double marginInches = 0.5);
    // Prints only this inclusive range (the built-in name Print_Area of the sheet).
    bool setPrintArea(int rowFirst, int rowLast, int colFirst, int colLast);

    // Width of columns first..last in characters of the default font's '0' (0 to 255).
    bool setCol(int first, int last, double width);
    // Height of a row in points (0 to 409).
    bool setRow(int row, double heightPoints);
    // Merges the inclusive range; ranges are written in the order given. A range that overlaps
    // one merged before is refused.
    bool setMerge(int rowFirst, int rowLast, int colFirst, int colLast);

    // Cells: a later write to the same cell replaces the earlier one. Text is UTF-8 (invalid
    // bytes become U+FFFD) and is stored as Unicode, at most 32767 UTF-16 units.
    bool writeStr(int row, int col, const std::string& utf8, Format format = {});
    bool writeNum(int row, int col, double value, Format format = {});
    bool writeBlank(int row, int col, Format format = {});
    bool writeBool(int row, int col, bool value, Format format = {});

    // The complete file as bytes (empty when memory runs out), or written to a file (path in
    // UTF-8; replaced when it exists, and left as it was when the save fails).
    std::vector<std::uint8_t> saveToMemory() const;
    bool save(const std::string& path) const;

private:
    std::vector<std::uint8_t> build() const;
    std::unique_ptr<WriterData> data_;
};

}  // namespace xls
