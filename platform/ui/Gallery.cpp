/*
 * Keeps one process-wide list of shots and writes pictures of windows as PNG files, recording a
 * path only once its file was written, so that a shot that saved nothing can be noticed.
 */
#include "platform/ui/Gallery.h"

#include <QImage>
#include <QWidget>

namespace ui {

namespace {
// The list is created on first use, so static GalleryShot objects in other sources can register
// whatever the initialisation order.
std::vector<GalleryShotEntry>& Registry()
{
    static std::vector<GalleryShotEntry> shots;
    return shots;
}
} // namespace

bool GalleryContext::Save(Dialog& window, const std::string& suffix)
{
    const std::string file = folder_ + "/" + name_ + (suffix.empty() ? "" : "-" + suffix) + ".png";
    const QImage img = driver_.Grab(window);
    const bool ok = !img.isNull() && img.save(QString::fromStdString(file), "PNG");
    if (ok)
        saved_.push_back(file);
    return ok;
}

bool GalleryContext::SaveWidget(QWidget& widget, const std::string& suffix)
{
    const std::string file = folder_ + "/" + name_ + (suffix.empty() ? "" : "-" + suffix) + ".png";
    widget.ensurePolished();
    // Grows to the size hint but never shrinks: a 400 x 100 widget with a 300 x 200 hint becomes
    // 400 x 200.
    widget.resize(widget.sizeHint().expandedTo(widget.size()));
    const QImage img = widget.grab().toImage();
    const bool ok = !img.isNull() && img.save(QString::fromStdString(file), "PNG");
    if (ok)
        saved_.push_back(file);
    return ok;
}

GalleryShot::GalleryShot(const std::string& name, std::function<void(GalleryContext&)> fn)
{
    Registry().push_back({name, std::move(fn)});
}

const std::vector<GalleryShotEntry>& GalleryShot::All()
{
    return Registry();
}

} // namespace ui
