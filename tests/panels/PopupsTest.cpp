// The runtime's popups and the test driver that answers them: recorded answers, the strict
// driver's failures, print jobs, and the real popups answered by a user.

#include "PanelsFixture.h"

namespace {

// The runtime tests' panels, for the popup tests.
class PopupPanels : public PanelsTest {};

} // namespace

// Confirm answers are used first in, first out, and file answers likewise. Each popup leaves a
// record whether or not an answer was waiting, so the checks at the end can go by position.
TEST_F(PopupPanels, PopupsAreRecordedAndAnsweredFromTheQueues)
{
    // Gathers the driver's failure texts in seen, where the test compares them. It has to exist
    // before the first popup that finds no answer.
    DriverFailures failures;
    MessagePopup("WARNING", "reduce Rsense value");
    drv.answerConfirm(1);
    drv.answerConfirm(0);
    EXPECT_EQ(ConfirmPopup("WARNING", "Do you want to save the project?"), 1);
    EXPECT_EQ(ConfirmPopup("WARNING", "again?"), 0);
    EXPECT_EQ(drv.unanswered(), 0);
    // An empty queue gives 0, the same as a queued no, so only the unanswered() count tells the
    // two apart.
    EXPECT_EQ(ConfirmPopup("WARNING", "nobody answers"), 0);
    EXPECT_EQ(drv.unanswered(), 1);

    std::ofstream(tmp.path() / "old.ini") << "1\n";
    // The file just written is reported as an existing selection and new.ini, which is not on
    // disk, as a new one. The third answer is a cancel, and the fourth dialog finds the queue
    // empty.
    drv.answerFile("old.ini");
    drv.answerFile((tmp.path() / "new.ini").string());
    drv.cancelFile();
    std::string path = "stale";
    EXPECT_EQ(FileSelectPopup("", "*.ini", "*.ini;*.txt", "Load settings", FileButton::Load, false,
                              false, true, true, path),
              VAL_EXISTING_FILE_SELECTED);
    EXPECT_EQ(std::filesystem::path(path), tmp.path() / "old.ini");  // made absolute
    EXPECT_EQ(FileSelectPopup("", "*.ini", "*.ini;*.txt", "Save settings", FileButton::Save, false,
                              false, true, true, path),
              VAL_NEW_FILE_SELECTED);
    EXPECT_EQ(std::filesystem::path(path), tmp.path() / "new.ini");
    EXPECT_EQ(FileSelectPopup("", "*.ini", "*.ini;*.txt", "Save settings", FileButton::Save, false,
                              false, true, true, path),
              VAL_NO_FILE_SELECTED);
    // A cancel empties the path; the new.ini left by the call before must not survive, or a caller
    // could take it for a choice.
    EXPECT_EQ(path, "");
    EXPECT_EQ(FileSelectPopup("", "*.ini", "*.ini;*.txt", "Save settings", FileButton::Save, false,
                              false, true, true, path),
              VAL_NO_FILE_SELECTED);  // empty queue: cancelled
    // One yes/no question and one file dialog went without an answer. The queued cancel does not
    // count, as it was an answer.
    EXPECT_EQ(drv.unanswered(), 2);
    // A message needs no answer; the question and the dialog that found none are failures.
    EXPECT_EQ(failures.seen,
              (std::vector<std::string>{
                  "panel test driver: the yes/no question \"WARNING\" / \"nobody answers\" opened "
                  "with no answer queued",
                  "panel test driver: the file dialog \"Save settings\" opened with no answer queued"}));

    const auto& all = drv.popups();
    // One message, three questions and four file dialogs make eight records in the order they
    // opened: 0 is the message, 1 to 3 the questions, 4 the load dialog, 5 to 7 the save dialogs.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].kind, PopupRecord::Kind::Message);
    EXPECT_EQ(all[1].kind, PopupRecord::Kind::Confirm);
    EXPECT_EQ(all[1].answer, 1);
    EXPECT_EQ(all[4].kind, PopupRecord::Kind::FileSelect);
    EXPECT_EQ(all[4].title, "Load settings");
    EXPECT_EQ(all[4].button, FileButton::Load);
    EXPECT_EQ(all[4].defaultPattern, "*.ini");
    EXPECT_EQ(all[4].patternList, "*.ini;*.txt");
    EXPECT_EQ(all[5].button, FileButton::Save);
    // Only message popups are listed here, as title and text; the questions with the same
    // "WARNING" title are left out.
    EXPECT_EQ(drv.messages(), (std::vector<std::pair<std::string, std::string>>{
                                  {"WARNING", "reduce Rsense value"}}));
}

