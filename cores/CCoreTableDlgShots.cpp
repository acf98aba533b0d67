// Gallery shots of the core picker: the EE cores in each of the four colour schemes of the two
// check boxes, and the picker as the PFC flyback designer opens it, with its recommendation.
#include "cores/CCoreTableDlg.h"

#include "platform/ui/Gallery.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The shots run in an empty folder: the delivered core list comes from beside the program.
void FetchCoreList()
{
    QFile::copy(QCoreApplication::applicationDirPath() + "/" + cores::kCoreListFile, cores::kCoreListFile);
}

struct PfcOpener : cores::CoreCaller {
    void setCoreAe(float) override {}
    std::optional<cores::PfcCoreInputs> pfcCoreInputs() const override
    {
        return cores::PfcCoreInputs{400, 0.3f, 95, 40, 90, 1, 100};
    }
};

void Shot(ui::GalleryContext& g, char caller, int shape, bool textColour, bool invert, const std::string& suffix)
{
    FetchCoreList();
    settings::WriteByte(settings::kCorePickerCaller, caller);
    PfcOpener opener;
    ui::TestDriver& drv = g.Driver();
    drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& d) {
        if (shape != 0)
            drv.Select(d, cores::IDC_CORE_SHAPE, shape);
        if (!textColour)
            drv.Press(d, cores::IDC_CORE_TEXT_COLOUR);
        if (!invert)
            drv.Press(d, cores::IDC_CORE_INVERT);
        g.Save(d, suffix);
        drv.Press(d, ui::IDCANCEL);
    });
    cores::CCoreTableDlg picker(nullptr, &opener);
    picker.DoModal();
}

ui::GalleryShot shotColours("cores-picker", [](ui::GalleryContext& g) {
    Shot(g, cores::kCallerTransformer, 0, true, true, "ee");
    Shot(g, cores::kCallerTransformer, 0, true, false, "ee-text-colour");
    Shot(g, cores::kCallerTransformer, 0, false, true, "ee-inverted");
    Shot(g, cores::kCallerTransformer, 0, false, false, "ee-plain");
});

ui::GalleryShot shotPfc("cores-picker-pfc", [](ui::GalleryContext& g) {
    Shot(g, cores::kCallerPfcFlyback, 7, true, true, "er");
});

} // namespace
