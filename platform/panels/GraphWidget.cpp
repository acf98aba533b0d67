#include "platform/panels/GraphWidget.h"

#include "platform/numeric/NumberText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace panels {

namespace {

QColor Rgb(std::uint32_t c)
{
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Round tick steps: 1, 2 or 5 times a power of ten, about `want` ticks over the span.
double TickStep(double span, int want)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / want;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / p;
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * p;
}

QString TickText(double v)
{
    if (std::abs(v) < 1e-12)
        v = 0;
    return QString::fromStdString(num::ShortestG(v, 6));
}

constexpr int kLeftMargin = 58, kRightMargin = 12, kTopMargin = 10, kBottomMargin = 34;

} // namespace

GraphWidget::GraphWidget(const ControlDef& def, QWidget* parent)
    : QWidget(parent), def_(def), cursors_(static_cast<std::size_t>(def.cursors)),
      gridColor_(def.gridColor), grid_(def.grid), gain_(def.xGain), offset_(def.xOffset)
{
}

void GraphWidget::setXScale(double gain, double offset)
{
    gain_ = gain;
    offset_ = offset;
    resnapCursors();
    update();
}

double GraphWidget::xAt(const Plot& p, std::size_t i) const
{
    return offset_ + gain_ * (p.x.empty() ? static_cast<double>(i) : p.x[i]);
}

std::vector<LegendEntry> GraphWidget::shownLegend() const
{
    std::vector<LegendEntry> out;
    for (const LegendEntry& e : def_.legend)
        for (const Plot& p : plots_)
            if (p.color == (e.color & 0xFFFFFF)) {
                out.push_back(e);
                break;
            }
    return out;
}

QString GraphWidget::cursorText(int index) const
{
    if (index < 0 || index >= cursorCount() || !cursors_[static_cast<std::size_t>(index)].placed)
        return {};
    const GraphCursor& c = cursors_[static_cast<std::size_t>(index)];
    auto part = [](double v, const std::string& unit) {
        QString t = TickText(v);
        if (!unit.empty())
            t += QLatin1Char(' ') + QString::fromStdString(unit);
        return t;
    };
    return part(c.x, def_.xUnit) + QStringLiteral(", ") + part(c.y, def_.yUnit);
}

int GraphWidget::addPlot(Plot plot)
{
    // A snapping cursor stays on the data: it moves to the point at (or nearest to) its x.
    plot.handle = nextHandle_++;
    plots_.push_back(std::move(plot));
    resnapCursors();
    return plots_.back().handle;
}

bool GraphWidget::deletePlot(int handle)
{
    if (handle == -1) {
        plots_.clear();
        update();
        return true;  // no data left: the cursors stay where they were
    }
    const auto it = std::find_if(plots_.begin(), plots_.end(),
                                 [&](const Plot& p) { return p.handle == handle; });
    if (it == plots_.end())
        return false;
    plots_.erase(it);
    resnapCursors();
    update();
    return true;
}

QRectF GraphWidget::plotArea() const
{
    // The left margin holds the axis title's column and the widest y tick label; it grows
    // beyond its usual width when the labels need it, up to half the control.
    const QFontMetricsF fm(labelFont());
    double x0, x1, y0, y1;
    ranges(x0, x1, y0, y1);
    std::vector<double> xt, yt;
    ticks(x0, x1, y0, y1, xt, yt);
    double widest = 0;
    for (double v : yt)
        widest = std::max(widest, fm.horizontalAdvance(TickText(v)));
    const double title = def_.yLabel.empty() ? 2 : fm.height() + 4;
    const double left = std::min(std::max<double>(kLeftMargin, std::ceil(title + widest + 6)),
                                 std::max<double>(kLeftMargin, width() / 2.0));
    // A legend takes a line above the plot area.
    const double top = kTopMargin + (def_.legend.empty() ? 0 : std::ceil(fm.height()) + 4);
    return QRectF(left, top, std::max(1.0, width() - left - kRightMargin),
                  std::max(1.0, height() - top - kBottomMargin));
}

