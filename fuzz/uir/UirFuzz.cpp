// The user-interface definition loader on arbitrary bytes: parsing must never fail, what it
// accepts must keep the promises of the format (unique numbers, rings with items, ordered axis
// bounds), and every accepted panel must build, take values, paint and go again.

#include "platform/panels/GraphWidget.h"
#include "platform/panels/RuntimeImpl.h"
#include "platform/panels/Uir.h"

#include <QApplication>
#include <QImage>
#include <QPixmapCache>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

// Fontconfig keeps its caches for the life of the process; leaks anywhere else still count.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // for the life of the process
    panels::InitRuntime();
    // The style keeps the pixmaps it paints controls with under keys that hold the palette's
    // serial number, new with every panel built: each input would leave its entries behind, and
    // libFuzzer, seeing more allocations than frees after every input, turns its leak check off.
    // With no pixmap cache an input frees all it allocates.
    QPixmapCache::setCacheLimit(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    panels::UirDocument doc;
    std::string error;
    if (!panels::ParseUir(bytes, doc, error)) {
        Check(!error.empty() && doc.panels.empty());
        return 0;
    }
    // Names are capitals, digits and '_' from a capital, unique among the panels and in a panel.
    auto named = [](const std::string& n) {
        bool ok = !n.empty() && n[0] >= 'A' && n[0] <= 'Z';
        for (char ch : n)
            ok = ok && ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_');
        return ok;
    };
    std::set<int> numbers;
    std::set<std::string> panelNames;
    for (panels::PanelDef& p : doc.panels) {
        Check(numbers.insert(p.number).second);
        Check(p.width > 0 && p.height > 0);
        Check(p.name.empty() || (named(p.name) && panelNames.insert(p.name).second));
        std::set<int> controls;
        std::set<std::string> controlNames;
        for (panels::ControlDef& c : p.controls) {
            Check(controls.insert(c.number).second && c.number > 0);
            Check(c.name.empty() || (named(c.name) && controlNames.insert(c.name).second));
            Check(c.xGain != 0 && c.legend.size() <= static_cast<std::size_t>(size));
            Check(c.width >= 0 && c.height >= 0);
            if (c.kind == panels::ControlKind::Ring)
                Check(!c.items.empty());
            Check(!(c.hasMin && c.hasMax) || c.min <= c.max);
            Check(!(c.hasXMin && c.hasXMax) || c.xMin < c.xMax);
            Check(!(c.hasYMin && c.hasYMax) || c.yMin < c.yMax);
            c.image.clear();  // no outside files from the fuzzer
        }
    }
    // Build the first panels, use every control and paint the small ones.
    for (std::size_t i = 0; i < doc.panels.size() && i < 2; ++i) {
        const panels::PanelDef& p = doc.panels[i];
        const int h = panels::LoadPanelDefinition(0, p, "/nonexistent");
        Check(h > 0);
        for (const panels::ControlDef& c : p.controls) {
            std::string text;
            double v = 0;
            Check(panels::GetCtrlVal(h, c.number, text) == panels::kNoError);
            panels::SetCtrlVal(h, c.number, 12.5);
            panels::GetCtrlVal(h, c.number, v);
            panels::SetCtrlAttribute(h, c.number, panels::ATTR_VISIBLE, 1);
            if (c.kind == panels::ControlKind::Graph) {
                const double x[4] = {0.1, 1, 10, 1e3}, y[4] = {-1, 1e300, -1e300, 5};
                Check(panels::PlotXY(h, c.number, x, y, 4, panels::VAL_CONNECTED_POINTS,
                                     panels::VAL_CROSS, panels::VAL_DASH, 1, 0xFF0000) > 0);
                // Tick labels never start left of the control, end past its right edge when
                // they fit in it, or overlap their neighbours.
                const panels::GraphWidget* g = panels::FindControl(h, c.number)->graph();
                const auto labels = g->xTickLabels();
                for (std::size_t k = 0; k < labels.size(); ++k) {
                    const QRectF r = labels[k].rect;
                    Check(r.left() >= 0);
                    Check(r.width() > g->width() || r.right() <= g->width() + 1e-9);
                    Check(k == 0 || labels[k - 1].rect.right() < r.left());
                }
                for (const panels::AxisLabel& l : g->yTickLabels())
                    Check(l.rect.left() >= 0);
            }
            // Every other control dimmed, so both looks are painted.
            if (c.number % 2 == 0)
                panels::SetCtrlAttribute(h, c.number, panels::ATTR_DIMMED, 1);
        }
        if (static_cast<long long>(p.width) * p.height <= 640 * 480) {
            Check(!panels::GrabPanel(h).isNull());
            panels::LayoutFaults(h);  // measures every text without failing
        }
        Check(panels::DiscardPanel(h) == panels::kNoError);
    }
    return 0;
}
