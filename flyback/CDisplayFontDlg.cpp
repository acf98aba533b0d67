#include "flyback/CDisplayFontDlg.h"

#include "platform/numeric/NumberText.h"
#include "platform/ui/MessageBox.h"
#include "settings/SettingsFile.h"

#include <string>

const ui::DialogTemplate& DisplayFontTemplate()
{
    static const ui::DialogTemplate t{
        IDD_DISPLAY_FONT, "显示字体设置", 150, 96, "楷体_GB2312", 11, ui::kCaption | ui::kSysMenu,
        {{-1, ui::Ctl::Static, "字体", 20, 19, 28, 10},
         {IDC_FONT_FACE, ui::Ctl::Combo, "", 52, 17, 76, 70},
         {-1, ui::Ctl::Static, "大小", 20, 41, 28, 10},
         {IDC_FONT_SIZE, ui::Ctl::Edit, "", 52, 39, 36, 13},
         {-1, ui::Ctl::Static, "10-200", 92, 41, 40, 10},
         {ui::IDOK, ui::Ctl::DefButton, "确定", 18, 73, 46, 15},
         {ui::IDCANCEL, ui::Ctl::Button, "取消", 86, 73, 46, 15}}};
    return t;
}

CDisplayFontDlg::CDisplayFontDlg(ui::Dialog* parent) : ui::Dialog(DisplayFontTemplate(), parent) {}

void CDisplayFontDlg::DoDataExchange(ui::Exchange& dx)
{
    if (dx.Saving() || initialised_)
        return;
    initialised_ = true;
    ui::Control faces = GetDlgItem(IDC_FONT_FACE);
    for (const char* face : settings::kFaceList)
        faces.AddString(face);
    const char b = settings::ReadByte(settings::kFontFace);
    faces.SetCurSel(b == '1' || b == '2' || b == '3' ? b - '0' : 0);
    SetDlgItemText(IDC_FONT_SIZE, std::to_string(settings::ReadFontSize()));
}

void CDisplayFontDlg::OnOK()
{
    int size = 0;
    if (!num::ParseEditInt(GetDlgItemText(IDC_FONT_SIZE), size)) {
        ui::MessageBox(this, kMsgBadFontSize);
        return;
    }
    if (size > kFontSizeMax || size < kFontSizeMin) {
        ui::MessageBox(this, kMsgFontSizeRange);
        return;
    }
    const int face = GetDlgItem(IDC_FONT_FACE).GetCurSel();
    settings::WriteByte(settings::kFontFace, static_cast<char>('0' + (face < 0 ? 0 : face)));
    settings::WriteFontSize(size);
    if (ui::Dialog* designer = GetParent())
        designer->Invalidate();
    EndDialog(ui::IDOK);
}