QRectF GraphWidget::yTitleRect() const
{
    if (def_.yLabel.empty())
        return {};
    const QFontMetricsF fm(labelFont());
    const QRectF area = plotArea();
    const double w = fm.horizontalAdvance(QString::fromStdString(def_.yLabel));
    return QRectF(1, area.center().y() - w / 2.0, fm.height(), w);
}

std::vector<AxisLabel> GraphWidget::yTickLabels() const
{
    const QRectF area = plotArea();
    double x0, x1, y0, y1;
    ranges(x0, x1, y0, y1);
    std::vector<double> xt, yt;
    ticks(x0, x1, y0, y1, xt, yt);
    const QFontMetricsF fm(labelFont());
    std::vector<AxisLabel> out;
    for (double v : yt) {
        AxisLabel l;
        l.value = v;
        l.text = TickText(v);
        const double w = fm.horizontalAdvance(l.text);
        const double baseline = mapY(v, area, y0, y1) + fm.ascent() / 2.0 - 1;
        l.rect = QRectF(std::max(0.0, area.left() - 6 - w), baseline - fm.ascent(), w, fm.height());
        out.push_back(l);
    }
    return out;
}

void GraphWidget::ranges(double& x0, double& x1, double& y0, double& y1) const
{
    double xl = std::numeric_limits<double>::infinity(), xh = -xl, yl = xl, yh = -xl;
    for (const Plot& p : plots_)
        for (std::size_t i = 0; i < p.y.size(); ++i) {
            const double x = xAt(p, i);
            const double y = p.y[i];
            if (!std::isfinite(x) || !std::isfinite(y) || (def_.xLog && x <= 0))
                continue;
            xl = std::min(xl, x);
            xh = std::max(xh, x);
            yl = std::min(yl, y);
            yh = std::max(yh, y);
        }
    if (!(xl <= xh)) {  // nothing to fit
        xl = def_.xLog ? 1 : 0;
        xh = def_.xLog ? 10 : 10;
        yl = 0;
        yh = 10;
    }
    if (def_.hasXMin)
        xl = def_.xMin;
    if (def_.hasXMax)
        xh = def_.xMax;
    if (def_.hasYMin)
        yl = def_.yMin;
    if (def_.hasYMax)
        yh = def_.yMax;
    if (!(xl < xh)) {
        if (def_.xLog) {
            xl /= 10;
            xh *= 10;
        } else {
            xl -= 1;
            xh += 1;
        }
    }
    if (!(yl < yh)) {
        yl -= 1;
        yh += 1;
    }
    if (!def_.xLog && !def_.hasXMin && !def_.hasXMax) {
        // Linear axes fitted to the data end on round ticks.
        const double s = TickStep(xh - xl, 8);
        xl = std::floor(xl / s) * s;
        xh = std::ceil(xh / s) * s;
    }
    if (!def_.hasYMin && !def_.hasYMax) {
        const double s = TickStep(yh - yl, 6);
        yl = std::floor(yl / s) * s;
        yh = std::ceil(yh / s) * s;
    }
    x0 = xl;
    x1 = xh;
    y0 = yl;
    y1 = yh;
}

