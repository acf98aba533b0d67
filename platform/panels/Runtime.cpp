// Panels, callbacks and the event loop of the panel runtime. Controls, popups and graphs have
// files of their own.

#include "platform/common/UserFile.h"
#include "platform/panels/GraphWidget.h"
#include "platform/panels/RuntimeImpl.h"
#include "platform/panels/TestDriver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <fcntl.h>
#include <limits>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace panels {

// The one runtime that all functions here share, created on first use.
Runtime& R()
{
    static Runtime runtime;
    return runtime;
}

// The cast relies on the kind: a control defined as a graph holds a GraphWidget. The result is
// also null while the graph's widget does not exist.
GraphWidget* Control::graph() const
{
    return def.kind == ControlKind::Graph ? static_cast<GraphWidget*>(widget.data()) : nullptr;
}

// Rounds to the nearest pixel, halves away from zero: at scale 1.25 a length of 10 gives 12.5 and
// so 13.
int Scaled(int v)
{
    return static_cast<int>(std::lround(v * R().scale));
}

// A panel that is loaded but not yet built has no window and is still found. The panel stays owned
// by the runtime, so the pointer is good only until the panel is discarded.
Panel* FindPanel(int handle)
{
    const auto it = R().panels.find(handle);
    // A built panel whose window has gone is gone too.
    if (it == R().panels.end() || (it->second->built && !it->second->window))
        return nullptr;
    return it->second.get();
}

// Tells a bad panel from a bad control through error, which may be null and is written only on
// failure. In a panel not yet built, controls are found although they have no widgets.
Control* FindControl(int panel, int control, int* error)
{
    Panel* p = FindPanel(panel);
    if (!p) {
        if (error)
            *error = kErrBadPanelHandle;
        return nullptr;
    }
    const auto it = p->controls.find(control);
    if (it == p->controls.end() || (p->built && !it->second.widget)) {
        if (error)
            *error = kErrNoSuchControl;
        return nullptr;
    }
    return &it->second;
}

// Builds the panel's window first, so that the control found has its widget. An unknown panel is
// left to FindControl, which sets the error.
Control* FindBuiltControl(int panel, int control, int* error)
{
    if (Panel* p = FindPanel(panel))
        PanelWindowOf(*p);
    return FindControl(panel, control, error);
}

namespace {

// The window of a panel: its close box becomes the panel's EVENT_CLOSE.
class PanelWindow : public QWidget {
public:
    PanelWindow(int handle, QWidget* parent) : QWidget(parent, Qt::Window), handle_(handle) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Qt must not close the window by itself: whether the panel is hidden, discarded or kept
        // is up to the callback.
        e->ignore();
        Fire(handle_, 0, EVENT_CLOSE);
    }

private:
    int handle_;
};

void DiscardOne(int handle)
{
    auto it = R().panels.find(handle);
    if (it == R().panels.end())
        return;
    // Taken out of the map before anything is destroyed, so lookups and events for this handle
    // find nothing while the window goes.
    std::unique_ptr<Panel> p = std::move(it->second);
    R().panels.erase(it);
    // Panels owned by this one go with it.
    std::vector<int> children;
    // The handles are collected first because the recursive calls erase from the map, which would
    // upset a loop running over it.
    for (const auto& [h, q] : R().panels)
        if (q->parent == handle)
            children.push_back(h);
    for (int h : children)
        DiscardOne(h);
    // Null when the panel was never built or its window has already been destroyed.
    if (!p->window)
        return;
    if (R().firing > 0) {
        // A callback may discard the panel whose control is still sending its signal: the
        // window goes when control returns to the event loop.
        p->window->hide();
        p->window->deleteLater();
    } else {
        delete p->window.data();
    }
}

// Qt runs this while the application object is being destroyed, so the windows are gone before the
// application is.
void CleanUpAtExit()
{
    DiscardAllPanels();
}

} // namespace

