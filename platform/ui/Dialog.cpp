/*
 * Turns a dialog template into a Qt window with child widgets and carries it from creation to
 * destruction. DoModal and Create share CreateWindowCommon, which builds the controls and then
 * calls OnInitDialog; DoModal next waits in a loop, while Create returns at once. Widget signals,
 * keys, the close box and the system menu are funnelled into OnCommand or OnSysCommand, which call
 * the virtual handlers. The flags created_, ended_, destroyed_ and quiet_ decide whether a call or
 * notification still counts. When a TestDriver is current, timers and modal waiting run on its
 * virtual clock.
 */
#include "platform/ui/Dialog.h"

#include "platform/numeric/NumberText.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WidgetsImpl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace ui {

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Dialog

struct Dialog::TimerSlot {
    // A QTimer can be neither copied nor moved, so a slot is held by pointer in timers_ and keeps
    // its address.
    QTimer timer;
};

// Sets up the font and caption but makes no controls; handles find nothing until the window is
// created. PointFont is given ten times the template's points, so 9 is passed as 90.
Dialog::Dialog(const DialogTemplate& tmpl, Dialog* parent)
    : QDialog(parent), tmpl_(tmpl), parent_(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(PointFont(tmpl_.points * 10, tmpl_.face));
    setWindowTitle(Q(tmpl_.caption));
}

