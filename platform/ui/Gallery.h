#pragma once
// Gallery shots: pictures of windows in representative states, rendered by the volcrest-gallery
// program (`make gallery`, PNG files in build/gallery/).
//
// A window library registers shots in a source listed with volcrest_gallery(SOURCES ... LIBS ...):
//
//   static ui::GalleryShot shotMain("shell-main", [](ui::GalleryContext& g) {
//       CMainDlg dlg; dlg.Create(); g.Save(dlg);            // shell-main.png
//   });
//
// Each shot runs with a test driver installed (modal dialogs, timers and boxes as in tests) in a
// fresh empty current folder, which is also the program folder.

#include "platform/ui/TestDriver.h"

class QWidget;

#include <functional>
#include <string>
#include <vector>

namespace ui {

class GalleryContext {
public:
    GalleryContext(std::string folder, std::string name, TestDriver& driver)
        : folder_(std::move(folder)), name_(std::move(name)), driver_(driver) {}
    TestDriver& Driver() { return driver_; }
    // Saves the window as <name>.png, or <name>-<suffix>.png. False when it could not be written.
    bool Save(Dialog& window, const std::string& suffix = {});
    // Any other widget (one of Qt's own dialogs, say), laid out at its own size.
    bool SaveWidget(QWidget& widget, const std::string& suffix = {});
    const std::vector<std::string>& Saved() const { return saved_; }

private:
    std::string folder_;
    std::string name_;
    TestDriver& driver_;
    std::vector<std::string> saved_;
};

struct GalleryShotEntry {
    std::string name;
    std::function<void(GalleryContext&)> fn;
};

// Registers a shot at static initialisation.
class GalleryShot {
public:
    GalleryShot(const std::string& name, std::function<void(GalleryContext&)> fn);
    static const std::vector<GalleryShotEntry>& All();
};

} // namespace ui
