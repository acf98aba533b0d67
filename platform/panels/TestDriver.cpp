/*
 * Plays the user's part while a test drives the panel runtime in the same process. The constructor
 * registers the object in R().driver; popups and print dialogs then reach the on... methods, which
 * answer from the front of queues the test has filled. In the other direction, type, choose and
 * commit find a control through Reachable, change its state where needed and call Fire. Answers
 * therefore have to be queued before the input whose callback opens the dialog. An empty queue or
 * a leftover answer ends in fail.
 */
#include "platform/panels/TestDriver.h"

#include "platform/panels/GraphWidget.h"
#include "platform/panels/RuntimeImpl.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <utility>

namespace panels {

TestDriver::TestDriver()
{
    // Tests run without a display and often without an application object of their own.
    if (!QCoreApplication::instance()) {
        // Qt picks its platform plugin while QApplication is constructed, so the variable must be
        // set before that; a value already in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static, not locals.
        static int argc = 1;
        static char name[] = "panels-test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // lives until the process ends
    }
    InitRuntime();
    R().driver = this;
}

TestDriver::FailureHandler TestDriver::setFailureHandler(FailureHandler handler)
{
    return drivers::SetFailureHandler(std::move(handler));
}

void TestDriver::fail(const std::string& what)
{
    const std::string text = "panel test driver: " + what;
    if (const FailureHandler& handler = drivers::InstalledFailureHandler()) {
        handler(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

void TestDriver::verifyAnswersUsed()
{
    for (int a : confirms_)
        fail(std::string("the answer ") + (a ? "yes" : "no") + " was queued for a yes/no question that never came");
    for (const FileAnswer& f : files_)
        fail(f.cancel ? std::string("a cancel was queued for a file dialog that never came")
                      : "the file \"" + f.path + "\" was queued for a file dialog that never came");
    for (const auto& p : prints_)
        fail(p ? "the print to \"" + *p + "\" was queued for a print dialog that never came"
               : std::string("a cancel was queued for a print dialog that never came"));
    // Emptying the queues keeps the destructor from reporting the same answers again after an
    // explicit call.
    confirms_.clear();
    files_.clear();
    prints_.clear();
}

TestDriver::~TestDriver()
{
    verifyAnswersUsed();
    DiscardAllPanels();
    R().printColor = 1;
    R().printScale = 1;
    R().printOrientation = VAL_PORTRAIT;
    // A driver constructed later has put its own address here; clearing it regardless would cut
    // off the newer one.
    if (R().driver == this)
        R().driver = nullptr;
}

void TestDriver::answerConfirm(int yesOrNo)
{
    confirms_.push_back(yesOrNo);
}

void TestDriver::answerFile(const std::string& path)
{
    files_.push_back({false, path});
}

void TestDriver::cancelFile()
{
    files_.push_back({true, {}});
}

void TestDriver::printToPdf(const std::string& pdfPath)
{
    prints_.emplace_back(pdfPath);
}

void TestDriver::cancelPrint()
{
    prints_.emplace_back(std::nullopt);
}

std::vector<std::pair<std::string, std::string>> TestDriver::messages() const
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const PopupRecord& p : popups_)
        if (p.kind == PopupRecord::Kind::Message)
            out.emplace_back(p.title, p.text);
    return out;
}

void TestDriver::setScreenSize(int width, int height)
{
    screenW_ = width;
    screenH_ = height;
}

bool TestDriver::screenOverride(int& width, int& height) const
{
    // Both sizes must be positive; the initial 0 by 0 means no override and leaves the outputs
    // untouched.
    if (screenW_ <= 0 || screenH_ <= 0)
        return false;
    width = screenW_;
    height = screenH_;
    return true;
}

int TestDriver::onConfirm(const std::string& title, const std::string& text)
{
    PopupRecord rec;
    rec.kind = PopupRecord::Kind::Confirm;
    rec.title = title;
    rec.text = text;
    if (confirms_.empty()) {
        ++unanswered_;
        rec.answer = 0;
        fail("the yes/no question \"" + title + "\" / \"" + text + "\" opened with no answer queued");
    } else {
        rec.answer = confirms_.front() ? 1 : 0;
        confirms_.pop_front();
    }
    popups_.push_back(rec);
    return rec.answer;
}

void TestDriver::onMessage(const std::string& title, const std::string& text)
{
    PopupRecord rec;
    rec.kind = PopupRecord::Kind::Message;
    rec.title = title;
    rec.text = text;
    popups_.push_back(rec);
}

int TestDriver::onFileSelect(const PopupRecord& request, std::string& path)
{
    PopupRecord rec = request;
    // Cleared first, so a cancelled or unanswered dialog hands back an empty path.
    path.clear();
    if (files_.empty()) {
        ++unanswered_;
        rec.answer = VAL_NO_FILE_SELECTED;
        fail("the file dialog \"" + request.title + "\" opened with no answer queued");
    } else {
        const FileAnswer a = files_.front();
        files_.pop_front();
        // An empty path queued with answerFile counts as a cancel.
        if (a.cancel || a.path.empty()) {
            rec.answer = VAL_NO_FILE_SELECTED;
        } else {
            // A relative path is resolved, and its existence checked, when the dialog opens; a
            // file created after the answer was queued counts as existing.
            const QFileInfo info(QString::fromStdString(a.path));
            path = info.absoluteFilePath().toStdString();
            rec.answer = info.exists() ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
        }
    }
    popups_.push_back(rec);
    return rec.answer;
}

std::optional<std::string> TestDriver::onPrint(const PrintRecord& job)
{
    // An empty queue and a queued cancel both come back as nullopt; only the first counts as
    // unanswered and fails.
    if (prints_.empty()) {
        ++unanswered_;
        fail("the print dialog for panel " + std::to_string(job.panelNumber) + " opened with no answer queued");
        return std::nullopt;
    }
    std::optional<std::string> a = prints_.front();
    prints_.pop_front();
    return a;
}

int TestDriver::handleOf(int panelNumber)
{
    int found = kErrNoSuchPanel;
    for (const auto& [h, p] : R().panels)
        if (p->number == panelNumber && FindPanel(h))
            found = h;  // handles rise: the last one is the newest
    return found;
}

namespace {

// Whether a user could reach the control now.
Control* Reachable(int panel, int control)
{
    Panel* p = FindPanel(panel);
    Control* c = FindControl(panel, control);
    // A panel whose window has not been built yet counts as unreachable too, since its controls
    // have no widgets to act on.
    if (!p || !c || p->dimmed || !p->window || p->window->isHidden() || c->dimmed || !c->visible)
        return nullptr;
    return c;
}

std::string Shortest(double v)
{
    // Without a precision, to_chars writes the fewest digits that read back as the same double:
    // 0.1 gives "0.1". That needs at most 24 characters. No terminator is written, hence the end
    // pointer.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

bool TestDriver::type(int panel, int control, const std::string& text)
{
    Control* c = Reachable(panel, control);
    if (!c || c->def.readOnly ||
        (c->def.kind != ControlKind::Numeric && c->def.kind != ControlKind::Text))
        return false;
    if (!TakeUserText(*c, text)) {
        // After a refusal the widget is refreshed from the stored state, and no commit event
        // fires.
        ShowValue(*c);
        return false;
    }
    // The control is not touched after this call: a callback that discards the panel would leave c
    // dangling.
    Fire(panel, control, EVENT_COMMIT);
    return true;
}

bool TestDriver::enter(int panel, int control, double value)
{
    return type(panel, control, Shortest(value));
}

bool TestDriver::choose(int panel, int control, double value)
{
    Control* c = Reachable(panel, control);
    // SelectRingValue comes last in the test because it changes the selection; the checks before
    // it keep an unreachable or non-ring control untouched.
    if (!c || c->def.kind != ControlKind::Ring || !SelectRingValue(*c, value))
        return false;
    Fire(panel, control, EVENT_COMMIT);
    return true;
}

bool TestDriver::commit(int panel, int control)
{
    Control* c = Reachable(panel, control);
    if (!c)
        return false;
    switch (c->def.kind) {
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::Picture:
        return false;  // decorations take no input
    default:
        break;
    }
    Fire(panel, control, EVENT_COMMIT);
    return true;
}

bool TestDriver::closeBox(int panel)
{
    Panel* p = FindPanel(panel);
    if (!p || !p->window || p->window->isHidden())
        return false;
    // The event goes to the panel's callback; hiding or discarding the panel is left to that
    // callback.
    Fire(panel, 0, EVENT_CLOSE);
    return true;
}

double TestDriver::value(int panel, int control)
{
    // The result code of GetCtrlVal is ignored, so this preset is what the test sees when no value
    // is written.
    double v = std::numeric_limits<double>::quiet_NaN();
    GetCtrlVal(panel, control, v);
    return v;
}

std::string TestDriver::text(int panel, int control)
{
    std::string t;
    GetCtrlVal(panel, control, t);
    return t;
}

bool TestDriver::dimmed(int panel, int control)
{
    // As in value, the preset stands when the call writes nothing; here and in the three readers
    // that follow, that gives false.
    int v = 0;
    GetCtrlAttribute(panel, control, ATTR_DIMMED, v);
    return v != 0;
}

bool TestDriver::visible(int panel, int control)
{
    int v = 0;
    GetCtrlAttribute(panel, control, ATTR_VISIBLE, v);
    return v != 0;
}

bool TestDriver::panelDimmed(int panel)
{
    int v = 0;
    GetPanelAttribute(panel, ATTR_DIMMED, v);
    return v != 0;
}

bool TestDriver::panelVisible(int panel)
{
    int v = 0;
    GetPanelAttribute(panel, ATTR_VISIBLE, v);
    return v != 0;
}

std::string TestDriver::panelTitle(int panel)
{
    std::string t;
    GetPanelAttribute(panel, ATTR_TITLE, t);
    return t;
}

QImage TestDriver::grab(int panel)
{
    return GrabPanel(panel);
}

} // namespace panels
