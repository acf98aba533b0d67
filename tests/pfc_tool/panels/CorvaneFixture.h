#pragma once
// Corvane started with its real definition under the panel test driver, and the steps of a design
// as a user takes them: typing the requirements, pressing the step buttons, entering the parts.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelNames.h"
#include "platform/panels/Panels.h"
#include "platform/panels/TestDriver.h"

namespace corvane_test {

using namespace corvane;
using panels::TestDriver;
using Msg = std::pair<std::string, std::string>;

inline int H(int n) { return TestDriver::handleOf(n); }
inline double V(int panel, int control) { return TestDriver::value(H(panel), control); }
inline bool Dimmed(int panel, int control) { return TestDriver::dimmed(H(panel), control); }
inline bool Visible(int panel, int control) { return TestDriver::visible(H(panel), control); }
inline bool Shown(int panel) { return TestDriver::panelVisible(H(panel)); }
inline bool PanelDimmed(int panel) { return TestDriver::panelDimmed(H(panel)); }

// The lines of a text file.
inline std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// Enables a control without the steps that would (a shortcut to a later step).
inline void undim(int panel, int control) { panels::SetCtrlAttribute(H(panel), control, panels::ATTR_DIMMED, 0); }

// A warning of the tool: title "WARNING".
inline Msg Warning(const std::string& text) { return {"WARNING", text}; }

class CorvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<TestDriver>();
        driver->setScreenSize(1280, 1024);
        panels::SetResourceFolder(VOLCREST_SOURCE_DIR "/pfc_tool/panels");
        ResetState();
        ASSERT_EQ(StartUp(), 0);
        driver->clearPopups();
    }
    void TearDown() override
    {
        driver.reset();
        panels::SetResourceFolder("");
    }

    bool press(int panel, int control) { return driver->commit(H(panel), control); }
    bool enter(int panel, int control, double v) { return driver->enter(H(panel), control, v); }
    bool choose(int panel, int control, double v) { return driver->choose(H(panel), control, v); }
    // The messages shown since the last call, and forgets them.
    std::vector<Msg> shown()
    {
        auto m = driver->messages();
        driver->clearPopups();
        return m;
    }

    // The worked design requirements, typed into the main panel: 90-265 V rms, 50 Hz, 400 V,
    // 100 W, 90 %, 40 kHz, PF 0.99, 50 degC.
    void typeRequirements()
    {
        const std::pair<int, double> fields[] = {
            {MAIN_VIN_MIN, 90}, {MAIN_VIN_MAX, 265}, {MAIN_LINE_FREQ, 50}, {MAIN_VOUT, 400},
            {MAIN_POUT, 100},   {MAIN_EFFIC, 90},    {MAIN_PWM_FREQ, 40},  {MAIN_PFC, 0.99},
            {MAIN_TMAX, 50}};
        for (const auto& [control, value] : fields)
            ASSERT_TRUE(enter(MAIN, control, value)) << control;
    }
    // Design, then the currents step opened and closed: the sense-resistor button is enabled.
    void designAndCurrents()
    {
        typeRequirements();
        ASSERT_TRUE(press(MAIN, MAIN_DESIGN));
        ASSERT_TRUE(press(MAIN, MAIN_CURRENTS));
        ASSERT_TRUE(press(CURRENTS, CURRENTS_DONE));
    }
    // The design up to the given main-panel button, with the parts of the worked design: one
    // 400 mohm sense resistor, 0.45 mH, 400 mohm / 20 ns / 100 pF, 1 V / 50 mohm, 560 nF,
    // 100 uF, a 12 k / 1800 k multiplier divider, an auxiliary winding of ratio 10 with 13 k.
    void designUpTo(int button)
    {
        designAndCurrents();
        struct Part {
            int step, panel, close;
            std::function<void()> fill;
        };
        const Part parts[] = {
            {MAIN_SENSE, SENSE, SENSE_DONE, [this] { fillSense(); }},
            {MAIN_INDUCTOR, INDUCTOR, INDUCTOR_DONE, [this] { fillInductor(); }},
            {MAIN_MOSFET, MOSFET, MOSFET_DONE, [this] { fillMosfet(); }},
            {MAIN_DIODE, DIODE, DIODE_DONE, [this] { fillDiode(); }},
            {MAIN_INCAP, INCAP, INCAP_DONE, [this] { fillInputCap(); }},
            {MAIN_OUTCAP, OUTCAP, OUTCAP_DONE, [this] { fillOutputCap(); }},
            {MAIN_MULT, MULT, MULT_DONE, [this] { fillMultiplier(); }},
            {MAIN_ZCD, ZCD, ZCD_DONE, [this] { fillZcd(); }},
        };
        for (const Part& part : parts) {
            if (part.step == button)
                return;
            ASSERT_TRUE(press(MAIN, part.step)) << part.step;
            part.fill();
            ASSERT_TRUE(press(part.panel, part.close)) << part.step;
            ASSERT_FALSE(Shown(part.panel)) << part.step;
        }
    }
    void fillSense()
    {
        ASSERT_TRUE(enter(SENSE, SENSE_RPARALLELE, 1));
        ASSERT_TRUE(enter(SENSE, SENSE_SINGLE, 400));
    }
    void fillInductor() { ASSERT_TRUE(enter(INDUCTOR, INDUCTOR_TRUEL, 0.45)); }
    void fillMosfet()
    {
        ASSERT_TRUE(enter(MOSFET, MOSFET_RON, 400));
        ASSERT_TRUE(enter(MOSFET, MOSFET_TF, 20));
        ASSERT_TRUE(enter(MOSFET, MOSFET_CD, 100));
    }
    void fillDiode()
    {
        ASSERT_TRUE(enter(DIODE, DIODE_VF, 1));
        ASSERT_TRUE(enter(DIODE, DIODE_RD, 50));
    }
    void fillInputCap() { ASSERT_TRUE(enter(INCAP, INCAP_TRUCIN, 560)); }
    void fillOutputCap() { ASSERT_TRUE(enter(OUTCAP, OUTCAP_TRUCOUT, 100)); }
    void fillMultiplier()
    {
        ASSERT_TRUE(enter(MULT, MULT_RLOWMULT, 12));
        ASSERT_TRUE(enter(MULT, MULT_TRUERUPMULT, 1800));
    }
    void fillZcd()
    {
        ASSERT_TRUE(choose(ZCD, ZCD_CIRCUIT, 0));
        ASSERT_TRUE(enter(ZCD, ZCD_ACTR, 10));
        ASSERT_TRUE(enter(ZCD, ZCD_RZCD, 13));
    }
    // The feedback divider of 1000 k / 6.2893 k and the (R1 + C1) // C2 network of 0.68 uF,
    // 100 k, 0.068 uF.
    void fillFeedback()
    {
        ASSERT_TRUE(enter(FEED, FEED_RHEFF, 1000));
        ASSERT_TRUE(enter(FEED, FEED_RLEFF, 6.2893));
        ASSERT_TRUE(choose(FEED, FEED_TOP, 2));
        // The network Propose gives for the load model without a load resistance (loop_check.py).
        ASSERT_TRUE(enter(FEED, FEED_C1, 2.7));
        ASSERT_TRUE(enter(FEED, FEED_R1, 18));
        ASSERT_TRUE(enter(FEED, FEED_C2, 0.33));
    }

    std::unique_ptr<TestDriver> driver;
};

} // namespace corvane_test
