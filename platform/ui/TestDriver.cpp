#include "platform/ui/TestDriver.h"

#include "platform/common/DriverChecks.h"
#include "platform/ui/System.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace ui {

namespace {
TestDriver*& Installed()
{
    static TestDriver* current = nullptr;
    return current;
}
} // namespace

TestDriver::TestDriver() : programFolder_(CurrentFolder()), previous_(Installed())
{
    Installed() = this;
}

TestDriver::~TestDriver()
{
    // An answer still queued belongs to a window that never opened: whatever it checks never ran.
    for (const auto& [id, action] : actions_)
        Fail(id == kAnyDialog ? "an answer queued for the next modal dialog was never used: no "
                                "modal dialog opened after it was queued"
                              : "the answer queued for dialog " + std::to_string(id) +
                                    " was never used: that dialog never ran modally in its turn");
    if (!answers_.empty())
        Fail(std::to_string(answers_.size()) +
             " answer(s) queued for question boxes were never used: no question was asked");
    if (!saveAnswers_.empty())
        Fail(std::to_string(saveAnswers_.size()) +
             " answer(s) queued for the save-file dialog were never used: it never opened");
    if (!openAnswers_.empty())
        Fail(std::to_string(openAnswers_.size()) +
             " answer(s) queued for the open-file dialog were never used: it never opened");
    Installed() = previous_;
}

void TestDriver::Fail(const std::string& what)
{
    drivers::ReportFailure("ui::TestDriver: " + what);
}

void TestDriver::ReportWaiting(int templateId, bool answered)
{
    unanswered.push_back(templateId);
    if (answered) {
        Fail("dialog " + std::to_string(templateId) +
             " still waits for the user after its queued answer ran: the answer must end it "
             "(press its button or end it); it was ended as a cancel");
        return;
    }
    std::string next;
    if (!actions_.empty())
        next = "; the next queued answer is for dialog " + std::to_string(actions_.front().first);
    Fail("dialog " + std::to_string(templateId) +
         " ran modally and waited for the user with no answer queued for it (OnModal)" + next +
         "; it was ended as a cancel");
}

TestDriver* TestDriver::Current()
{
    return Installed();
}

void TestDriver::OnModal(int templateId, Action action)
{
    actions_.emplace_back(templateId, std::move(action));
}

bool TestDriver::TakeAction(int templateId, Action& out)
{
    if (actions_.empty())
        return false;
    if (actions_.front().first != kAnyDialog && actions_.front().first != templateId)
        return false;
    out = std::move(actions_.front().second);
    actions_.erase(actions_.begin());
    return true;
}

void TestDriver::AnswerQuestion(bool yes)
{
    answers_.push_back(yes);
}

bool TestDriver::TakeQuestionAnswer(const std::string& text)
{
    if (answers_.empty()) {
        Fail("the question \"" + text + "\" waited for the user with no answer queued for it "
             "(AnswerQuestion); it was answered Yes");
        return true;
    }
    const bool yes = answers_.front();
    answers_.erase(answers_.begin());
    return yes;
}

void TestDriver::AnswerSaveFile(std::optional<std::string> path)
{
    saveAnswers_.push_back(std::move(path));
}

std::optional<std::string> TestDriver::TakeSaveAnswer()
{
    if (saveAnswers_.empty()) {
        const std::string title = saveRequests.empty() ? std::string() : saveRequests.back().title;
        Fail("the save-file dialog \"" + title +
             "\" waited for the user with no answer queued for it (AnswerSaveFile); it was "
             "cancelled");
        return std::nullopt;
    }
    auto a = std::move(saveAnswers_.front());
    saveAnswers_.erase(saveAnswers_.begin());
    return a;
}

void TestDriver::AnswerOpenFile(std::optional<std::string> path)
{
    openAnswers_.push_back(std::move(path));
}

std::optional<std::string> TestDriver::TakeOpenAnswer()
{
    if (openAnswers_.empty()) {
        const std::string title = openRequests.empty() ? std::string() : openRequests.back().title;
        Fail("the open-file dialog \"" + title +
             "\" waited for the user with no answer queued for it (AnswerOpenFile); it was "
             "cancelled");
        return std::nullopt;
    }
    auto a = std::move(openAnswers_.front());
    openAnswers_.erase(openAnswers_.begin());
    return a;
}

