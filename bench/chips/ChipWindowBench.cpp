// What a user waits for in the chip designers: a keystroke in a live designer (the read of every
// box, the calculation, the result texts) with the window's repaint, and the fine redraw of the
// single-stage PFC designer's plot (two curves of 30,001 points). A keystroke should stay well
// under 2 ms and the fine plot under one frame (16 ms).

#include "chips/CLedDriverDlg.h"
#include "chips/CMT7930Dlg.h"
#include "chips/CSingleStagePfcDlg.h"
#include "platform/ui/Painter.h"
#include "platform/ui/TestDriver.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "chips-window-bench";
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
    static inline const ui::DialogTemplate kTemplate{9002, "owner", 40, 20, "宋体", 9, ui::kCaption, {}};
};

// A designer open in a scratch folder under the test driver.
template <class Dlg>
class Open {
public:
    Open() : old_(std::filesystem::current_path())
    {
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        drv_ = std::make_unique<ui::TestDriver>();
        owner_.Create();
        dlg_ = new Dlg(&owner_);
        dlg_->Create();
    }
    ~Open()
    {
        owner_.DestroyWindow();
        ui::TestDriver::ProcessEvents();
        drv_.reset();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(folder_);
    }
    Dlg& Window() { return *dlg_; }
    ui::TestDriver& Driver() { return *drv_; }

private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / "volcrest-chips-bench";
    std::filesystem::path old_;
    QApplication& app_ = App();  // before the first window
    std::unique_ptr<ui::TestDriver> drv_;
    Owner owner_;
    Dlg* dlg_ = nullptr;
};

// range(0) = 0: the keystroke alone (the read of every box, the calculation and the result
// texts); 1: with the repaint of what it changed (the typed box, the result boxes, the Tips text
// and the window's own drawing under them); 2: with a repaint of the whole window.
template <class Dlg>
void Keystroke(benchmark::State& state, int box, const char* a, const char* b, std::vector<int> changed,
               QRect own = {})
{
    Open<Dlg> o;
    Dlg& d = o.Window();
    QImage image(d.size(), QImage::Format_ARGB32_Premultiplied);
    changed.push_back(box);
    QRegion dirty(own);
    for (int id : changed)
        dirty += d.ControlWidget(id)->geometry();
    bool flip = false;
    for (auto _ : state) {
        o.Driver().Type(d, box, flip ? a : b);
        flip = !flip;
        if (state.range(0) == 1) {
            d.render(&image, dirty.boundingRect().topLeft(), dirty);
        } else if (state.range(0) == 2) {
            d.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

std::vector<int> Range(std::initializer_list<int> ids)
{
    return ids;
}

void KeystrokeMt7930(benchmark::State& state)
{
    using namespace chips;
    Keystroke<CMT7930Dlg>(state, IDC_MT_VOUT, "42", "43",
                          Range({IDC_MT_TIPS, IDC_MT_LP, IDC_MT_NP, IDC_MT_NS, IDC_MT_NA, IDC_MT_N,
                                 IDC_MT_DP, IDC_MT_DS, IDC_MT_TON, IDC_MT_TDM, IDC_MT_TID,
                                 IDC_MT_FMIN, IDC_MT_FMAX, IDC_MT_IPP, IDC_MT_IPS, IDC_MT_RCS,
                                 IDC_MT_RDSEN}));
}
void KeystrokePfcFlyback(benchmark::State& state)
{
    using namespace chips;
    Keystroke<CSingleStagePfcDlg>(state, IDC_PF_VO, "40", "41",
                                  Range({IDC_PF_VCS, IDC_PF_RS, IDC_PF_PRS, IDC_PF_LP, IDC_PF_IPP,
                                         IDC_PF_IRP, IDC_PF_IPS, IDC_PF_IRS, IDC_PF_NP, IDC_PF_NS,
                                         IDC_PF_DP, IDC_PF_DS, IDC_PF_VRR, IDC_PF_ID, IDC_PF_PD,
                                         IDC_PF_CO, IDC_PF_VMG}),
                                  QRect(QPoint(kShapeRect.left, kShapeRect.top),
                                        QPoint(kShapeRect.right - 1, kShapeRect.bottom - 1)));
}
void KeystrokeLedDriver(benchmark::State& state)
{
    using namespace chips;
    Keystroke<CLedDriverDlg>(state, IDC_LED_VO, "25", "26",
                             Range({IDC_LED_LP, IDC_LED_NP, IDC_LED_NS, IDC_LED_N, IDC_LED_VOR,
                                    IDC_LED_NF, IDC_LED_DP, IDC_LED_DS, IDC_LED_IPP, IDC_LED_IPS,
                                    IDC_LED_RCS}));
}
BENCHMARK(KeystrokeMt7930)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokePfcFlyback)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeLedDriver)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void FinePlot(benchmark::State& state)
{
    Open<chips::CSingleStagePfcDlg> o;
    chips::CSingleStagePfcDlg& d = o.Window();
    QImage image(d.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        ui::Painter dc(p, d.font());
        d.PaintPlot(dc, state.range(0) != 0);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FinePlot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