// Control 0 stands for the panel itself. An event for something that no longer exists, has no
// callback name or names an unregistered callback is dropped silently.
void Fire(int panel, int control, int event)
{
    std::string name;
    if (control == 0) {
        const Panel* p = FindPanel(panel);
        if (!p)
            return;
        name = p->callback;
    } else {
        const Control* c = FindControl(panel, control);
        if (!c)
            return;
        name = c->def.callback;
    }
    if (name.empty())
        return;
    // The name is looked up at each event, so a callback may be registered or replaced after its
    // panel was loaded.
    const auto it = R().callbacks.find(name);
    if (it == R().callbacks.end())
        return;
    // A copy: the callback may register callbacks or discard panels.
    const Runtime::Registered cb = it->second;
    if (cb.fn) {
        // A count rather than a flag, because a callback can cause further events and so nested
        // calls. DiscardOne defers deleting windows until it is back at 0.
        ++R().firing;
        cb.fn(panel, control, event, cb.data);
        --R().firing;
    }
}

// ---- Start and loop --------------------------------------------------------------------------

int SetSystemAttribute(int attribute, int value)
{
    // A value other than 0 or 1 is also reported as a bad attribute. The setting takes effect at
    // the next InitRuntime, which works out the scale.
    if (attribute != ATTR_SCALE_PANELS_TO_SCREEN || (value != 0 && value != 1))
        return kErrBadAttribute;
    R().scaleAttribute = value;
    return kNoError;
}

// Needs an existing QApplication. It may be called again to work out the scale anew; the exit
// routine is still registered only once.
int InitRuntime()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return kErrFailure;
    Runtime& r = R();
    r.scale = 1;
    if (r.scaleAttribute == 1)
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const double dpi = s->logicalDotsPerInch();
            // At 120 dots per inch, 120 / 96 * 4 is 5 and the scale 1.25; 110 gives 4.58, which
            // also rounds to 5. A scale below 1, such as 0.75 at 72, is raised to 1 below.
            if (dpi > 0)
                r.scale = std::round(dpi / 96 * 4) / 4;  // quarter steps keep lines crisp
            if (r.scale < 1)
                r.scale = 1;
        }
    if (!r.initialised)
        qAddPostRoutine(CleanUpAtExit);
    r.initialised = true;
    return kNoError;
}

int RunUserInterface()
{
    Runtime& r = R();
    // A quit requested before the loop starts is honoured by returning its code at once.
    if (!r.quit) {
        QEventLoop loop;
        r.loop = &loop;
        loop.exec();
        // The loop is a local object, so the shared pointer must not outlive it.
        r.loop = nullptr;
    }
    // Clears the request, so that the next run does not end immediately.
    r.quit = false;
    return r.quitCode;
}

// Works with or without a running loop: the flag serves a run that has yet to start, the exit call
// one in progress.
void QuitUserInterface(int code)
{
    Runtime& r = R();
    r.quit = true;
    r.quitCode = code;
    if (r.loop)
        r.loop->exit(code);
}

bool QuitRequested()
{
    return R().quit;
}

void GetScreenSize(int& height, int& width)
{
    // The driver takes width first, the reverse of this function's own order. With neither an
    // override nor a screen, both sizes are 0.
    if (R().driver && R().driver->screenOverride(width, height))
        return;
    height = width = 0;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        height = s->geometry().height();
        width = s->geometry().width();
    }
}

// ---- Callbacks -------------------------------------------------------------------------------

void RegisterCallback(const std::string& name, Callback fn, void* callbackData)
{
    // A second registration under the same name replaces the first.
    R().callbacks[name] = {std::move(fn), callbackData};
}

std::vector<std::string> MissingCallbacks()
{
    // The set reports each name once, in sorted order, however many controls use it.
    std::set<std::string> missing;
    for (const auto& [h, p] : R().panels) {
        if (!p->callback.empty() && !R().callbacks.count(p->callback))
            missing.insert(p->callback);
        for (const auto& [n, c] : p->controls)
            if (!c.def.callback.empty() && !R().callbacks.count(c.def.callback))
                missing.insert(c.def.callback);
    }
    return {missing.begin(), missing.end()};
}

// ---- Panels ----------------------------------------------------------------------------------

void SetResourceFolder(const std::string& folder)
{
    R().resourceFolder = folder;
}

// Never empty-handed: without a folder set it falls back to the program's own folder, or to "."
// before an application object exists.
std::string ResourceFolder()
{
    if (!R().resourceFolder.empty())
        return R().resourceFolder;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString()
                                        : std::string(".");
}

