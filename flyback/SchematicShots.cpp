// Gallery shots of the schematic designer: each variant on each background after its first run,
// the transformer dialog, the IC-output dialog of the PSR variant, the display-font dialog, and
// the design checks window for a typed-in core and for a picked core with warnings.
#include "flyback/CDesignCheckDlg.h"
#include "flyback/CDisplayFontDlg.h"
#include "flyback/CSchematicDlg.h"
#include "flyback/FlybackReport.h"
#include "flyback/SchematicParamDlgs.h"

#include "cores/CCoreTableDlg.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/System.h"
#include "shell/MainApp.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QTranslator>

namespace {

constexpr int IDD_SHOT_OWNER = 9238;
const ui::DialogTemplate kOwnerTemplate{IDD_SHOT_OWNER, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};

// The main window's stand-in, on the stack of the shot.
class Owner : public ui::Dialog {
public:
    Owner() : ui::Dialog(kOwnerTemplate) {}

protected:
    void PostNcDestroy() override {}
};

void Designer(ui::GalleryContext& g, char variant, char background, const std::string& suffix)
{
    const int pos = variant == '0' ? settings::kPwmBackground
                    : variant == '1' ? settings::kRccBackground
                                     : settings::kPsrBackground;
    settings::WriteByte(pos, background);
    settings::WriteByte(settings::kSchematicVariant, variant);
    Owner owner;
    owner.Create();
    CSchematicDlg* dlg = OpenSchematicDesigner(owner);
    // Half way through the completion animation, so that the bar shows.
    g.Driver().Advance(50);
    g.Save(*dlg, suffix);
    dlg->DestroyWindow();
    owner.DestroyWindow();
}

ui::GalleryShot shotPwm("flyback-schematic-pwm", [](ui::GalleryContext& g) {
    Designer(g, '0', '0', "light");
    Designer(g, '0', '1', "cyan");
    Designer(g, '0', 0, "none");
});

ui::GalleryShot shotRcc("flyback-schematic-rcc", [](ui::GalleryContext& g) {
    Designer(g, '1', '0', "light");
    Designer(g, '1', '1', "cyan");
});

ui::GalleryShot shotPsr("flyback-schematic-psr", [](ui::GalleryContext& g) {
    Designer(g, '2', '0', "light");
    Designer(g, '2', '1', "cyan");
});

// A designer with one of its dialogs open.
void DesignerDialog(ui::GalleryContext& g, char variant, int idd, int x, int y, const std::string& suffix)
{
    settings::WriteByte(settings::kPwmBackground, '0');
    settings::WriteByte(settings::kPsrBackground, '1');
    settings::WriteByte(settings::kSchematicVariant, variant);
    Owner owner;
    owner.Create();
    CSchematicDlg* dlg = OpenSchematicDesigner(owner);
    g.Driver().RunTimers();
    g.Driver().OnModal(idd, [&](ui::Dialog& d) {
        g.Save(d, suffix);
        g.Driver().Press(d, ui::IDCANCEL);
    });
    g.Driver().Click(*dlg, x, y);
    g.Driver().RunTimers();
    dlg->DestroyWindow();
    owner.DestroyWindow();
}

// The design checks window as "检查(&K)" opens it.
void ChecksWindow(ui::GalleryContext& g, CSchematicDlg& dlg, const std::string& suffix)
{
    g.Driver().OnModal(flyback::IDD_DESIGN_CHECKS, [&](ui::Dialog& checks) {
        g.Save(checks, suffix);
        g.Driver().Press(checks, ui::IDOK);
    });
    g.Driver().Press(dlg, IDC_SCHEMATIC_CHECK);
}

// The designer as it opens: a typed-in core leaves the checks that need its data undone.
ui::GalleryShot shotChecks("flyback-checks", [](ui::GalleryContext& g) {
    settings::WriteByte(settings::kPwmBackground, '0');
    settings::WriteByte(settings::kSchematicVariant, '0');
    Owner owner;
    owner.Create();
    CSchematicDlg* dlg = OpenSchematicDesigner(owner);
    g.Driver().RunTimers();
    ChecksWindow(g, *dlg, "typed-core");
    dlg->DestroyWindow();
    owner.DestroyWindow();
});

ui::GalleryShot shotDialogs("flyback-schematic-dialog", [](ui::GalleryContext& g) {
    DesignerDialog(g, '0', flyback::IDD_TRANSFORMER, 700, 25, "transformer-pwm");
    DesignerDialog(g, '1', flyback::IDD_TRANSFORMER, 700, 25, "transformer-rcc");
    DesignerDialog(g, '2', flyback::IDD_IC_OUTPUT, 380, 260, "ic-output-psr");
    DesignerDialog(g, '0', flyback::IDD_INPUT_CAP, 250, 176, "input-capacitor");
    DesignerDialog(g, '0', flyback::IDD_LEAKAGE, 575, 20, "leakage");
    DesignerDialog(g, '0', flyback::IDD_OUTPUT_CAP, 960, 70, "output-capacitor");
});

ui::GalleryShot shotPicked("flyback-schematic-core", [](ui::GalleryContext& g) {
    // The shots run in an empty folder: the delivered core list comes from beside the program.
    QFile::copy(QCoreApplication::applicationDirPath() + "/" + cores::kCoreListFile, cores::kCoreListFile);
    settings::WriteByte(settings::kPwmBackground, '1');
    settings::WriteByte(settings::kSchematicVariant, '0');
    Owner owner;
    owner.Create();
    CSchematicDlg* dlg = OpenSchematicDesigner(owner);
    ui::TestDriver& drv = g.Driver();
    drv.RunTimers();
    drv.OnModal(flyback::IDD_TRANSFORMER, [&](ui::Dialog& t) {
        drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
            drv.Select(picker, cores::IDC_CORE_LIST, 4);
            drv.Press(picker, ui::IDOK);
        });
        drv.Press(t, flyback::IDC_PICK_CORE);
        g.Save(t, "transformer");
        drv.Press(t, ui::IDOK);
    });
    drv.Click(*dlg, 700, 25);
    drv.RunTimers();
    g.Save(*dlg, "designer");
    // 60 W on the EE13/6/6: the windings do not fit, the gap is far too long, it runs hot.
    ChecksWindow(g, *dlg, "checks");
    dlg->DestroyWindow();
    owner.DestroyWindow();
});

