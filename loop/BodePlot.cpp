#include "loop/BodePlot.h"

#include "platform/ui/Fonts.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor kStage(0, 80, 200), kComp(210, 110, 0), kLoop(0, 140, 0), kFuller(190, 0, 150), kGrey(150, 150, 150);

QPen Pen(const QColor& c, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(c, width, style);
    p.setCosmetic(true);
    return p;
}

QChart* NewChart(bool legend)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    const QFont font = ui::PointFont(90, "宋体");
    chart->setBackgroundBrush(Qt::white);
    chart->setDropShadowEnabled(false);
    chart->legend()->setVisible(legend);
    chart->legend()->setFont(font);
    if (legend)
        chart->legend()->detachFromChart();
    auto* x = new QLogValueAxis;
    x->setBase(10);
    x->setLabelFormat("%g");
    x->setMinorTickCount(8);
    x->setLabelsFont(font);
    x->setTitleFont(font);
    auto* y = new QValueAxis;
    y->setLabelFormat("%.0f");
    y->setLabelsFont(font);
    y->setTitleFont(font);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
}

QAbstractAxis* AxisX(QChart* c) { return c->axes(Qt::Horizontal).front(); }
QValueAxis* AxisY(QChart* c) { return static_cast<QValueAxis*>(c->axes(Qt::Vertical).front()); }

void Attach(QChart* chart, QXYSeries* s, const QString& name, bool legend)
{
    s->setName(name);
    chart->addSeries(s);
    s->attachAxis(AxisX(chart));
    s->attachAxis(AxisY(chart));
    if (!legend)
        for (QLegendMarker* m : chart->legend()->markers(s))
            m->setVisible(false);
}

void Curve(QChart* chart, const QString& name, const std::vector<double>& f, const std::vector<double>& y,
           const QPen& pen, bool legend = true)
{
    auto* s = new QLineSeries;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(f.size()));
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::isfinite(y[i]))
            points.append({f[i] / 1000, y[i]});
    s->replace(points);
    s->setPen(pen);
    Attach(chart, s, name, legend);
}

// Points and segments at a frequency in Hz; the axis is in kHz.
void Segment(QChart* chart, double f, double y0, double y1, const QPen& pen)
{
    auto* s = new QLineSeries;
    s->append(f / 1000, y0);
    s->append(f / 1000, y1);
    s->setPen(pen);
    Attach(chart, s, {}, false);
}

void Dot(QChart* chart, double f, double y, const QColor& c)
{
    auto* s = new QScatterSeries;
    s->append(f / 1000, y);
    s->setMarkerSize(8);
    s->setColor(c);
    s->setBorderColor(c);
    Attach(chart, s, {}, false);
}

// A curve's value at f, interpolated in log frequency between its samples.
double At(const std::vector<double>& f, const std::vector<double>& y, double at)
{
    const auto it = std::lower_bound(f.begin(), f.end(), at);
    if (it == f.begin())
        return y.front();
    if (it == f.end())
        return y.back();
    const std::size_t i = static_cast<std::size_t>(it - f.begin());
    const double t = std::log(at / f[i - 1]) / std::log(f[i] / f[i - 1]);
    return y[i - 1] + t * (y[i] - y[i - 1]);
}

// A loop's crossover and margins, in its colour.
void Marks(QChart* gain, QChart* phase, const loop::Bode& b, const QColor& c)
{
    const loop::BodeCurves& k = b.curves;
    const num::LoopMargins& m = b.margins;
    if (m.crossover) {
        const double fc = *m.crossover;
        const double deg = num::NearestBranch(-180 + *m.phaseMargin, At(k.f, k.loopDeg, fc));
        Dot(gain, fc, 0, c);
        Dot(phase, fc, deg, c);
        Segment(phase, fc, deg - *m.phaseMargin, deg, Pen(c, 3));
    }
    if (m.gainMargin) {
        const double f = *m.phaseCrossover;
        Segment(gain, f, -*m.gainMargin, 0, Pen(c, 3));
        Dot(phase, f, num::NearestBranch(-180, At(k.f, k.loopDeg, f)), c);
    }
}

// Round ends a whole number of steps apart that hold every finite value and `must`, with at most
// `maxSteps` steps (the step doubles until they fit), so that the labels never crowd.
void Range(QValueAxis* axis, const std::vector<const std::vector<double>*>& curves, double step, int maxSteps,
           double must, double floor, double ceiling)
{
    double lo = must, hi = must;
    for (const auto* c : curves)
        for (double v : *c)
            if (std::isfinite(v))
                lo = std::min(lo, v), hi = std::max(hi, v);
    lo = std::max(std::floor(lo / step) * step, floor);
    hi = std::min(std::ceil(hi / step) * step, ceiling);
    while (hi - lo > maxSteps * step) {
        step *= 2;
        lo = std::floor(lo / step) * step;
        hi = std::ceil(hi / step) * step;
    }
    if (hi <= lo)
        hi = lo + step;
    axis->setRange(lo + 0.0, hi + 0.0);  // no −0 at an end
    axis->setTickCount(static_cast<int>(std::lround((hi - lo) / step)) + 1);
}

} // namespace

