#include "shell/WelcomeDlg.h"

#include "platform/ui/Painter.h"
#include "settings/SettingsFile.h"

#include <string>

namespace {

const ui::DialogTemplate kTemplate{
    CWelcomeDlg::IDD, "", 168, 82, "宋体", 10, ui::kBorder,
    {{-1, ui::Ctl::Static, "欢迎使用Volcrest", 3, 2, 120, 10},
     {-1, ui::Ctl::Static,
      "注意:不推荐采用编辑框界面做反激类的计算，该部分模块仅仅保留做公式编写之用，正激类请自行编写计算方法！",
      7, 20, 154, 40},
     {-1, ui::Ctl::Static, "秒后进入系统！将不再提示本信息!", 35, 71, 130, 10}}};

} // namespace

CWelcomeDlg::CWelcomeDlg(ui::Dialog* parent) : ui::Dialog(kTemplate, parent) {}

void CWelcomeDlg::DoDataExchange(ui::Exchange&)
{
    if (m_initDone)
        return;
    m_initDone = true;
    m_counter = 9;
    SetTimer(3, 1000);
    InvalidateRect(kCounterRect);
}

void CWelcomeDlg::OnTimer(int id)
{
    if (id != 3)
        return;
    --m_counter;
    InvalidateRect(kCounterRect);
    if (m_counter == 0) {
        settings::WriteByte(settings::kWelcomeDone, '@');
        KillTimer(3);
        EndDialog(ui::IDOK);
    }
}

void CWelcomeDlg::OnPaint(ui::Painter& dc)
{
    dc.SetTransparent(true);
    dc.SetTextColor({0, 0, 255});
    dc.SelectPointFont(130, "楷体");
    dc.TextOut(kCounterRect.left, kCounterRect.top, std::string(1, static_cast<char>('0' + m_counter % 10)));
}

void CWelcomeDlg::OnSysCommand(int cmd)
{
    // The countdown always runs to its end: closing is not offered.
    if ((cmd & 0xFFF0) == ui::SC_CLOSE)
        return;
    ui::Dialog::OnSysCommand(cmd);
}
