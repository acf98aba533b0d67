#pragma once
// Property sheets and their pages.
//
//   CLoop sheet("环路补偿 Feedback Loop   <内置算法>");   // a ui::PropertySheet
//   sheet.AddPage(&m_current); sheet.AddPage(&m_type2); ...
//   sheet.DoModal();
//
// The sheet shows the pages as tabs in the order added, with "确定" (1) and "取消" (2) and no Apply
// button. Tabs that do not fit in one row are stacked in rows (the widget "stackedTabs" above the
// tab widget, whose own bar is hidden then); the row of the current tab lies next to the page. A page's window is created the first time it becomes active (its OnInitDialog then makes
// its first exchange). Leaving a page runs OnKillActive, whose default is UpdateData(true); when it
// fails the sheet stays on the page. "确定" does the same for the active page and then calls OnOK
// of every created page; "取消" calls OnCancel of every created page. Pages are not owned by the
// sheet; they are destroyed (OnDestroy) with the sheet's window, and with them the modeless windows
// they own. Pages may be declared before or after their sheet.

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

class QTabWidget;

namespace ui {

class PropertySheet;

// A page: a dialog shown inside a sheet; its template's caption is the tab's label.
class PropertyPage : public Dialog {
    Q_OBJECT
public:
    explicit PropertyPage(const DialogTemplate& tmpl) : Dialog(tmpl, nullptr) {}
    PropertySheet* Sheet() const { return sheet_; }

    // Becoming active: default true.
    virtual bool OnSetActive();
    // Leaving: default UpdateData(true); false keeps the page active.
    virtual bool OnKillActive();

protected:
    // A page does not end anything itself: OK and Cancel belong to the sheet. Esc on a page (the
    // cancel command) is the sheet's Cancel, as when the sheet has the focus.
    void OnOK() override {}
    void OnCancel() override {}
    void OnCommand(int id, Notify code) override;
    void PostNcDestroy() override {}

private:
    friend class PropertySheet;
    PropertySheet* sheet_ = nullptr;
};

class PropertySheet : public Dialog {
    Q_OBJECT
public:
    // `id` identifies the sheet for the test driver (it has no template of its own).
    explicit PropertySheet(const std::string& caption, Dialog* parent = nullptr, int id = 0);
    ~PropertySheet() override;

    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const;
    int GetActiveIndex() const;
    // Switches as a tab click does: false when the active page refused to be left.
    bool SetActivePage(int index);

protected:
    bool OnInitDialog() override;
    void OnClicked(int id) override;
    void OnDestroy() override;
    void PostNcDestroy() override {}

private:
    void Activate(int index);
    std::vector<PropertyPage*> pages_;
    QTabWidget* tabs_ = nullptr;
    int active_ = -1;
    bool switching_ = false;
};

} // namespace ui
