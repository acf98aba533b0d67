// Graph axes: where the tick labels go, on linear and logarithmic axes of different widths.

#include "platform/panels/GraphWidget.h"
#include "platform/panels/Panels.h"
#include "platform/panels/RuntimeImpl.h"
#include "platform/panels/TestDriver.h"

#include "TempFolder.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fstream>
#include <string>
#include <vector>

using namespace panels;

namespace {

// One panel holding graph 7 with the given geometry and axis fields (JSON members).
int LoadGraphPanel(const TempFolder& tmp, int width, const std::string& axis)
{
    const std::string uir = R"({"format": "corvane-uir", "version": 1, "panels": [
      {"number": 17, "title": "Graph", "width": )" +
                            std::to_string(width + 40) + R"(, "height": 300, "controls": [
        {"number": 7, "kind": "graph", "left": 20, "top": 10, "width": )" +
                            std::to_string(width) + R"(, "height": 260, "xLabel": "Hz")" +
                            (axis.empty() ? "" : ", " + axis) + "}]}]}";
    std::ofstream(tmp.path() / "Graph.uir") << uir;
    SetResourceFolder(tmp.path().string());
    return LoadPanel(0, "Graph.uir", 17);
}

std::vector<std::string> Texts(const std::vector<AxisLabel>& labels)
{
    std::vector<std::string> out;
    for (const AxisLabel& l : labels)
        out.push_back(l.text.toStdString());
    return out;
}

} // namespace

TEST(GraphAxes, TickLabelsStayInsideTheControlWithoutOverlapping)
{
    struct Case {
        const char* what;
        int width;
        std::string axis;
        std::vector<double> x;  // plotted against y = x
        std::string lastLabel;
        std::vector<std::string> labels;  // the whole row, where the case fixes it
    };
    const Case cases[] = {
        {"a frequency row of 10000 points", 600, "", {0, 10000}, "10000", {}},
        {"the same row on a narrow graph", 160, "", {0, 10000}, "10000", {}},
        {"a Bode axis of four decades", 420, R"("xLog": true, "xMin": 0.1, "xMax": 1000)", {0.1, 1000},
         "1000", {"0.1", "1", "10", "100", "1000"}},
        {"six decades on a narrow graph", 140, R"("xLog": true)", {1, 1e6}, "1e+06", {}},
        {"less than a decade", 420, R"("xLog": true, "xMin": 2, "xMax": 8)", {2, 8}, "5", {"2", "5"}},
        {"within one decade step", 420, R"("xLog": true, "xMin": 2.5, "xMax": 4.5)", {2.5, 4.5}, "4",
         {"3", "4"}},
        {"negative values", 300, "", {-12345, 0}, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        TestDriver drv;
        const int panel = LoadGraphPanel(tmp, c.width, c.axis);
        ASSERT_GT(panel, 0) << LastLoadError();
        ASSERT_GT(PlotXY(panel, 7, c.x.data(), c.x.data(), static_cast<int>(c.x.size()), VAL_THIN_LINE,
                         VAL_NO_POINT, VAL_SOLID, 1, VAL_RED),
                  0);
        GraphWidget* graph = FindControl(panel, 7)->graph();
        ASSERT_NE(graph, nullptr);
        const std::vector<AxisLabel> labels = graph->xTickLabels();
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.back().text.toStdString(), c.lastLabel);
        if (!c.labels.empty()) {
            EXPECT_EQ(Texts(labels), c.labels);
        }
        const QRectF inside(0, 0, graph->width(), graph->height());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(inside.contains(labels[i].rect)) << labels[i].text.toStdString();
            if (i > 0) {
                EXPECT_LT(labels[i - 1].rect.right(), labels[i].rect.left())
                    << labels[i - 1].text.toStdString() << " and " << labels[i].text.toStdString();
            }
        }
        EXPECT_FALSE(TestDriver::grab(panel).isNull());
        SetResourceFolder("");
    }
}