void GraphWidget::ticks(double x0, double x1, double y0, double y1, std::vector<double>& xt,
                        std::vector<double>& yt) const
{
    xt.clear();
    yt.clear();
    if (def_.xLog) {
        // Decades; an axis that holds fewer than two of them also gets 2 and 5 of each decade,
        // and one that still has fewer than two ticks every whole multiple.
        const double lo = std::floor(std::log10(x0)), hi = std::ceil(std::log10(x1));
        for (const std::vector<int>& multiples :
             {std::vector<int>{1}, std::vector<int>{1, 2, 5}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
            xt.clear();
            for (double d = lo; d <= hi && xt.size() < 40; ++d)
                for (int m : multiples) {
                    const double v = m * std::pow(10.0, d);
                    if (v >= x0 * (1 - 1e-9) && v <= x1 * (1 + 1e-9) && xt.size() < 40)
                        xt.push_back(v);
                }
            if (xt.size() >= 2)
                break;
        }
    } else {
        const double s = TickStep(x1 - x0, 8);
        // A step too small to move the value (a narrow span far from zero) ends the ticks.
        for (double v = std::ceil(x0 / s) * s; v <= x1 + s * 1e-9 && xt.size() < 40 && v + s != v; v += s)
            xt.push_back(v);
    }
    const double s = TickStep(y1 - y0, 6);
    for (double v = std::ceil(y0 / s) * s; v <= y1 + s * 1e-9 && yt.size() < 40 && v + s != v; v += s)
        yt.push_back(v);
}

QFont GraphWidget::labelFont() const
{
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    return small;
}

std::vector<AxisLabel> GraphWidget::xTickLabels() const
{
    const QRectF area = plotArea();
    double x0, x1, y0, y1;
    ranges(x0, x1, y0, y1);
    std::vector<double> xt, yt;
    ticks(x0, x1, y0, y1, xt, yt);
    const QFontMetricsF fm(labelFont());
    constexpr double kGap = 4;  // least room between two labels

    std::vector<AxisLabel> all;
    for (double v : xt) {
        AxisLabel l;
        l.value = v;
        l.text = TickText(v);
        const double w = fm.horizontalAdvance(l.text);
        // Centred under its tick, moved inward where it would pass an edge of the control.
        const double left = std::max(0.0, std::min(mapX(v, area, x0, x1) - w / 2.0, width() - w));
        l.rect = QRectF(left, area.bottom() + 4, w, fm.height());
        all.push_back(l);
    }
    // From the left, a label that would touch the one before it is left out; the last label
    // stays and takes the room of those before it.
    std::vector<AxisLabel> kept;
    auto clashes = [&](const AxisLabel& a, const AxisLabel& b) {
        return a.rect.right() + kGap > b.rect.left();
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool last = i + 1 == all.size();
        if (last)
            while (!kept.empty() && clashes(kept.back(), all[i]))
                kept.pop_back();
        if (kept.empty() || !clashes(kept.back(), all[i]))
            kept.push_back(all[i]);
    }
    return kept;
}

double GraphWidget::mapX(double x, const QRectF& a, double x0, double x1) const
{
    if (def_.xLog)
        return a.left() + (std::log10(x) - std::log10(x0)) / (std::log10(x1) - std::log10(x0)) * a.width();
    return a.left() + (x - x0) / (x1 - x0) * a.width();
}

double GraphWidget::mapY(double y, const QRectF& a, double y0, double y1) const
{
    return a.bottom() - (y - y0) / (y1 - y0) * a.height();
}

void GraphWidget::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.fillRect(rect(), palette().window());
    Frame f;
    f.area = plotArea();
    g.fillRect(f.area, Rgb(def_.plotBackground));
    ranges(f.x0, f.x1, f.y0, f.y1);

    const QFont small = labelFont();
    g.setFont(small);
    const QFontMetrics fm(small);

    std::vector<double> xt, yt;
    ticks(f.x0, f.x1, f.y0, f.y1, xt, yt);
    paintXTicks(g, f, xt, fm);
    paintYTicks(g, f, yt, fm);
    paintFrameAndTitles(g, f, fm);

    // Plots, clipped to the plot area.
    g.save();
    g.setClipRect(f.area.adjusted(-1, -1, 1, 1));
    g.setRenderHint(QPainter::Antialiasing, false);  // crisp plots in their exact colours
    for (const Plot& p : plots_)
        paintPlot(g, f, p);
    g.restore();

    paintLegend(g, f, fm);
    paintCursors(g, f, fm);
}

