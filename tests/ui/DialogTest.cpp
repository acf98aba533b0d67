/*
 * Exercises the dialog toolkit through one panel window: its controls, modal and modeless life,
 * timers, input and message boxes. The panel records the commands, clicks and ticks that reach it,
 * and the tests compare those records with what they did. Where a test driver is in place it
 * stands in for the user: answers are queued before the call that blocks, it runs them inside that
 * call, and it moves a virtual clock. The driver's own complaints are tested by expecting the
 * failures it raises. The tests without a driver use the real event loop and real timers.
 */
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/System.h"
#include "platform/ui/TestDriver.h"

#include "ui/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// A radio group starts at a button flagged kGroup and ends before the next one, which makes 11 and
// 12 one group and 21 to 23 another. List 40 is sorted and list 41 is not. Some tests click at
// fixed pixel positions, so moving a control can change what they hit.
const ui::DialogTemplate kPanel{
    901, "panel", 240, 160, "宋体", 9, ui::kCaption | ui::kSysMenu,
    {{-1, ui::Ctl::GroupBox, "A", 5, 5, 100, 60},
     {11, ui::Ctl::Radio, "a0", 10, 15, 40, 10, ui::kGroup},
     {12, ui::Ctl::Radio, "a1", 10, 27, 40, 10},
     {-1, ui::Ctl::GroupBox, "B", 110, 5, 100, 60},
     {21, ui::Ctl::Radio, "b0", 115, 15, 40, 10, ui::kGroup},
     {22, ui::Ctl::Radio, "b1", 115, 27, 40, 10},
     {23, ui::Ctl::Radio, "b2", 115, 39, 40, 10},
     {30, ui::Ctl::Check, "c", 10, 70, 40, 10},
     {40, ui::Ctl::Combo, "", 10, 85, 60, 60, ui::kSorted},
     {41, ui::Ctl::Combo, "", 80, 85, 60, 60},
     {50, ui::Ctl::Button, "go", 150, 85, 40, 14},
     {51, ui::Ctl::Button, "off", 150, 105, 40, 14, ui::kDisabled},
     {60, ui::Ctl::ListView, "", 10, 105, 130, 50},
     {70, ui::Ctl::Static, "label", 150, 125, 60, 10}}};

class Panel : public ui::Dialog {
public:
    explicit Panel(ui::Dialog* parent = nullptr) : ui::Dialog(kPanel, parent) {}
    // Radio and list fields hold zero-based positions, with -1 for no choice: a = 1 starts on
    // button 12, while b = -1 leaves 21 to 23 clear.
    int a = 1, b = -1, c = 1, pick = -1;
    // Entries are the control id and a letter, "50c" for a click on 50 and "41s" for a new
    // selection in 41, or "sys" and the number of a system command.
    std::vector<std::string> log;
    // Client positions of the button releases that reached the panel itself rather than one of its
    // controls.
    std::vector<std::pair<int, int>> ups;
    int ticks = 0;
    // The tick on which the panel ends itself; with 0 its timers run on and it never does.
    int stopAt = 0;
    // Points at a flag of the test, which can still be read once the panel has been freed.
    bool* destroyed = nullptr;

protected:
    // One routine serves both directions; UpdateData(true) reads the controls into the fields,
    // UpdateData(false) writes them back.
    void DoDataExchange(ui::Exchange& dx) override
    {
        dx.radio(11, a);
        dx.radio(21, b);
        dx.check(30, c);
        dx.comboIndex(41, pick);
    }
    void OnCommand(int id, ui::Notify code) override
    {
        // Logged before the base class acts, so that a command that closes the window is on record
        // too.
        log.push_back(std::to_string(id) + (code == ui::Notify::Clicked     ? "c"
                                            : code == ui::Notify::SelChange ? "s"
                                                                            : "x"));
        ui::Dialog::OnCommand(id, code);
    }
    void OnLButtonUp(int x, int y) override { ups.emplace_back(x, y); }
    void OnTimer(int id) override
    {
        ++ticks;
        // The timer is stopped before the dialog ends, so no further tick is counted. Ending with
        // IDOK tells this apart from a run the driver gave up on, which returns IDCANCEL.
        if (stopAt && ticks >= stopAt) {
            KillTimer(id);
            EndDialog(ui::IDOK);
        }
    }
    void OnSysCommand(int cmd) override
    {
        log.push_back("sys" + std::to_string(cmd));
        ui::Dialog::OnSysCommand(cmd);
    }
    void OnDestroy() override
    {
        if (destroyed)
            *destroyed = true;
    }
};