ui::GalleryShot shotSave("flyback-report-save", [](ui::GalleryContext& g) {
    // The report's save dialog as Volcrest shows it: Qt's dialog in Chinese.
    QTranslator* zh = ui::InstallQtTranslations(CMainApp::kQtTranslation);
    const auto dlg = ui::MakeSaveFileDialog(nullptr, flyback::kReportDialogTitle,
                                            flyback::kReportInitialName, flyback::kReportExtension,
                                            flyback::kReportFilter, ui::CurrentFolder());
    g.SaveWidget(*dlg);
    if (zh) {
        QCoreApplication::removeTranslator(zh);
        delete zh;
    }
});

ui::GalleryShot shotFont("flyback-display-font", [](ui::GalleryContext& g) {
    settings::WriteBytes(settings::kFontFace, "3140");
    g.Driver().OnModal(IDD_DISPLAY_FONT, [&](ui::Dialog& d) {
        g.Save(d);
        g.Driver().Press(d, ui::IDCANCEL);
    });
    CDisplayFontDlg dlg;
    dlg.DoModal();
});

ui::GalleryShot shotFontDesigner("flyback-schematic-font", [](ui::GalleryContext& g) {
    // The values in "楷体" 10 pt on the light picture.
    settings::WriteBytes(settings::kFontFace, "2100");
    Designer(g, '0', '0', "kaiti-10pt");
});

} // namespace
