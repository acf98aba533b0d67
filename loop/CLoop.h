#pragma once
// CLoop: the loop-compensation sheet the main window's "环路补偿" runs modally, with the
// current-mode, Type II and Type III pages in that order and no Apply button. The pages live and
// die with the sheet, so every opening starts from their defaults. The sheet itself has no
// behaviour of its own.

#include "loop/CICtrl.h"
#include "loop/CType3.h"
#include "loop/CVCtrl.h"
#include "platform/ui/PropertySheet.h"

namespace loop {
// The pages, in a base of their own: constructed before the sheet and destroyed after it.
struct LoopPages {
    CICtrl m_current;
    CVCtrl m_typeTwo;
    CType3 m_typeThree;
};
} // namespace loop

class CLoop : private loop::LoopPages, public ui::PropertySheet {
public:
    // The sheet has no template; this id names it to the test driver.
    static constexpr int kSheetId = 6100;
    static constexpr const char* kCaption = "环路补偿 Feedback Loop   <内置算法>";

    explicit CLoop(ui::Dialog* parent = nullptr);

    CICtrl& CurrentPage() { return m_current; }
    CVCtrl& TypeTwoPage() { return m_typeTwo; }
    CType3& TypeThreePage() { return m_typeThree; }
};
