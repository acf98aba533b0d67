#pragma once
// "通用方案" (dialog 257): the scheme list page of the tools sheet. A click on an entry opens
// what it names: the four chip designers and the schematic flyback designer in its PSR variant
// as modeless windows owned by this page (each click a new window with its defaults; they go when
// the sheet's window goes), or the separate PFC program Corvane.

#include "chips/SchemeList.h"
#include "platform/ui/PropertySheet.h"

namespace chips {

inline constexpr int IDD_ICMODE = 257;
inline constexpr int IDC_SCHEME_LIST = 1436;

// The width of the list's one column "类型": at least 90 pixels, and wide enough for the
// longest entry.
inline constexpr int kSchemeColumnWidth = 90;

const ui::DialogTemplate& SchemeListTemplate();

class CICMODE : public ui::PropertyPage {
public:
    CICMODE();

    // What a click on the entry at `index` (display order) does.
    void Launch(int index);

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnItemClick(int id) override;

private:
    void StartCorvane();
    bool filled_ = false;
};

} // namespace chips
