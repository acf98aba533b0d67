/*
 * Draws a loop's gain and phase over frequency in two stacked charts. The constructor builds both
 * charts with their axes, then the curves, then the marks, and hands each chart to a view. Draw
 * refills those same series from a new evaluation, picks the vertical ranges and ends in
 * PlaceCharts, which also runs on a resize. Frequencies arrive in Hz and are divided by 1000 on
 * their way into a series or a horizontal axis.
 */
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
#include <vector>

namespace {

const QColor kStage(0, 80, 200), kComp(210, 110, 0), kLoop(0, 140, 0), kFuller(190, 0, 150), kGrey(150, 150, 150);

// A cosmetic pen keeps its width in pixels whatever scaling the painter applies.
QPen Pen(const QColor& c, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(c, width, style);
    p.setCosmetic(true);
    return p;
}

// The chart comes back without an owner; the QChartView it is later given to takes it over, and
// the chart in turn owns its axes and series.
QChart* NewChart(bool legend)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    const QFont font = ui::PointFont(90, "宋体");
    chart->legend()->setVisible(legend);
    chart->legend()->setFont(font);
    // A detached legend is left out of the chart's own layout, so the rectangle PlaceCharts gives
    // it stays in force.
    if (legend)
        chart->legend()->detachFromChart();
    auto* x = new QLogValueAxis;
    x->setBase(10);
    x->setLabelFormat("%g");
    // Eight minor ticks per decade put grid lines at 2, 3 and so on up to 9 times each power of
    // ten.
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

// Both helpers count on the axes NewChart added: front() needs one to exist, and the unchecked
// cast needs the vertical one to be a QValueAxis.
QAbstractAxis* AxisX(QChart* c) { return c->axes(Qt::Horizontal).front(); }
QValueAxis* AxisY(QChart* c) { return static_cast<QValueAxis*>(c->axes(Qt::Vertical).front()); }

// The order matters: a series can be attached only to axes of the chart it already belongs to, and
// its legend markers exist only once it has been added. A series without a name gets no legend
// entry.
template <class Series>
Series* Add(QChart* chart, const QString& name = {})
{
    auto* s = new Series;
    s->setName(name);
    chart->addSeries(s);
    s->attachAxis(AxisX(chart));
    s->attachAxis(AxisY(chart));
    if (name.isEmpty())
        for (QLegendMarker* m : chart->legend()->markers(s))
            m->setVisible(false);
    return s;
}

QScatterSeries* AddDot(QChart* chart, const QColor& c)
{
    auto* s = Add<QScatterSeries>(chart);
    s->setMarkerSize(8);
    s->setColor(c);
    s->setBorderColor(c);
    return s;
}

// A curve over frequencies in Hz, drawn against kHz; the points that are not finite are left out.
void Fill(QLineSeries* s, const std::vector<double>& f, const std::vector<double>& y)
{
    // The shorter of the two vectors sets the length, so an empty one empties the curve. Replacing
    // the whole list updates the chart once instead of once per point.
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(f.size()));
    for (std::size_t i = 0; i < f.size() && i < y.size(); ++i)
        if (std::isfinite(y[i]))
            points.append({f[i] / 1000, y[i]});
    s->replace(points);
}

// A legend entry follows its curve: shown while the curve has points.
void ShowInLegend(QChart* chart, QLineSeries* s)
{
    for (QLegendMarker* m : chart->legend()->markers(s))
        m->setVisible(s->count() > 0);
}

// A curve's value at f, interpolated in log frequency between its samples.
double At(const std::vector<double>& f, const std::vector<double>& y, double at)
{
    // Needs f ascending and not empty, with y as long as f. Outside the samples the end value
    // holds. Between 100 Hz at −90 and 1000 Hz at −180, a frequency of 316 Hz gives t ≈ 0.5 and so
    // about −135.
    const auto it = std::lower_bound(f.begin(), f.end(), at);
    if (it == f.begin())
        return y.front();
    if (it == f.end())
        return y.back();
    const std::size_t i = static_cast<std::size_t>(it - f.begin());
    const double t = std::log(at / f[i - 1]) / std::log(f[i] / f[i - 1]);
    return y[i - 1] + t * (y[i] - y[i - 1]);
}

