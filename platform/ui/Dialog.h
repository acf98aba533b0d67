#pragma once
// The dialog base of every window: ui::Dialog. Its controls (ui::Control, Control.h) and the data
// exchange between record fields and controls (ui::Exchange, Exchange.h) come with it.
//
// A window class derives from ui::Dialog, passes its template to the constructor and overrides the
// handlers it needs:
//
//   class CModeDlg : public ui::Dialog {
//   public:
//       explicit CModeDlg(ui::Dialog* parent) : ui::Dialog(kModeTemplate, parent) {}
//   protected:
//       void DoDataExchange(ui::Exchange& dx) override { dx.radio(1355, m_choice); }
//       void OnOK() override { if (UpdateData(true)) { ...; EndDialog(ui::IDOK); } }
//   };
//
// Modal: `int r = dlg.DoModal();` creates the window, runs OnInitDialog (whose default makes the
// first data exchange, UpdateData(false)), blocks until EndDialog and returns its id (1 OK,
// 2 Cancel). Modal windows live on the caller's stack.
//
// Modeless: `auto* d = new CDesignerDlg(main); d->Create();` shows the window and returns. The
// object owns itself: when its window is destroyed (DestroyWindow, or its owner's window going away)
// it gets OnDestroy and then PostNcDestroy, whose default deletes a modeless window. EndDialog on a
// modeless window only hides it. So a window that Create() shows must be allocated with new (or
// override PostNcDestroy with an empty body when its owner keeps it elsewhere). When a window is destroyed, the modeless windows it owns are
// destroyed first; a modal window is destroyed when its DoModal returns. (Deleting the object of a
// window that is still created skips OnDestroy.)
//
// Coordinates handed to OnPaint, the mouse handlers and InvalidateRect are client pixels.
// Control notifications arrive in OnCommand(id, code); the default sends button clicks to
// OnClicked, whose default turns 1 into OnOK and 2 into OnCancel. The Enter key presses the default
// button, or sends 1 when there is none; Esc and the close box send 2. A static text made with
// kNotify reports a left click as Clicked with its id. Edit boxes and editable drop-down lists report
// SetFocus and KillFocus.
//
// Invalidate and InvalidateRect always erase: the area is filled with the window's background before
// OnPaint draws it again, so a picture that is no longer drawn leaves nothing behind.
//
// A modeless window may be owned by a property page (`new CChipDlg(page); ->Create()`): it stays a
// separate window, and it is destroyed and freed when the sheet's window goes away.

#include "platform/ui/Control.h"
#include "platform/ui/Exchange.h"
#include "platform/ui/Template.h"
#include "platform/ui/Types.h"

#include <QDialog>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QTimer;
class QButtonGroup;
class QEventLoop;

namespace ui {

class Dialog;
class Painter;
class Picture;

// The base of every window. See the header comment for the life cycle.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(const DialogTemplate& tmpl, Dialog* parent = nullptr);
    ~Dialog() override;

    const DialogTemplate& Template() const { return tmpl_; }
    int TemplateId() const { return tmpl_.id; }

    // Runs the window modally; returns the id given to EndDialog (2 when it was closed otherwise).
    int DoModal();
    // Creates and shows the window modeless; its owner is the parent given at construction
    // (`parent` here replaces it when given). False when the window already exists.
    bool Create(Dialog* parent = nullptr);
    // Ends a modal run with `result`; hides a modeless window.
    void EndDialog(int result);
    // Destroys the window (and first the modeless windows it owns): OnDestroy, then PostNcDestroy.
    void DestroyWindow();

    bool IsModal() const { return modal_; }
    bool IsCreated() const { return created_; }
    bool IsIconic() const;
    // The window that opened this one (the parent given at construction), or nullptr.
    Dialog* GetParent() const { return parent_; }
    int Result() const { return result_; }

    // Data exchange: runs DoDataExchange reading (save) or writing the controls. False when a read
    // failed (the user has been told).
    bool UpdateData(bool save = true);
    // True while the toolkit writes controls in an exchange (their notifications are not sent).
    bool InExchange() const { return quiet_ > 0; }