void GraphWidget::paintXTicks(QPainter& g, const Frame& f, const std::vector<double>& xt,
                              const QFontMetrics& fm) const
{
    // Ticks, tick labels and grid lines.
    QPen gridPen(Rgb(gridColor_), 1, Qt::DotLine);
    g.setPen(palette().windowText().color());
    for (double v : xt) {
        const double px = mapX(v, f.area, f.x0, f.x1);
        if (grid_) {
            g.setPen(gridPen);
            g.drawLine(QPointF(px, f.area.top()), QPointF(px, f.area.bottom()));
        }
        g.setPen(palette().windowText().color());
        g.drawLine(QPointF(px, f.area.bottom()), QPointF(px, f.area.bottom() + 4));
    }
    g.setPen(palette().windowText().color());
    for (const AxisLabel& l : xTickLabels())
        g.drawText(QPointF(l.rect.left(), l.rect.top() + fm.ascent()), l.text);
    if (def_.xLog && grid_) {  // minor grid lines at 2..9 of each decade
        g.setPen(QPen(Rgb(gridColor_).lighter(130), 1, Qt::DotLine));
        for (double d = std::floor(std::log10(f.x0)); d < std::ceil(std::log10(f.x1)) && d < 400; ++d)
            for (int k = 2; k < 10; ++k) {
                const double v = k * std::pow(10.0, d);
                if (v > f.x0 && v < f.x1) {
                    const double px = mapX(v, f.area, f.x0, f.x1);
                    g.drawLine(QPointF(px, f.area.top()), QPointF(px, f.area.bottom()));
                }
            }
    }
}

void GraphWidget::paintYTicks(QPainter& g, const Frame& f, const std::vector<double>& yt,
                              const QFontMetrics& fm) const
{
    QPen gridPen(Rgb(gridColor_), 1, Qt::DotLine);
    for (double v : yt) {
        const double py = mapY(v, f.area, f.y0, f.y1);
        if (grid_) {
            g.setPen(gridPen);
            g.drawLine(QPointF(f.area.left(), py), QPointF(f.area.right(), py));
        }
        g.setPen(palette().windowText().color());
        g.drawLine(QPointF(f.area.left() - 4, py), QPointF(f.area.left(), py));
    }
    for (const AxisLabel& l : yTickLabels())
        g.drawText(QPointF(l.rect.left(), l.rect.top() + fm.ascent()), l.text);
}

void GraphWidget::paintFrameAndTitles(QPainter& g, const Frame& f, const QFontMetrics& fm) const
{
    g.setPen(palette().windowText().color());
    g.drawRect(f.area);
    if (!def_.xLabel.empty()) {
        // Centred under the plot area, moved inward where it would pass an edge of the control.
        const QString t = QString::fromStdString(def_.xLabel);
        const double w = fm.horizontalAdvance(t);
        const double left = std::max(0.0, std::min(f.area.center().x() - w / 2.0, width() - w));
        g.drawText(QPointF(left, height() - 3), t);
    }
    if (!def_.yLabel.empty()) {
        g.save();
        const QString t = QString::fromStdString(def_.yLabel);
        const QRectF column = yTitleRect();
        g.translate(column.left() + fm.ascent(), column.bottom());
        g.rotate(-90);
        g.drawText(QPointF(0, 0), t);
        g.restore();
    }
}

