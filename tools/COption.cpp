#include "tools/COption.h"

#include "platform/ui/MessageBox.h"
#include "settings/InterfaceOptions.h"

namespace {

const ui::DialogTemplate kTemplate{
    COption::IDD, "选项设置", 292, 204, "宋体", 9, 0,
    {{-1, ui::Ctl::GroupBox, "请选择使用的界面方式", 7, 7, 278, 190},
     {1341, ui::Ctl::GroupBox, "单端反激", 58, 36, 175, 56},
     {COption::kFlybackEditBox, ui::Ctl::Radio, "编辑框", 77, 52, 80, 12, ui::kGroup},
     {COption::kFlybackSchematic, ui::Ctl::Radio, "图形", 77, 70, 80, 12},
     {1342, ui::Ctl::GroupBox, "RCC变换器", 58, 98, 175, 56},
     {COption::kRccEditBox, ui::Ctl::Radio, "编辑框", 78, 110, 80, 12, ui::kGroup},
     {COption::kRccSchematic, ui::Ctl::Radio, "图形", 78, 128, 80, 12},
     {COption::kOpenDirectly, ui::Ctl::Check, "以后直接按保存的设置打开。", 59, 159, 124, 12},
     {COption::kSave, ui::Ctl::Button, "保存(&S)", 189, 158, 50, 14}}};

} // namespace

COption::COption() : ui::PropertyPage(kTemplate) {}

void COption::DoDataExchange(ui::Exchange& dx)
{
    if (dx.Saving() || m_initDone)
        return;
    m_initDone = true;
    const settings::InterfaceOptions o = settings::ReadInterfaceOptions();
    CheckRadioButton(kFlybackEditBox, kFlybackSchematic, o.flybackSchematic ? kFlybackSchematic : kFlybackEditBox);
    CheckRadioButton(kRccEditBox, kRccSchematic, o.rccSchematic ? kRccSchematic : kRccEditBox);
    GetDlgItem(kOpenDirectly).SetCheck(o.openDirectly ? 1 : 0);
}

void COption::OnClicked(int id)
{
    if (id != kSave)
        return;
    settings::InterfaceOptions o;
    o.flybackSchematic = GetDlgItem(kFlybackEditBox).GetCheck() == 0;
    o.rccSchematic = GetDlgItem(kRccEditBox).GetCheck() == 0;
    o.openDirectly = GetDlgItem(kOpenDirectly).GetCheck() != 0;
    // Success shows nothing; a settings file that cannot be written must not look like a save.
    if (!settings::WriteInterfaceOptions(o))
        ui::MessageBox(this, kMsgSaveFailed);
}
