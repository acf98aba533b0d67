// A project loaded shows what the design showed when it was saved: every value, text, visible
// element and graph of every panel, the ones only a button or a commit computes included (the
// divider's output voltage, the worst-case MOSFET losses, the loop graphs), without a popup.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CorvaneFixture.h"
#include "TempFolder.h"

using namespace corvane_test;

namespace {

// What one control of the definition shows.
struct Shown {
    double value;
    std::string text;
    bool visible;
    std::vector<std::vector<double>> plots;  // a graph's curves, y then x of each
};

bool operator==(const Shown& a, const Shown& b)
{
    const bool sameValue = a.value == b.value || (std::isnan(a.value) && std::isnan(b.value));
    return sameValue && a.text == b.text && a.visible == b.visible && a.plots == b.plots;
}

std::map<std::pair<int, int>, Shown> Screen()
{
    std::map<std::pair<int, int>, Shown> out;
    for (const PanelName& n : kPanelNames) {
        if (!n.control)
            continue;
        Shown s{V(n.panelNumber, n.controlNumber), TestDriver::text(H(n.panelNumber), n.controlNumber),
                Visible(n.panelNumber, n.controlNumber), {}};
        std::vector<double> x, y;
        std::uint32_t colour = 0;
        int style = 0;
        for (int i = 0; panels::GetPlotData(H(n.panelNumber), n.controlNumber, i, x, y, colour, style) >= 0; ++i) {
            s.plots.push_back(y);
            s.plots.push_back(x);
        }
        out[{n.panelNumber, n.controlNumber}] = s;
    }
    return out;
}

class LoadedProject : public CorvaneTest {};

} // namespace

TEST_F(LoadedProject, ShowsEveryValueTheSavedDesignShowed)
{
    TempFolder tmp;
    designUpTo(MAIN_FEEDBACK);
    // The worst case of the losses, the feedback divider and the loop, as the user computes them.
    ASSERT_TRUE(press(MAIN, MAIN_MOSFET));
    ASSERT_TRUE(press(MOSFET, MOSFET_WORST));
    ASSERT_TRUE(press(MOSFET, MOSFET_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    fillFeedback();
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    ASSERT_TRUE(press(FEED, FEED_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_SUMMARY));
    ASSERT_TRUE(press(SUMMARY, SUMMARY_DONE));
    EXPECT_TRUE(shown().empty());
    const auto before = Screen();
    for (const PanelName& n : kPanelNames) {  // a sound design: every red line blank
        if (n.control && std::string(n.control) == "DOMAIN") {
            EXPECT_EQ(before.at({n.panelNumber, n.controlNumber}).text, "") << n.panel;
        }
    }
    EXPECT_NEAR(before.at({FEED, FEED_VOUTNOM}).value, 400, 0.01);
    EXPECT_GT(before.at({MOSFET, MOSFET_PMAX}).value, 0);
    // Five curves, y and x of each: the loop, and each line end's loop and crossover dot.
    ASSERT_EQ(before.at({FEED, FEED_GAIN_GRAPH}).plots.size(), 10u);
    driver->answerFile("boost.ini");
    ASSERT_TRUE(press(MAIN, MAIN_SAVE));

    ResetState();
    panels::DiscardAllPanels();
    ASSERT_EQ(StartUp(), 0);
    driver->answerFile("boost.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_TRUE(shown().empty());
    const auto after = Screen();
    for (const auto& [where, was] : before)
        EXPECT_TRUE(after.at(where) == was)
            << "panel " << where.first << " control " << where.second << ": " << after.at(where).value
            << " after loading, " << was.value << " when saved";
}

TEST_F(LoadedProject, AnUnsoundLoopIsRecomputedWithoutItsWarning)
{
    TempFolder tmp;
    designUpTo(MAIN_FEEDBACK);
    ASSERT_TRUE(press(MAIN, MAIN_FEEDBACK));
    fillFeedback();
    ASSERT_TRUE(enter(FEED, FEED_C1, 0.68));   // too little margin at high line
    ASSERT_TRUE(enter(FEED, FEED_R1, 100));
    ASSERT_TRUE(enter(FEED, FEED_C2, 0.068));
    ASSERT_TRUE(press(FEED, FEED_COMPUTE));
    const std::vector<Msg> warned = shown();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].first, "WARNING");
    ASSERT_TRUE(press(FEED, FEED_DONE));
    const auto before = Screen();
    driver->answerFile("unsound.ini");
    ASSERT_TRUE(press(MAIN, MAIN_SAVE));

    ResetState();
    panels::DiscardAllPanels();
    ASSERT_EQ(StartUp(), 0);
    driver->answerFile("unsound.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_TRUE(shown().empty());   // the loop graphs are back, the warning is not
    EXPECT_TRUE(Screen().at({FEED, FEED_GAIN_GRAPH}) == before.at({FEED, FEED_GAIN_GRAPH}));
}