CBodePlot::CBodePlot(QWidget* parent) : QWidget(parent)
{
    gain_ = NewChart(true);
    phase_ = NewChart(false);
    AxisY(gain_)->setTitleText("增益(dB)");
    AxisY(phase_)->setTitleText("相位(°)");
    AxisX(phase_)->setTitleText("频率(kHz)");
    gainView_ = new QChartView(gain_, this);
    phaseView_ = new QChartView(phase_, this);
    for (QChartView* v : {gainView_, phaseView_}) {
        v->setRenderHint(QPainter::Antialiasing);
        v->setFrameShape(QFrame::NoFrame);
        v->setBackgroundBrush(Qt::white);
    }
}

void CBodePlot::Draw(const loop::PageLoop& loop, const loop::PageBode& bode)
{
    gain_->removeAllSeries();
    phase_->removeAllSeries();
    const loop::BodeCurves& c = bode.page.curves;
    if (c.f.empty())
        return;
    AxisX(gain_)->setRange(loop.fLow / 1000, loop.fHigh / 1000);
    AxisX(phase_)->setRange(loop.fLow / 1000, loop.fHigh / 1000);
    const std::vector<double> edges{loop.fLow, loop.fHigh};
    Curve(gain_, {}, edges, {0, 0}, Pen(kGrey, 1, Qt::DashLine), false);
    Curve(phase_, {}, edges, {-180, -180}, Pen(kGrey, 1, Qt::DashLine), false);
    Curve(gain_, "功率级", c.f, c.stageDb, Pen(kStage, 1.5));
    Curve(gain_, "补偿器", c.f, c.compDb, Pen(kComp, 1.5));
    Curve(gain_, "环路", c.f, c.loopDb, Pen(kLoop, 2.5));
    Curve(phase_, "功率级", c.f, c.stageDeg, Pen(kStage, 1.5));
    Curve(phase_, "补偿器", c.f, c.compDeg, Pen(kComp, 1.5));
    Curve(phase_, "环路", c.f, c.loopDeg, Pen(kLoop, 2.5));
    std::vector<const std::vector<double>*> gains{&c.stageDb, &c.compDb, &c.loopDb};
    std::vector<const std::vector<double>*> phases{&c.stageDeg, &c.compDeg, &c.loopDeg};
    if (bode.fuller) {
        const loop::BodeCurves& u = bode.fuller->curves;
        Curve(gain_, "功率级(完整模型)", u.f, u.stageDb, Pen(kStage, 1.5, Qt::DashLine));
        Curve(gain_, "环路(完整模型)", u.f, u.loopDb, Pen(kFuller, 2.5, Qt::DashLine));
        Curve(phase_, "功率级(完整模型)", u.f, u.stageDeg, Pen(kStage, 1.5, Qt::DashLine));
        Curve(phase_, "环路(完整模型)", u.f, u.loopDeg, Pen(kFuller, 2.5, Qt::DashLine));
        gains.insert(gains.end(), {&u.stageDb, &u.loopDb});
        phases.insert(phases.end(), {&u.stageDeg, &u.loopDeg});
    }
    Marks(gain_, phase_, bode.page, kLoop);
    if (bode.fuller)
        Marks(gain_, phase_, *bode.fuller, kFuller);
    Range(AxisY(gain_), gains, 20, 5, 0, -160, 160);
    Range(AxisY(phase_), phases, 45, 6, -180, -720, 360);
    PlaceCharts();
}

void CBodePlot::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceCharts();
}

void CBodePlot::PlaceCharts()
{
    // Room for the y labels and title on the left; the gain chart's legend above it, the phase
    // chart's frequency labels and title below it.
    constexpr qreal kLeft = 64, kRight = 26;
    const int top = height() * 46 / 100;
    gainView_->setGeometry(0, 0, width(), top);
    phaseView_->setGeometry(0, top, width(), height() - top);
    const QSizeF g = gainView_->size(), p = phaseView_->size();
    gain_->setPlotArea(QRectF(kLeft, 30, g.width() - kLeft - kRight, g.height() - 30 - 24));
    // The legend stands above the gain chart's plot area, where the layout leaves it alone.
    gain_->legend()->setGeometry(QRectF(kLeft, 4, g.width() - kLeft - kRight, 24));
    gain_->legend()->update();
    phase_->setPlotArea(QRectF(kLeft, 24, p.width() - kLeft - kRight, p.height() - 24 - 44));
}
