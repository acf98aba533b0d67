#include "shell/ModeDlg.h"

#include "platform/ui/MessageBox.h"
#include "shell/MainDlg.h"
#include "settings/SettingsFile.h"

namespace {

const ui::DialogTemplate kTemplate{
    CModeDlg::IDD, "请选择使用的界面方式", 150, 86, "楷体_GB2312", 10, ui::kCaption | ui::kSysMenu,
    {{-1, ui::Ctl::GroupBox, "Mode", 10, 7, 130, 46},
     {CModeDlg::kEditBox, ui::Ctl::Radio, "编辑框界面", 30, 19, 90, 12, ui::kGroup},
     {CModeDlg::kSchematic, ui::Ctl::Radio, "原理图界面", 30, 35, 90, 12},
     {ui::IDOK, ui::Ctl::DefButton, "确定", 18, 62, 50, 16},
     {ui::IDCANCEL, ui::Ctl::Button, "取消", 82, 62, 50, 16}}};

} // namespace

CModeDlg::CModeDlg(ui::Dialog* parent) : ui::Dialog(kTemplate, parent) {}

int CModeDlg::InterfaceByte() const
{
    const auto* main = dynamic_cast<const CMainDlg*>(GetParent());
    const int topology = main ? main->m_topology : 0;
    return topology == 0 ? settings::kFlybackInterface : settings::kRccInterface;
}

void CModeDlg::DoDataExchange(ui::Exchange&)
{
    if (m_initDone)
        return;
    m_initDone = true;
    const bool editBox = settings::ReadByte(InterfaceByte()) == '0';
    CheckRadioButton(kEditBox, kSchematic, editBox ? kEditBox : kSchematic);
}

void CModeDlg::OnOK()
{
    const bool editBox = GetDlgItem(kEditBox).GetCheck() != 0;
    settings::WriteByte(InterfaceByte(), editBox ? '0' : '1');
    if (auto* main = dynamic_cast<CMainDlg*>(GetParent())) {
        main->m_proceed = true;
        main->m_chosen = true;
    }
    if (settings::ReadByte(settings::kOptionsHintShown) != '1') {
        ui::MessageBox(this, "你可以通过 工具-选项设置 设定默认打开的模块!");
        settings::WriteByte(settings::kOptionsHintShown, '1');
    }
    EndDialog(ui::IDOK);
}

void CModeDlg::OnCancel()
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetParent())) {
        main->m_proceed = false;
        main->m_chosen = false;
    }
    EndDialog(ui::IDCANCEL);
}