namespace {

// The parsed definition in the file at `path`, read and parsed once for as long as the file stays
// as it is (a program loads all its panels from one file); null when it cannot be read.
const Runtime::ParsedFile* ParsedDefinition(const std::string& path)
{
    // Only a regular file is a definition: a folder, a named pipe or a device is refused unread.
    const int fd = userfile::Open(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    // Closes the descriptor on every way out of the function.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor rather than the path, so the identity noted belongs to the very
    // file that is read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        return nullptr;
    Runtime::ParsedFile now;
    now.device = st.st_dev;
    now.inode = st.st_ino;
    now.size = st.st_size;
    // Seconds and nanoseconds in one number, so two changes within the same second can be told
    // apart.
    now.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    auto& cache = R().parsed;
    const auto it = cache.find(path);
    if (it != cache.end() && it->second.sameFile(now))
        return &it->second;
    std::string bytes;
    if (userfile::ReadRest(fd, std::numeric_limits<std::size_t>::max(), bytes) != userfile::Failure::None)
        return nullptr;
    auto doc = std::make_shared<UirDocument>();
    // On a parse error doc stays null and the text goes into the entry. The failure is cached like
    // a success, so an unchanged bad file is not parsed again.
    if (ParseUir(bytes, *doc, now.error))
        now.doc = std::move(doc);
    // The pointer leads into the cache; reloading a changed file overwrites the entry behind it,
    // so callers should not keep it.
    return &(cache[path] = std::move(now));
}

} // namespace

// Returns a new handle or an error code. The checks made here leave their reason in loadError,
// which is cleared on entry and so describes only the latest call.
int LoadPanel(int parentPanel, const std::string& uirFile, int panelNumber)
{
    Runtime& r = R();
    r.loadError.clear();
    if (!r.initialised || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        r.loadError = "the runtime is not initialised";
        return kErrFailure;
    }
    if (parentPanel != 0 && !FindPanel(parentPanel)) {
        r.loadError = "no panel has the parent handle " + std::to_string(parentPanel);
        return kErrBadPanelHandle;
    }
    QString path = Q(uirFile);
    // A relative name is resolved against the resource folder, not the current directory.
    if (QFileInfo(path).isRelative())
        path = QDir(Q(ResourceFolder())).filePath(path);
    const std::string file = path.toStdString();
    const Runtime::ParsedFile* parsed = ParsedDefinition(file);
    if (!parsed) {
        r.loadError = file + ": cannot be read";
        return kErrFileNotFound;
    }
    if (!parsed->doc) {
        r.loadError = file + ": " + parsed->error;
        return kErrBadDefinition;
    }
    const UirDocument& doc = *parsed->doc;
    const PanelDef* def = doc.find(panelNumber);
    if (!def) {
        r.loadError = file + ": no panel " + std::to_string(panelNumber);
        return kErrNoSuchPanel;
    }
    // The definition file's own folder goes along and is kept in the panel.
    return LoadPanelDefinition(parentPanel, *def, QFileInfo(path).absolutePath().toStdString());
}

std::string LastLoadError()
{
    return R().loadError;
}

// Only records the panel and its controls; no window exists until PanelWindowOf is called for it.
int LoadPanelDefinition(int parentPanel, const PanelDef& def, const std::string& folder)
{
    Runtime& r = R();
    if (!r.initialised || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return kErrFailure;
    Panel* parent = nullptr;
    if (parentPanel != 0 && !(parent = FindPanel(parentPanel)))
        return kErrBadPanelHandle;
    auto p = std::make_unique<Panel>();
    // The handle identifies this loaded instance, the number its definition: loading one
    // definition twice gives two handles with the same number.
    p->handle = r.nextHandle++;
    p->number = def.number;
    p->parent = parentPanel;
    p->callback = def.callback;
    p->folder = folder;
    p->title = def.title;
    p->def = def;
    p->def.controls.clear();  // they live on in the controls
    for (const ControlDef& c : def.controls)
        InitControl(*p, c);
    // Copied out because the move on the next line leaves p empty.
    const int handle = p->handle;
    r.panels[handle] = std::move(p);
    return handle;
}

// Builds the window on first use and returns the same one afterwards. The result is null if that
// window has since been destroyed, as a panel is built only once.
QWidget* PanelWindowOf(Panel& p)
{
    if (p.built)
        return p.window;
    // From here until p.window is set, FindPanel treats this panel as gone, so events fired for it
    // in between are dropped.
    p.built = true;
    Panel* parent = p.parent ? FindPanel(p.parent) : nullptr;
    // The window is created as a child of the parent panel's window, so that one has to be built
    // first, though it is not shown.
    QWidget* owner = parent ? PanelWindowOf(*parent) : nullptr;
    const PanelDef& def = p.def;
    auto* w = new PanelWindow(p.handle, owner);
    w->setWindowTitle(Q(p.title));
    if (def.onTop)
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->setGeometry(Scaled(def.left), Scaled(def.top), Scaled(def.width), Scaled(def.height));
    // Fixes the size, so the user cannot stretch the window away from its defined layout.
    w->setFixedSize(Scaled(def.width), Scaled(def.height));
    if (def.hasBackground) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Rgb(def.background));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    // Applies a dimmed state that was set before the window existed.
    w->setEnabled(!p.dimmed);
    // Set before the controls are built, so that the panel can be found by its handle while they
    // are.
    p.window = w;
    for (auto& [number, c] : p.controls)
        BuildControlWidget(p, c);
    return w;
}

int DiscardPanel(int panel)
{
    if (!FindPanel(panel))
        return kErrBadPanelHandle;
    DiscardOne(panel);
    return kNoError;
}

void DiscardAllPanels()
{
    // Starts again from the first entry each time, since discarding one panel may remove its
    // children from the map too.
    while (!R().panels.empty())
        DiscardOne(R().panels.begin()->first);
    // A pending quit is dropped with the panels, so it cannot end a later RunUserInterface.
    R().quit = false;
}

// The error code comes back in place of the number, so callers must tell the two apart.
int PanelNumber(int panel)
{
    const Panel* p = FindPanel(panel);
    return p ? p->number : kErrBadPanelHandle;
}

// The first call builds the window, and with it the windows of any parent panels.
int DisplayPanel(int panel)
{
    Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    QWidget* w = PanelWindowOf(*p);
    w->show();
    w->raise();
    w->activateWindow();
    return kNoError;
}

int HidePanel(int panel)
{
    Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    // A panel without a window is already invisible and is not built just to be hidden.
    if (p->window)
        p->window->hide();
    return kNoError;
}

int SetPanelAttribute(int panel, int attribute, int value)
{
    Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    switch (attribute) {
    case ATTR_DIMMED:
        // The state is kept in the panel as well as in the window, so it can be set and read
        // before the window is built.
        p->dimmed = value != 0;
        if (p->window)
            p->window->setEnabled(!p->dimmed);
        return kNoError;
    case ATTR_VISIBLE:
        return value ? DisplayPanel(panel) : HidePanel(panel);
    default:
        return kErrBadAttribute;
    }
}

int SetPanelAttribute(int panel, int attribute, const std::string& text)
{
    Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    if (attribute != ATTR_TITLE)
        return kErrBadAttribute;
    p->title = text;
    if (p->window)
        p->window->setWindowTitle(Q(text));
    return kNoError;
}

// On an error, value is left as it was.
int GetPanelAttribute(int panel, int attribute, int& value)
{
    const Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    switch (attribute) {
    case ATTR_DIMMED:
        value = p->dimmed ? 1 : 0;
        return kNoError;
    case ATTR_VISIBLE:
        // A panel that was never built counts as not visible.
        value = p->window && !p->window->isHidden() ? 1 : 0;
        return kNoError;
    default:
        return kErrBadAttribute;
    }
}

int GetPanelAttribute(int panel, int attribute, std::string& text)
{
    const Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    if (attribute != ATTR_TITLE)
        return kErrBadAttribute;
    text = p->title;
    return kNoError;
}

// ---- Pictures of panels ----------------------------------------------------------------------

QImage GrabPanel(int panel)
{
    Panel* p = FindPanel(panel);
    if (!p)
        return {};
    // Builds the window if need be, so a panel can be pictured without ever being displayed.
    QWidget* w = PanelWindowOf(*p);
    // A window not yet shown may not have its final style; this applies it before the picture is
    // taken.
    w->ensurePolished();
    return w->grab().toImage();
}

int SavePanelPng(int panel, const std::string& path)
{
    const QImage img = GrabPanel(panel);
    if (img.isNull())
        return kErrFailure;
    // The format is given explicitly, so the file is a PNG whatever its extension.
    return img.save(Q(path), "PNG") ? kNoError : kErrFailure;
}

} // namespace panels
