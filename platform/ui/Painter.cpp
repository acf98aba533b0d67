/*
 * Draws text, lines, rectangles and pictures on a QPainter from state held in the object. The
 * setters and selectors only store colours, pen and font; a drawing call hands the painter what it
 * needs. Every font change drops the stored metrics, which the next TextOut makes again. Text
 * passes through a layout cache shared by all painters, and stretched pictures normally come from
 * the scaled copies that Picture keeps.
 */
#include "platform/ui/Painter.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <unordered_map>

namespace ui {

namespace {
QColor Q(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}
} // namespace

Painter::Painter(QPainter& painter, const QFont& windowFont)
    : p_(painter), windowFont_(windowFont), font_(windowFont)
{
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    // Lines and fills stay on whole pixels without smoothed edges; only text is smoothed.
    p_.setRenderHint(QPainter::Antialiasing, false);
}

void Painter::SetTransparent(bool on)
{
    transparent_ = on;
}

void Painter::SetTextColor(Rgb c)
{
    text_ = c;
}

void Painter::SetBkColor(Rgb c)
{
    bk_ = c;
}

void Painter::SelectPointFont(int tenths, const std::string& face)
{
    font_ = PointFont(tenths, face);
    metrics_.reset();
}

void Painter::SelectDefaultFont()
{
    font_ = windowFont_;
    metrics_.reset();
}

void Painter::TextOut(int x, int y, const std::string& text)
{
    const QString s = QString::fromStdString(text);
    if (!metrics_)
        metrics_.emplace(font_);
    if (!transparent_)
        p_.fillRect(QRect(x, y, metrics_->horizontalAdvance(s), metrics_->height()), Q(bk_));
    p_.setFont(font_);
    // Text and lines share the painter's one pen, so LineTo sets its own pen again on every call.
    p_.setPen(Q(text_));
    p_.drawStaticText(QPointF(x, y), LaidOut(s));
}

// Texts laid out once (shaped into glyphs) and kept, so that a window repainting the same texts,
// as the schematic designer does on every paint, does not shape them again. The cache is the
// user-interface thread's; it forgets everything when it grows past its size.
const QStaticText& Painter::LaidOut(const QString& s)
{
    // A layout holds for one font only, so the same text in two fonts makes two entries.
    struct Key {
        QString font, text;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        // The shift keeps the two hashes from cancelling each other when font key and text are
        // equal strings.
        std::size_t operator()(const Key& k) const { return qHash(k.font) ^ (qHash(k.text) << 1); }
    };
    static std::unordered_map<Key, QStaticText, Hash> cache;
    constexpr std::size_t kKept = 512;
    Key key{font_.key(), s};
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Clearing destroys every layout, so a returned reference must be used before the next call,
    // as TextOut does.
    if (cache.size() >= kKept)
        cache.clear();
    QStaticText t(s);
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    t.prepare(QTransform(), font_);
    // Growth of an unordered_map does not move its elements, so the reference survives later
    // insertions until the cache is cleared.
    return cache.emplace(std::move(key), std::move(t)).first->second;
}

void Painter::CondenseToWidth(const std::string& text, int width)
{
    const QString s = QString::fromStdString(text);
    // Tries 100 percent first and goes down by one until the text fits. At 51 the font is taken
    // even if the text is still too wide. Each trial sets the stretch outright, so repeated calls
    // do not add up.
    for (int stretch = 100; stretch > 50; --stretch) {
        QFont f = font_;
        f.setStretch(stretch);
        if (QFontMetrics(f).horizontalAdvance(s) <= width || stretch == 51) {
            font_ = f;
            break;
        }
    }
    metrics_.reset();
}

int Painter::TextWidth(const std::string& text) const
{
    return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

int Painter::TextHeight() const
{
    return QFontMetrics(font_).height();
}

void Painter::SelectPen(int width, Rgb c)
{
    // A width of 0 or less draws as one pixel.
    penWidth_ = std::max(1, width);
    pen_ = c;
}

void Painter::MoveTo(int x, int y)
{
    curX_ = x;
    curY_ = y;
}

void Painter::LineTo(int x, int y)
{
    QPen pen(Q(pen_), penWidth_, Qt::SolidLine, penWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap,
             Qt::RoundJoin);
    p_.setPen(pen);
    p_.drawLine(curX_, curY_, x, y);
    // The end becomes the current point, so successive calls draw a connected line.
    curX_ = x;
    curY_ = y;
}

void Painter::FillRect(const Rect& r, Rgb c)
{
    p_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Q(c));
}

void Painter::DrawPicture(const Picture& pic, const Rect& dest, const Rect& source)
{
    if (pic.IsNull() || source.IsEmpty() || dest.IsEmpty())
        return;
    // The scale comes from the full source, before clipping. For a picture 100 wide, a source 200
    // wide and a destination 400 wide, sx is 2 and the clipped 100 pixels cover 200, leaving the
    // rest untouched.
    const double sx = static_cast<double>(dest.Width()) / source.Width();
    const double sy = static_cast<double>(dest.Height()) / source.Height();
    // The part of the source that lies on the picture goes where the stretch puts it.
    const QRectF src = QRectF(source.left, source.top, source.Width(), source.Height())
                           .intersected(QRectF(0, 0, pic.Width(), pic.Height()));
    if (src.isEmpty())
        return;
    const QRectF dst(dest.left + (src.left() - source.left) * sx,
                     dest.top + (src.top() - source.top) * sy, src.width() * sx,
                     src.height() * sy);
    // On a plain (translated) painter the picture is scaled once per size and then copied; only a
    // painter that itself scales (a print preview, say) stretches the picture as it draws.
    if (p_.transform().type() <= QTransform::TxTranslate) {
        const QPoint topLeft(qRound(dst.left()), qRound(dst.top()));
        // Both edges are rounded and the size is their difference, so adjoining pictures meet
        // without a gap: edges 10.4 and 20.6 give 10 to 21, 11 pixels, though the width 10.2 alone
        // would round to 10.
        const QSize size(qRound(dst.right()) - topLeft.x(), qRound(dst.bottom()) - topLeft.y());
        if (!size.isEmpty())
            p_.drawImage(topLeft, pic.Scaled(src.toRect(), size));
        return;
    }
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p_.drawImage(dst, pic.Image(), src);
}

void Painter::DrawPicture(const Picture& pic, const Rect& dest)
{
    DrawPicture(pic, dest, {0, 0, pic.Width(), pic.Height()});
}

void Painter::CopyPicture(int x, int y, int width, int height, const Picture& pic, int sourceX,
                          int sourceY)
{
    if (pic.IsNull() || width <= 0 || height <= 0)
        return;
    const QRect src = QRect(sourceX, sourceY, width, height).intersected(pic.Image().rect());
    if (src.isEmpty())
        return;
    // The target shifts by what clipping removed: with sourceX -5, src.left() is 0 and drawing
    // starts at x + 5.
    p_.drawImage(QPoint(x + src.left() - sourceX, y + src.top() - sourceY), pic.Image(), src);
}

void Painter::DrawIcon(int x, int y, const Picture& icon)
{
    if (!icon.IsNull())
        p_.drawImage(QPoint(x, y), icon.Image());
}

} // namespace ui