// Answers left over are as much a failure as answers missing: they mean that a popup the test
// counted on did not open.
TEST_F(PopupPanels, AnswersNobodyUsedFailTheTest)
{
    DriverFailures failures;
    drv.answerConfirm(1);
    drv.answerFile("kept.ini");
    drv.cancelFile();
    drv.printToPdf("never.pdf");
    drv.answerConfirm(0);
    EXPECT_EQ(ConfirmPopup("WARNING", "used"), 1);  // the first answer is used, the rest not
    drv.verifyAnswersUsed();
    // The reports come by kind of popup and not by order of queueing: the no was queued last and
    // is reported first, then the two file answers in their own order, then the print.
    EXPECT_EQ(failures.seen,
              (std::vector<std::string>{
                  "panel test driver: the answer no was queued for a yes/no question that never came",
                  "panel test driver: the file \"kept.ini\" was queued for a file dialog that never came",
                  "panel test driver: a cancel was queued for a file dialog that never came",
                  "panel test driver: the print to \"never.pdf\" was queued for a print dialog that "
                  "never came"}));
    // Emptied so that the second call's reports, if there were any, would stand alone.
    failures.seen.clear();
    drv.verifyAnswersUsed();  // dropped once reported
    EXPECT_TRUE(failures.seen.empty());
}

// The driver checks its leftover answers when it is destroyed, without a call to
// verifyAnswersUsed. The collector is declared outside the inner block so that it outlives the
// driver and still receives that report.
TEST(StrictDriver, AnAnswerLeftWhenTheDriverGoesFails)
{
    DriverFailures failures;
    {
        TestDriver drv;
        drv.answerFile("left.ini");
    }
    EXPECT_EQ(failures.seen, (std::vector<std::string>{"panel test driver: the file \"left.ini\" was "
                                                       "queued for a file dialog that never came"}));
}

// Print attributes are shared by all print calls and stay set until changed. A job takes the
// values in force when PrintPanel is called, so the orientation is changed between the two prints
// while scaling carries over to the second.
TEST_F(PopupPanels, PrintJobsGoToPdfWithTheirAttributes)
{
    DriverFailures failures;
    const std::string first = (tmp.path() / "main.pdf").string();
    const std::string second = (tmp.path() / "summary.pdf").string();
    drv.printToPdf(first);
    drv.printToPdf(second);
    drv.cancelPrint();
    SetPrintAttribute(ATTR_PRINT_COLOR, 1);
    SetPrintAttribute(ATTR_PRINT_SCALE_TO_PAGE, 1);
    SetPrintAttribute(ATTR_PRINT_ORIENTATION, VAL_PORTRAIT);
    EXPECT_EQ(PrintPanel(main), kNoError);
    SetPrintAttribute(ATTR_PRINT_ORIENTATION, VAL_LANDSCAPE);
    EXPECT_EQ(PrintPanel(zcd), kNoError);
    EXPECT_EQ(PrintPanel(main), kErrCancelled);
    // The result is the same as for the queued cancel before it; the difference is that the driver
    // reports this one as a failure.
    EXPECT_EQ(PrintPanel(main), kErrCancelled);  // empty queue
    EXPECT_EQ(failures.seen, (std::vector<std::string>{"panel test driver: the print dialog for panel "
                                                       "18 opened with no answer queued"}));
    // An unknown handle is refused before a job is recorded, which is why four jobs and not five
    // are expected below.
    EXPECT_EQ(PrintPanel(12345), kErrBadPanelHandle);

    const auto& jobs = drv.printJobs();
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].panelNumber, 18);
    EXPECT_EQ(jobs[0].orientation, VAL_PORTRAIT);
    EXPECT_EQ(jobs[1].panelNumber, 25);
    EXPECT_EQ(jobs[1].orientation, VAL_LANDSCAPE);
    EXPECT_EQ(jobs[1].scaleToPage, 1);
    // A cancelled print is recorded as well, with no file name and the code that PrintPanel
    // returned.
    EXPECT_EQ(jobs[2].pdfPath, "");
    EXPECT_EQ(jobs[2].result, kErrCancelled);

    // Takes the page's width and height from the first MediaBox in the PDF: "/MediaBox [0 0 595
    // 842]" would give 595 by 842. If there is none, the search position wraps round to the start
    // of the text, no number can be read and the size is 0 by 0, so the orientation checks fail
    // too.
    auto pdfPage = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        EXPECT_EQ(text.substr(0, 5), "%PDF-") << path;
        const std::size_t at = text.find("/MediaBox");
        EXPECT_NE(at, std::string::npos) << path;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::istringstream box(text.substr(text.find('[', at) + 1));
        box >> x0 >> y0 >> x1 >> y1;
        return std::pair{x1 - x0, y1 - y0};
    };
    const auto [w0, h0] = pdfPage(first);
    EXPECT_LT(w0, h0);  // portrait
    const auto [w1, h1] = pdfPage(second);
    EXPECT_GT(w1, h1);  // landscape
}

