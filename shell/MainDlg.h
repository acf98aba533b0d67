#pragma once
// CMainDlg (IDD 102, "Volcrest V8.5"): the main window. Its first data exchange runs the start-up
// sequence (data files, System.cfg, start-up animation, the welcome countdown on a first start).
// Each module button opens its module through bases::ModuleOpeners; flyback and RCC first choose
// between the edit-box and the schematic designer (settings bytes 1 to 3, or the chooser CModeDlg).
// The "(A)关于软件" and "(H)浏览帮助" texts painted at the bottom left are click areas for the About
// box and the help document; the system menu has an About item (16).

#include "platform/ui/Dialog.h"
#include "platform/ui/Picture.h"

class CMainDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 102;
    // Buttons.
    static constexpr int kDcDc = 1016, kFlyback = 1015, kForward = 1006, kHalfBridge = 1008;
    static constexpr int kResonant = 1187, kRcc = 1017, kPushPull = 1002, kFullBridge = 1014;
    static constexpr int kLoop = 57671, kKit = 1186, kQuit = ui::IDCANCEL;
    static constexpr int kAboutCommand = 16;
    static constexpr const char* kHelpFile = "Volcrest帮助.html";

    explicit CMainDlg(ui::Dialog* parent = nullptr);

    // State the chooser and the tests reach (through the parent window, as the chooser does).
    int m_topology = -1;   // 0 flyback, 1 RCC, -1 after start-up
    bool m_proceed = false;
    bool m_chosen = false;
    ui::Rgb m_frameColour{0, 0, 0};
    bool StartupDone() const { return m_startupDone; }

    // Opens the About box modally.
    void ShowAbout();
    // Asks the shell to open the help document of the current folder.
    void OpenHelp();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::Exchange& dx) override;
    void OnPaint(ui::Painter& dc) override;
    void OnLButtonUp(int x, int y) override;
    void OnSysCommand(int cmd) override;
    void OnClicked(int id) override;
    // The Enter key: there is no OK button, so nothing happens.
    void OnOK() override {}

private:
    void RunStartup();
    void OpenTwoInterface(int topology);

    ui::Picture m_background;
    ui::Picture m_icon;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    bool m_startupDone = false;
};
