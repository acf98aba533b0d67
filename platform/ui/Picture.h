#pragma once
// Pictures by resource number: resources/pictures/<number>.svg, compiled into the programs as the
// Qt resource ":/pictures/<number>.svg". A picture is rendered once, at the pixel size the window
// declares (or the drawing's own size), and then drawn from that image. A number without a drawing
// gives an empty picture, which draws nothing.

#include "platform/ui/Types.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace ui {

class Picture {
public:
    Picture() = default;
    // The drawing at its own size.
    explicit Picture(int number);
    // The drawing rendered at width x height pixels.
    Picture(int number, int width, int height);

    bool IsNull() const { return image_.isNull(); }
    int Number() const { return number_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    // The colour of the picture's bottom-left pixel: the backdrop of a drawing that has one, for
    // the rows of a window that a stretched picture leaves uncovered.
    Rgb Backdrop() const;

    // The part `source` of the picture (inside it) scaled smoothly to `size`. Scaled once for each
    // source and size and then kept (the last few, shared by the copies of the picture), so a
    // window that repaints at one size does not scale its picture again on every paint.
    const QImage& Scaled(const QRect& source, const QSize& size) const;

    // The resource path of a number.
    static QString ResourcePath(int number);
    // Whether the programs hold a drawing of that number.
    static bool Exists(int number);

private:
    struct ScaledCopy {
        QRect source;
        QSize size;
        QImage image;
    };
    int number_ = 0;
    QImage image_;
    std::shared_ptr<std::vector<ScaledCopy>> scaled_ = std::make_shared<std::vector<ScaledCopy>>();
};

} // namespace ui
