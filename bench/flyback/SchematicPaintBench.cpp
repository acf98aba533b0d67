// One full repaint of the schematic designer (background picture, status lines, every value text,
// the struck-out items and the part labels) into an offscreen image, as the window repaints: the
// picture was scaled to the window at the first paint and the texts laid out then, so each
// iteration copies the picture and draws the laid-out texts, all on this thread. PwmNoPicture
// (a background byte that names no picture) is the texts alone.

#include "flyback/CSchematicDlg.h"
#include "platform/ui/Painter.h"
#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "schematic-paint-bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

class Owner : public ui::Dialog {
public:
    Owner() : ui::Dialog(kTemplate) {}

protected:
    void PostNcDestroy() override {}

private:
    static inline const ui::DialogTemplate kTemplate{9001, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};
};

// variant: '0' PWM, '1' RCC, '2' PSR; background: '0' light, '1' cyan.
void Repaint(benchmark::State& state, char variant, char background)
{
    App();
    const auto folder = std::filesystem::temp_directory_path() / "volcrest-schematic-bench";
    std::filesystem::create_directories(folder);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        ui::TestDriver drv;
        std::filesystem::remove(settings::kFileName);
        settings::WriteBytes(settings::kSchematicVariant, std::string(1, variant) + "2140");
        settings::WriteBytes(settings::kPwmBackground, std::string(3, background));
        Owner owner;
        owner.Create();
        CSchematicDlg* dlg = OpenSchematicDesigner(owner);
        drv.RunTimers();
        QImage image(1050, 480, QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            QPainter p(&image);
            ui::Painter dc(p, dlg->font());
            dlg->PaintSchematic(dc);
            p.end();
            benchmark::DoNotOptimize(image.constBits());
        }
        dlg->DestroyWindow();
        owner.DestroyWindow();
        ui::TestDriver::ProcessEvents();
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(Repaint, PwmLight, '0', '0')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, RccCyan, '1', '1')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, PsrLight, '2', '0')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, PwmNoPicture, '0', 'x')->Unit(benchmark::kMillisecond);

} // namespace