void GraphWidget::paintPlot(QPainter& g, const Frame& f, const Plot& p) const
{
    const QColor col = Rgb(p.color);
    Qt::PenStyle ls = Qt::SolidLine;
    switch (p.lineStyle) {
    case 1: ls = Qt::DashLine; break;
    case 2: ls = Qt::DotLine; break;
    case 3: ls = Qt::DashDotLine; break;
    default: break;
    }
    const bool line = p.style == 0 || p.style == 1 || p.style == 5;
    const bool bars = p.style == 3;
    const bool markers = p.pointStyle != 0 && (p.style == 1 || p.style == 2 || line);
    QPen pen(col, p.style == 5 ? 3 : 1, ls);
    g.setPen(pen);
    QPainterPath path;
    bool open = false;
    std::vector<QPointF> pts;
    pts.reserve(p.y.size());
    for (std::size_t i = 0; i < p.y.size(); ++i) {
        const double x = xAt(p, i);
        const double y = p.y[i];
        if (!std::isfinite(x) || !std::isfinite(y) || (def_.xLog && x <= 0)) {
            open = false;
            pts.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0);
            continue;
        }
        // Keep far-off points finite for the painter; the clip hides them.
        const QPointF pt(std::clamp(mapX(x, f.area, f.x0, f.x1), -1e6, 1e6),
                         std::clamp(mapY(y, f.area, f.y0, f.y1), -1e6, 1e6));
        pts.push_back(pt);
        if (line) {
            // On the pixel grid: samples closer together than a pixel make segments too short
            // to be drawn, and a steep curve would fall apart into dots.
            const QPointF at(std::floor(pt.x()) + 0.5, std::floor(pt.y()) + 0.5);
            if (!open)
                path.moveTo(at);
            else if (at != path.currentPosition())
                path.lineTo(at);
            open = true;
        }
        if (bars)
            g.drawLine(QPointF(pt.x(), std::clamp(mapY(0, f.area, f.y0, f.y1), -1e6, 1e6)), pt);
    }
    if (line)
        g.drawPath(path);
    if (markers)
        paintMarkers(g, p, pts);
}

void GraphWidget::paintMarkers(QPainter& g, const Plot& p, const std::vector<QPointF>& pts) const
{
    const QColor col = Rgb(p.color);
    g.setPen(QPen(col, 1));
    const int every = std::max(1, p.pointFrequency);
    for (std::size_t i = 0; i < pts.size(); i += static_cast<std::size_t>(every)) {
        const QPointF c = pts[i];
        if (std::isnan(c.x()))
            continue;
        const QRectF box(c.x() - 3, c.y() - 3, 6, 6);
        switch (p.pointStyle) {
        case 1: g.fillRect(box, col); break;
        case 2: g.setBrush(Qt::NoBrush); g.drawRect(box); break;
        case 3: g.setBrush(col); g.drawEllipse(box); g.setBrush(Qt::NoBrush); break;
        case 4: g.setBrush(Qt::NoBrush); g.drawEllipse(box); break;
        case 5:
            g.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 3, c.y()));
            g.drawLine(QPointF(c.x(), c.y() - 3), QPointF(c.x(), c.y() + 3));
            break;
        default:
            g.drawLine(box.topLeft(), box.bottomRight());
            g.drawLine(box.topRight(), box.bottomLeft());
            break;
        }
    }
}

void GraphWidget::paintLegend(QPainter& g, const Frame& f, const QFontMetrics& fm) const
{
    // A short stroke of each curve's colour and its name, above the plot area.
    double x = f.area.left();
    const double mid = kTopMargin / 2.0 + fm.height() / 2.0 + 1;
    for (const LegendEntry& e : shownLegend()) {
        const QString t = QString::fromStdString(e.label);
        g.setPen(QPen(Rgb(e.color), 3));
        g.drawLine(QPointF(x, mid), QPointF(x + 16, mid));
        g.setPen(palette().windowText().color());
        g.drawText(QPointF(x + 20, mid + fm.ascent() / 2.0 - 1), t);
        x += 20 + fm.horizontalAdvance(t) + 14;
    }
}