Dialog::~Dialog()
{
    destroyed_ = true;  // the controls' focus changes while they go are not reported
    // The child widgets are deleted later, by the base class destructor, when controls_ is gone.
    // They must not call back into eventFilter by then.
    for (const auto& e : controls_)
        e.widget->removeEventFilter(this);
    StopAllTimers();
    if (TestDriver* d = TestDriver::Current())
        d->RemoveWindow(this);
    if (parent_) {
        auto& v = parent_->owned_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    // Owned windows may outlive this object or be deleted after it by Qt. Clearing their parent_
    // keeps their destructors from reaching into a list that no longer exists.
    for (Dialog* child : owned_)
        child->parent_ = nullptr;
}

// Runs once per object. A window opened again after DestroyWindow keeps its widgets and what they
// show, and just goes through OnInitDialog anew.
void Dialog::Build()
{
    if (built_)
        return;
    built_ = true;
    // CustomizeWindowHint switches off Qt's default title bar buttons, so the ones named by the
    // style bits below are what the window asks for.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (tmpl_.style & kCaption)
        flags |= Qt::WindowTitleHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (tmpl_.style & kSysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tmpl_.style & kMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setFixedSize(tmpl_.PixelWidth(), tmpl_.PixelHeight());
    for (const auto& def : tmpl_.controls) {
        const Rect r = tmpl_.ToPixels(def.x, def.y, def.w, def.h);
        CreateControl(def, r);
    }
    // Needs the full list of controls, because a group runs from one marked radio button to the
    // next.
    BuildRadioGroups();
}

// Makes the widget, places it, records it in controls_ and connects it last, so the initial text
// and state raise no notification. An editable list must be made editable before that, as Wire
// looks for its edit field.
Control Dialog::CreateControl(const ControlDef& def, const Rect& r)
{
    QWidget* w = nullptr;
    const QString text = Q(def.text);
    switch (def.kind) {
    case Ctl::Button:
    case Ctl::DefButton: {
        auto* b = new QPushButton(text, this);
        // Qt makes push buttons in a dialog auto-default, and a focused one would then take the
        // Enter key. Here keyPressEvent sends Enter to the DefButton.
        b->setAutoDefault(false);
        b->setDefault(def.kind == Ctl::DefButton);
        w = b;
        break;
    }
    case Ctl::Edit:
        if (def.flags & kMultiline) {
            auto* m = new QPlainTextEdit(text, this);
            m->setReadOnly(def.flags & kReadOnly);
            ShowReadOnly(m, def.flags & kReadOnly);
            w = m;
        } else {
            auto* e = new QLineEdit(text, this);
            e->setCursorPosition(0);  // the template's text from its start, as every written box
            e->setReadOnly(def.flags & kReadOnly);
            ShowReadOnly(e, def.flags & kReadOnly);
            w = e;
        }
        break;
    case Ctl::Static: {
        auto* l = new StaticText(text, this);
        // The id is copied because the callback outlives `def`, which can be a temporary.
        const int id = def.id;
        if (def.flags & kNotify)
            l->onClick = [this, id] {
                if (!quiet_ && !destroyed_)
                    OnCommand(id, Notify::Clicked);
            };
        // Plain text keeps Qt from reading a caption such as "<b>" as markup.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        Qt::Alignment a = Qt::AlignTop;
        a |= (def.flags & kCenter) ? Qt::AlignHCenter
             : (def.flags & kRight) ? Qt::AlignRight : Qt::AlignLeft;
        l->setAlignment(a);
        // A plain static lets clicks through to the window; one that reports clicks takes them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents, !(def.flags & kNotify));
        w = l;
        break;
    }
    case Ctl::GroupBox: {
        auto* g = new QGroupBox(text, this);
        // The controls drawn inside the box are its siblings, not its children, so they still
        // receive the mouse while clicks on the box go through to the window.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = g;
        break;
    }
    case Ctl::Radio:
        w = new QRadioButton(text, this);
        break;
    case Ctl::Check:
        w = new QCheckBox(text, this);
        break;
    case Ctl::Combo: {
        auto* c = new QComboBox(this);
        c->setEditable(def.flags & kEditable);
        if (c->isEditable()) {
            // Typing is taken as it stands: no completion and no new entries.
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCompleter(nullptr);
            c->setEditText(text);
        }
        w = c;
        break;
    }
    case Ctl::ListView: {
        auto* t = new QTableWidget(this);
        t->setColumnCount(0);
        t->verticalHeader()->setVisible(false);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectItems);
        t->setShowGrid(false);
        t->setWordWrap(false);
        t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        t->horizontalHeader()->setHighlightSections(false);
        // Rows are four pixels higher than the dialog's font: a font height of 16 gives rows of
        // 20.
        t->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
        if (def.flags & kListMode)
            t->horizontalHeader()->hide();
        w = t;
        break;
    }
    case Ctl::Frame: {
        auto* f = new QFrame(this);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = f;
        break;
    }
    case Ctl::Progress: {
        auto* p = new QProgressBar(this);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        w = p;
        break;
    }
    }
    int h = r.Height();
    // A Windows template counts the dropped list in a combo's height, so the box takes the smaller
    // of that and Qt's preferred height. With a preferred height of 24, a template height of 120
    // gives 24 and one of 18 stays 18; 0 is replaced by 1000 and also gives 24.
    if (def.kind == Ctl::Combo)
        h = std::min(h > 0 ? h : 1000, w->sizeHint().height());
    w->setGeometry(r.left, r.top, r.Width(), h);
    w->setEnabled(!(def.flags & kDisabled));
    // show() is called explicitly because Qt keeps a child hidden if it is added to a window
    // already on screen.
    if (def.flags & kHidden)
        w->hide();
    else
        w->show();
    // Boxes and frames go to the back so that they do not cover the controls standing within them.
    if (def.kind == Ctl::GroupBox || def.kind == Ctl::Frame)
        w->lower();
    controls_.push_back({def.id, def.kind, def.flags, w});
    // Wire copies the id and widget pointer out of the entry, so its connections do not depend on
    // where controls_ keeps it.
    Wire(controls_.back());
    return Control(this, def.id);
}

// Takes pixels, not template units. The zero coordinates in the definition do not matter, as
// CreateControl places the widget by the rectangle alone.
Control Dialog::CreateProgressBar(int id, const Rect& pixels)
{
    return CreateControl({id, Ctl::Progress, {}, 0, 0, 0, 0, 0}, pixels);
}

// Connects the widget's signals to OnCommand, with quiet_ tested when a signal arrives rather than
// when it is connected. The dialog is the context object of the connections, so Qt drops them when
// it goes.
void Dialog::Wire(Entry& e)
{
    const int id = e.id;
    QWidget* w = e.widget;
    // Focus changes have no signal of their own, so boxes that take typing are watched through
    // eventFilter.
    if (e.kind == Ctl::Edit || e.kind == Ctl::Combo)
        w->installEventFilter(this);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        connect(b, &QAbstractButton::clicked, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::Clicked);
        });
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        connect(le, &QLineEdit::textChanged, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::Change);
        });
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::Change);
        });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // activated comes from the user's choice alone, also when the same entry is picked again,
        // so a handler may see SelChange without a change.
        connect(c, &QComboBox::activated, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::SelChange);
        });
        if (QLineEdit* le = c->lineEdit()) {
            // Typing into an editable list leaves no entry selected; the text stays as typed.
            connect(le, &QLineEdit::textEdited, this, [this, id, c, le](const QString& typed) {
                // Clearing the index empties the edit field, and putting the text back moves the
                // cursor to the end. The saved position lets typing go on in the middle of a word.
                // The inner block ends the quiet section before the change is reported.
                const int cursor = le->cursorPosition();
                {
                    Quiet q(quiet_);
                    c->setCurrentIndex(-1);
                    c->setEditText(typed);
                    le->setCursorPosition(cursor);
                }
                if (!quiet_)
                    OnCommand(id, Notify::Change);
            });
        }
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        connect(t, &QTableWidget::cellClicked, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::Click);
        });
        // This signal also follows changes made by the program, unlike the two click signals
        // around it.
        connect(t, &QTableWidget::itemSelectionChanged, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::SelChange);
        });
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, id] {
            if (!quiet_)
                OnCommand(id, Notify::DblClick);
        });
    }
}

