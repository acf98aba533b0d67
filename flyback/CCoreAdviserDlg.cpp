#include "flyback/CCoreAdviserDlg.h"

#include "cores/AllCores.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/MessageBox.h"

#include <cmath>

namespace flyback {

namespace {

std::string N(double v)
{
    return std::isfinite(v) ? num::ShortestG(v, 4) : "—";
}

} // namespace

const ui::DialogTemplate& CoreAdviserTemplate()
{
    static const ui::DialogTemplate t{
        IDD_CORE_ADVISER, kAdviserTitle, 600, 330, "宋体", 9, ui::kCaption | ui::kSysMenu,
        {{IDC_ADVISE_SUMMARY, ui::Ctl::Static, "", 8, 7, 584, 10},
         {IDC_ADVISE_LIST, ui::Ctl::ListView, "", 8, 20, 584, 238},
         {IDC_ADVISE_DETAIL, ui::Ctl::Edit, "", 8, 264, 584, 38, ui::kReadOnly | ui::kMultiline},
         {ui::IDOK, ui::Ctl::DefButton, "确定", 236, 310, 50, 14},
         {ui::IDCANCEL, ui::Ctl::Button, "取消", 314, 310, 50, 14}}};
    return t;
}

std::vector<std::string> AdviceRow(const CoreAdvice& a)
{
    const CheckFigures& f = a.checks.figures;
    const DesignCheck& fill = a.checks[CheckId::WindowFill];
    const DesignCheck& rise = a.checks[CheckId::TemperatureRise];
    return {a.core.type,
            a.core.material,
            N(a.core.Ae()),
            N(a.design.Np) + "/" + N(a.design.Ns),
            N(a.design.Lgap),
            N(fill.value),
            N(f.coreLossW),
            N(f.copperLossW),
            N(rise.value),
            AdviceVerdict(a)};
}

std::string AdviceSummary(const std::vector<CoreAdvice>& advice)
{
    int passing = 0;
    for (const CoreAdvice& a : advice)
        passing += a.passes ? 1 : 0;
    return "磁芯表中有" + std::to_string(advice.size()) + "个数据完整的磁芯：" + std::to_string(passing) +
           "个通过全部检查，按磁芯损耗与铜损之和排在前面；其余按未通过的检查项数排列。";
}

CCoreAdviserDlg::CCoreAdviserDlg(ui::Dialog* parent, const FlybackDesign& inputs, const SwitchParts& parts,
                                 cores::CoreCaller& caller)
    : ui::Dialog(CoreAdviserTemplate(), parent), inputs_(inputs), parts_(parts), caller_(caller)
{
}

bool CCoreAdviserDlg::OnInitDialog()
{
    const bool r = ui::Dialog::OnInitDialog();
    ui::BoxSink sink(this);
    advice_ = AdviseCores(inputs_, cores::LoadAllCores(sink), parts_);
    SetDlgItemText(IDC_ADVISE_SUMMARY, AdviceSummary(advice_));
    ui::Control list = GetDlgItem(IDC_ADVISE_LIST);
    list.SetListStyle(true, true);
    for (int c = 0; c < kAdviserColumnCount; ++c)
        list.InsertColumn(c, kAdviserColumns[c], kAdviserColumnWidths[c]);
    for (const CoreAdvice& a : advice_) {
        const std::vector<std::string> texts = AdviceRow(a);
        const int row = list.InsertItem(list.GetItemCount(), texts[0]);
        const ui::Rgb colour = a.passes ? ui::Rgb{0, 110, 0} : ui::Rgb{170, 0, 0};
        for (int c = 0; c < kAdviserColumnCount; ++c) {
            if (c > 0)
                list.SetItemText(row, c, texts[static_cast<std::size_t>(c)]);
            list.SetCellColors(row, c, colour, {255, 255, 255});
        }
    }
    if (!advice_.empty()) {
        list.SetSelectedIndex(0);
        ShowDetail(0);
    }
    return r;
}

void CCoreAdviserDlg::OnSelChange(int id)
{
    if (id == IDC_ADVISE_LIST)
        ShowDetail(GetDlgItem(IDC_ADVISE_LIST).GetSelectedIndex());
}

void CCoreAdviserDlg::ShowDetail(int row)
{
    if (row < 0 || row >= static_cast<int>(advice_.size())) {
        SetDlgItemText(IDC_ADVISE_DETAIL, "");
        return;
    }
    const CoreAdvice& a = advice_[static_cast<std::size_t>(row)];
    std::string text = a.core.type + " " + a.core.material + " " + a.core.dimensions + "mm：" + AdviceVerdict(a) + "。";
    if (!a.passes) {
        const CheckText t = DescribeCheck(a.checks, a.firstFailed);
        text += t.advice;
        if (a.failed > 1)
            text += "(共" + std::to_string(a.failed) + "项未通过)";
    } else {
        text += "磁芯损耗与铜损共" + N(a.lossW) + "W。";
    }
    SetDlgItemText(IDC_ADVISE_DETAIL, text);
}

void CCoreAdviserDlg::OnOK()
{
    const int row = GetDlgItem(IDC_ADVISE_LIST).GetSelectedIndex();
    if (row < 0 || row >= static_cast<int>(advice_.size())) {
        ui::BoxSink sink(this);
        cores::HandOverNothing(cores::kCallerTransformer, caller_, sink);
    } else {
        // The row as the picker's table holds it, handed over by the picker's own rule.
        const cores::CoreTable table = cores::OneRowTable(advice_[static_cast<std::size_t>(row)].core);
        cores::HandOver(cores::kCallerTransformer, table, 0, caller_);
    }
    EndDialog(ui::IDOK);
}

} // namespace flyback
