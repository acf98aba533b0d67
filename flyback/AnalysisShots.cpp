// Gallery shots of the designer's stage as it runs: the waveform window at both line ends for each
// variant, with its loss budget, and the core adviser opened from the transformer dialog.
#include "flyback/CCoreAdviserDlg.h"
#include "flyback/CSchematicDlg.h"
#include "flyback/CWaveformDlg.h"
#include "flyback/SchematicParamDlgs.h"

#include "cores/CoreList.h"
#include "platform/ui/Gallery.h"
#include "settings/SettingsFile.h"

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

// A designer of a variant, its first run done, with one action on it.
template <class Action>
void WithDesigner(ui::GalleryContext& g, char variant, Action action)
{
    QFile::copy(QCoreApplication::applicationDirPath() + "/" + cores::kCoreListFile, cores::kCoreListFile);
    settings::WriteByte(settings::kPwmBackground, '0');
    settings::WriteByte(settings::kSchematicVariant, variant);
    Owner owner;
    owner.Create();
    CSchematicDlg* dlg = OpenSchematicDesigner(owner);
    g.Driver().RunTimers();
    action(*dlg);
    dlg->DestroyWindow();
    owner.DestroyWindow();
}

void Waveforms(ui::GalleryContext& g, char variant, const std::string& name)
{
    WithDesigner(g, variant, [&](CSchematicDlg& dlg) {
        g.Driver().OnModal(flyback::IDD_WAVEFORMS, [&](ui::Dialog& w) {
            g.Save(w, name + "-low");
            g.Driver().Press(w, flyback::IDC_WAVE_HIGH);
            g.Save(w, name + "-high");
            g.Driver().Press(w, ui::IDCANCEL);
        });
        g.Driver().Press(dlg, IDC_SCHEMATIC_WAVES);
    });
}

ui::GalleryShot shotWaves("flyback-waveforms", [](ui::GalleryContext& g) {
    Waveforms(g, '0', "pwm");
    Waveforms(g, '1', "rcc");
    Waveforms(g, '2', "psr");
});

// The adviser as the transformer dialog opens it, and the dialog with the adviser's first core.
ui::GalleryShot shotAdviser("flyback-core-adviser", [](ui::GalleryContext& g) {
    WithDesigner(g, '0', [&](CSchematicDlg& dlg) {
        ui::TestDriver& drv = g.Driver();
        drv.OnModal(flyback::IDD_TRANSFORMER, [&](ui::Dialog& t) {
            drv.OnModal(flyback::IDD_CORE_ADVISER, [&](ui::Dialog& a) {
                g.Save(a);
                drv.Press(a, ui::IDOK);
            });
            drv.Press(t, flyback::IDC_ADVISE_CORE);
            g.Save(t, "transformer");
            drv.Press(t, ui::IDCANCEL);
        });
        drv.Click(dlg, 700, 25);
        drv.RunTimers();
    });
});

} // namespace