TEST(Controls, RadioGroupsExcludeWithinTheirGroupOnly)
{
    ui::TestDriver drv;
    Panel dlg;
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItem(12).GetCheck(), 1);
    // Both sums stay 0 because b = -1 reaches the exchange as it stands and matches no button.
    EXPECT_EQ(dlg.GetDlgItem(21).GetCheck() + dlg.GetDlgItem(22).GetCheck(), 0);  // -1: none set
    drv.Press(dlg, 22);
    drv.Press(dlg, 11);
    EXPECT_EQ(dlg.GetDlgItem(12).GetCheck(), 0);
    EXPECT_EQ(dlg.GetDlgItem(22).GetCheck(), 1);  // the other group is left alone
    // The box starts checked from c = 1, so one press clears it.
    drv.Press(dlg, 30);
    // Presses change the controls only; the fields follow here. Button 11 is first in its group
    // and gives 0, button 22 is second and gives 1.
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.a, 0);
    EXPECT_EQ(dlg.b, 1);
    EXPECT_EQ(dlg.c, 0);
    dlg.CheckRadioButton(21, 23, 23);
    EXPECT_EQ(dlg.GetCheckedRadioButton(21, 23), 23);
    // Clearing the checked button directly leaves the group with none, which GetCheckedRadioButton
    // reports as 0 rather than as an id.
    dlg.GetDlgItem(23).SetCheck(0);
    EXPECT_EQ(dlg.GetCheckedRadioButton(21, 23), 0);
    dlg.DestroyWindow();
}

TEST(Controls, DropDownListsSortedByCollationOrInOrderAdded)
{
    ui::TestDriver drv;
    Panel dlg;
    dlg.Create();
    for (const char* face : {"宋体", "楷体", "黑体", "华文行楷"}) {
        dlg.GetDlgItem(40).AddString(face);
        dlg.GetDlgItem(41).AddString(face);
    }
    // Read aloud the names begin hei, hua, kai and song, which is the expected order, although the
    // song face was added first.
    const char* sorted[] = {"黑体", "华文行楷", "楷体", "宋体"};  // by pronunciation
    const char* added[] = {"宋体", "楷体", "黑体", "华文行楷"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dlg.GetDlgItem(40).GetLBText(i), sorted[i]);
        EXPECT_EQ(dlg.GetDlgItem(41).GetLBText(i), added[i]);
    }
    // Adding strings selects nothing, so the list still stands at -1.
    EXPECT_EQ(dlg.GetDlgItem(41).GetCurSel(), -1);
    dlg.GetDlgItem(41).SetCurSel(2);  // a program's selection is not a user's: no notification
    EXPECT_TRUE(dlg.log.empty());
    // Selecting through the driver counts as the user's act and is therefore logged, once.
    drv.Select(dlg, 41, 3);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"41s"}));
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.pick, 3);
    dlg.DestroyWindow();
}

TEST(Controls, ListViewCellsColoursAndSelection)
{
    ui::TestDriver drv;
    Panel dlg;
    dlg.Create();
    // The control is a handle held by value; later calls through it see the list as it is at that
    // moment.
    ui::Control list = dlg.GetDlgItem(60);
    list.SetListStyle(true, true);
    list.InsertColumn(0, "类型", 90);
    list.InsertColumn(1, "Ae(mm2)", 80);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.InsertItem(0, "EE16"), 0);
    EXPECT_EQ(list.InsertItem(1, "EE19"), 1);
    // Cells are addressed by row, then column, so this fills the second column of EE19 and leaves
    // that of EE16 empty.
    list.SetItemText(1, 1, "23.");
    list.SetCellColors(1, 1, {255, 0, 0}, {0, 0, 0});
    EXPECT_EQ(list.GetItemText(1, 0), "EE19");
    EXPECT_EQ(list.GetItemText(1, 1), "23.");
    EXPECT_EQ(list.GetItemText(0, 1), "");
    // A row that does not exist reads as empty text instead of failing.
    EXPECT_EQ(list.GetItemText(5, 0), "");
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    drv.Select(dlg, 60, 1);
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    // Deleting the rows drops the selection too; row 1 was selected just before.
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    dlg.DestroyWindow();
}

