/*
 * Builds and runs a window that sizes an LED buck inductor on request. Two tables tie each box to
 * a float of the inputs or results, and both the template and the data exchange walk them.
 * Pressing the button runs Calculate, which reads the boxes, lets CalculatePeakBuck fill out_,
 * writes the numbers back and ends with the domain line. shown_ marks that the first load is over,
 * the one load after which the result boxes are blanked.
 */
#include "chips/CPeakBuckDlg.h"

#include "chips/ChipDomain.h"
#include "platform/ui/DomainLine.h"
#include "platform/ui/MessageBox.h"

#include <array>

namespace chips {

namespace {

struct InputBox {
    int id;
    float PeakBuckInputs::*field;
    const char* label;
};
constexpr std::array<InputBox, 9> kInputs{{
    {IDC_PB_VMIN, &PeakBuckInputs::Vmin, "最低整流电压(VDC)"},
    {IDC_PB_VMAX, &PeakBuckInputs::Vmax, "最高整流电压(VDC)"},
    {IDC_PB_VO, &PeakBuckInputs::Vo, "输出电压(Vout)"},
    {IDC_PB_IO, &PeakBuckInputs::Io, "输出电流(A)"},
    {IDC_PB_EFF, &PeakBuckInputs::eff, "转换效率(%)"},
    {IDC_PB_FMIN, &PeakBuckInputs::fmin, "最低频率(KHz)"},
    {IDC_PB_AE, &PeakBuckInputs::Ae, "磁芯AE(mm2)"},
    {IDC_PB_BPK, &PeakBuckInputs::Bpk, "峰值磁密(GS)"},
    {IDC_PB_VFB, &PeakBuckInputs::Vfb, "反馈电压(V)"},
}};

struct ResultBox {
    int id;
    float PeakBuckResults::*field;
    const char* label;
};
constexpr std::array<ResultBox, 4> kResults{{
    {IDC_PB_L, &PeakBuckResults::L, "主绕组感量(mH)"},
    {IDC_PB_N, &PeakBuckResults::N, "主绕组圈数(Ts)"},
    {IDC_PB_NF, &PeakBuckResults::Nf, "反馈圈数(Ts)"},
    {IDC_PB_FMAX, &PeakBuckResults::fmax, "最高频率(KHz)"},
}};

ui::DialogTemplate BuildTemplate()
{
    ui::DialogTemplate t{IDD_PEAK_BUCK, "临界模式限峰值LED恒流BUCK", 316, 162, "宋体", 9,
                         ui::kCaption | ui::kSysMenu | ui::kMinimizeBox, {}};
    auto& c = t.controls;
    c.push_back({-1, ui::Ctl::GroupBox, "", 6, 4, 152, 152});
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        // Rows are 15 units apart: the ninth input starts at 14 + 8 * 15 = 134 and ends at 146,
        // inside the frame that ends at 156. A tenth would end at 161 and cross it.
        const int y = 14 + static_cast<int>(i) * 15;
        c.push_back({-1, ui::Ctl::Static, kInputs[i].label, 12, y + 2, 80, 10});
        c.push_back({kInputs[i].id, ui::Ctl::Edit, "", 94, y, 56, 12});
    }
    for (std::size_t i = 0; i < kResults.size(); ++i) {
        const int y = 14 + static_cast<int>(i) * 15;
        c.push_back({-1, ui::Ctl::Static, kResults[i].label, 170, y + 2, 72, 10});
        c.push_back({kResults[i].id, ui::Ctl::Edit, "", 244, y, 62, 12});
    }
    c.push_back({IDC_PB_CALCULATE, ui::Ctl::DefButton, "计算", 170, 134, 60, 16});
    c.push_back({ui::IDCANCEL, ui::Ctl::Button, "返回", 246, 134, 60, 16});
    c.push_back(ui::DomainLineControl(170, 78, 136, 52));
    return t;
}

} // namespace

const ui::DialogTemplate& PeakBuckTemplate()
{
    static const ui::DialogTemplate t = BuildTemplate();
    return t;
}

CPeakBuckDlg::CPeakBuckDlg(ui::Dialog* parent) : ui::Dialog(PeakBuckTemplate(), parent) {}

void CPeakBuckDlg::DoDataExchange(ui::Exchange& dx)
{
    for (const InputBox& b : kInputs)
        dx.ddx(b.id, in_.*b.field);
    for (const ResultBox& b : kResults)
        dx.ddx(b.id, out_.*b.field);
    // The first load has just written results that nobody calculated, so they are blanked. shown_
    // keeps the load inside Calculate from wiping fresh numbers.
    if (!dx.Saving() && !shown_) {
        shown_ = true;
        EmptyResults();
    }
}

void CPeakBuckDlg::EmptyResults()
{
    for (const ResultBox& b : kResults)
        SetDlgItemText(b.id, "");
}

void CPeakBuckDlg::Calculate()
{
    // The exchange reads the result boxes as well, and they are editable and may be blank. Each
    // gets a number first, so that only an input can make the read fail.
    for (const ResultBox& b : kResults)
        SetDlgItemText(b.id, "0");
    if (!UpdateData(true)) {
        EmptyResults();
        ui::ShowDomainLine(*this, std::string());
        ui::MessageBox(this, kPeakBuckMsgBadInput);
        return;
    }
    out_ = CalculatePeakBuck(in_).out;
    UpdateData(false);
    ui::ShowDomainLine(*this, PeakBuckDomain(in_, out_), 3);
}

void CPeakBuckDlg::OnClicked(int id)
{
    if (id == IDC_PB_CALCULATE)
        Calculate();
    else
        ui::Dialog::OnClicked(id);
}

} // namespace chips
