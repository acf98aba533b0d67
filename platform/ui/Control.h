#pragma once
// A handle on one control of a dialog (ui::Control) and the notification codes controls send.

#include "platform/ui/Types.h"

#include <string>

class QWidget;

namespace ui {

class Dialog;

// Notification codes of OnCommand.
enum class Notify {
    Clicked,    // button, radio or check box clicked (by the user or by Control::Click)
    Change,     // edit box text changed (not while the toolkit writes it during an exchange)
    SelChange,  // drop-down list selection changed by the user, or list view selection changed
    DblClick,   // list view item double-clicked
    Click,      // list view clicked on an item (after the click changed its selection)
    SetFocus,   // edit box or editable drop-down list received the keyboard focus
    KillFocus,  // ... and lost it
};

// A handle on one control of a dialog, by id (what GetDlgItem returned). It stays valid while the
// window exists; on a window not yet created or an unknown id every operation does nothing and every
// query returns an empty value.
class Control {
public:
    Control() = default;
    Control(Dialog* owner, int id) : owner_(owner), id_(id) {}

    bool Exists() const;
    int Id() const { return id_; }
    QWidget* Widget() const;

    // Every kind.
    void SetText(const std::string& text);   // caption, label or edit text (UTF-8)
    std::string GetText() const;
    void Enable(bool on = true);
    bool IsEnabled() const;
    void Show(bool on = true);
    bool IsVisible() const;   // shown by the program (independent of the window being on screen)
    void SetFocus();
    Rect GetRect() const;     // client pixels
    void Click();             // what a user's click does (nothing when disabled)

    // Edit box: select characters from..to (-1 to: the end).
    void SetSel(int from = 0, int to = -1);
    void SetReadOnly(bool on = true);

    // Radio button and check box: 0 clear, 1 set.
    void SetCheck(int state);
    int GetCheck() const;

    // Drop-down list. One made with kEditable also takes typing: its text (GetText, SetText) is
    // what its edit field shows, typing leaves no entry selected (GetCurSel -1) and is reported as
    // Change; setting a text selects the entry of that text, if any.
    int AddString(const std::string& text);  // index where it went (sorted lists insert in order)
    int GetCount() const;
    void SetCurSel(int index);               // -1 clears the selection
    int GetCurSel() const;                   // -1 when nothing is selected
    std::string GetLBText(int index) const;

    // Static text: text colour, drawn on a transparent background. Group box: caption colour.
    // Edit box: text colour, the background unchanged.
    void SetTextColor(Rgb colour);
    // Back to the colours the control had when it was created.
    void SetDefaultTextColor();

    // List view (report style).
    void SetListStyle(bool fullRowSelect, bool gridLines);
    void InsertColumn(int column, const std::string& heading, int widthPixels);
    int GetColumnCount() const;
    int InsertItem(int row, const std::string& text);   // returns the row
    void SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    void DeleteAllItems();
    int GetItemCount() const;
    void SetCellColors(int row, int column, Rgb text, Rgb background);
    int GetSelectedIndex() const;            // -1 when no row is selected
    void SetSelectedIndex(int row);          // -1 clears

    // Progress bar.
    void SetPos(int pos);
    int GetPos() const;

private:
    Dialog* owner_ = nullptr;
    int id_ = -1;
};

} // namespace ui
