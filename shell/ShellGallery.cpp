// Gallery shots of the shell's windows.

#include "platform/ui/Gallery.h"
#include "shell/AboutDlg.h"
#include "shell/MainDlg.h"
#include "shell/ModeDlg.h"
#include "window_bases/ProcessingDlg.h"
#include "window_bases/ProgressBarDlg.h"
#include "settings/SettingsFile.h"
#include "shell/StartProgressDlg.h"
#include "shell/WelcomeDlg.h"

namespace {

// A second start: the animation runs, no welcome window.
void SecondStart()
{
    settings::WriteByte(settings::kWelcomeDone, '@');
}

ui::GalleryShot shotMain("shell-main", [](ui::GalleryContext& g) {
    SecondStart();
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    g.Save(dlg);
    dlg.DestroyWindow();
});

ui::GalleryShot shotChooser("shell-chooser", [](ui::GalleryContext& g) {
    SecondStart();
    settings::WriteBytes(settings::kFlybackInterface, "000");  // edit box, ask every time
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    g.Driver().OnModal(CModeDlg::IDD, [&](ui::Dialog& d) {
        g.Save(d);
        d.SendCommand(ui::IDCANCEL, ui::Notify::Clicked);
    });
    g.Driver().Press(dlg, CMainDlg::kFlyback);
    dlg.DestroyWindow();
});

ui::GalleryShot shotWelcome("shell-welcome", [](ui::GalleryContext& g) {
    g.Driver().OnModal(CStartProgressDlg::IDD, [](ui::Dialog&) {});
    g.Driver().OnModal(CWelcomeDlg::IDD, [&](ui::Dialog& d) {
        g.Driver().Advance(3000);  // counting: 6
        g.Save(d);
    });
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    dlg.DestroyWindow();
});

ui::GalleryShot shotStart("shell-startprogress", [](ui::GalleryContext& g) {
    SecondStart();
    g.Driver().OnModal(CStartProgressDlg::IDD, [&](ui::Dialog& d) {
        g.Driver().Advance(15 * 40);  // first phase, 41 %
        g.Save(d, "first");
        g.Driver().Advance(15 * 59 + 12);  // second phase, 48 %
        g.Save(d, "second");
    });
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    dlg.DestroyWindow();
});

ui::GalleryShot shotProcessing("shell-processing", [](ui::GalleryContext& g) {
    g.Driver().OnModal(CProcessingDlg::IDD, [&](ui::Dialog& d) {
        g.Driver().Advance(170);  // 51 %
        g.Save(d);
    });
    CProcessingDlg dlg;
    dlg.DoModal();
});

ui::GalleryShot shotProgressBar("shell-progressbar", [](ui::GalleryContext& g) {
    g.Driver().OnModal(CProgressBarDlg::IDD, [&](ui::Dialog& d) {
        g.Driver().Advance(140);  // 56 %
        g.Save(d);
    });
    CProgressBarDlg dlg;
    dlg.DoModal();
});

ui::GalleryShot shotAbout("shell-about", [](ui::GalleryContext& g) {
    g.Driver().OnModal(CAboutDlg::IDD, [&](ui::Dialog& d) {
        g.Save(d);
        d.SendCommand(ui::IDOK, ui::Notify::Clicked);
    });
    CAboutDlg dlg;
    dlg.DoModal();
});

} // namespace