TEST(Controls, DisabledButtonsAndUnknownIdsDoNothing)
{
    ui::TestDriver drv;
    Panel dlg;
    dlg.Create();
    // Button 51 exists but is disabled, and 999 is in no template. Neither press may reach
    // OnCommand.
    drv.Press(dlg, 51);
    drv.Press(dlg, 999);
    // An unknown id still yields a control object: writes to it vanish and reads give empty text,
    // so callers need no check first.
    dlg.GetDlgItem(999).SetText("x");
    EXPECT_EQ(dlg.GetDlgItem(999).GetText(), "");
    EXPECT_TRUE(dlg.log.empty());
    drv.Press(dlg, 50);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"50c"}));
    dlg.GetDlgItem(50).Show(false);
    EXPECT_FALSE(dlg.GetDlgItem(50).IsVisible());
    dlg.GetDlgItem(50).Enable(false);
    EXPECT_FALSE(dlg.GetDlgItem(50).IsEnabled());
    dlg.DestroyWindow();
}

TEST(Controls, ReadOnlyEditBoxesShowTheWindowsFaceBehindTheirText)
{
    const ui::DialogTemplate t{902, "boxes", 120, 40, "宋体", 9, ui::kCaption,
                               {{1, ui::Ctl::Edit, "", 5, 5, 50, 12},
                                {2, ui::Ctl::Edit, "", 5, 20, 50, 12, ui::kReadOnly}}};
    auto& dlg = *new ui::Dialog(t);  // modeless: freed when destroyed
    dlg.Create();
    // Looks the colour up at each call, so the same expression shows the change after SetReadOnly
    // switches a box either way.
    const auto base = [&](int id) { return dlg.ControlWidget(id)->palette().color(QPalette::Base); };
    const QColor face = dlg.palette().color(QPalette::Window);
    EXPECT_EQ(base(2), face);
    EXPECT_NE(base(1), face);
    dlg.GetDlgItem(2).SetReadOnly(false);
    EXPECT_EQ(base(2), base(1));
    dlg.GetDlgItem(1).SetReadOnly(true);
    EXPECT_EQ(base(1), face);
    dlg.DestroyWindow();
}

TEST(Modal, ScriptedActionsEndTheRunWithTheirButton)
{
    ui::TestDriver drv;
    // Pressing 50 does not close the panel, so the answer has to end it explicitly; the value
    // given there is what DoModal returns.
    drv.OnModal(901, [&](ui::Dialog& d) { drv.Press(d, 50); d.EndDialog(ui::IDOK); });
    Panel dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"50c"}));
    EXPECT_EQ(drv.modalRuns, (std::vector<int>{901}));
    EXPECT_TRUE(drv.unanswered.empty());
}

// The driver fails the test whenever a check inside an answer could have been skipped: a window
// that waits with no answer, an answer that leaves its window waiting, an answer never used.
TEST(StrictDriver, AModalDialogThatWaitsWithNoAnswerFailsTheTestAndEndsAsACancel)
{
    ui::TestDriver drv;
    Panel dlg;
    int result = 0;
    // The macro passes only if the statement raises exactly one non-fatal failure containing this
    // text, and it keeps that failure from counting against the test. The result is assigned
    // inside so that it can be checked afterwards.
    EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(),
                            "dialog 901 ran modally and waited for the user with no answer queued");
    // The initial 0 differs from IDCANCEL, so this value must have come from the run.
    EXPECT_EQ(result, ui::IDCANCEL);
    EXPECT_EQ(drv.unanswered, (std::vector<int>{901}));
}

