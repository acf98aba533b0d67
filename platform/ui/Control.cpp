/*
 * Carries out what a control handle promises by finding the widget behind its id anew on each call
 * and then acting by that widget's Qt class. Because the lookup goes through the owning dialog and
 * keeps no pointer, a handle taken early begins to work once the dialog has made its controls.
 * Writes go straight to Qt, so some of them raise signals that the dialog reports to its handlers,
 * while others stay silent. List view operations share two helpers that check the widget's class
 * and the cell's bounds.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/WidgetsImpl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>

#include <algorithm>

namespace ui {

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Control

bool Control::Exists() const
{
    return Widget() != nullptr;
}

QWidget* Control::Widget() const
{
    return owner_ ? owner_->ControlWidget(id_) : nullptr;
}

// Writing to an edit box makes Qt emit textChanged when the text differs, so the owner hears
// Notify::Change unless it is in a quiet section. The list branch raises no SelChange, since that
// comes from the user's choices.
void Control::SetText(const std::string& text)
{
    QWidget* w = Widget();
    if (!w)
        return;
    const QString t = Q(text);
    // A box written by the program shows its text from the start, as a result reads: a long
    // number is cut at its end ("4.7855e+1"), never at its front ("7855e+14").
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);
        e->setCursorPosition(0);
    }
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // findText gives -1 when no entry matches, and that index clears the selection, so a fixed
        // list then shows nothing chosen.
        const int i = c->findText(t);
        c->setCurrentIndex(i);
        // An editable list shows any text; the entry of that text, if any, is the selection.
        if (c->isEditable()) {
            c->setEditText(t);
            if (QLineEdit* le = c->lineEdit())
                le->setCursorPosition(0);
        }
    }
}

std::string Control::GetText() const
{
    QWidget* w = Widget();
    if (!w)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return S(e->text());
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return S(m->toPlainText());
    if (auto* l = qobject_cast<QLabel*>(w))
        return S(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return S(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return S(g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return S(c->currentText());
    return {};
}

void Control::Enable(bool on)
{
    if (QWidget* w = Widget())
        w->setEnabled(on);
}

bool Control::IsEnabled() const
{
    QWidget* w = Widget();
    return w && w->isEnabled();
}

void Control::Show(bool on)
{
    if (QWidget* w = Widget())
        w->setVisible(on);
}

bool Control::IsVisible() const
{
    QWidget* w = Widget();
    // isHidden tells whether the control itself was hidden; isVisible would also be false while
    // the dialog is not yet on screen.
    return w && !w->isHidden();
}

void Control::SetFocus()
{
    if (QWidget* w = Widget())
        w->setFocus(Qt::OtherFocusReason);
}

Rect Control::GetRect() const
{
    QWidget* w = Widget();
    if (!w)
        return {};
    // The geometry is relative to the parent widget, and the controls are direct children of the
    // dialog, so it is already in client pixels.
    const QRect g = w->geometry();
    return XYWH(g.x(), g.y(), g.width(), g.height());
}

// A button's click() checks the enabled state and emits the signal that Wire listens to. A static
// text has no such method, so its stored callback is called here; it is set just for statics made
// with kNotify.
void Control::Click()
{
    QWidget* w = Widget();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
    else if (auto* st = dynamic_cast<StaticText*>(w); st && st->onClick && st->isEnabled())
        st->onClick();
}

void Control::SetSel(int from, int to)
{
    QWidget* w = Widget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int len = static_cast<int>(e->text().size());
        const int end = to < 0 ? len : std::min(to, len);
        // The end is fixed first and the start is held within it. In "12345", from 1 to 3 selects
        // two characters, "23"; a `to` of -1 makes the end 5, and a start beyond the end gives an
        // empty selection there.
        const int start = std::clamp(from, 0, end);
        e->setSelection(start, end - start);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        // A box of several lines supports selecting the whole text; other ranges leave its
        // selection as it was.
        if (from == 0 && to < 0)
            m->selectAll();
    }
}

void Control::SetReadOnly(bool on)
{
    QWidget* w = Widget();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(on);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setReadOnly(on);
    else
        return;
    ShowReadOnly(w, on);
}

// Sets the state without a Clicked notification, because Qt emits clicked for clicks and not for
// setChecked. Setting one radio button of an exclusive group clears its neighbours.
void Control::SetCheck(int state)
{
    auto* b = qobject_cast<QAbstractButton*>(Widget());
    if (!b)
        return;
    QButtonGroup* g = b->group();
    if (state == 0 && g && g->exclusive()) {
        // An exclusive group refuses to clear its set button; Windows allows none set.
        g->setExclusive(false);
        b->setChecked(false);
        g->setExclusive(true);
        return;
    }
    b->setChecked(state != 0);
}

int Control::GetCheck() const
{
    auto* b = qobject_cast<QAbstractButton*>(Widget());
    return b && b->isChecked() ? 1 : 0;
}

int Control::AddString(const std::string& text)
{
    auto* c = qobject_cast<QComboBox*>(Widget());
    if (!c)
        return -1;
    // Qt selects the first entry by itself when one is added to an empty list. The guard below
    // notes the state beforehand, and its destructor undoes that selection on either return path,
    // after the result has been worked out. With an entry already selected it does nothing.
    const QString t = Q(text);
    // A drop-down list starts with no selection and adding entries does not select one.
    struct KeepSelection {
        QComboBox* c;
        int was;
        QString text;  // what an editable list shows, typed or not
        ~KeepSelection()
        {
            if (was < 0) {
                c->setCurrentIndex(-1);
                if (c->isEditable())
                    c->setEditText(text);
            }
        }
    } keep{c, c->currentIndex(), c->currentText()};
    // The owner needs no check here: a combo box was found, and that lookup already went through
    // it.
    const Dialog::Entry* e = owner_->FindEntry(id_);
    if (e && (e->flags & kSorted)) {
        QCollator coll(QLocale(QLocale::Chinese, QLocale::China));
        // Steps past entries that sort before or equal to the new text. With "A" and "C" present,
        // "B" passes "A", stops at "C" and goes in at index 1; a duplicate lands after its equals.
        // This relies on the existing entries being in order.
        int i = 0;
        while (i < c->count() && coll.compare(c->itemText(i), t) <= 0)
            ++i;
        c->insertItem(i, t);
        return i;
    }
    c->addItem(t);
    return c->count() - 1;
}

int Control::GetCount() const
{
    auto* c = qobject_cast<QComboBox*>(Widget());
    return c ? c->count() : 0;
}

void Control::SetCurSel(int index)
{
    // An index outside the list clears the selection, just as -1 does.
    if (auto* c = qobject_cast<QComboBox*>(Widget()))
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

int Control::GetCurSel() const
{
    auto* c = qobject_cast<QComboBox*>(Widget());
    return c ? c->currentIndex() : -1;
}

std::string Control::GetLBText(int index) const
{
    auto* c = qobject_cast<QComboBox*>(Widget());
    return c && index >= 0 && index < c->count() ? S(c->itemText(index)) : std::string();
}

void Control::SetTextColor(Rgb colour)
{
    QWidget* w = Widget();
    if (!w)
        return;
    // Widget classes draw their text with different palette roles, so the same colour is put into
    // the three that serve labels, edit boxes and buttons.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Col(colour));
    pal.setColor(QPalette::Text, Col(colour));
    pal.setColor(QPalette::ButtonText, Col(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(false);
    if (auto* st = dynamic_cast<StaticText*>(w))
        st->SetColour(Col(colour));
    w->update();
}

void Control::SetDefaultTextColor()
{
    QWidget* w = Widget();
    if (!w)
        return;
    // A default-constructed palette sets no colours of its own, so the widget takes those of its
    // parent and the application again.
    w->setPalette(QPalette());
    if (auto* st = dynamic_cast<StaticText*>(w))
        st->SetColour(QColor());
    // A result box keeps the face that tells it from the boxes to type into.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
        ShowReadOnly(e, true);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && m->isReadOnly())
        ShowReadOnly(m, true);
    w->update();
}

namespace {
QTableWidget* Table(QWidget* w)
{
    return qobject_cast<QTableWidget*>(w);
}
// Gives the item of a cell, making it on first use, since a table cell has none until one is set.
// The table owns the new item. Null means a wrong widget or a position outside the table, which
// callers must test. The flags leave out editing.
QTableWidgetItem* Cell(QTableWidget* t, int row, int column)
{
    if (!t || row < 0 || column < 0 || row >= t->rowCount() || column >= t->columnCount())
        return nullptr;
    QTableWidgetItem* it = t->item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(row, column, it);
    }
    return it;
}
} // namespace

void Control::SetListStyle(bool fullRowSelect, bool gridLines)
{
    if (QTableWidget* t = Table(Widget())) {
        t->setSelectionBehavior(fullRowSelect ? QAbstractItemView::SelectRows
                                              : QAbstractItemView::SelectItems);
        t->setShowGrid(gridLines);
    }
}

void Control::InsertColumn(int column, const std::string& heading, int widthPixels)
{
    QTableWidget* t = Table(Widget());
    if (!t)
        return;
    // A position outside the table moves to the nearer end: -1 becomes 0, and 99 in a table of
    // three columns appends at 3.
    column = std::clamp(column, 0, t->columnCount());
    t->insertColumn(column);
    auto* h = new QTableWidgetItem(Q(heading));
    h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setHorizontalHeaderItem(column, h);
    t->setColumnWidth(column, widthPixels);
}

int Control::GetColumnCount() const
{
    QTableWidget* t = Table(Widget());
    return t ? t->columnCount() : 0;
}

// Insert the columns first: the text goes into column 0, and with no columns the row is added
// without it. The returned row is the clamped one, so callers should use it for SetItemText.
int Control::InsertItem(int row, const std::string& text)
{
    QTableWidget* t = Table(Widget());
    if (!t)
        return -1;
    row = std::clamp(row, 0, t->rowCount());
    t->insertRow(row);
    if (QTableWidgetItem* it = Cell(t, row, 0))
        it->setText(Q(text));
    return row;
}

void Control::SetItemText(int row, int column, const std::string& text)
{
    if (QTableWidgetItem* it = Cell(Table(Widget()), row, column))
        it->setText(Q(text));
}

std::string Control::GetItemText(int row, int column) const
{
    QTableWidget* t = Table(Widget());
    if (!t || row < 0 || column < 0 || row >= t->rowCount() || column >= t->columnCount())
        return {};
    // Reads without making a missing item, so a query leaves the table unchanged.
    QTableWidgetItem* it = t->item(row, column);
    return it ? S(it->text()) : std::string();
}

void Control::DeleteAllItems()
{
    if (QTableWidget* t = Table(Widget()))
        t->setRowCount(0);
}

int Control::GetItemCount() const
{
    QTableWidget* t = Table(Widget());
    return t ? t->rowCount() : 0;
}

void Control::SetCellColors(int row, int column, Rgb text, Rgb background)
{
    if (QTableWidgetItem* it = Cell(Table(Widget()), row, column)) {
        it->setForeground(Col(text));
        it->setBackground(Col(background));
    }
}

int Control::GetSelectedIndex() const
{
    QTableWidget* t = Table(Widget());
    if (!t)
        return -1;
    const QList<QTableWidgetItem*> sel = t->selectedItems();
    if (sel.isEmpty())
        return -1;
    // Qt promises no order for the selected items, so the topmost row is searched for; with whole
    // rows selected, several items share it.
    int row = sel.first()->row();
    for (auto* it : sel)
        row = std::min(row, it->row());
    return row;
}

void Control::SetSelectedIndex(int row)
{
    QTableWidget* t = Table(Widget());
    if (!t)
        return;
    // Changes of the selection made here also raise itemSelectionChanged, so the owner can receive
    // SelChange from its own call.
    t->clearSelection();
    if (row >= 0 && row < t->rowCount())
        t->selectRow(row);
}

void Control::SetPos(int pos)
{
    // The limits match the range CreateControl gives the bar. Qt ignores a value outside the
    // range, so without the clamp 140 would leave the old position standing instead of showing
    // 100.
    if (auto* p = qobject_cast<QProgressBar*>(Widget()))
        p->setValue(std::clamp(pos, 0, 100));
}

int Control::GetPos() const
{
    auto* p = qobject_cast<QProgressBar*>(Widget());
    return p ? p->value() : 0;
}

} // namespace ui
