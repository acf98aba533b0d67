// The Bode window's plot of the current-mode page (five curves of 1000 points, two models' marks):
// handing the curves to the charts, and painting both charts into an image at the window's size.

#include "loop/BodePlot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "loop_paint_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

struct Fixture {
    Fixture()
    {
        loop::CurrentModeRecord r;
        loop::CalculateCurrentMode(r, loop::Amplifier::Transconductance);
        page = loop::CurrentModeLoop(r, loop::Amplifier::Transconductance);
        bode = loop::EvaluatePage(page);
        plot.resize(645, 393);  // the window's plot frame
    }
    loop::PageLoop page;
    loop::PageBode bode;
    CBodePlot plot;
};

void BM_BodePlotDraw(benchmark::State& state)
{
    App();
    Fixture f;
    for (auto _ : state)
        f.plot.Draw(f.page, f.bode);
}

void BM_BodePlotDrawAndPaint(benchmark::State& state)
{
    App();
    Fixture f;
    QImage image(f.plot.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        f.plot.Draw(f.page, f.bode);
        QPainter painter(&image);
        f.plot.render(&painter);
    }
}

BENCHMARK(BM_BodePlotDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodePlotDrawAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
