#include "shell/MainDlg.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Painter.h"
#include "platform/ui/System.h"
#include "shell/ModeDlg.h"
#include "window_bases/ModuleOpeners.h"
#include "settings/SettingsFile.h"
#include "shell/StartProgressDlg.h"
#include "shell/StartupFiles.h"
#include "shell/WelcomeDlg.h"
#include "shell/AboutDlg.h"

#include <filesystem>
#include <string>

namespace {

// The right end of the gap the frame leaves for the word "Topology".
constexpr int kTopologyGapRight = 95;

ui::ControlDef Button(int id, const char* text, int x, int y, unsigned flags = 0)
{
    return {id, ui::Ctl::Button, text, x, y, 54, 18, flags};
}

const ui::DialogTemplate kTemplate{
    CMainDlg::IDD, "Volcrest V8.5", 290, 110, "宋体", 9,
    ui::kCaption | ui::kSysMenu | ui::kMinimizeBox,
    {Button(CMainDlg::kDcDc, "DC-DC", 13, 19),
     Button(CMainDlg::kFlyback, "反激", 83, 19),
     Button(CMainDlg::kForward, "正激", 153, 19),
     Button(CMainDlg::kHalfBridge, "半桥", 223, 19),
     Button(CMainDlg::kResonant, "半桥谐振", 13, 51, ui::kDisabled),
     Button(CMainDlg::kRcc, "RCC", 83, 51),
     Button(CMainDlg::kPushPull, "推挽", 153, 51),
     Button(CMainDlg::kFullBridge, "全桥", 223, 51),
     Button(CMainDlg::kLoop, "环路补偿", 83, 86),
     Button(CMainDlg::kKit, "Kit", 153, 86),
     Button(CMainDlg::kQuit, "退出(&Q)", 223, 86)}};

const char* const kEditWarning =
    "注意：建议使用图像界面，保留编辑框界面目的是做公式编辑使用，\n"
    "如果仍然要使用本模块，可以自己编写计算公式！";

// The modules of the buttons that open one module each.
const char* ModuleOf(int id)
{
    switch (id) {
    case CMainDlg::kDcDc: return bases::kDcDcDesigner;
    case CMainDlg::kForward: return bases::kForwardDesigner;
    case CMainDlg::kHalfBridge: return bases::kHalfBridgeDesigner;
    case CMainDlg::kPushPull: return bases::kPushPullDesigner;
    case CMainDlg::kFullBridge: return bases::kFullBridgeDesigner;
    case CMainDlg::kLoop: return bases::kLoopSheet;
    case CMainDlg::kKit: return bases::kToolSheet;
    default: return nullptr;
    }
}

} // namespace

CMainDlg::CMainDlg(ui::Dialog* parent)
    : ui::Dialog(kTemplate, parent), m_background(213, 319, 160), m_icon(128, 32, 32)
{
    m_bitmapWidth = m_background.IsNull() ? 0 : m_background.Width();
    m_bitmapHeight = m_background.IsNull() ? 0 : m_background.Height();
}

bool CMainDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    AppendSystemMenuSeparator();
    AppendSystemMenuItem(kAboutCommand, "关于Volcrest(&A)...");
    SetIcon(m_icon);
    return true;
}

void CMainDlg::DoDataExchange(ui::Exchange&)
{
    if (!m_startupDone)
        RunStartup();
}

void CMainDlg::RunStartup()
{
    shell::CreateStartupFiles();
    // A settings file that can only be read still holds; the user learns why nothing is kept.
    if (settings::Ensure() && !settings::CanWrite())
        ui::MessageBox(this, settings::kMsgReadOnly);
    m_startupDone = true;
    {
        CStartProgressDlg progress(this);
        progress.DoModal();
    }
    if (settings::ReadByte(settings::kWelcomeDone) != '@') {
        CWelcomeDlg welcome(this);
        welcome.DoModal();
    }
    m_frameColour = {255, 0, 0};
    m_proceed = false;
    m_chosen = false;
    m_topology = -1;
}

