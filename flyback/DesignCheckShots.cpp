// Gallery shots of the design checks: the window "检查(&K)" opens, for the designer as it opens (a
// typed-in core) and for the 60 W defaults on an EE13/6/6 picked from the list, with the designer
// and its count of warnings under the progress bar.
#include "flyback/CDesignCheckDlg.h"
#include "flyback/CSchematicDlg.h"
#include "flyback/SchematicParamDlgs.h"

#include "cores/CCoreTableDlg.h"
#include "platform/ui/Gallery.h"
#include "shell/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const ui::DialogTemplate kOwnerTemplate{9239, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};

class Owner : public ui::Dialog {
public:
    Owner() : ui::Dialog(kOwnerTemplate) {}

protected:
    void PostNcDestroy() override {}
};

void ChecksOf(ui::GalleryContext& g, CSchematicDlg& dlg, const std::string& suffix)
{
    g.Driver().OnModal(flyback::IDD_DESIGN_CHECKS, [&](ui::Dialog& checks) {
        g.Save(checks, suffix);
        g.Driver().Press(checks, ui::IDOK);
    });
    g.Driver().Press(dlg, IDC_SCHEMATIC_CHECK);
}

ui::GalleryShot shotChecks("flyback-checks", [](ui::GalleryContext& g) {
    // The shots run in an empty folder: the delivered core list comes from beside the program.
    QFile::copy(QCoreApplication::applicationDirPath() + "/" + cores::kCoreListFile, cores::kCoreListFile);
    settings::WriteByte(settings::kPwmBackground, '0');
    settings::WriteByte(settings::kSchematicVariant, '0');
    Owner owner;
    owner.Create();
    CSchematicDlg* dlg = OpenSchematicDesigner(owner);
    ui::TestDriver& drv = g.Driver();
    drv.RunTimers();
    ChecksOf(g, *dlg, "typed-core");

    drv.OnModal(flyback::IDD_TRANSFORMER, [&](ui::Dialog& t) {
        drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
            drv.Select(picker, cores::IDC_CORE_LIST, 4); // EE13/6/6, PC40
            drv.Press(picker, ui::IDOK);
        });
        drv.Press(t, flyback::IDC_PICK_CORE);
        drv.Press(t, ui::IDOK);
    });
    drv.Click(*dlg, 700, 25);
    drv.RunTimers();
    g.Save(*dlg, "ee13-designer");
    ChecksOf(g, *dlg, "ee13-warnings");
    dlg->DestroyWindow();
    owner.DestroyWindow();
});

} // namespace
