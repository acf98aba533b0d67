// Gallery shots of the tools sheet: every page at its first show and, for the calculator pages,
// after a calculation with the defaults and after one with an impossible input (the red line).

#include "platform/ui/Gallery.h"
#include "tools/CTool.h"

#include <map>
#include <string>
#include <utility>

namespace {

// The Calculate button of a page, or 0 for the pages without one.
int CalculateButtonOf(ui::PropertyPage& page)
{
    for (int id : {1000, 1328}) {
        const ui::ControlDef* def = page.Template().Find(id);
        if (def && def->kind == ui::Ctl::Button && def->text.rfind("计算", 0) == 0)
            return id;
    }
    return 0;
}

// An input box of each calculator page and a value outside its domain.
const std::map<int, std::pair<int, const char*>> kImpossible = {
    {224, {1030, "-80"}}, {231, {1031, "0"}},   {233, {1200, "-0.15"}}, {234, {1031, "-250"}},
    {228, {1031, "0"}},   {229, {1031, "150"}}, {222, {1036, "0"}},     {261, {1033, "-50"}},
    {235, {1332, "0"}}};

ui::GalleryShot shotKit("tools-kit", [](ui::GalleryContext& g) {
    CTool sheet;
    g.Driver().OnModal(CTool::kSheetId, [&](ui::Dialog&) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ui::PropertyPage& page = *sheet.GetPage(i);
            sheet.SetActivePage(i);
            const std::string name = std::string(i < 9 ? "0" : "") + std::to_string(i + 1) +
                                     "-" + std::to_string(page.TemplateId());
            g.Save(sheet, name);
            if (const int calc = CalculateButtonOf(page)) {
                g.Driver().Press(page, calc);
                g.Save(sheet, name + "-calculated");
                const auto bad = kImpossible.find(page.TemplateId());
                if (bad != kImpossible.end()) {
                    g.Driver().Type(page, bad->second.first, bad->second.second);
                    g.Driver().Press(page, calc);
                    g.Save(sheet, name + "-domain");
                }
            }
        }
        sheet.SendCommand(ui::IDCANCEL, ui::Notify::Clicked);
    });
    sheet.DoModal();
});

} // namespace
