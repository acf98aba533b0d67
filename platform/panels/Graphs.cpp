// The graph calls of the panel runtime: plots, their deletion, refreshes and cursors. The graph
// control itself is GraphWidget.

#include "platform/panels/GraphWidget.h"
#include "platform/panels/RuntimeImpl.h"

namespace panels {

// ---- Graphs ----------------------------------------------------------------------------------

namespace {

// The graph control of a panel; null with `err` set when there is no such control or it is no
// graph.
GraphWidget* FindGraph(int panel, int control, int& err)
{
    // Callers test only the returned pointer and read err when it is null, so both failure paths
    // must leave a code in err.
    Control* c = FindBuiltControl(panel, control, &err);
    if (!c)
        return nullptr;
    if (!c->graph())
        err = kErrBadAttribute;
    return c->graph();
}

// Shared by PlotY and PlotXY: a null x stands for a plot against the index. The result is a plot
// handle or a negative error code.
int AddPlot(int panel, int control, const double* x, const double* y, int count, int plotStyle,
            int pointStyle, int lineStyle, int pointFrequency, std::uint32_t color)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    // Checked before the copy below, which reads count values from y. A null y passes only with
    // count 0, where the copied range is empty.
    if (count < 0 || (count > 0 && !y) || pointFrequency < 1)
        return kErrBadValue;
    Plot p;
    p.y.assign(y, y + count);
    // Without x the plot's x stays empty, which GetPlotData later reads as "plotted against the
    // index".
    if (x)
        p.x.assign(x, x + count);
    p.style = plotStyle;
    p.pointStyle = pointStyle;
    p.lineStyle = lineStyle;
    p.pointFrequency = pointFrequency;
    // Keeps the low 24 bits, 0xRRGGBB: 0xFF123456 is stored as 0x123456.
    p.color = color & 0xFFFFFF;
    const int h = g->addPlot(std::move(p));
    g->update();
    return h;
}

} // namespace

int PlotY(int panel, int control, const double* y, int count, int plotStyle, int pointStyle,
          int lineStyle, int pointFrequency, std::uint32_t color)
{
    return AddPlot(panel, control, nullptr, y, count, plotStyle, pointStyle, lineStyle,
                   pointFrequency, color);
}

int PlotXY(int panel, int control, const double* x, const double* y, int count, int plotStyle,
           int pointStyle, int lineStyle, int pointFrequency, std::uint32_t color)
{
    // AddPlot would take a null x for an index plot, so it is refused here, before the panel and
    // control are even looked up.
    if (count > 0 && !x)
        return kErrBadValue;
    return AddPlot(panel, control, x, y, count, plotStyle, pointStyle, lineStyle, pointFrequency,
                   color);
}

int DeleteGraphPlot(int panel, int control, int plotHandle)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    return g->deletePlot(plotHandle) ? kNoError : kErrNoSuchPlot;
}

int RefreshGraph(int panel, int control)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    // repaint() paints before it returns, while the update() in AddPlot only queues a paint for
    // the event loop.
    g->repaint();
    return kNoError;
}

int GetPlotCount(int panel, int control)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    return static_cast<int>(g->plots().size());
}

int GetPlotData(int panel, int control, int index, std::vector<double>& x, std::vector<double>& y,
                std::uint32_t& color, int& plotStyle)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    const auto& plots = g->plots();
    // index is a position in the plot list, from 0, not a handle returned by PlotY or PlotXY.
    if (index < 0 || index >= static_cast<int>(plots.size()))
        return kErrNoSuchPlot;
    const Plot& p = plots[static_cast<std::size_t>(index)];
    y = p.y;
    x = p.x;
    // An index plot gets its x values made up here: three y values give 0, 1, 2. The axis gain and
    // offset are not applied.
    if (x.empty())
        for (std::size_t i = 0; i < y.size(); ++i)
            x.push_back(static_cast<double>(i));
    color = p.color;
    plotStyle = p.style;
    return kNoError;
}

int SetCursorAttribute(int panel, int control, int cursor, int attribute, int value)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    if (attribute != ATTR_CURSOR_MODE)
        return kErrBadAttribute;
    // Cursors count from 1 here and from 0 in the widget, whose cursor() does no range check: with
    // two cursors, 1 and 2 pass and become 0 and 1.
    if (cursor < 1 || cursor > g->cursorCount() || (value != 0 && value != 1))
        return kErrBadValue;
    g->setCursorMode(cursor - 1, value);
    return kNoError;
}

int GetCursorAttribute(int panel, int control, int cursor, int attribute, int& value)
{
    int err = 0;
    GraphWidget* g = FindGraph(panel, control, err);
    if (!g)
        return err;
    if (attribute != ATTR_CURSOR_MODE)
        return kErrBadAttribute;
    // On this and the earlier error returns, value keeps what the caller had in it.
    if (cursor < 1 || cursor > g->cursorCount())
        return kErrBadValue;
    value = g->cursor(cursor - 1).mode;
    return kNoError;
}

} // namespace panels