void GraphWidget::paintCursors(QPainter& g, const Frame& f, const QFontMetrics& fm) const
{
    // A cross-hair over the plot area, and the read-out of a placed cursor.
    const QRectF& area = f.area;
    for (const GraphCursor& c : cursors_) {
        double px = area.center().x(), py = area.center().y();
        if (c.placed) {
            px = std::clamp(mapX(c.x, area, f.x0, f.x1), area.left(), area.right());
            py = std::clamp(mapY(c.y, area, f.y0, f.y1), area.top(), area.bottom());
        }
        g.setPen(QPen(Rgb(def_.cursorColor), 1));
        g.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        g.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        if (c.placed) {
            const QString t = cursorText(static_cast<int>(&c - cursors_.data()));
            const QRectF box(area.right() - fm.horizontalAdvance(t) - 8, area.top() + 1,
                             fm.horizontalAdvance(t) + 6, fm.height() + 2);
            g.fillRect(box, Rgb(def_.plotBackground));  // readable over the curves and the grid
            g.drawText(QPointF(box.left() + 3, box.top() + 1 + fm.ascent()), t);
        }
    }
}

void GraphWidget::placeCursor(int index, QPointF pixel)
{
    if (index < 0 || index >= cursorCount())
        return;
    const QRectF area = plotArea();
    double x0, x1, y0, y1;
    ranges(x0, x1, y0, y1);
    GraphCursor& c = cursor(index);
    const double fx = (pixel.x() - area.left()) / area.width();
    const double fy = (area.bottom() - pixel.y()) / area.height();
    c.x = def_.xLog ? std::pow(10.0, std::log10(x0) + fx * (std::log10(x1) - std::log10(x0)))
                    : x0 + fx * (x1 - x0);
    c.y = y0 + fy * (y1 - y0);
    if (c.mode == 1)
        snapToNearestPoint(c, pixel, false);
    c.placed = true;
    update();
}

void GraphWidget::snapToNearestPoint(GraphCursor& c, QPointF pixel, bool alongX) const
{
    const QRectF area = plotArea();
    double x0, x1, y0, y1;
    ranges(x0, x1, y0, y1);
    // By distance on the plot area; along x, the nearest x first and, among points at that x
    // (several plots), the nearest y.
    double best = std::numeric_limits<double>::infinity(), bestY = best;
    for (const Plot& p : plots_)
        for (std::size_t i = 0; i < p.y.size(); ++i) {
            const double x = xAt(p, i);
            const double y = p.y[i];
            if (!std::isfinite(x) || !std::isfinite(y) || (def_.xLog && x <= 0))
                continue;
            const double dx = std::abs(mapX(x, area, x0, x1) - pixel.x());
            const double dy = std::abs(mapY(y, area, y0, y1) - pixel.y());
            bool better;
            if (alongX)
                better = dx < best || (dx == best && dy < bestY);
            else
                better = std::hypot(dx, dy) < best;
            if (better) {
                best = alongX ? dx : std::hypot(dx, dy);
                bestY = dy;
                c.x = x;
                c.y = y;
            }
        }
}

void GraphWidget::resnapCursors()
{
    if (plots_.empty())
        return;
    const QRectF area = plotArea();
    double x0, x1, y0, y1;
    ranges(x0, x1, y0, y1);
    for (GraphCursor& c : cursors_) {
        if (c.mode != 1)
            continue;
        if (!c.placed) {
            c.x = std::numeric_limits<double>::quiet_NaN();
            snapToNearestPoint(c, area.center(), true);
            c.placed = std::isfinite(c.x);  // on a point, if any is finite
        } else if (std::isfinite(c.x) && std::isfinite(c.y)) {
            snapToNearestPoint(c, QPointF(mapX(c.x, area, x0, x1), mapY(c.y, area, y0, y1)), true);
        }
    }
    update();
}

void GraphWidget::setCursorMode(int index, int mode)
{
    if (index < 0 || index >= cursorCount())
        return;
    cursors_[static_cast<std::size_t>(index)].mode = mode;
    resnapCursors();
}

void GraphWidget::mousePressEvent(QMouseEvent* e)
{
    if (cursorCount() > 0 && e->button() == Qt::LeftButton)
        placeCursor(0, e->position());
}

} // namespace panels