TEST(RealPopups, AnsweredByTheUser)
{
    { TestDriver warmUp; }  // an application object, then the real popups
    // Acts on the popup while it shows, again every few milliseconds until the popup has gone; a
    // popup that never shows ends the test run. The returned timer lives until the popup's call
    // has returned.
    auto later = [](std::function<void(QWidget*)> act) {
        auto timer = std::make_unique<QTimer>();
        // Shared because the handler outlives this call and, being a const lambda, could not
        // change a counter of its own. Only ticks that find no popup count: 500 of them at 10 ms
        // are about five seconds.
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer.get(), &QTimer::timeout, [tries, act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && (qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w))) {
                    act(w);
                    // One popup per tick; the list of widgets is not used further once act may
                    // have closed one of them.
                    return;
                }
            if (++*tries > 500) {
                ADD_FAILURE() << "no popup showed";
                // A recorded failure would not end a popup call that is still waiting, so the
                // whole run is stopped.
                std::abort();
            }
        });
        timer->start(10);
        return timer;
    };
    // The timer is started before the popup call, because that call returns only after the popup
    // is answered; the ticks arrive in the event loop the popup runs meanwhile.
    auto okay = later([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("WARNING"));
        EXPECT_EQ(box->text(), QStringLiteral("check L value"));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessagePopup("WARNING", "check L value"), kNoError);
    // Stops the timer so that it cannot act on the next popup. In the loop below, the end of each
    // pass does the same.
    okay.reset();

    for (int answer : {1, 0}) {
        auto choice = later([answer](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            box->button(answer ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(ConfirmPopup("WARNING", "Do you want to save the project?"), answer);
    }

    TempFolder tmp;
    const QString chosen = QString::fromStdString((tmp.path() / "boost.ini").string());
    auto save = later([chosen](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Save settings"));
        EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptSave);
        // The pattern list "*.ini;*.txt" becomes one filter with both patterns, followed by one
        // for all files.
        EXPECT_EQ(dlg->nameFilters(), (QStringList{QStringLiteral("Files (*.ini *.txt)"),
                                                   QStringLiteral("All files (*)")}));
        // The name typed into the dialog's name box, as a user does: selectFile leaves the box
        // alone while it has the focus.
        dlg->setDirectory(QFileInfo(chosen).absolutePath());
        // This is the object name Qt gives the name box of its own file dialog; a platform's
        // native dialog has no such child.
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(chosen).fileName());
        // QFileDialog declares accept as protected, while QDialog has it public and virtual, so
        // the call through the base class still runs the file dialog's version.
        static_cast<QDialog*>(dlg)->accept();  // the dialog's own accept, as its Save button
    });
    std::string path;
    // The name was typed but no such file was ever written, hence a new file.
    EXPECT_EQ(FileSelectPopup("", "*.ini", "*.ini;*.txt", "Save settings", FileButton::Save, false,
                              false, true, true, path),
              VAL_NEW_FILE_SELECTED);
    save.reset();
    EXPECT_EQ(path, chosen.toStdString());
    auto cancel = later([](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptOpen);
        dlg->reject();
    });
    EXPECT_EQ(FileSelectPopup(tmp.path().string(), "*.ini", "*.ini;*.txt", "Load settings",
                              FileButton::Load, false, false, true, true, path),
              VAL_NO_FILE_SELECTED);
    // The path still held the saved name from the call before; a real cancel clears it as the
    // driver's cancel does.
    EXPECT_EQ(path, "");
}
