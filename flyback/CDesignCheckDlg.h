#pragma once
// "设计检查": the checks of the schematic designer's design, one row each (name, value, limit,
// verdict), warnings in red and checks that could not be made or do not apply in grey; the
// selected row's verdict and advice below the list. Modal; opened by the designer's "检查(&K)".

#include "flyback/DesignChecks.h"
#include "platform/ui/Dialog.h"

namespace flyback {

inline constexpr int IDD_DESIGN_CHECKS = 270;
inline constexpr int IDC_CHECK_SUMMARY = 1400;
inline constexpr int IDC_CHECK_LIST = 1401;
inline constexpr int IDC_CHECK_DETAIL = 1402;

// Columns of the list, and their widths in pixels.
inline constexpr const char* kCheckColumns[] = {"检查项", "数值", "限值", "结论"};
inline constexpr int kCheckColumnWidths[] = {160, 100, 200, 100};

// Row colours: text of a warning, of a check not made or not applicable, of a pass or a figure.
inline constexpr ui::Rgb kWarningColour{220, 0, 0};
inline constexpr ui::Rgb kNotCheckedColour{128, 128, 128};
inline constexpr ui::Rgb kPassColour{0, 0, 0};

const ui::DialogTemplate& DesignCheckTemplate();

// "3项警告，4项未检查，1项不适用，共18项" over the list (the not applicable ones when there are any).
std::string CheckSummaryText(const DesignCheckList& list);

class CDesignCheckDlg : public ui::Dialog {
public:
    CDesignCheckDlg(ui::Dialog* parent, DesignCheckList checks);

    const DesignCheckList& Checks() const { return checks_; }

protected:
    bool OnInitDialog() override;
    void OnSelChange(int id) override;

private:
    void ShowDetail(int row);
    DesignCheckList checks_;
};

} // namespace flyback
