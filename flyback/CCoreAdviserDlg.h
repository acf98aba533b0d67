#pragma once
// "磁芯推荐": the cores of "CoreList.xls" ranked for the design (CoreAdviser.h), opened by the
// transformer dialog's "磁芯推荐" beside "指定磁芯". Modal. One row per core with complete data:
// core, material, Ae, turns, gap, window fill, core and copper loss, temperature rise and verdict;
// the selected row's verdict and the advice of the first check it fails below the list. "确定"
// hands the selected core to the caller exactly as the core picker does (caller code '1').

#include "cores/CoreCaller.h"
#include "flyback/CoreAdviser.h"
#include "platform/ui/Dialog.h"

#include <vector>

namespace flyback {

inline constexpr int IDD_CORE_ADVISER = 273;
inline constexpr int IDC_ADVISE_SUMMARY = 1420;
inline constexpr int IDC_ADVISE_LIST = 1421;
inline constexpr int IDC_ADVISE_DETAIL = 1422;

inline constexpr const char* kAdviserTitle = "磁芯推荐";
inline constexpr int kAdviserColumnCount = 10;
inline constexpr const char* kAdviserColumns[kAdviserColumnCount] = {
    "磁芯", "材料", "Ae(mm2)", "匝数Np/Ns", "气隙(mm)", "填充系数(%)", "磁芯损耗(W)", "铜损(W)", "温升(°C)", "结论"};
inline constexpr int kAdviserColumnWidths[kAdviserColumnCount] = {112, 52, 64, 78, 66, 80, 90, 66, 64, 168};

const ui::DialogTemplate& CoreAdviserTemplate();

// The texts of one row, in the order of the columns.
std::vector<std::string> AdviceRow(const CoreAdvice& a);
// "磁芯表中有137个磁芯可供计算：12个通过全部检查，按磁芯损耗与铜损之和排列在前；其余按未通过的检查项数排列。"
std::string AdviceSummary(const std::vector<CoreAdvice>& advice);

class CCoreAdviserDlg : public ui::Dialog {
public:
    // `inputs`: the design as the transformer dialog's boxes stand; `caller` receives the core.
    CCoreAdviserDlg(ui::Dialog* parent, const FlybackDesign& inputs, const SwitchParts& parts,
                    cores::CoreCaller& caller);

    const std::vector<CoreAdvice>& Advice() const { return advice_; }

protected:
    bool OnInitDialog() override;
    void OnSelChange(int id) override;
    void OnOK() override;

private:
    void ShowDetail(int row);
    FlybackDesign inputs_;
    SwitchParts parts_;
    cores::CoreCaller& caller_;
    std::vector<CoreAdvice> advice_;
};

} // namespace flyback