TEST(StrictDriver, AnAnswerForAnotherDialogWaitsItsTurnAndIsReportedUnused)
{
    bool ran = false;
    // The driver reports unused answers when it is destroyed, so it lives inside the block being
    // watched. The inner macro takes the failure raised by DoModal; otherwise the outer one would
    // see two failures and not pass.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestDriver drv;
            drv.OnModal(555, [&](ui::Dialog&) { ran = true; });
            Panel dlg;
            EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "the next queued answer is for dialog 555");
        },
        "the answer queued for dialog 555 was never used");
    EXPECT_FALSE(ran);
    // An answer for any dialog is held to the same rule: no dialog runs here, so it is left over
    // when the block ends.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestDriver drv;
            drv.OnModal(ui::TestDriver::kAnyDialog, [](ui::Dialog&) {});
        },
        "an answer queued for the next modal dialog was never used");
}

TEST(StrictDriver, AnAnswerThatLeavesItsDialogWaitingFailsTheTest)
{
    ui::TestDriver drv;
    bool ran = false;
    drv.OnModal(901, [&](ui::Dialog&) { ran = true; });
    Panel dlg;
    EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "dialog 901 still waits for the user after its queued answer");
    // The answer did run, so the failure is about the dialog staying open and not about a missing
    // answer.
    EXPECT_TRUE(ran);
}

TEST(StrictDriver, QuestionsAndTheSaveDialogNeedAnswersAndEveryAnswerMustBeUsed)
{
    ui::TestDriver drv;
    // Starts as false because an unanswered question is expected to return true.
    bool yes = false;
    EXPECT_NONFATAL_FAILURE(yes = ui::YesNoBox(nullptr, "再次？"),
                            "the question \"再次？\" waited for the user with no answer queued");
    EXPECT_TRUE(yes);
    // Starts with a value so that the empty result below must come from the call, which treats an
    // unanswered dialog as cancelled.
    std::optional<std::string> path = "x";
    EXPECT_NONFATAL_FAILURE(path = ui::SaveFileDialog(nullptr, "保存", "r", "xls", ""),
                            "the save-file dialog \"保存\" waited for the user with no answer queued");
    EXPECT_EQ(path, std::nullopt);
    // An inner driver is used because its destruction at the end of the block raises the report.
    // Two leftover answers give one failure carrying the count, as the macro accepts only one.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestDriver inner;
            inner.AnswerQuestion(true);
            inner.AnswerQuestion(false);
        },
        "2 answer(s) queued for question boxes were never used");
    EXPECT_NONFATAL_FAILURE(
        {
            ui::TestDriver inner;
            inner.AnswerSaveFile(std::nullopt);
        },
        "1 answer(s) queued for the save-file dialog were never used");
}

TEST(Timers, RunOnTheVirtualClockInTimeOrder)
{
    ui::TestDriver drv;
    Panel dlg;
    dlg.stopAt = 9;
    // The answer merely starts the timer. The driver then moves the clock while the dialog waits,
    // so ticks fall at 1000, 2000 and on to 9000, where the panel ends itself.
    drv.OnModal(901, [&](ui::Dialog& d) { d.SetTimer(3, 1000); });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);  // the window ended itself on its ninth tick
    EXPECT_EQ(dlg.ticks, 9);
    EXPECT_EQ(drv.Now(), 9000);

    Panel modeless;
    modeless.Create();
    modeless.SetTimer(1, 10);
    // With a period of 10, ticks fall at 10 to 90 after the start, which makes nine; the tenth
    // would be due at 100.
    drv.Advance(95);
    EXPECT_EQ(modeless.ticks, 9);
    // Restarted at 95, the timer is next due at 145 and the old due time of 100 is dropped.
    // Advancing by 49 reaches 144 without a tick, and one more unit brings it.
    modeless.SetTimer(1, 50);  // setting an id again restarts it
    drv.Advance(49);
    EXPECT_EQ(modeless.ticks, 9);
    drv.Advance(1);
    EXPECT_EQ(modeless.ticks, 10);
    modeless.KillTimer(1);
    EXPECT_FALSE(modeless.HasTimer(1));
    // A killed timer stays silent however far the clock moves.
    drv.Advance(1000);
    EXPECT_EQ(modeless.ticks, 10);
    modeless.DestroyWindow();
}

