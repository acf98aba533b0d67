#pragma once
// The switching-frequency plot of the single-stage PFC flyback designer, in client pixels: the
// frequency over a half line cycle at the lowest line (blue) and at the highest line (red), on a
// scale from fmin (the line peak of the lowest line) up to ftop (the zero crossing of the highest).
//
// Pixel coordinates are whole pixels taken by truncation. A value that is not finite, or whose
// truncation does not fit an int, gives no pixel: its curve point is skipped (the curve goes on
// from the next point that has one), and a label shows the non-finite display form.

#include "chips/SingleStagePfcDesign.h"

#include <optional>
#include <string>
#include <vector>

namespace chips {

// The plot area that the fine redraw invalidates, and the shape-value area a calculation repaints.
struct PixelRect {
    int left, top, right, bottom;
};
inline constexpr PixelRect kPlotRect{374, 15, 743, 241};
inline constexpr PixelRect kShapeRect{587, 273, 738, 346};

// The steps of the line angle: 1° for the quick plot, 0.006° for the fine one.
inline constexpr double kCoarseStep = 1;
inline constexpr double kFineStep = 0.006;

// Line angle (degrees) to x: 400 + θ · 336 / 180.
std::optional<int> PlotX(double thetaDeg);
// Frequency (kHz) to y: 204 − (f − fmin) · 156 / (ftop − fmin).
std::optional<int> PlotY(const PfcPlotData& p, double f);

// A frequency label: the value truncated to a whole number and written with FormatSig7, at an x
// that depends on its size (384 below 100, 378 up to 999, 374 from 1000 on).
struct PlotLabel {
    std::string text;
    int x = 0, y = 0;
};
// ftop at y = 43, the middle (ftop + fmin) / 2 at y = 121, fmin at y = 198.
std::vector<PlotLabel> FrequencyLabels(const PfcPlotData& p);

// The points of one curve, θ from 0 to 180 in steps of `step`: one polyline per run of points
// that have pixels. Consecutive points on the same pixel are given once (a segment of no length
// draws nothing).
struct PixelPoint {
    int x, y;
    bool operator==(const PixelPoint&) const = default;
};
std::vector<std::vector<PixelPoint>> CurvePolylines(const PfcPlotData& p, bool highest, double step);

} // namespace chips