// Round ends a whole number of steps apart that hold every finite value and `must`, with at most
// `maxSteps` steps (the step doubles until they fit), so that the labels never crowd.
void Range(QValueAxis* axis, const std::vector<const std::vector<double>*>& curves, double step, int maxSteps,
           double must, double floor, double ceiling)
{
    // Starting from `must` keeps the reference line in view and gives a defined range even when no
    // curve has a finite value.
    double lo = must, hi = must;
    for (const auto* c : curves)
        for (double v : *c)
            if (std::isfinite(v))
                lo = std::min(lo, v), hi = std::max(hi, v);
    lo = std::max(std::floor(lo / step) * step, floor);
    hi = std::min(std::ceil(hi / step) * step, ceiling);
    // For values from −63 to 47 with step 20 and 5 steps, the ends −80 and 60 lie 140 apart, more
    // than 100; step 40 then gives −80 to 80 with five ticks. The limits are not applied again
    // here, which works because both callers' limits are multiples of the largest step they can
    // reach: 80 for ±160, 180 for −720 and 360.
    while (hi - lo > maxSteps * step) {
        step *= 2;
        lo = std::floor(lo / step) * step;
        hi = std::ceil(hi / step) * step;
    }
    // Happens when every value sits exactly on one step, such as a gain of 0 throughout; the axis
    // still needs some height.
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
    gainCurves_ = MakeCurves(gain_);
    phaseCurves_ = MakeCurves(phase_);
    // MakeMarks adds to both charts, so gain_ and phase_ must exist by now.
    marks_ = {MakeMarks(kLoop), MakeMarks(kFuller)};
    gainView_ = new QChartView(gain_, this);
    phaseView_ = new QChartView(phase_, this);
    for (QChartView* v : {gainView_, phaseView_}) {
        v->setRenderHint(QPainter::Antialiasing);
        // Without a frame the chart can use the view's full size, which is what PlaceCharts
        // measures by.
        v->setFrameShape(QFrame::NoFrame);
        v->setBackgroundBrush(Qt::white);
    }
}

CBodePlot::Curves CBodePlot::MakeCurves(QChart* chart)
{
    Curves c{};
    c.reference = Add<QLineSeries>(chart);
    c.reference->setPen(Pen(kGrey, 1, Qt::DashLine));
    // Names and pens go by index and must keep the order of the arrays in Draw: the page's three
    // curves first, then the fuller model's two.
    const char* names[] = {"功率级", "补偿器", "环路", "功率级(完整模型)", "环路(完整模型)"};
    const QPen pens[] = {Pen(kStage, 1.5), Pen(kComp, 1.5), Pen(kLoop, 2.5), Pen(kStage, 1.5, Qt::DashLine),
                         Pen(kFuller, 2.5, Qt::DashLine)};
    for (std::size_t i = 0; i < c.curve.size(); ++i) {
        c.curve[i] = Add<QLineSeries>(chart, QString::fromUtf8(names[i]));
        c.curve[i]->setPen(pens[i]);
    }
    return c;
}

CBodePlot::Marks CBodePlot::MakeMarks(const QColor& colour)
{
    Marks m{};
    m.gainDot = AddDot(gain_, colour);
    m.gainMargin = Add<QLineSeries>(gain_);
    m.gainMargin->setPen(Pen(colour, 3));
    m.phaseDot = AddDot(phase_, colour);
    m.phaseMargin = Add<QLineSeries>(phase_);
    m.phaseMargin->setPen(Pen(colour, 3));
    m.phaseCrossing = AddDot(phase_, colour);
    return m;
}

// Clears the old marks first, so a null `b` or a missing margin leaves nothing behind from the
// previous loop. A crossover must come with its phase margin, and a gain margin with its phase
// crossover, as both are dereferenced unchecked.
void CBodePlot::Mark(const Marks& m, const loop::Bode* b)
{
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{m.gainDot, m.gainMargin, m.phaseDot, m.phaseMargin,
                                                          m.phaseCrossing})
        s->clear();
    if (!b)
        return;
    const loop::BodeCurves& k = b->curves;
    const num::LoopMargins& g = b->margins;
    if (g.crossover) {
        const double fc = *g.crossover, kHz = fc / 1000;
        // A margin of 55° means a phase of −125°, but only up to whole turns; the curve's own
        // value at fc goes along so that the dot can sit on the turn where the curve is drawn.
        const double deg = num::NearestBranch(-180 + *g.phaseMargin, At(k.f, k.loopDeg, fc));
        m.gainDot->append(kHz, 0);
        m.phaseDot->append(kHz, deg);
        m.phaseMargin->append(kHz, deg - *g.phaseMargin);
        m.phaseMargin->append(kHz, deg);
    }
    if (g.gainMargin) {
        const double f = *g.phaseCrossover, kHz = f / 1000;
        // The loop gain at this frequency is minus the margin: 12 dB gives a bar from −12 to 0,
        // and a negative margin one that stands above 0.
        m.gainMargin->append(kHz, -*g.gainMargin);
        m.gainMargin->append(kHz, 0);
        m.phaseCrossing->append(kHz, num::NearestBranch(-180, At(k.f, k.loopDeg, f)));
    }
}