// Walks the controls in creation order. The first radio button and any later one with kGroup open
// a new group: A (kGroup), B, C (kGroup), D gives {A, B} and {C, D}. The flag on another kind of
// control is passed over and splits nothing.
void Dialog::BuildRadioGroups()
{
    QButtonGroup* group = nullptr;
    for (auto& e : controls_) {
        if (e.kind != Ctl::Radio)
            continue;
        if (!group || (e.flags & kGroup)) {
            group = new QButtonGroup(this);
            group->setExclusive(true);
            radioGroups_.push_back(group);
        }
        group->addButton(static_cast<QAbstractButton*>(e.widget));
    }
}

// The first control with the id wins, so later ones sharing it cannot be reached through a handle.
// Use the pointer at once, as adding a control may move the entries.
const Dialog::Entry* Dialog::FindEntry(int id) const
{
    for (const auto& e : controls_)
        if (e.id == id)
            return &e;
    return nullptr;
}

QWidget* Dialog::ControlWidget(int id) const
{
    const Entry* e = FindEntry(id);
    return e ? e->widget : nullptr;
}

// The order matters: state is reset, controls are built, created_ is set, and OnInitDialog comes
// last so that it can use the controls and even end the window. IDCANCEL stands as the result
// until EndDialog replaces it.
void Dialog::CreateWindowCommon(bool modal, bool embedded)
{
    modal_ = modal;
    ended_ = false;
    destroyed_ = false;
    result_ = IDCANCEL;
    // An embedded dialog becomes a plain child widget of its parent, so it skips Build, which
    // would give it the flags of a window.
    if (embedded) {
        built_ = true;
        setWindowFlags(Qt::Widget);
        setFixedSize(tmpl_.PixelWidth(), tmpl_.PixelHeight());
        for (const auto& def : tmpl_.controls)
            CreateControl(def, tmpl_.ToPixels(def.x, def.y, def.w, def.h));
        BuildRadioGroups();
    } else {
        Build();
    }
    created_ = true;
    if (TestDriver* d = TestDriver::Current())
        d->AddWindow(this);
    // Just modeless windows are listed with their owner, which must destroy them along with
    // itself. DestroyWindow leaves the entry in place, so the search prevents a second one on
    // reopening.
    if (parent_ && !modal && !embedded &&
        std::find(parent_->owned_.begin(), parent_->owned_.end(), this) == parent_->owned_.end())
        parent_->owned_.push_back(this);
    // A handler that has set the focus itself returns false; true gives it to the first control
    // that is enabled, not hidden and able to take it.
    const bool focusFirst = OnInitDialog();
    if (focusFirst) {
        for (const auto& e : controls_)
            if (e.widget->isEnabled() && !e.widget->isHidden() &&
                e.widget->focusPolicy() != Qt::NoFocus) {
                e.widget->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
}

// Returns after the window has ended and been destroyed. By default the object itself survives, so
// the caller can still read its members. A window already open gives IDCANCEL at once.
int Dialog::DoModal()
{
    if (created_)
        return IDCANCEL;
    CreateWindowCommon(true, false);
    // OnInitDialog may have called EndDialog already; then there is nothing to wait for.
    if (!ended_)
        RunModalLoop();
    // Taken before DestroyWindow, whose virtual handlers a derived class may use to change or free
    // the object.
    const int r = result_;
    DestroyWindow();
    return r;
}

void Dialog::RunModalLoop()
{
    // Under a test driver no real event loop runs: one prepared action is applied to the window,
    // then virtual timers are stepped until something ends it.
    if (TestDriver* d = TestDriver::Current()) {
        d->modalRuns.push_back(tmpl_.id);
        show();
        TestDriver::Action action;
        const bool answered = d->TakeAction(tmpl_.id, action);
        if (answered)
            action(*this);
        // A window that never ends itself is given two minutes of virtual time.
        const long long limit = d->Now() + 120000;
        while (!ended_) {
            // With no timer left nothing in this loop could end the window, so it is reported and
            // cancelled. The time limit does the same for timers that go on for ever: a start at
            // 5000 gives a limit of 125000.
            if (!d->HasTimers(this) || d->Now() > limit) {
                d->ReportWaiting(tmpl_.id, answered);
                ended_ = true;
                result_ = IDCANCEL;
                break;
            }
            d->RunTimersOnce();
        }
        TestDriver::ProcessEvents();
        return;
    }
    // Must come before show(), since Qt does not apply a new modality to a visible window.
    setWindowModality(Qt::ApplicationModal);
    PlaceBeforeFirstShow();
    show();
    QEventLoop loop;
    loop_ = &loop;
    // Showing the window can already run handlers that end it. quit() has no effect on a loop not
    // yet started, so without this test exec would wait for a second EndDialog.
    if (!ended_)
        loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
}

// Opens a modeless window and returns while it is on screen. The object must come from `new`
// unless PostNcDestroy is overridden, because the default frees it after DestroyWindow.
bool Dialog::Create(Dialog* parent)
{
    if (created_)
        return false;
    if (parent && parent != parent_) {
        parent_ = parent;
        // The flags are passed along because setParent with the parent alone would turn the window
        // into a child widget.
        setParent(parent, windowFlags());
    }
    CreateWindowCommon(false, false);
    if (!destroyed_ && !ended_) {
        PlaceBeforeFirstShow();
        show();
    }
    return true;
}

// A window appears centred over its opener; one whose opener is not on screen yet (the start-up
// windows open before the main window shows) appears centred on the screen instead.
void Dialog::PlaceBeforeFirstShow()
{
    QWidget* opener = parentWidget();
    // WA_Moved is set once the window has been given a position, and such a position is kept.
    if (!opener || opener->isVisible() || testAttribute(Qt::WA_Moved))
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Half the window's size is taken off the centre: on a free area of 1920 by 1040 at the origin
    // the centre is (959, 519), so a 400 by 300 window goes to (759, 369).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// Ends a modal wait without destroying anything, so the rest of the calling handler still finds
// its controls; DoModal cleans up afterwards. A modeless window is merely hidden and lives on
// until DestroyWindow.
void Dialog::EndDialog(int result)
{
    result_ = result;
    if (modal_) {
        ended_ = true;
        if (loop_)
            loop_->quit();
    } else {
        hide();
    }
}

void Dialog::DestroyChildren()
{
    // Works on a copy, because a child that frees itself removes its entry from owned_ in its
    // destructor.
    const std::vector<Dialog*> children = owned_;
    for (Dialog* c : children)
        if (c->created_ && !c->destroyed_)
            c->DestroyWindow();
}

void Dialog::DestroyWindow()
{
    if (!created_ || destroyed_)
        return;
    // Set first, so that a second call from OnDestroy returns at once and the focus changes caused
    // by hiding are not reported. Children go next, and OnDestroy still finds the controls in
    // place. PostNcDestroy has to stay last, as it may free the object.
    destroyed_ = true;
    DestroyChildren();
    OnDestroy();
    StopAllTimers();
    hide();
    created_ = false;
    if (TestDriver* d = TestDriver::Current())
        d->RemoveWindow(this);
    // The window stays in its owner's list until the object goes, so that an owner that goes first
    // can still tell it (a freed window may outlive its owner's window, not its owner's object).
    PostNcDestroy();
}

bool Dialog::IsIconic() const
{
    return isMinimized();
}

// Saves from the controls to the members when `save` is true, and fills the controls when it is
// false. A field that fails throws and ends the exchange there; fields already transferred are not
// rolled back.
bool Dialog::UpdateData(bool save)
{
    Exchange dx(*this, save);
    try {
        DoDataExchange(dx);
    } catch (const ExchangeFailed&) {
        return false;
    }
    return true;
}

void Dialog::SetWindowText(const std::string& caption)
{
    setWindowTitle(Q(caption));
}

std::string Dialog::GetWindowText() const
{
    return S(windowTitle());
}

// Goes over the radio buttons with ids from firstId to lastId, both included. For (10, 12, 11) it
// sets 11 and clears 10 and 12; an id outside the range leaves them all clear, which SetCheck
// makes possible in an exclusive group.
void Dialog::CheckRadioButton(int firstId, int lastId, int id)
{
    for (const auto& e : controls_)
        if (e.kind == Ctl::Radio && e.id >= firstId && e.id <= lastId)
            GetDlgItem(e.id).SetCheck(e.id == id ? 1 : 0);
}

int Dialog::GetCheckedRadioButton(int firstId, int lastId)
{
    for (const auto& e : controls_)
        if (e.kind == Ctl::Radio && e.id >= firstId && e.id <= lastId &&
            GetDlgItem(e.id).GetCheck())
            return e.id;
    // 0 stands for no button set, so a radio button with id 0 could not be told from that.
    return 0;
}

// Calling it again for a running id restarts that timer with the new interval. The handler is
// connected when the slot is made, so OnTimer is not called twice per tick.
void Dialog::SetTimer(int id, int ms)
{
    if (TestDriver* d = TestDriver::Current()) {
        d->AddTimer(this, id, ms);
        return;
    }
    auto& slot = timers_[id];
    if (!slot) {
        slot = std::make_unique<TimerSlot>();
        connect(&slot->timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    slot->timer.start(std::max(0, ms));
}

void Dialog::KillTimer(int id)
{
    if (TestDriver* d = TestDriver::Current())
        d->RemoveTimer(this, id);
    auto it = timers_.find(id);
    // The slot is stopped but kept: OnTimer may kill its own timer while that timer is still
    // emitting, and a later SetTimer uses the slot again.
    if (it != timers_.end())
        it->second->timer.stop();
}

bool Dialog::HasTimer(int id) const
{
    if (TestDriver* d = TestDriver::Current())
        return d->HasTimer(const_cast<Dialog*>(this), id);
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->timer.isActive();
}

void Dialog::StopAllTimers()
{
    for (auto& [id, slot] : timers_)
        slot->timer.stop();
    if (TestDriver* d = TestDriver::Current())
        d->RemoveTimers(this);
}

void Dialog::Invalidate()
{
    update();
}

void Dialog::InvalidateRect(const Rect& r)
{
    update(QRect(r.left, r.top, r.Width(), r.Height()));
}

Rect Dialog::GetClientRect() const
{
    return {0, 0, width(), height()};
}

void Dialog::AppendSystemMenuSeparator()
{
    // Id 0 marks a separator when the menu is built, so no command can use it.
    sysMenu_.push_back({0, {}});
}

void Dialog::AppendSystemMenuItem(int commandId, const std::string& text)
{
    sysMenu_.push_back({commandId, text});
}

void Dialog::SetIcon(const Picture& icon)
{
    if (!icon.IsNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon.Image())));
}

// Overrides normally call this first or run UpdateData(false) themselves, as it is what fills the
// controls from the members.
bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(Exchange&) {}

// The window stays open when a field fails its exchange.
void Dialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void Dialog::OnPaint(Painter&) {}
void Dialog::OnTimer(int) {}
void Dialog::OnLButtonDown(int, int) {}
void Dialog::OnLButtonUp(int, int) {}

void Dialog::OnSysCommand(int cmd)
{
    // The low four bits are dropped before comparing, so 0x0013 is looked up as 0x0010. Commands
    // added to the system menu arrive here too; an override must handle them and pass the rest on.
    switch (cmd & 0xFFF0) {
    case SC_CLOSE: OnCommand(IDCANCEL, Notify::Clicked); break;
    case SC_MINIMIZE: showMinimized(); break;
    case SC_RESTORE: showNormal(); break;
    default: break;
    }
}

// The one gate for notifications; an override sees them before they are split up by kind. DblClick
// and KillFocus have no handler of their own and can be caught just here.
void Dialog::OnCommand(int id, Notify code)
{
    switch (code) {
    case Notify::Clicked: OnClicked(id); break;
    case Notify::Change: OnEditChange(id); break;
    case Notify::SelChange: OnSelChange(id); break;
    case Notify::Click: OnItemClick(id); break;
    case Notify::SetFocus: OnFocusEnter(id); break;
    case Notify::DblClick:
    case Notify::KillFocus: break;
    }
}

// An override must pass on IDOK and IDCANCEL, or the buttons, Enter, Escape and the close box stop
// ending the window.
void Dialog::OnClicked(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void Dialog::OnEditChange(int) {}
void Dialog::OnSelChange(int) {}
void Dialog::OnItemClick(int) {}
void Dialog::OnFocusEnter(int) {}
void Dialog::OnDestroy() {}

void Dialog::PostNcDestroy()
{
    // Deletion waits for the event loop, so a handler that destroyed its own window can still
    // return through it. A modal object belongs to the caller of DoModal.
    if (!modal_)
        deleteLater();
}

void Dialog::paintEvent(QPaintEvent*)
{
    // The Painter draws through `p`, so `p` is declared first and outlives it.
    QPainter p(this);
    Painter dc(p, font());
    OnPaint(dc);
}

// Reached where no control takes the click; plain statics, group boxes and frames let it through.
// Positions are in client pixels.
void Dialog::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(e->position().toPoint().x(), e->position().toPoint().y());
    QDialog::mousePressEvent(e);
}

void Dialog::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(e->position().toPoint().x(), e->position().toPoint().y());
    QDialog::mouseReleaseEvent(e);
}

// Sees the keys that the focused control did not use. Enter and Escape go through OnCommand
// instead of QDialog's own handling, so they follow the same path as the buttons.
void Dialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The Enter key presses the default button, or sends 1 when there is none.
        int id = IDOK;
        for (const auto& c : controls_)
            if (c.kind == Ctl::DefButton) {
                // A disabled default button swallows Enter, so the key cannot get round it.
                if (!c.widget->isEnabled())
                    return;
                id = c.id;
                break;
            }
        OnCommand(id, Notify::Clicked);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        OnCommand(IDCANCEL, Notify::Clicked);
        return;
    }
    // Alt+Space opens the added system commands at the window's top left corner; without any, the
    // key goes on to QDialog.
    if (e->key() == Qt::Key_Space && (e->modifiers() & Qt::AltModifier) && !sysMenu_.empty()) {
        QContextMenuEvent ce(QContextMenuEvent::Keyboard, QPoint(0, 0), mapToGlobal(QPoint(0, 0)));
        contextMenuEvent(&ce);
        return;
    }
    QDialog::keyPressEvent(e);
}

