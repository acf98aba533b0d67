#pragma once
// In-process, offscreen driver of the panel runtime for tests. While a TestDriver exists every
// popup is recorded and answered from its queues instead of being shown, the print dialog is
// answered by scripted jobs (printing to PDF files), and tests read, write and commit controls the
// way a user would. Destroying the driver discards every panel and restores the real popups.
//
// The driver is strict, so that a check a test keeps for a popup always runs:
//  - a popup that waits for the user's choice (a yes/no question, a file dialog, the print
//    dialog) and finds no answer queued for it is a failure (it then takes no, cancel, cancel);
//  - an answer still queued when the driver is destroyed (or at verifyAnswersUsed) is a failure.
// Message popups have one button and need no answer; they are recorded for the test to read.
// Failures go to the failure handler: the test programs install one that fails the running test;
// without one the driver prints the failure and aborts the program.

#include "platform/common/DriverChecks.h"
#include "platform/panels/Panels.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace panels {

struct PopupRecord {
    enum class Kind { Message, Confirm, FileSelect };
    Kind kind = Kind::Message;
    std::string title;
    std::string text;            // message text; empty for a file dialog
    // File dialogs only: what the caller asked for.
    std::string defaultDirectory, defaultPattern, patternList;
    std::string folder;          // where the dialog opened (the last folder used when none given)
    FileButton button = FileButton::Load;
    int answer = 0;              // what the popup returned
    bool operator==(const PopupRecord&) const = default;
};

struct PrintRecord {
    int panel = 0;               // handle of the printed panel
    int panelNumber = 0;         // its number in the definition
    int color = 1, scaleToPage = 1, orientation = VAL_PORTRAIT;  // print attributes of the job
    std::string pdfPath;         // where the job went; empty when cancelled
    int result = kNoError;       // what PrintPanel returned
};

class TestDriver {
public:
    TestDriver();
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // Where the driver's failures go: the handler every test driver reports to (the test programs
    // install one that fails the running test). With none installed the driver prints and aborts.
    // Returns the handler before.
    using FailureHandler = drivers::FailureHandler;
    static FailureHandler setFailureHandler(FailureHandler handler);
    // Reports every answer still queued as a failure and drops it (the destructor does this too).
    void verifyAnswersUsed();

    // ---- Answers, used in order; each must be used by a popup of its kind ----
    void answerConfirm(int yesOrNo);
    // The file dialog returns this path (made absolute); VAL_EXISTING_FILE_SELECTED when the file
    // exists, VAL_NEW_FILE_SELECTED otherwise.
    void answerFile(const std::string& path);
    void cancelFile();
    // The print dialog prints the next job to this PDF file, or is cancelled.
    void printToPdf(const std::string& pdfPath);
    void cancelPrint();

    // Every popup shown so far, in order, and the message popups alone as (title, text).
    const std::vector<PopupRecord>& popups() const { return popups_; }
    std::vector<std::pair<std::string, std::string>> messages() const;
    void clearPopups() { popups_.clear(); }
    // Popups that found their queue empty and took the default answer (each also a failure).
    int unanswered() const { return unanswered_; }
    const std::vector<PrintRecord>& printJobs() const { return printJobs_; }

    // ---- Screen size reported by GetScreenSize ----
    void setScreenSize(int width, int height);

    // ---- Panels and controls ----
    // Handle of the panel most recently loaded with that number, or kErrNoSuchPanel.
    static int handleOf(int panelNumber);
    // Value as the user would type it, then the commit event as the user would cause it. Fails
    // (false) when the control is hidden or dimmed, its panel is hidden or dimmed, the control
    // takes no input of that kind, or the text is not a number for a numeric control (then nothing
    // is committed, as a user's bad entry is refused).
    bool type(int panel, int control, const std::string& text);
    bool enter(int panel, int control, double value);   // types the value's shortest text
    // Choose the ring item with that value and commit.
    bool choose(int panel, int control, double value);
    // Click a command button (or commit any control as it stands).
    bool commit(int panel, int control);
    // The close box of a panel's window.
    bool closeBox(int panel);

    // Convenience readers; NaN, 0 or "" when the control does not exist.
    static double value(int panel, int control);
    static std::string text(int panel, int control);
    static bool dimmed(int panel, int control);
    static bool visible(int panel, int control);
    static bool panelDimmed(int panel);
    static bool panelVisible(int panel);
    static std::string panelTitle(int panel);

    static QImage grab(int panel);

    // Used by the runtime.
    int onConfirm(const std::string& title, const std::string& text);
    void onMessage(const std::string& title, const std::string& text);
    int onFileSelect(const PopupRecord& request, std::string& path);
    std::optional<std::string> onPrint(const PrintRecord& job);  // PDF path or cancelled
    void recordPrint(const PrintRecord& job) { printJobs_.push_back(job); }
    bool screenOverride(int& width, int& height) const;

private:
    void fail(const std::string& what);
    struct FileAnswer { bool cancel; std::string path; };
    std::deque<int> confirms_;
    std::deque<FileAnswer> files_;
    std::deque<std::optional<std::string>> prints_;
    std::vector<PopupRecord> popups_;
    std::vector<PrintRecord> printJobs_;
    int unanswered_ = 0;
    int screenW_ = 0, screenH_ = 0;
};

} // namespace panels
