#include "cores/CCoreTableDlg.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Painter.h"
#include "settings/SettingsFile.h"

namespace cores {

const ui::DialogTemplate& CoreTableTemplate()
{
    static const ui::DialogTemplate t{
        IDD_CORE_TABLE, "常用磁芯表", 533, 332, "宋体", 10, ui::kCaption | ui::kSysMenu,
        {{IDC_CORE_SHAPE_LABEL, ui::Ctl::Static, "CORE形状", 8, 9, 38, 10},
         {IDC_CORE_SHAPE, ui::Ctl::Combo, "", 48, 7, 58, 150},
         {IDC_CORE_HINT, ui::Ctl::Static, "请从列表中挑选一个磁芯", 114, 9, 100, 10},
         {IDC_CORE_INVERT, ui::Ctl::Check, "反转背景", 218, 7, 44, 12},
         {IDC_CORE_TEXT_COLOUR, ui::Ctl::Check, "文字颜色", 264, 7, 44, 12},
         {IDC_CORE_LIST, ui::Ctl::ListView, "", 3, 26, 527, 274},
         {ui::IDOK, ui::Ctl::DefButton, "确定", 386, 308, 60, 16},
         {ui::IDCANCEL, ui::Ctl::Button, "取消", 462, 308, 60, 16}}};
    return t;
}

CellColours RowColours(int row, bool textColour, bool invertBackground)
{
    constexpr ui::Rgb kBlack{0, 0, 0};
    constexpr ui::Rgb kWhite{255, 255, 255};
    const bool odd = row % 2 != 0;
    if (textColour && invertBackground)
        return {odd ? ui::Rgb{18, 200, 215} : ui::Rgb{250, 57, 244}, kBlack};
    if (textColour)
        return {odd ? ui::Rgb{128, 0, 255} : ui::Rgb{255, 0, 128}, kWhite};
    if (invertBackground)
        return {kWhite, kBlack};
    return {kBlack, kWhite};
}

CCoreTableDlg::CCoreTableDlg(ui::Dialog* parent, CoreCaller* caller)
    : ui::Dialog(CoreTableTemplate(), parent), caller_(caller)
{
}

CoreCaller* CCoreTableDlg::Caller() const
{
    return caller_ ? caller_ : dynamic_cast<CoreCaller*>(GetParent());
}

void CCoreTableDlg::DoDataExchange(ui::Exchange& dx)
{
    if (dx.Saving() || initialised_)
        return;
    initialised_ = true;

    ui::Control shapes = GetDlgItem(IDC_CORE_SHAPE);
    for (const CoreShape& s : kShapes)
        shapes.AddString(s.name);
    shapes.SetCurSel(0);
    shape_ = 0;

    ui::Control list = GetDlgItem(IDC_CORE_LIST);
    list.SetListStyle(true, true);
    for (int c = 0; c < kColumnCount; ++c)
        list.InsertColumn(c, kColumnHeadings[static_cast<std::size_t>(c)], kColumnWidths[static_cast<std::size_t>(c)]);
    GetDlgItem(IDC_CORE_SHAPE_LABEL).SetTextColor({0, 0, 255});
    GetDlgItem(IDC_CORE_HINT).SetTextColor({200, 0, 200});
    GetDlgItem(IDC_CORE_INVERT).SetCheck(1);
    GetDlgItem(IDC_CORE_TEXT_COLOUR).SetCheck(1);

    if (settings::ReadByte(settings::kCorePickerCaller) == kCallerPfcFlyback) {
        if (CoreCaller* caller = Caller()) {
            if (const std::optional<PfcCoreInputs> in = caller->pfcCoreInputs())
                recommendation_ = RecommendationText(RecommendedAreaProduct(*in));
        }
    }
    LoadShape();
}

void CCoreTableDlg::LoadShape()
{
    table_ = {};
    ui::BoxSink sink(this);
    table_ = cores::LoadShape(shape_, sink);
    FillList();
}

void CCoreTableDlg::FillList()
{
    ui::Control list = GetDlgItem(IDC_CORE_LIST);
    list.DeleteAllItems();
    int item = -1;
    for (std::size_t i = 0; i < table_.display.size(); ++i) {
        const int column = static_cast<int>(i % kColumnCount);
        if (column == 0)
            item = list.InsertItem(list.GetItemCount(), table_.display[i]);
        else
            list.SetItemText(item, column, table_.display[i]);
    }
    ApplyColours();
}

void CCoreTableDlg::ApplyColours()
{
    ui::Control list = GetDlgItem(IDC_CORE_LIST);
    const bool textColour = GetDlgItem(IDC_CORE_TEXT_COLOUR).GetCheck() != 0;
    const bool invert = GetDlgItem(IDC_CORE_INVERT).GetCheck() != 0;
    const int rows = list.GetItemCount();
    for (int r = 0; r < rows; ++r) {
        const CellColours c = RowColours(r, textColour, invert);
        for (int col = 0; col < kColumnCount; ++col)
            list.SetCellColors(r, col, c.text, c.background);
    }
}

void CCoreTableDlg::OnClicked(int id)
{
    if (id == IDC_CORE_INVERT || id == IDC_CORE_TEXT_COLOUR) {
        ApplyColours();
        Invalidate();
        return;
    }
    ui::Dialog::OnClicked(id);
}

void CCoreTableDlg::OnSelChange(int id)
{
    if (id != IDC_CORE_SHAPE)
        return;
    const int sel = GetDlgItem(IDC_CORE_SHAPE).GetCurSel();
    shape_ = sel >= 0 && sel < static_cast<int>(kShapes.size()) ? sel : 0;
    LoadShape();
}

void CCoreTableDlg::OnOK()
{
    const int row = GetDlgItem(IDC_CORE_LIST).GetSelectedIndex();
    const char code = settings::ReadByte(settings::kCorePickerCaller);
    CoreCaller* caller = Caller();
    if (row < 0 || row >= table_.rowCount()) {
        ui::BoxSink sink(this);
        if (caller)
            HandOverNothing(code, *caller, sink);
        else
            sink.show(kMsgNoCoreSelected);
    } else if (caller) {
        HandOver(code, table_, row, *caller);
    }
    settings::WriteByte(settings::kCorePickerCaller, kNoCaller);
    EndDialog(ui::IDOK);
}

void CCoreTableDlg::OnCancel()
{
    settings::WriteByte(settings::kCorePickerCaller, kNoCaller);
    EndDialog(ui::IDCANCEL);
}

void CCoreTableDlg::OnPaint(ui::Painter& dc)
{
    dc.SetTransparent(true);
    dc.SetTextColor({255, 0, 0});
    dc.SelectPointFont(100, "楷体");
    dc.TextOut(kRecommendationX, kRecommendationY, recommendation_);
}

int OpenCorePicker(ui::Dialog& opener, char callerCode, CoreCaller* caller)
{
    settings::WriteByte(settings::kCorePickerCaller, callerCode);
    CCoreTableDlg picker(&opener, caller);
    return picker.DoModal();
}

} // namespace cores
