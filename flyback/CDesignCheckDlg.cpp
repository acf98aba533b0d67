#include "flyback/CDesignCheckDlg.h"

namespace flyback {

const ui::DialogTemplate& DesignCheckTemplate()
{
    static const ui::DialogTemplate t{
        IDD_DESIGN_CHECKS, "设计检查", 400, 330, "宋体", 9, ui::kCaption | ui::kSysMenu,
        {{IDC_CHECK_SUMMARY, ui::Ctl::Static, "", 8, 7, 384, 10},
         {IDC_CHECK_LIST, ui::Ctl::ListView, "", 8, 20, 384, 240},
         {IDC_CHECK_DETAIL, ui::Ctl::Edit, "", 8, 266, 384, 38, ui::kReadOnly | ui::kMultiline},
         {ui::IDOK, ui::Ctl::DefButton, "关闭", 175, 310, 50, 14}}};
    return t;
}

std::string CheckSummaryText(const DesignCheckList& list)
{
    int notApplicable = 0;
    for (const DesignCheck& c : list.checks) {
        if (c.verdict == Verdict::NotApplicable)
            ++notApplicable;
    }
    std::string text = std::to_string(list.Warnings()) + "项警告，" + std::to_string(list.NotChecked()) + "项未检查";
    if (notApplicable > 0)
        text += "，" + std::to_string(notApplicable) + "项不适用";
    return text + "，共" + std::to_string(kCheckCount) + "项";
}

CDesignCheckDlg::CDesignCheckDlg(ui::Dialog* parent, DesignCheckList checks)
    : ui::Dialog(DesignCheckTemplate(), parent), checks_(std::move(checks))
{
}

bool CDesignCheckDlg::OnInitDialog()
{
    const bool r = ui::Dialog::OnInitDialog();
    SetDlgItemText(IDC_CHECK_SUMMARY, CheckSummaryText(checks_));
    if (checks_.Warnings() > 0)
        GetDlgItem(IDC_CHECK_SUMMARY).SetTextColor(kWarningColour);

    ui::Control list = GetDlgItem(IDC_CHECK_LIST);
    list.SetListStyle(true, true);
    for (int c = 0; c < 4; ++c)
        list.InsertColumn(c, kCheckColumns[c], kCheckColumnWidths[c]);
    int firstWarning = -1;
    for (int i = 0; i < kCheckCount; ++i) {
        const CheckId id = static_cast<CheckId>(i);
        const CheckText t = DescribeCheck(checks_, id);
        const Verdict v = checks_[id].verdict;
        const int row = list.InsertItem(i, t.name);
        list.SetItemText(row, 1, t.value);
        list.SetItemText(row, 2, t.limit);
        // The reason of a check not made stands in the detail below.
        list.SetItemText(row, 3, v == Verdict::NotChecked ? "未检查" : t.verdict);
        const ui::Rgb colour = v == Verdict::Warning                                      ? kWarningColour
                               : v == Verdict::NotChecked || v == Verdict::NotApplicable ? kNotCheckedColour
                                                                                          : kPassColour;
        for (int c = 0; c < 4; ++c)
            list.SetCellColors(row, c, colour, {255, 255, 255});
        if (v == Verdict::Warning && firstWarning < 0)
            firstWarning = row;
    }
    const int start = firstWarning >= 0 ? firstWarning : 0;
    list.SetSelectedIndex(start);
    ShowDetail(start);
    return r;
}

void CDesignCheckDlg::OnSelChange(int id)
{
    if (id == IDC_CHECK_LIST)
        ShowDetail(GetDlgItem(IDC_CHECK_LIST).GetSelectedIndex());
}

void CDesignCheckDlg::ShowDetail(int row)
{
    if (row < 0 || row >= kCheckCount) {
        SetDlgItemText(IDC_CHECK_DETAIL, "");
        return;
    }
    const CheckText t = DescribeCheck(checks_, static_cast<CheckId>(row));
    SetDlgItemText(IDC_CHECK_DETAIL, t.name + "：" + t.verdict + "。" + t.advice);
}

} // namespace flyback
