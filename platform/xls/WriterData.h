#pragma once
// The writer's state behind its handles, shared by the files of the writer (not for callers).

#include "platform/xls/Xls.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace xls {

inline constexpr int kMaxRow = 0xFFFF;
inline constexpr int kMaxCol = 0xFF;

struct FontData {
    std::u16string name = u"Arial";
    std::uint16_t twips = 200;
    bool bold = false;
    bool italic = false;
    std::uint16_t color = kAutoColor;
};

struct FormatData {
    int font = -1;  // index into fonts, -1: the default font 0
    std::uint16_t numFormat = kGeneralNumFormat;
    AlignH alignH = AlignH::General;
    AlignV alignV = AlignV::Bottom;
    bool wrap = false;
    Border border[4] = {Border::None, Border::None, Border::None, Border::None};  // left right top bottom
    std::uint8_t borderColor[4] = {8, 8, 8, 8};
};

enum class CellKind : std::uint8_t { Blank, Number, Text, Bool };

struct CellData {
    CellKind kind = CellKind::Blank;
    int format = -1;
    double number = 0;
    std::uint32_t sst = 0;
};

// How the sheet prints. Written only when `used` (a writer call set something), so that a book
// without a page set-up prints with the reading program's own defaults.
struct PageSetupData {
    bool used = false;
    std::uint16_t paper = 9;  // A4
    bool landscape = false;
    bool fit = false;
    std::uint16_t fitWide = 1, fitTall = 1;
    double margin[4] = {0.75, 0.75, 1.0, 1.0};  // inches: left right top bottom
    double headerMargin = 0.5, footerMargin = 0.5;
    std::u16string header;
    bool printArea = false;
    std::array<std::uint16_t, 4> printRange{};  // row first, row last, col first, col last
};

struct WriterData {
    std::u16string sheetName;
    bool gridlines = true;
    PageSetupData page;
    std::vector<FontData> fonts;
    std::vector<FormatData> formats;
    std::vector<std::pair<std::uint16_t, std::u16string>> numFormats;
    std::map<int, std::pair<int, std::uint16_t>> cols;  // first column -> (last column, width/256)
    std::map<int, std::uint16_t> rows;                  // row -> height in twips
    std::vector<std::array<std::uint16_t, 4>> merges;   // row first, row last, col first, col last
    std::map<std::uint32_t, CellData> cells;            // row << 8 | col
    std::vector<std::u16string> strings;
    std::unordered_map<std::u16string, std::uint32_t> stringIndex;
};

// A cell's key in WriterData::cells.
inline std::uint32_t Key(int row, int col)
{
    return (static_cast<std::uint32_t>(row) << 8) | static_cast<std::uint32_t>(col);
}

inline bool InSheet(int row, int col) { return row >= 0 && row <= kMaxRow && col >= 0 && col <= kMaxCol; }

}  // namespace xls
