// The writer's font and format handles: each reads and changes its record in the writer.
#include "platform/xls/Xls.h"

#include "platform/xls/Unicode.h"
#include "platform/xls/WriterData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace xls {

// Lets callers change and read font and format records through small handles made of a writer
// pointer and an index. Copies of a handle reach the same record, so a change through one shows
// through all. On a default handle the setters do nothing and the getters answer with the default
// values. Font methods test the pointer themselves, while Format methods go through two helpers,
// one for writing and one for reading. Sizes, colours and number format ids out of range leave the
// record as it was.
void Font::setSize(double points)
{
    if (!data_ || !(points >= 1 && points <= 409))
        return;
    // Rounded to the nearest twentieth of a point, so 10.5 is kept as 210 and size() gives back
    // 10.5.
    data_->fonts[index_].twips = static_cast<std::uint16_t>(std::lround(points * 20));
}
double Font::size() const { return data_ ? data_->fonts[index_].twips / 20.0 : 10.0; }
void Font::setBold(bool b)
{
    if (data_)
        data_->fonts[index_].bold = b;
}
bool Font::bold() const { return data_ && data_->fonts[index_].bold; }
void Font::setColor(int c)
{
    if (data_ && ((c >= 8 && c <= 63) || c == kAutoColor))
        data_->fonts[index_].color = static_cast<std::uint16_t>(c);
}
int Font::color() const { return data_ ? data_->fonts[index_].color : kAutoColor; }
void Font::setName(const std::string& utf8)
{
    if (!data_)
        return;
    std::u16string n = unicode::FromUtf8(utf8);
    // Counted in UTF-16 units. A longer name is cut, so name() may return less than was set; an
    // empty one keeps the previous name.
    if (n.size() > 31)
        n.resize(31);
    if (!n.empty())
        data_->fonts[index_].name = n;
}
std::string Font::name() const { return data_ ? unicode::ToUtf8(data_->fonts[index_].name) : std::string("Arial"); }

namespace {
// The pointer leads into the formats vector, so use it at once: adding a format can move the
// records.
FormatData* Fd(WriterData* d, int i) { return d ? &d->formats[static_cast<std::size_t>(i)] : nullptr; }
const FormatData kDefaultFormat{};
// The read side needs no null test in the getters, because a default handle gets the shared
// default record and its index of -1 is not used.
const FormatData& Fc(const WriterData* d, int i) { return d ? d->formats[static_cast<std::size_t>(i)] : kDefaultFormat; }
// kAutoColor is too large for the one-byte field and is kept as 64, just above the palette range
// of 8 to 63. ColorOut turns it back, so callers never see 64. Check with ValidColor first, since
// other values would be cut to a byte.
std::uint8_t BorderColorIndex(int c) { return static_cast<std::uint8_t>(c == kAutoColor ? 64 : c); }
bool ValidColor(int c) { return (c >= 8 && c <= 63) || c == kAutoColor; }
int ColorOut(std::uint8_t c) { return c == 64 ? kAutoColor : c; }
}  // namespace

void Format::setFont(Font f)
{
    // Only the index is stored, so later changes to the font show in this format. A default font
    // handle is ignored as well and does not reset the format to the default font.
    if (auto* p = Fd(data_, index_); p && f.data_ == data_)
        p->font = f.index_;
}
Font Format::font() const
{
    if (!data_ || Fc(data_, index_).font < 0)
        return {};
    // This handle edits the font record itself, which other formats may share.
    return Font(data_, Fc(data_, index_).font);
}
void Format::setNumFormat(int id)
{
    if (auto* p = Fd(data_, index_); p && id >= 0 && id <= 0xFFFF)
        p->numFormat = static_cast<std::uint16_t>(id);
}
int Format::numFormat() const { return Fc(data_, index_).numFormat; }
void Format::setAlignH(AlignH a)
{
    if (auto* p = Fd(data_, index_))
        p->alignH = a;
}
AlignH Format::alignH() const { return Fc(data_, index_).alignH; }
void Format::setAlignV(AlignV a)
{
    if (auto* p = Fd(data_, index_))
        p->alignV = a;
}
AlignV Format::alignV() const { return Fc(data_, index_).alignV; }
void Format::setWrap(bool w)
{
    if (auto* p = Fd(data_, index_))
        p->wrap = w;
}
bool Format::wrap() const { return Fc(data_, index_).wrap; }
void Format::setBorder(Border b)
{
    // Overwrites all sides, including one set by setBorderBottom, so call that afterwards when the
    // bottom line should differ.
    if (auto* p = Fd(data_, index_))
        std::fill(std::begin(p->border), std::end(p->border), b);
}
void Format::setBorderBottom(Border b)
{
    // Sides are ordered left, right, top, bottom; the getters below use the same indexes.
    if (auto* p = Fd(data_, index_))
        p->border[3] = b;
}
Border Format::borderLeft() const { return Fc(data_, index_).border[0]; }
Border Format::borderRight() const { return Fc(data_, index_).border[1]; }
Border Format::borderTop() const { return Fc(data_, index_).border[2]; }
Border Format::borderBottom() const { return Fc(data_, index_).border[3]; }
void Format::setBorderColor(int c)
{
    if (auto* p = Fd(data_, index_); p && ValidColor(c))
        std::fill(std::begin(p->borderColor), std::end(p->borderColor), BorderColorIndex(c));
}
int Format::borderLeftColor() const { return ColorOut(Fc(data_, index_).borderColor[0]); }
int Format::borderRightColor() const { return ColorOut(Fc(data_, index_).borderColor[1]); }
int Format::borderTopColor() const { return ColorOut(Fc(data_, index_).borderColor[2]); }
int Format::borderBottomColor() const { return ColorOut(Fc(data_, index_).borderColor[3]); }

}  // namespace xls
