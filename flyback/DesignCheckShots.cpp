// Gallery shots of the design checks window: a design with warnings on a core picked from the
// list (the 60 W design of the defaults on an EE13/6/6), and the defaults with a typed-in core.
#include "flyback/CDesignCheckDlg.h"

#include "platform/common/MessageSink.h"
#include "platform/ui/Gallery.h"

namespace {

cores::PickedCore Ee13()
{
    cores::PickedCore c;
    c.shape = "EE";
    c.type = "EE13/6/6";
    c.material = "PC40";
    c.dimensions = "13.0x6.0x6.15";
    c.numbers = {0.05301, 17.1, 31.0, 1130, 30.2, 516, 2.7};
    return c;
}

void Shot(ui::GalleryContext& g, const FlybackDesign& d, const cores::PickedCore* core,
          const std::string& suffix)
{
    g.Driver().OnModal(flyback::IDD_DESIGN_CHECKS, [&](ui::Dialog& dlg) {
        g.Save(dlg, suffix);
        g.Driver().Press(dlg, ui::IDOK);
    });
    flyback::CDesignCheckDlg dlg(nullptr, flyback::CheckDesign(d, core));
    dlg.DoModal();
}

ui::GalleryShot shotChecks("flyback-checks", [](ui::GalleryContext& g) {
    NullSink sink;
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    d.Calculate(CalcKind::DutyGiven, sink);
    Shot(g, d, nullptr, "typed-core");
    const cores::PickedCore core = Ee13();
    d.Ae = static_cast<float>(core.Ae());
    d.Le = static_cast<float>(core.Le());
    d.CoreType = "磁芯:EE13/6/6";
    d.Calculate(CalcKind::VorGiven, sink);
    Shot(g, d, &core, "ee13-warnings");
});

} // namespace
