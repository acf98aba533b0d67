#pragma once
// Drives windows from a test, in-process and offscreen (QT_QPA_PLATFORM=offscreen).
//
//   ui::TestDriver drv;                       // installed for its lifetime
//   drv.OnModal(253, [&](ui::Dialog& d) {     // the next modal run of dialog 253
//       drv.Press(d, 1356);                   // pick a radio button
//       drv.Press(d, ui::IDOK);
//   });
//   main.Create(); drv.Press(main, 1015);
//   EXPECT_EQ(drv.messages.at(0).text, "你可以通过 工具-选项设置 设定默认打开的模块!");
//
// While a driver is installed:
// - message boxes are recorded (text, title as shown, icon) and answered at once: OK, and for a
//   question the next queued answer;
// - a modal run takes the first queued action when its template id matches (or the action was queued
//   for any id); the action receives the dialog once it is initialised. When the dialog is still open
//   afterwards (or there was no action), its timers run on the virtual clock until it ends itself;
//   a dialog with no timers left (or still open after two minutes of virtual time) ends with 2 and
//   is counted in `unanswered`;
// - timers run on a virtual clock: Advance(ms) fires every due timer of every window in time
//   order, so a nine-second countdown ends in microseconds of real time;
// - the save-file dialog takes the next queued answer (a path or cancel) as what the user typed:
//   the dialog adds its extension and remembers the folder; the open-file dialog takes the next
//   queued answer (a path or cancel) as the file chosen;
// - shell opens and process starts are recorded (with their show state) and not done;
// - ProgramFolder() returns the folder set here (the current folder at installation by default),
//   ProgramFile() the file "Volcrest" in it.
// The driver is strict, so that a check inside an answer always runs: it reports a failure (through
// drivers::ReportFailure, which the test programs route to the running test) when
// - a modal dialog waits for the user with no answer queued for it, or still waits after its answer
//   ran (windows that end themselves on their timers, like the progress animations, need none);
// - a question box, the save-file or the open-file dialog opens with no answer queued (then it
//   answers Yes, or cancels);
// - an answer of any kind is still queued when the driver goes away.
// Without a driver the real Qt behaviour happens.

#include "platform/common/MessageSink.h"
#include "platform/ui/Dialog.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TestDriver {
public:
    using Action = std::function<void(Dialog&)>;
    static constexpr int kAnyDialog = -1;

    TestDriver();
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;
    static TestDriver* Current();

    // Modal dialogs.
    void OnModal(int templateId, Action action);
    std::vector<int> modalRuns;     // template ids of every modal run, in order
    std::vector<int> unanswered;    // template ids of modal runs that ended with no one to end them

    // Message boxes.
    std::vector<Message> messages;
    void AnswerQuestion(bool yes);

    // Save-file dialog.
    struct SaveRequest {
        std::string title, initialName, defaultExtension, filter;
        std::string folder;  // where the dialog opened
    };
    std::vector<SaveRequest> saveRequests;
    // What the user types (a path, which gets the dialog's extension when it has none) or cancel.
    void AnswerSaveFile(std::optional<std::string> path);
    // The folder of the last file saved (or opened) while this driver is installed (empty: none).
    std::string lastSaveFolder;

    // Open-file dialog.
    struct OpenRequest {
        std::string title, filter;
        std::string folder;  // where the dialog opened
    };
    std::vector<OpenRequest> openRequests;
    // The file the user chooses, or cancel.
    void AnswerOpenFile(std::optional<std::string> path);

    // Shell and processes.
    std::vector<std::string> shellOpens;   // the paths of shellRequests
    struct ShellRequest {
        std::string path;
        ShowState show = ShowState::Normal;
    };
    std::vector<ShellRequest> shellRequests;
    struct ProcessStart {
        std::string program;
        std::vector<std::string> args;
        ShowState show = ShowState::Normal;
    };
    std::vector<ProcessStart> processStarts;

    // Folders.
    void SetProgramFolder(const std::string& path) { programFolder_ = path; }
    const std::string& ProgramFolderPath() const { return programFolder_; }

    // The virtual clock in milliseconds since installation.
    long long Now() const { return now_; }
    // Runs the clock forward, firing due timers in time order (also from inside an action).
    void Advance(long long ms);
    // Fires timers until none is left or `limitMs` of virtual time has passed.
    void RunTimers(long long limitMs = 600000);

    // Windows.
    std::vector<Dialog*> Windows() const;            // every created, not destroyed window
    Dialog* Find(int templateId) const;              // the last created one of an id, or nullptr

    // Input as a user gives it.
    void Press(Dialog& d, int id);                   // click a button, radio or check box
    // Replaces the text of an edit box or of an editable drop-down list, as typing does.
    void Type(Dialog& d, int id, const std::string& text);
    // Picks a drop-down entry, or clicks a list row (-1: clears the list's selection, no click).
    void Select(Dialog& d, int id, int index);
    // Puts the keyboard focus on a control, as a click or Tab into it does.
    void Focus(Dialog& d, int id);
    void Click(Dialog& d, int x, int y);             // left press and release at client pixels
    void SysCommand(Dialog& d, int cmd);
    QImage Grab(Dialog& d);                          // the window painted into an image
    // Delivers pending Qt events (paints, deferred deletes).
    static void ProcessEvents();

    // Toolkit side (not for tests).
    struct Timer {
        Dialog* window;
        int id;
        int period;
        long long due;
        long long serial;
    };
    void AddTimer(Dialog* w, int id, int ms);
    void RemoveTimer(Dialog* w, int id);
    void RemoveWindow(Dialog* w);
    void AddWindow(Dialog* w);
    bool HasTimers(Dialog* w) const;
    bool HasTimer(Dialog* w, int id) const;
    void RemoveTimers(Dialog* w);
    // Fires the earliest due timer (moving the clock to it); false when there is none.
    bool RunTimersOnce();
    bool TakeAction(int templateId, Action& out);
    bool TakeQuestionAnswer(const std::string& text);
    std::optional<std::string> TakeSaveAnswer();
    std::optional<std::string> TakeOpenAnswer();

    // A modal run of `templateId` that nobody ended; `answered` when an action ran for it.
    void ReportWaiting(int templateId, bool answered);

private:
    static void Fail(const std::string& what);
    bool FireNext(long long until);
    std::vector<Dialog*>& WindowList() { return windows_; }
    std::vector<std::pair<int, Action>> actions_;
    std::vector<bool> answers_;
    std::vector<std::optional<std::string>> saveAnswers_;
    std::vector<std::optional<std::string>> openAnswers_;
    std::vector<Timer> timers_;
    std::vector<Dialog*> windows_;
    std::string programFolder_;
    long long now_ = 0;
    long long serial_ = 0;
    TestDriver* previous_ = nullptr;
};

} // namespace ui