void Dialog::closeEvent(QCloseEvent* e)
{
    // The close box is the system command SC_CLOSE; the window decides what it does.
    e->ignore();
    OnSysCommand(SC_CLOSE);
}

void Dialog::contextMenuEvent(QContextMenuEvent* e)
{
    if (sysMenu_.empty()) {
        QDialog::contextMenuEvent(e);
        return;
    }
    QMenu menu(this);
    for (const auto& item : sysMenu_) {
        if (item.id == 0) {
            menu.addSeparator();
        } else {
            QAction* a = menu.addAction(Q(item.text));
            a->setData(item.id);
        }
    }
    // exec waits for the choice and gives null when the menu is dismissed.
    if (QAction* chosen = menu.exec(e->globalPos()))
        OnSysCommand(chosen->data().toInt());
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Focus moves while the controls are being built, written quietly or taken down are not the
    // user's, so they are left unreported.
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && created_ && !destroyed_ &&
        !quiet_) {
        for (const auto& e : controls_)
            if (e.widget == watched) {
                OnCommand(e.id, type == QEvent::FocusIn ? Notify::SetFocus : Notify::KillFocus);
                // Leaving the loop right after the call matters, as the handler may have added
                // controls. The event itself still goes on to the widget.
                break;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// Qt calls reject and accept from its own dialog code. Both are turned into button commands and
// the base versions are not called, so OnCancel and OnOK decide whether the window ends.
void Dialog::reject()
{
    OnCommand(IDCANCEL, Notify::Clicked);
}

void Dialog::accept()
{
    OnCommand(IDOK, Notify::Clicked);
}

} // namespace ui