    Control GetDlgItem(int id) { return Control(this, id); }
    void SetWindowText(const std::string& caption);
    std::string GetWindowText() const;
    void SetDlgItemText(int id, const std::string& text) { GetDlgItem(id).SetText(text); }
    std::string GetDlgItemText(int id) { return GetDlgItem(id).GetText(); }
    // Radio buttons first..last: sets `id` and clears the others.
    void CheckRadioButton(int firstId, int lastId, int id);
    // The set radio button among first..last, 0 when none.
    int GetCheckedRadioButton(int firstId, int lastId);
    // Creates a control at run time (rectangle in client pixels) and returns its handle.
    Control CreateControl(const ControlDef& def, const Rect& pixels);
    // A smooth, visible progress bar with an id at a pixel rectangle, range 0 to 100.
    Control CreateProgressBar(int id, const Rect& pixels);

    // Timers: OnTimer(id) every `ms` milliseconds until KillTimer. Setting an id again restarts it.
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool HasTimer(int id) const;

    // Repaint the whole client area or a rectangle of it (client pixels).
    void Invalidate();
    void InvalidateRect(const Rect& r);
    Rect GetClientRect() const;

    // System menu: a separator and an item with a command id and text, in order. The items appear
    // in the window's context menu (right button or Alt+Space); choosing one calls OnSysCommand.
    void AppendSystemMenuSeparator();
    void AppendSystemMenuItem(int commandId, const std::string& text);
    struct MenuItem {
        int id = 0;  // 0 for a separator
        std::string text;
    };
    const std::vector<MenuItem>& SystemMenu() const { return sysMenu_; }

    // The window icon (big and small), from a picture.
    void SetIcon(const Picture& icon);

    // What the windows of the toolkit route into the handlers; public so that the test driver and
    // the property sheet reach them the same way the window system does.
    void SendCommand(int id, Notify code) { OnCommand(id, code); }
    void SendSysCommand(int cmd) { OnSysCommand(cmd); }
    void SendLButtonDown(int x, int y) { OnLButtonDown(x, y); }
    void SendLButtonUp(int x, int y) { OnLButtonUp(x, y); }
    void SendTimer(int id) { OnTimer(id); }

    // The widget of a control id (the first one of that id), or nullptr.
    QWidget* ControlWidget(int id) const;

protected:
    // Called once when the window is created; the default makes the first exchange,
    // UpdateData(false). Returning true lets the toolkit give the focus to the first control.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(Exchange& dx);
    // Default: UpdateData(true) and, when it succeeded, EndDialog(1).
    virtual void OnOK();
    // Default: EndDialog(2).
    virtual void OnCancel();
    // Painting of the client area, under the controls.
    virtual void OnPaint(Painter& painter);
    virtual void OnTimer(int id);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    // System commands (own menu items and SC_*); the default handles SC_CLOSE (as 2) and
    // SC_MINIMIZE.
    virtual void OnSysCommand(int cmd);
    // Every notification. The default sends Clicked to OnClicked, Change to OnEditChange,
    // SelChange to OnSelChange, Click to OnItemClick and SetFocus to OnFocusEnter.
    virtual void OnCommand(int id, Notify code);
    // Default: 1 -> OnOK, 2 -> OnCancel, anything else nothing.
    virtual void OnClicked(int id);
    virtual void OnEditChange(int id);
    virtual void OnSelChange(int id);
    virtual void OnItemClick(int id);
    virtual void OnFocusEnter(int id);
    // The window is being destroyed (controls still exist).
    virtual void OnDestroy();
    // After destruction. The default deletes a modeless window (`delete this` deferred until the
    // event loop or the driver is back); override with an empty body to keep the object.
    virtual void PostNcDestroy();

    // Qt plumbing.
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void reject() override;
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Control;
    friend class Exchange;
    friend class TestDriver;
    friend class PropertySheet;
    friend class PropertyPage;

    struct Entry {
        int id;
        Ctl kind;
        unsigned flags;
        QWidget* widget;
    };
    struct TimerSlot;

    // Builds the controls of the template (once).
    void Build();
    // Creation steps shared by DoModal, Create and the property pages.
    void CreateWindowCommon(bool modal, bool embedded);
    void BuildRadioGroups();
    void Wire(Entry& e);
    const Entry* FindEntry(int id) const;
    void RunModalLoop();
    void PlaceBeforeFirstShow();
    void DestroyChildren();
    void StopAllTimers();

    DialogTemplate tmpl_;
    Dialog* parent_ = nullptr;
    std::vector<Entry> controls_;
    std::vector<QButtonGroup*> radioGroups_;
    std::map<int, std::unique_ptr<TimerSlot>> timers_;
    std::vector<MenuItem> sysMenu_;
    std::vector<Dialog*> owned_;  // modeless windows this one owns
    bool built_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = IDCANCEL;
    int quiet_ = 0;
    QEventLoop* loop_ = nullptr;
};

} // namespace ui