void CBodePlot::Draw(const loop::PageLoop& loop, const loop::PageBode& bode)
{
    const loop::BodeCurves& c = bode.page.curves;
    const loop::BodeCurves* u = bode.fuller ? &bode.fuller->curves : nullptr;
    const std::vector<double> none;
    const std::vector<double> edges{loop.fLow, loop.fHigh};
    const std::vector<double> zero{0, 0}, turn{-180, -180};
    const bool drawn = !c.f.empty();
    Fill(gainCurves_.reference, drawn ? edges : none, zero);
    Fill(phaseCurves_.reference, drawn ? edges : none, turn);
    const std::array<const std::vector<double>*, 5> gains{&c.stageDb, &c.compDb, &c.loopDb, u ? &u->stageDb : &none,
                                                          u ? &u->loopDb : &none};
    const std::array<const std::vector<double>*, 5> phases{&c.stageDeg, &c.compDeg, &c.loopDeg,
                                                           u ? &u->stageDeg : &none, u ? &u->loopDeg : &none};
    for (std::size_t i = 0; i < gains.size(); ++i) {
        // The two models may be sampled at different frequencies, so each curve is paired with its
        // own model's list.
        const std::vector<double>& f = i < 3 ? c.f : (u ? u->f : none);
        Fill(gainCurves_.curve[i], f, *gains[i]);
        Fill(phaseCurves_.curve[i], f, *phases[i]);
        ShowInLegend(gain_, gainCurves_.curve[i]);
    }
    Mark(marks_[0], drawn ? &bode.page : nullptr);
    Mark(marks_[1], drawn && bode.fuller ? &*bode.fuller : nullptr);
    // The axes keep their last ranges when nothing is drawn; a logarithmic axis could not take an
    // end at zero anyway.
    if (!drawn)
        return;
    AxisX(gain_)->setRange(loop.fLow / 1000, loop.fHigh / 1000);
    AxisX(phase_)->setRange(loop.fLow / 1000, loop.fHigh / 1000);
    // Gain is labelled every 20 dB in at most 5 steps around 0 dB, phase every 45° in at most 6
    // steps around −180°, before any doubling.
    Range(AxisY(gain_), {gains.begin(), gains.end()}, 20, 5, 0, -160, 160);
    Range(AxisY(phase_), {phases.begin(), phases.end()}, 45, 6, -180, -720, 360);
    PlaceCharts();
}

void CBodePlot::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceCharts();
}

void CBodePlot::PlaceCharts()
{
    // Room for the y labels and title on the left; the gain chart's legend above its plot area,
    // the phase chart's frequency labels and title below it.
    constexpr qreal kLeft = 64, kRight = 26;
    // The lower chart takes the remainder, so rounding loses no pixel. At a height of 500 the
    // views get 230 and 270, and the plot areas 176 and 202 once the room for legend and labels is
    // taken off.
    const int top = height() * 46 / 100;
    gainView_->setGeometry(0, 0, width(), top);
    phaseView_->setGeometry(0, top, width(), height() - top);
    const QSizeF g = gainView_->size(), p = phaseView_->size();
    gain_->setPlotArea(QRectF(kLeft, 30, g.width() - kLeft - kRight, g.height() - 30 - 24));
    gain_->legend()->setGeometry(QRectF(kLeft, 4, g.width() - kLeft - kRight, 24));
    gain_->legend()->update();
    phase_->setPlotArea(QRectF(kLeft, 24, p.width() - kLeft - kRight, p.height() - 24 - 44));
}