void CMainDlg::OnPaint(ui::Painter& dc)
{
    const ui::Rect client = GetClientRect();
    if (IsIconic()) {
        dc.FillRect(client, {240, 240, 240});
        dc.DrawIcon((client.Width() - m_icon.Width() + 1) / 2,
                    (client.Height() - m_icon.Height() + 1) / 2, m_icon);
        return;
    }
    dc.DrawPicture(m_background, ui::XYWH(-5, 0, client.Width() + 10, client.Height() + 10),
                   ui::XYWH(0, 0, m_bitmapWidth + 4, m_bitmapHeight + 9));

    dc.SetTransparent(true);
    dc.SetTextColor({0, 0, 255});
    dc.SelectPointFont(100, "楷体");
    dc.TextOut(18, 122, "(A)关于软件");
    dc.TextOut(18, 141, "(H)浏览帮助");

    dc.SetTextColor({255, 0, 0});
    dc.SelectPointFont(140, "黑体");
    // The word stands in the frame's gap (x 21 to 95); the face that draws 黑体 has wide Latin
    // letters, so the word is narrowed to the gap to keep clear of the frame line.
    dc.CondenseToWidth("Topology", kTopologyGapRight - 22 - 3);
    dc.TextOut(22, 7, "Topology");

    dc.SelectPen(2, m_frameColour);
    dc.MoveTo(12, 15);
    dc.LineTo(12, 115);
    dc.LineTo(424, 115);
    dc.LineTo(424, 15);
    dc.LineTo(kTopologyGapRight, 15);
    dc.MoveTo(12, 15);
    dc.LineTo(21, 15);

    dc.SelectPen(1, {0, 0, 255});
    dc.MoveTo(18, 135);
    dc.LineTo(90, 135);
    dc.MoveTo(18, 154);
    dc.LineTo(90, 154);
}

void CMainDlg::OnLButtonUp(int x, int y)
{
    if (x > 10 && x < 106 && y > 121 && y < 135)
        ShowAbout();
    else if (x > 10 && x < 106 && y > 141 && y < 157)
        OpenHelp();
}

void CMainDlg::OnSysCommand(int cmd)
{
    if ((cmd & ~0xF) == kAboutCommand) {
        ShowAbout();
        return;
    }
    ui::Dialog::OnSysCommand(cmd);
}

void CMainDlg::ShowAbout()
{
    CAboutDlg about(this);
    about.DoModal();
}

void CMainDlg::OpenHelp()
{
    // The shell is always asked; only when it could not open the document is the user told why.
    if (ui::ShellOpen(kHelpFile))
        return;
    std::error_code ec;
    if (!std::filesystem::exists(kHelpFile, ec))
        ui::MessageBox(this, std::string("找不到帮助文件“") + kHelpFile + "”，请确认它在程序的工作文件夹中。");
    else
        ui::MessageBox(this, std::string("无法打开帮助文件“") + kHelpFile + "”。");
}

void CMainDlg::OnClicked(int id)
{
    switch (id) {
    case kFlyback: OpenTwoInterface(0); return;
    case kRcc: OpenTwoInterface(1); return;
    case kResonant: return;
    case kQuit: ui::Dialog::OnClicked(id); return;
    default: break;
    }
    if (const char* module = ModuleOf(id))
        bases::ModuleOpeners::Open(module, *this);
}

void CMainDlg::OpenTwoInterface(int topology)
{
    m_topology = topology;
    m_proceed = true;
    m_chosen = true;
    if (settings::ReadByte(settings::kOpenDirectly) == '0') {
        CModeDlg chooser(this);
        chooser.DoModal();
    }
    if (!m_proceed)
        return;
    const char iface =
        settings::ReadByte(topology == 0 ? settings::kFlybackInterface : settings::kRccInterface);
    if (!m_chosen)
        return;
    if (iface == '0') {
        const int warning = topology == 0 ? settings::kFlybackEditWarning : settings::kRccEditWarning;
        if (settings::ReadByte(warning) == '1') {
            ui::MessageBox(this, kEditWarning);
            settings::WriteByte(warning, '0');
        }
        bases::ModuleOpeners::Open(topology == 0 ? bases::kFlybackEditDesigner : bases::kRccEditDesigner,
                                   *this);
    } else {
        // The schematic designer reads its variant once when it initialises.
        settings::WriteByte(settings::kSchematicVariant, topology == 0 ? '0' : '1');
        bases::ModuleOpeners::Open(bases::kSchematicDesigner, *this);
    }
}