TEST(Modeless, OwnedWindowsAreDestroyedAndFreedWithTheirOwner)
{
    ui::TestDriver drv;
    bool ownerGone = false, childGone = false;
    Panel owner;
    owner.destroyed = &ownerGone;
    drv.OnModal(901, [&](ui::Dialog& d) {
        auto* child = new Panel(&d);
        child->destroyed = &childGone;
        child->Create();
        EXPECT_EQ(child->GetParent(), &d);
        // Owner and child share the template id 901, and the search returns the child, the one
        // created later.
        EXPECT_EQ(drv.Find(901), child);
        child->EndDialog(ui::IDCANCEL);  // hides a modeless window, no more
        // Checked here so that the true value after the run can only come from the owner's end.
        EXPECT_FALSE(childGone);
        EXPECT_FALSE(child->isVisible());
        QPointer<Panel> watch(child);
        // Ending the owner's modal run has to destroy the child as well, although the child was
        // only hidden.
        d.EndDialog(ui::IDOK);
        (void)watch;
    });
    owner.DoModal();
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(ownerGone);
    EXPECT_TRUE(drv.Windows().empty());
}

TEST(Modeless, AWindowWhoseOpenerIsNotOnScreenYetIsCentredOnTheScreen)
{
    ui::TestDriver drv;
    Panel opener;  // never shown, as the main window while the start-up windows run
    auto* w = new Panel(&opener);
    w->Create();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are rounded to whole pixels, so one pixel of difference is allowed in each
    // direction.
    EXPECT_LE(std::abs(w->frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(w->frameGeometry().center().y() - area.center().y()), 1);
    w->DestroyWindow();
}

TEST(Modeless, DestroyWindowFreesTheObject)
{
    ui::TestDriver drv;
    auto* w = new Panel;
    w->Create();
    // A QPointer turns null when its object is deleted, so it can be tested without touching freed
    // memory.
    QPointer<Panel> watch(w);
    w->DestroyWindow();
    // Pending events are run first, so that a deletion left to the event loop has happened before
    // the check.
    ui::TestDriver::ProcessEvents();
    EXPECT_TRUE(watch.isNull());
}

TEST(Input, ClicksKeysAndSystemCommands)
{
    ui::TestDriver drv;
    Panel dlg;
    // The separator takes an entry of its own, which puts the added item at index 1 of the menu.
    dlg.AppendSystemMenuSeparator();
    dlg.AppendSystemMenuItem(16, "关于(&A)...");
    dlg.Create();
    ASSERT_EQ(dlg.SystemMenu().size(), 2u);
    EXPECT_EQ(dlg.SystemMenu()[1].id, 16);

    drv.Click(dlg, 300, 200);  // client pixels, no control there
    drv.Click(dlg, 231, 193);  // over the static text, which takes no mouse input
    EXPECT_EQ(dlg.ups, (std::vector<std::pair<int, int>>{{300, 200}, {231, 193}}));
    // The button's place is read from the control instead of being written as numbers, so the
    // click lands on it whatever size the font gives the layout.
    const ui::Rect go = dlg.GetDlgItem(50).GetRect();
    drv.Click(dlg, go.left + 3, go.top + 3);  // a button takes its own click
    EXPECT_EQ(dlg.ups.size(), 2u);

    // The template has no default button, yet Return sent to the window arrives as command 1 and
    // is logged as "1c".
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &enter);
    drv.SysCommand(dlg, 16);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"50c", "1c", "sys16"}));
    dlg.DestroyWindow();
}

TEST(Input, CloseBoxIsACancel)
{
    ui::TestDriver drv;
    Panel dlg;
    // Closing the window is enough to end the run; the answer needs no EndDialog.
    drv.OnModal(901, [&](ui::Dialog& d) { d.close(); });
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    // The close box first arrives as a system command, 61536, and its default handling then issues
    // command 2. Both steps pass through the overridable handlers, in this order.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"sys61536", "2c"}));
    EXPECT_TRUE(drv.unanswered.empty());
}