TEST(GraphAxes, WideYLabelsMakeRoomBesideTheAxisTitle)
{
    struct Case {
        const char* what;
        std::string axis;
        std::vector<double> y;  // plotted against its index
    };
    const Case cases[] = {
        {"a phase axis", R"("yLabel": "degrees")", {-180, -90}},
        {"short labels", R"("yLabel": "dB")", {-40, 60}},
        {"millions", R"("yLabel": "W")", {-1.5e6, 1e6}},
        {"small fractions", R"("yLabel": "A")", {-0.000123, 0.000456}},
        {"no title", "", {-2.5e-7, 1e-7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        TestDriver drv;
        const int panel = LoadGraphPanel(tmp, 420, c.axis);
        ASSERT_GT(panel, 0) << LastLoadError();
        ASSERT_GT(PlotY(panel, 7, c.y.data(), static_cast<int>(c.y.size()), VAL_THIN_LINE, VAL_NO_POINT,
                        VAL_SOLID, 1, VAL_BLUE),
                  0);
        GraphWidget* graph = FindControl(panel, 7)->graph();
        ASSERT_NE(graph, nullptr);
        const std::vector<AxisLabel> labels = graph->yTickLabels();
        ASSERT_GE(labels.size(), 2u);
        const QRectF inside(0, 0, graph->width(), graph->height());
        const QRectF title = graph->yTitleRect();
        EXPECT_EQ(title.isEmpty(), c.axis.empty());
        for (const AxisLabel& l : labels) {
            EXPECT_TRUE(inside.contains(l.rect)) << l.text.toStdString();
            EXPECT_FALSE(l.rect.intersects(title)) << l.text.toStdString();
        }
        if (!c.axis.empty()) {
            EXPECT_TRUE(inside.contains(title));
        }
        SetResourceFolder("");
    }
}

TEST(GraphAxes, ACursorOnALogarithmicAxisFollowsItsModeWhenClickedAndWhenTheCurveChanges)
{
    // The open-loop gain over 0.1 Hz .. 1 kHz, 250 points a decade: 40 dB at 1 Hz, falling 40 dB
    // a decade, so it crosses 0 dB at 10 Hz (index 500).
    std::vector<double> f(1001), g(1001);
    for (std::size_t i = 0; i < f.size(); ++i) {
        f[i] = std::pow(10.0, 4.0 * static_cast<double>(i) / 1000 - 1);
        g[i] = 40 - 40 * std::log10(f[i]);
    }
    struct Case {
        int mode;
        bool onAPoint;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.mode);
        TempFolder tmp;
        TestDriver drv;
        const int panel =
            LoadGraphPanel(tmp, 420, R"("xLog": true, "xMin": 0.1, "xMax": 1000, "cursors": 1, "yLabel": "dB")");
        ASSERT_GT(panel, 0) << LastLoadError();
        ASSERT_GT(PlotXY(panel, 7, f.data(), g.data(), 1001, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_RED), 0);
        ASSERT_EQ(SetCursorAttribute(panel, 7, 1, ATTR_CURSOR_MODE, c.mode), kNoError);
        GraphWidget* graph = FindControl(panel, 7)->graph();
        // The pixel of (10 Hz, 0 dB), found from the tick labels of those values.
        double px = -1, py = -1;
        for (const AxisLabel& l : graph->xTickLabels())
            if (l.value == 10)
                px = l.rect.center().x();
        for (const AxisLabel& l : graph->yTickLabels())
            if (l.value == 0)
                py = l.rect.center().y();
        ASSERT_GE(px, 0);
        ASSERT_GE(py, 0);
        const QPointF at(px + 0.5, py);
        QMouseEvent press(QEvent::MouseButtonPress, at, graph->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(graph, &press);
        const GraphCursor& cur = graph->cursor(0);
        ASSERT_TRUE(cur.placed);
        EXPECT_NEAR(std::log10(cur.x), 1.0, 0.02);
        EXPECT_NEAR(cur.y, 0.0, 3.0);
        const auto k = std::find(f.begin(), f.end(), cur.x) - f.begin();
        if (c.onAPoint) {
            ASSERT_LT(k, 1001);
            EXPECT_EQ(cur.y, g[static_cast<std::size_t>(k)]);
            EXPECT_NEAR(static_cast<double>(k), 500, 5);
        } else {
            EXPECT_EQ(k, 1001);  // free: wherever the click was, between the points
        }

        // The loop is computed again, 20 dB higher: a snapping cursor follows the curve at its
        // frequency, a free one stays where it was put.
        std::vector<double> g2 = g;
        for (double& v : g2)
            v += 20;
        const double x = cur.x, y = cur.y;
        ASSERT_EQ(RefreshGraph(panel, 7), kNoError);
        ASSERT_EQ(DeleteGraphPlot(panel, 7, VAL_ALL_PLOTS), kNoError);
        ASSERT_EQ(SetCursorAttribute(panel, 7, 1, ATTR_CURSOR_MODE, c.mode), kNoError);
        ASSERT_GT(PlotXY(panel, 7, f.data(), g2.data(), 1001, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_RED), 0);
        EXPECT_EQ(cur.x, x);
        EXPECT_EQ(cur.y, c.onAPoint ? y + 20 : y);
        if (!c.onAPoint) {
            // Made to snap, it moves onto the curve at its frequency.
            ASSERT_EQ(SetCursorAttribute(panel, 7, 1, ATTR_CURSOR_MODE, 1), kNoError);
            const auto j = std::find(f.begin(), f.end(), cur.x) - f.begin();
            ASSERT_LT(j, 1001);
            EXPECT_NEAR(std::log10(cur.x), std::log10(x), 0.005);
            EXPECT_EQ(cur.y, g2[static_cast<std::size_t>(j)]);
        }
        SetResourceFolder("");
    }
}

TEST(GraphAxes, TheXAxisShowsWhatTheIndexStandsForAndTheLegendNamesTheCurves)
{
    // Losses plotted against their index 0 .. 999 over a line range of 90 .. 265 V rms.
    TempFolder tmp;
    TestDriver drv;
    const int panel = LoadGraphPanel(
        tmp, 600, R"("cursors": 1, "xUnit": "V", "yUnit": "W", "legend": [{"label": "conduction", "color": "#FF0000"},
                     {"label": "switching", "color": "#FF00FF"}, {"label": "total", "color": "#000000"}])");
    ASSERT_GT(panel, 0) << LastLoadError();
    std::vector<double> y(1000), z(1000);
    for (int i = 0; i < 1000; ++i) {
        y[static_cast<std::size_t>(i)] = 1 + i / 1000.0;
        z[static_cast<std::size_t>(i)] = 2 * y[static_cast<std::size_t>(i)];
    }
    ASSERT_GT(PlotY(panel, 7, y.data(), 1000, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_RED), 0);
    ASSERT_GT(PlotY(panel, 7, z.data(), 1000, VAL_THICK_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_BLACK), 0);
    EXPECT_EQ(SetCtrlAttribute(panel, 7, ATTR_XAXIS_GAIN, (265.0 - 90) / 1000), kNoError);
    EXPECT_EQ(SetCtrlAttribute(panel, 7, ATTR_XAXIS_OFFSET, 90.0), kNoError);
    EXPECT_EQ(SetCtrlAttribute(panel, 7, ATTR_XAXIS_GAIN, 0.0), kErrBadValue);
    EXPECT_EQ(SetCtrlAttribute(panel, 7, ATTR_XAXIS_OFFSET, NAN), kErrBadValue);
    EXPECT_EQ(SetCtrlAttribute(panel, 7, ATTR_DIMMED, 0.5), kErrBadAttribute);
    double gain = 0;
    EXPECT_EQ(GetCtrlAttribute(panel, 7, ATTR_XAXIS_GAIN, gain), kNoError);
    EXPECT_EQ(gain, 0.175);
    GraphWidget* graph = FindControl(panel, 7)->graph();
    double x0, x1, y0, y1;
    graph->ranges(x0, x1, y0, y1);
    EXPECT_LE(x0, 90);
    EXPECT_GE(x1, 264.825);
    EXPECT_GT(x0, 0);  // the axis is in volts, not in points
    std::vector<double> px, py;
    std::uint32_t color = 0;
    int style = 0;
    ASSERT_EQ(GetPlotData(panel, 7, 0, px, py, color, style), kNoError);
    EXPECT_EQ(px[999], 999);  // the plot keeps its data

    // The legend names the curves that are plotted, in its own order.
    const std::vector<LegendEntry> shown = graph->shownLegend();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].label, "conduction");
    EXPECT_EQ(shown[1].label, "total");
    EXPECT_TRUE(graph->cursorText(0).isEmpty());  // a free cursor shows nothing until placed

    // A snapping cursor goes onto a curve at once and reads in the axis' units.
    ASSERT_EQ(SetCursorAttribute(panel, 7, 1, ATTR_CURSOR_MODE, 1), kNoError);
    ASSERT_TRUE(graph->cursor(0).placed);
    const GraphCursor& c = graph->cursor(0);
    EXPECT_NEAR(c.x, (x0 + x1) / 2, 1);
    const QString text = graph->cursorText(0);
    EXPECT_TRUE(text.contains(QStringLiteral(" V, "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" W"))) << text.toStdString();
    SetResourceFolder("");
}

TEST(GraphCurves, ADenselySampledSteepCurveIsDrawnWithoutGaps)
{
    // Ten thousand samples falling steeply over a few hundred pixels: many fall into one pixel.
    TempFolder tmp;
    TestDriver drv;
    const int panel = LoadGraphPanel(tmp, 600, R"("yMin": 0, "yMax": 800, "plotBackground": "#FFFFFF")");
    ASSERT_GT(panel, 0) << LastLoadError();
    std::vector<double> y(10000);
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = 700 * (1 - static_cast<double>(i) / 2500) * (1 - static_cast<double>(i) / 2500);
    ASSERT_GT(PlotY(panel, 7, y.data(), 10000, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1, VAL_RED), 0);
    const QImage shot = TestDriver::grab(panel);
    // Every row the curve passes through, between its top and bottom, holds one of its pixels.
    std::vector<int> rows;
    for (int row = 0; row < shot.height(); ++row)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, row);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                rows.push_back(row);
                break;
            }
        }
    ASSERT_GT(rows.size(), 100u);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], rows[i - 1] + 1) << "no curve pixel in row " << rows[i - 1] + 1;
    SetResourceFolder("");
}
