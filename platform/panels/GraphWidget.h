#pragma once
// The graph control: plots of double arrays painted on a plot area with axes, ticks, an optional
// logarithmic x axis, grid lines and cursors. Axes fit the plots unless the definition fixes them.

#include "platform/panels/Uir.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QFontMetrics;
class QPainter;

namespace panels {

struct Plot {
    int handle = 0;
    std::vector<double> x, y;
    int style = 0, pointStyle = 0, lineStyle = 0, pointFrequency = 1;
    std::uint32_t color = 0;
};

// A tick label as painted: its text and the rectangle it takes in the widget.
struct AxisLabel {
    double value = 0;
    QString text;
    QRectF rect;
};

struct GraphCursor {
    double x = 0, y = 0;
    bool placed = false;  // false until moved: then drawn at the middle of the plot area
    int mode = 0;         // 0 free, 1 snaps to the nearest data point
};

class GraphWidget : public QWidget {
public:
    GraphWidget(const ControlDef& def, QWidget* parent);

    int addPlot(Plot plot);                 // returns the plot's handle
    bool deletePlot(int handle);            // VAL_ALL_PLOTS (-1) removes every plot
    const std::vector<Plot>& plots() const { return plots_; }

    void setGridColor(std::uint32_t c) { gridColor_ = c; update(); }
    std::uint32_t gridColor() const { return gridColor_; }
    void setGridVisible(bool on) { grid_ = on; update(); }
    bool gridVisible() const { return grid_; }
    // The x axis shows offset + gain * x of every plot (the plots keep their data).
    void setXScale(double gain, double offset);
    double xGain() const { return gain_; }
    double xOffset() const { return offset_; }
    // The legend entries shown: those of the definition whose colour a plot has, in their order.
    std::vector<LegendEntry> shownLegend() const;
    // The read-out of a placed cursor: "x xUnit, y yUnit".
    QString cursorText(int index) const;

    int cursorCount() const { return static_cast<int>(cursors_.size()); }
    GraphCursor& cursor(int i) { return cursors_[static_cast<std::size_t>(i)]; }
    // Moves a cursor to the point of the plot area under the pixel (snapping when its mode asks).
    // A snapping cursor that has not been placed yet goes onto the curve at the middle of the x
    // axis as soon as there is a curve, so that its value is shown from the first plot.
    void placeCursor(int index, QPointF pixel);
    // Sets a cursor's mode (0 free, 1 snapping). A placed cursor that snaps stays on the data: it
    // moves to the point at (or nearest to) its x when it starts snapping and whenever plots are
    // added or removed, so its read-out matches the curves shown.
    void setCursorMode(int index, int mode);

    // Axis ranges as painted (after fitting); for tests.
    void ranges(double& x0, double& x1, double& y0, double& y1) const;
    // Tick positions of both axes over those ranges.
    void ticks(double x0, double x1, double y0, double y1, std::vector<double>& xt,
               std::vector<double>& yt) const;
    // The x tick labels that are painted: each lies wholly inside the widget, none overlaps
    // another, and the last tick's label is always among them.
    std::vector<AxisLabel> xTickLabels() const;
    // The y tick labels, right-aligned before the axis, and the column of the y axis title.
    std::vector<AxisLabel> yTickLabels() const;
    QRectF yTitleRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    // The plot area and the axis ranges of one paint.
    struct Frame {
        QRectF area;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    // The steps of a paint, in their order: the x ticks with their labels and grid lines, the
    // y ticks likewise, the frame with the axis titles, each plot (clipped by the caller) with
    // its markers, the legend above the plot area and the cursors over it.
    void paintXTicks(QPainter& g, const Frame& f, const std::vector<double>& xt, const QFontMetrics& fm) const;
    void paintYTicks(QPainter& g, const Frame& f, const std::vector<double>& yt, const QFontMetrics& fm) const;
    void paintFrameAndTitles(QPainter& g, const Frame& f, const QFontMetrics& fm) const;
    void paintPlot(QPainter& g, const Frame& f, const Plot& p) const;
    void paintMarkers(QPainter& g, const Plot& p, const std::vector<QPointF>& pts) const;
    void paintLegend(QPainter& g, const Frame& f, const QFontMetrics& fm) const;
    void paintCursors(QPainter& g, const Frame& f, const QFontMetrics& fm) const;

    QRectF plotArea() const;
    // Moves the cursor to the data point nearest to the pixel; along x: nearest in x first.
    void snapToNearestPoint(GraphCursor& c, QPointF pixel, bool alongX) const;
    void resnapCursors();
    QFont labelFont() const;
    double mapX(double x, const QRectF& area, double x0, double x1) const;
    double mapY(double y, const QRectF& area, double y0, double y1) const;
    // The x the axis shows for point i of a plot.
    double xAt(const Plot& p, std::size_t i) const;

    ControlDef def_;
    std::vector<Plot> plots_;
    std::vector<GraphCursor> cursors_;
    int nextHandle_ = 1;
    std::uint32_t gridColor_;
    bool grid_;
    double gain_, offset_;
};

} // namespace panels
