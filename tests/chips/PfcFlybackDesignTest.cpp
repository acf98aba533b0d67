// The single-stage PFC flyback designer: its calculation, the divider and the frequency plot's
// scale and curves. Figures from reference.py beside this test.
#include "chips/PfcFrequencyPlot.h"
#include "chips/SingleStagePfcDesign.h"

#include "ExpectFloats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace chips;

namespace {

PfcFlybackDesign Defaults()
{
    PfcFlybackDesign d;
    d.out.Vcs = CsVoltage(d.in);
    CalculatePfcFlyback(d);
    return d;
}

} // namespace

TEST(PfcFlybackDesign, DefaultsGiveTheWorkedDesign)
{
    const PfcFlybackDesign d = Defaults();
    const PfcFlybackResults& r = d.out;
    chipstest::ExpectFloats({
        {"Vcs", r.Vcs, 1.3200000524520874},  {"F1", d.shapes.F1, 0.3421497642993927},
        {"F2", d.shapes.F2, 0.2531823217868805}, {"F3", d.shapes.F3, 0.2313988357782364},
        {"H2", d.shapes.H2, 0.10821890085935593}, {"Ipp", r.Ipp, 2.778038740158081},
        {"Irp", r.Irp, 0.8070387244224548},  {"Ips", r.Ips, 5.903332233428955},
        {"Irs", r.Irs, 1.7992359399795532},  {"Lp", r.Lp, 409.72052001953125},
        {"Np", r.Np, 87.89339447021484},     {"Ns", r.Ns, 35.68471908569336},
        {"dp", r.dp, 0.4563644230365753},    {"ds", r.ds, 0.6814101934432983},
        {"Vrr", r.Vrr, 191.55816650390625},  {"Id", r.Id, 2.361332893371582},
        {"Pd", r.Pd, 0.4740842282772064},    {"PRs", r.PRs, 0.3256557583808899},
        {"Co", r.Co, 2449.020263671875},     {"Vmg", r.Vmg, 86.7040023803711},
        {"Rs", r.Rs, 0.47515538334846497},
    });
}

TEST(PfcFlybackDesign, CalculateKeepsTheStoredCsVoltage)
{
    PfcFlybackDesign d = Defaults();
    d.in.VacMin = 100;  // the line alone does not move Vcs
    CalculatePfcFlyback(d);
    EXPECT_FLOAT_EQ(d.out.Vcs, 1.32f);
    EXPECT_FLOAT_EQ(d.out.Rs, 1.32f / d.out.Ipp);
    EXPECT_FLOAT_EQ(CsVoltage(d.in), static_cast<float>(100 * 2.4f / 264.0 * 1.65));
}

TEST(PfcFlybackDesign, MultiplierInputRangeAndDivider)
{
    EXPECT_FALSE(VmultInRange(3));
    EXPECT_TRUE(VmultInRange(2.99f));
    EXPECT_FALSE(VmultInRange(0));
    EXPECT_FALSE(VmultInRange(-1));

    PfcFlybackInputs in;
    EXPECT_NEAR(LowerResistor(in), 19.41245062754414, 1e-9);
    in.Rlow = static_cast<float>(LowerResistor(in));
    EXPECT_NEAR(UpperResistor(in), 3.0, 1e-6);  // the two edits undo each other
    // With the same line at both ends, Vmult = 1 puts Vcs at 1.65 V.
    in.VacMax = in.VacMin;
    in.Vmult = 1;
    EXPECT_FLOAT_EQ(CsVoltage(in), 1.65f);
}

TEST(PfcFrequencyPlot, DefaultScaleLabelsAndCurves)
{
    const PfcFlybackDesign d = Defaults();
    const PfcPlotData p = PlotData(d);
    EXPECT_NEAR(p.ftop, 495.070414736033, 1e-3);

    const auto labels = FrequencyLabels(p);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "495");
    EXPECT_EQ(labels[0].x, 378);
    EXPECT_EQ(labels[0].y, 43);
    EXPECT_EQ(labels[1].text, "271");
    EXPECT_EQ(labels[1].y, 121);
    EXPECT_EQ(labels[2].text, "48");
    EXPECT_EQ(labels[2].x, 384);
    EXPECT_EQ(labels[2].y, 198);

    // The lowest line touches the bottom of the scale at the line peak, 90°.
    EXPECT_NEAR(SwitchingFrequency(p, 90, false), 48, 1e-5);
    EXPECT_EQ(PlotX(90), 568);
    const auto blue = CurvePolylines(p, false, kCoarseStep);
    ASSERT_EQ(blue.size(), 1u);
    int lowest = 0;
    for (const PixelPoint& pt : blue[0])
        lowest = std::max(lowest, pt.y);
    // fmin maps to y = 204; the stored Lp puts the peak a hair above 48 kHz, and the pixel is
    // the truncation of 203.99999...
    EXPECT_EQ(lowest, 203);
    EXPECT_EQ(blue[0].front().x, 400);
    EXPECT_EQ(blue[0].back().x, 736);
    // The highest line starts at the top of the scale at its zero crossing.
    const auto red = CurvePolylines(p, true, kFineStep);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].front(), (PixelPoint{400, 48}));
    EXPECT_EQ(red[0].back().x, 736);
}

TEST(PfcFrequencyPlot, LabelPositionsBySizeAndNonFiniteScales)
{
    PfcPlotData p;
    p.fmin = 99.9;
    p.ftop = 1000.5;
    const auto labels = FrequencyLabels(p);
    EXPECT_EQ(labels[0].text, "1000");
    EXPECT_EQ(labels[0].x, 374);
    EXPECT_EQ(labels[1].text, "550");
    EXPECT_EQ(labels[1].x, 378);
    EXPECT_EQ(labels[2].text, "99");
    EXPECT_EQ(labels[2].x, 384);

    // ftop = fmin: no pixel for any frequency, so no curve point is drawn.
    PfcFlybackDesign d = Defaults();
    PfcPlotData flat = PlotData(d);
    flat.ftop = flat.fmin;
    EXPECT_FALSE(PlotY(flat, 60).has_value());
    EXPECT_TRUE(CurvePolylines(flat, false, kCoarseStep).empty());

    // A zero Lp: every frequency and the top of the scale are infinite.
    d.out.Lp = 0;
    const PfcPlotData inf = PlotData(d);
    EXPECT_EQ(FrequencyLabels(inf)[0].text, "inf");
    EXPECT_TRUE(CurvePolylines(inf, true, kFineStep).empty());
    // A pixel beyond an int is no pixel; a label keeps its value's digits.
    PfcPlotData big;
    big.fmin = 0;
    big.ftop = 1e-6;
    EXPECT_FALSE(PlotY(big, 50).has_value());
    big.ftop = 3e12;
    EXPECT_EQ(FrequencyLabels(big)[0].text, "3e+012");
}
