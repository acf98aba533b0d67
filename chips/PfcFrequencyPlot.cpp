/*
 * Turns the frequency curves and scale labels into pixel positions without drawing them.
 * CurvePolylines walks the cached angles, asks FrequencyAt for each frequency and maps it through
 * PlotX and PlotY, both of which may give no pixel. Such a point ends the current polyline.
 */
#include "chips/PfcFrequencyPlot.h"

#include "platform/engineering/FloatStore.h"
#include "platform/numeric/NumberText.h"

#include <cmath>

namespace chips {

namespace {

std::optional<int> Pixel(double v)
{
    if (!eng::FitsInt(v))
        return std::nullopt;
    return static_cast<int>(v);
}

PlotLabel Label(double value, int y)
{
    const double whole = std::trunc(value);
    PlotLabel l;
    l.y = y;
    if (!std::isfinite(whole)) {
        l.text = num::NonFiniteText(whole);
        l.x = 374;
        return l;
    }
    l.text = num::FormatSig7(whole);
    // Longer numbers start further left; the truncated value decides, so 999.6 is written as 999
    // at 378.
    l.x = whole < 100 ? 384 : whole <= 999 ? 378 : 374;
    return l;
}

} // namespace

std::optional<int> PlotX(double thetaDeg)
{
    return Pixel(400 + thetaDeg * 336 / 180);
}

std::optional<int> PlotY(const PfcPlotData& p, double f)
{
    // fmin lands on 204 and ftop on 48. If the two are equal the division gives no finite value,
    // so there is no pixel.
    return Pixel(204 - (f - p.fmin) * 156 / (p.ftop - p.fmin));
}

std::vector<PlotLabel> FrequencyLabels(const PfcPlotData& p)
{
    return {Label(p.ftop, 43), Label((p.ftop + p.fmin) / 2, 121), Label(p.fmin, 198)};
}

namespace {

struct LineAngles {
    std::vector<double> theta;  // degrees
    std::vector<double> s;      // |sin θ|
};

LineAngles MakeAngles(double step)
{
    LineAngles a;
    // Counting whole steps and multiplying avoids the drift of a running sum and keeps 180° in:
    // 0.006° gives 30000 steps, 30001 points.
    const long count = std::lround(180 / step);
    for (long i = 0; i <= count; ++i) {
        const double theta = static_cast<double>(i) * step;
        a.theta.push_back(theta);
        a.s.push_back(LineSine(theta));
    }
    return a;
}

// The angles of the two plots are always the same: their sines are worked out once.
const LineAngles& Angles(double step)
{
    static const LineAngles coarse = MakeAngles(kCoarseStep);
    static const LineAngles fine = MakeAngles(kFineStep);
    if (step == kCoarseStep)
        return coarse;
    if (step == kFineStep)
        return fine;
    // Another step reuses this one buffer, so the returned reference holds only until the next
    // such call on the same thread.
    thread_local LineAngles other;
    other = MakeAngles(step);
    return other;
}

} // namespace

std::vector<std::vector<PixelPoint>> CurvePolylines(const PfcPlotData& p, bool highest, double step)
{
    std::vector<std::vector<PixelPoint>> lines;
    std::vector<PixelPoint> run;
    const LineAngles& a = Angles(step);
    for (std::size_t i = 0; i < a.theta.size(); ++i) {
        const std::optional<int> x = PlotX(a.theta[i]);
        const std::optional<int> y = PlotY(p, FrequencyAt(p, a.s[i], highest));
        if (!x || !y) {
            if (!run.empty())
                lines.push_back(std::move(run));
            // The moved-from vector has no specified content, so it is emptied before the next
            // run.
            run.clear();
            continue;
        }
        const PixelPoint pt{*x, *y};
        // A fine step moves x by only 0.011 pixel, so many neighbours coincide.
        if (run.empty() || !(run.back() == pt))
            run.push_back(pt);
    }
    if (!run.empty())
        lines.push_back(std::move(run));
    return lines;
}

} // namespace chips