TEST(MessageBoxes, RecordedWithTheApplicationsNameUnlessTitled)
{
    ui::TestDriver drv;
    ui::MessageBox(nullptr, "一");
    ui::MessageBox(nullptr, "二", "注意", MsgIcon::Warning);
    ui::BoxSink sink;
    sink.show("三", "计算出错");
    // Answers are used in the order they were queued: false goes to the first question and true to
    // the second.
    drv.AnswerQuestion(false);
    drv.AnswerQuestion(true);
    EXPECT_FALSE(ui::YesNoBox(nullptr, "覆盖？"));
    EXPECT_TRUE(ui::YesNoBox(nullptr, "再次？"));
    // Questions land in the same list as plain messages, in the order shown, and take the
    // application's name as title in the same way.
    const std::vector<Message> expected = {
        {"一", "Volcrest", MsgIcon::None},
        {"二", "注意", MsgIcon::Warning},
        {"三", "计算出错", MsgIcon::None},
        {"覆盖？", "Volcrest", MsgIcon::Question},
        {"再次？", "Volcrest", MsgIcon::Question},
    };
    EXPECT_EQ(drv.messages, expected);
}

} // namespace

namespace {

// How far from `centre` a real box over `owner` stood while it was up (shown and closed through
// the event loop), in pixels along x plus along y.
int BoxOffset(QWidget* owner, const QPoint& centre)
{
    // Starts far outside the screen, so a box that never appeared gives a large distance and fails
    // the comparison.
    QPoint shown(-10000, -10000);
    // The message box blocks in its own event loop, so the measuring has to be queued first. The
    // timer fires inside that loop, notes the position and closes the box, which lets the call
    // return.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->frameGeometry().center();
            box->close();
        }
    });
    ui::MessageBox(owner, "布局文件中的数字必须从 1 开始。");
    return (shown - centre).manhattanLength();
}

TEST(WithoutDriver, AMessageBoxGoesOverTheNearestWindowOnScreen)
{
    // With a driver in place boxes would be recorded and not shown, so none may be left from an
    // earlier test.
    ASSERT_EQ(ui::TestDriver::Current(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Panel main;
    main.Create();
    // Placed near a corner so that a box centred on this window cannot pass for one centred on the
    // screen.
    main.move(screen.left() + 40, screen.top() + 30);
    auto* designer = new Panel(&main);  // still opening: not on screen yet

    EXPECT_LE(BoxOffset(designer, main.frameGeometry().center()), 1);
    EXPECT_LE(BoxOffset(&main, main.frameGeometry().center()), 1);
    // Once the designer is on screen itself, it takes over from its owner as the nearest window.
    designer->Create();
    designer->move(screen.left() + 300, screen.top() + 200);
    EXPECT_LE(BoxOffset(designer, designer->frameGeometry().center()), 1);

    Panel lone;  // no window on screen up its chain
    EXPECT_LE(BoxOffset(&lone, screen.center()), 1);
    EXPECT_LE(BoxOffset(nullptr, screen.center()), 1);
    // The designer goes first because destroying the owner would free it too and leave this
    // pointer dangling.
    designer->DestroyWindow();
    main.DestroyWindow();
}

TEST(WithoutDriver, ModalRunsUseRealTimersAndTheirOwnLoop)
{
    ASSERT_EQ(ui::TestDriver::Current(), nullptr);
    Panel dlg;
    dlg.stopAt = 3;
    // DoModal blocks, so the panel's timer is started by a queued call that runs inside its loop.
    // Naming the panel as context drops the call if the panel is gone by then.
    QTimer::singleShot(0, &dlg, [&] { dlg.SetTimer(1, 5); });
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.ticks, 3);
}

} // namespace

namespace {

TEST(Modal, AWindowThatNeverEndsItselfIsCancelledAfterTwoVirtualMinutes)
{
    ui::TestDriver drv;
    Panel dlg;
    // stopAt is left at 0, so the ticks go on without ending the panel and only the driver's limit
    // stops the run.
    drv.OnModal(901, [&](ui::Dialog& d) { d.SetTimer(7, 1000); });
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "dialog 901 still waits for the user");
    EXPECT_EQ(result, ui::IDCANCEL);
    EXPECT_EQ(drv.unanswered, (std::vector<int>{901}));
    // One tick a second for two virtual minutes makes 120; the upper bound leaves room for the
    // step on which the driver gives up.
    EXPECT_GE(dlg.ticks, 120);
    EXPECT_LE(dlg.ticks, 122);
}

} // namespace
