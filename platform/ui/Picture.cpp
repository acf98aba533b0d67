/*
 * Renders a numbered SVG resource into an image once and hands out smoothly scaled parts of it.
 * The image stays null when the resource is absent, does not load or has no usable size. Scaled
 * parts are kept in a small list that copies of a picture share through a pointer.
 */
#include "platform/ui/Picture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace ui {

namespace {

bool IsOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    // The scan below reads 32-bit pixels, so any other format with alpha counts as not opaque and
    // is merely blended.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

QString Picture::ResourcePath(int number)
{
    return QStringLiteral(":/pictures/%1.svg").arg(number);
}

bool Picture::Exists(int number)
{
    return QFile::exists(ResourcePath(number));
}

Picture::Picture(int number) : Picture(number, 0, 0) {}

Picture::Picture(int number, int width, int height) : number_(number)
{
    if (!Exists(number))
        return;
    QSvgRenderer svg(ResourcePath(number));
    if (!svg.isValid())
        return;
    // One missing dimension replaces both: 0 x 50 for a 32 x 32 drawing gives 32 x 32.
    if (width <= 0 || height <= 0) {
        const QSize s = svg.defaultSize();
        width = s.width();
        height = s.height();
    }
    if (width <= 0 || height <= 0)
        return;
    image_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show wherever the drawing paints nothing.
    image_.fill(Qt::transparent);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    svg.render(&p, QRectF(0, 0, width, height));
}

Rgb Picture::Backdrop() const
{
    if (image_.isNull())
        return {255, 255, 255};
    const QColor c = image_.pixelColor(0, image_.height() - 1);
    return {c.red(), c.green(), c.blue()};
}

const QImage& Picture::Scaled(const QRect& source, const QSize& size) const
{
    constexpr std::size_t kKept = 4;
    std::vector<ScaledCopy>& copies = *scaled_;
    for (const ScaledCopy& c : copies)
        if (c.source == source && c.size == size)
            return c.image;
    // The oldest entry goes first, however recently it was used. Erasing and appending move the
    // entries, so a returned reference holds only until the next call, on this picture or a copy,
    // that has to scale anew.
    if (copies.size() >= kKept)
        copies.erase(copies.begin());
    QImage part = source == image_.rect() ? image_ : image_.copy(source);
    QImage scaled = part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A picture without any transparent pixel is kept opaque, so that drawing it copies pixels
    // instead of blending them.
    if (IsOpaque(scaled))
        scaled = std::move(scaled).convertToFormat(QImage::Format_RGB32);
    copies.push_back({source, size, std::move(scaled)});
    return copies.back().image;
}

} // namespace ui
