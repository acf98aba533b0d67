// The main window from construction to its first paint in an offscreen image, start-up animation
// excluded (it is answered at once), on a second start (no welcome window).

#include "platform/ui/TestDriver.h"
#include "shell/MainDlg.h"
#include "settings/SettingsFile.h"
#include "shell/StartProgressDlg.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_shell";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

void BM_MainWindowFirstPaint(benchmark::State& state)
{
    App();
    QTemporaryDir dir;
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir.path().toStdString());
    settings::WriteByte(settings::kWelcomeDone, '@');
    ui::TestDriver drv;
    for (auto _ : state) {
        drv.OnModal(CStartProgressDlg::IDD, [](ui::Dialog& d) { d.EndDialog(ui::IDOK); });
        auto* dlg = new CMainDlg;
        dlg->Create();
        QImage img = drv.Grab(*dlg);
        benchmark::DoNotOptimize(img.constBits());
        dlg->DestroyWindow();
        ui::TestDriver::ProcessEvents();
    }
    std::filesystem::current_path(home);
}
BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