void TestDriver::AddTimer(Dialog* w, int id, int ms)
{
    RemoveTimer(w, id);
    const int period = std::max(1, ms);
    timers_.push_back({w, id, period, now_ + period, serial_++});
}

void TestDriver::RemoveTimer(Dialog* w, int id)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == w && t.id == id; }),
                  timers_.end());
}

void TestDriver::RemoveTimers(Dialog* w)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == w; }),
                  timers_.end());
}

bool TestDriver::HasTimers(Dialog* w) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == w; });
}

bool TestDriver::HasTimer(Dialog* w, int id) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.window == w && t.id == id; });
}

bool TestDriver::FireNext(long long until)
{
    auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    if (it == timers_.end() || it->due > until)
        return false;
    now_ = std::max(now_, it->due);
    it->due += it->period;
    it->serial = serial_++;
    Dialog* w = it->window;
    const int id = it->id;
    w->SendTimer(id);
    // Paint what the tick invalidated, as the window system would before the next tick.
    ProcessEvents();
    return true;
}

bool TestDriver::RunTimersOnce()
{
    return FireNext(std::numeric_limits<long long>::max());
}

void TestDriver::Advance(long long ms)
{
    const long long target = now_ + std::max(0LL, ms);
    while (FireNext(target)) {
    }
    now_ = std::max(now_, target);
}

void TestDriver::RunTimers(long long limitMs)
{
    const long long target = now_ + limitMs;
    while (FireNext(target)) {
    }
}

void TestDriver::AddWindow(Dialog* w)
{
    if (std::find(windows_.begin(), windows_.end(), w) == windows_.end())
        windows_.push_back(w);
}

void TestDriver::RemoveWindow(Dialog* w)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    RemoveTimers(w);
}

std::vector<Dialog*> TestDriver::Windows() const
{
    return windows_;
}

Dialog* TestDriver::Find(int templateId) const
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->TemplateId() == templateId)
            return *it;
    return nullptr;
}

void TestDriver::Press(Dialog& d, int id)
{
    d.GetDlgItem(id).Click();
}

void TestDriver::Type(Dialog& d, int id, const std::string& text)
{
    QWidget* w = d.ControlWidget(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QLineEdit* le = c->lineEdit();
        if (le && c->isEnabled()) {
            const QString t = QString::fromStdString(text);
            le->setText(t);
            emit le->textEdited(t);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->isEnabled() && !e->isReadOnly())
            e->setText(QString::fromStdString(text));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (m->isEnabled() && !m->isReadOnly())
            m->setPlainText(QString::fromStdString(text));
    }
}

void TestDriver::Select(Dialog& d, int id, int index)
{
    QWidget* w = d.ControlWidget(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (!c->isEnabled() || index < 0 || index >= c->count())
            return;
        c->setCurrentIndex(index);
        emit c->activated(index);
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        if (!t->isEnabled())
            return;
        if (index < 0) {
            t->clearSelection();
        } else if (index < t->rowCount()) {
            t->selectRow(index);
            emit t->cellClicked(index, 0);
        }
    }
}

void TestDriver::Focus(Dialog& d, int id)
{
    QWidget* w = d.ControlWidget(id);
    if (!w || !w->isEnabled() || w->isHidden())
        return;
    w->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    if (!w->hasFocus()) {
        // An offscreen window that is not active takes no focus: deliver what the change tells.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &in);
    }
}

void TestDriver::Click(Dialog& d, int x, int y)
{
    const QPointF local(x, y);
    QWidget* target = &d;
    QPointF pos = local;
    if (QWidget* child = d.childAt(local.toPoint())) {
        target = child;
        pos = child->mapFrom(&d, local);
    }
    const QPointF global = target->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    ProcessEvents();
}

void TestDriver::SysCommand(Dialog& d, int cmd)
{
    d.SendSysCommand(cmd);
}

QImage TestDriver::Grab(Dialog& d)
{
    ProcessEvents();
    return d.grab().toImage();
}

void TestDriver::ProcessEvents()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui
