// Corvane through its panels, driven as a user would with the panel test driver: the start, the
// names of the panels, the layout, the first steps, the project file, exit, print and help.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CorvaneFixture.h"
#include "TempFolder.h"
#include "pfc_tool/calc/BoostInductor.h"
#include "platform/panels/Uir.h"

using namespace corvane_test;

namespace {

// Drives the whole program through simulated key presses and button clicks, then reads back what
// the panels show, what popped up and which buttons are enabled. The fixture starts the program
// before each test, and designAndCurrents or designUpTo brings the design to the step under test,
// since a step's button stays dimmed until the earlier steps are done. Some tests take a shortcut
// by writing controls directly or by undimming a button. Messages accumulate in the driver until
// shown() or clearPopups() empties them, so a test clears them before checking the next action.
// Tests that touch files create a TempFolder first and then use relative names.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using CorvanePanels = CorvaneTest;

} // namespace

TEST_F(CorvanePanels, StartsWithANewProjectAndTheStepsDisabled)
{
    EXPECT_TRUE(Shown(MAIN));
    EXPECT_EQ(TestDriver::panelTitle(H(MAIN)), "new");
    // The loop relies on the step buttons having consecutive numbers from MAIN_CURRENTS to
    // MAIN_SUMMARY.
    for (int b = MAIN_CURRENTS; b <= MAIN_SUMMARY; ++b)
        EXPECT_TRUE(Dimmed(MAIN, b)) << b;
    EXPECT_FALSE(Dimmed(MAIN, MAIN_DESIGN));
    EXPECT_TRUE(panels::MissingCallbacks().empty());
    // A positive handle means the panel is loaded; all of them load at the start, but the main one
    // alone is visible.
    for (int n = 2; n <= 25; ++n) {
        EXPECT_GT(H(n), 0) << n;
        if (n != MAIN) {
            EXPECT_FALSE(Shown(n)) << n;
        }
    }
}

TEST_F(CorvanePanels, TheNamesOfTheProgramAreThoseOfTheDefinition)
{
    // The names are checked in both directions, so a constant with a wrong number and a definition
    // name without a constant both fail.
    panels::UirDocument doc;
    std::string error;
    ASSERT_TRUE(panels::ParseUir(readFile(VOLCREST_SOURCE_DIR "/pfc_tool/panels/Corvane.uir"), doc, error)) << error;
    // Every name the program uses is the definition's name for that number ...
    std::set<std::pair<std::string, std::string>> listed;
    // An entry without a control names the panel itself and is stored with an empty control name,
    // which the reverse check looks up in the same way.
    for (const PanelName& n : kPanelNames) {
        const panels::PanelDef* p = doc.find(n.panelNumber);
        ASSERT_NE(p, nullptr) << n.panel;
        EXPECT_EQ(p->name, n.panel) << n.panelNumber;
        if (!n.control) {
            listed.insert({n.panel, ""});
            continue;
        }
        listed.insert({n.panel, n.control});
        const panels::ControlDef* found = nullptr;
        for (const panels::ControlDef& c : p->controls)
            if (c.number == n.controlNumber)
                found = &c;
        ASSERT_NE(found, nullptr) << n.panel << "_" << n.control;
        EXPECT_EQ(found->name, n.control) << n.panel << " control " << n.controlNumber;
    }
    // ... and every name the definition gives has its constant.
    for (const panels::PanelDef& p : doc.panels) {
        EXPECT_TRUE(listed.count({p.name, ""})) << "panel " << p.number << " " << p.name;
        // Controls without a name are passed over here; the last loop makes sure that none of
        // those has a callback.
        for (const panels::ControlDef& c : p.controls)
            if (!c.name.empty()) {
                EXPECT_TRUE(listed.count({p.name, c.name})) << p.name << "_" << c.name;
            }
    }
    // Every control with a callback is one the program can name.
    for (const panels::PanelDef& p : doc.panels)
        for (const panels::ControlDef& c : p.controls)
            if (!c.callback.empty()) {
                EXPECT_FALSE(c.name.empty()) << "panel " << p.number << " control " << c.number;
            }
}

TEST_F(CorvanePanels, ScreenSizeWarning)
{
    // Width and height are tested separately and the limits are inclusive: 800x600 passes, 799x600
    // fails by one pixel of width, and 1024x576 fails on height alone.
    struct { int width, height; bool warned; } cases[] = {
        {800, 600, false}, {1024, 576, true}, {799, 600, true}, {1920, 1080, false}};
    for (const auto& c : cases) {
        // The old driver has to go first: assigning straight from make_unique would construct the
        // new one while the old one still exists.
        driver.reset();
        driver = std::make_unique<TestDriver>();
        driver->setScreenSize(c.width, c.height);
        ASSERT_EQ(StartUp(), 0);
        const std::vector<Msg> expected =
            c.warned ? std::vector<Msg>{{"WARNING", "for a good view, please, set your monitor \n"
                                                    "resolution at least 600*800 pixels"}}
                     : std::vector<Msg>{};
        EXPECT_EQ(driver->messages(), expected) << c.width << "x" << c.height;
    }
}

TEST_F(CorvanePanels, AMissingPanelEndsTheStartSilently)
{
    TempFolder tmp;
    std::string uir = readFile(VOLCREST_SOURCE_DIR "/pfc_tool/panels/Corvane.uir");
    // Renumber panel 7, the last one loaded.
    const std::string seven = "{\"number\": 7, \"name\": \"HELP_CORE\"";
    const auto pos = uir.find(seven);
    // If the definition's text changes, the test stops here instead of starting with an unaltered
    // file and checking nothing.
    ASSERT_NE(pos, std::string::npos);
    uir.replace(pos, seven.size(), "{\"number\": 99, \"name\": \"HELP_CORE\"");
    std::ofstream("Corvane.uir") << uir;
    driver.reset();
    driver = std::make_unique<TestDriver>();
    // The altered copy was written under a relative name, so the resource folder now points at the
    // temporary folder holding it. TearDown sets the resource folder back.
    panels::SetResourceFolder(tmp.path().string());
    EXPECT_EQ(StartUp(), -1);
    // The return value is the sole sign of the failure; no message is shown.
    EXPECT_TRUE(driver->popups().empty());
}

TEST_F(CorvanePanels, RequirementChecksActOnTheButtons)
{
    designAndCurrents();
    ASSERT_FALSE(Dimmed(MAIN, MAIN_SENSE));
    // The lower limit itself is refused: 80 fails and 80.1 passes.
    ASSERT_TRUE(enter(MAIN, MAIN_VIN_MIN, 80));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("minimum input voltage value\nnot correct")}));
    EXPECT_TRUE(Dimmed(MAIN, MAIN_DESIGN));
    EXPECT_TRUE(Dimmed(MAIN, MAIN_SENSE));
    ASSERT_TRUE(enter(MAIN, MAIN_VIN_MIN, 80.1));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_DESIGN));
    // A corrected voltage brings back the Design button, but the sense step stays closed until the
    // currents step has been gone through again.
    EXPECT_TRUE(Dimmed(MAIN, MAIN_SENSE));
    EXPECT_EQ(V(MAIN, MAIN_VIN_MIN), 80.1);

    // A bad efficiency leaves the sense-resistor button alone; a good one changes nothing.
    press(MAIN, MAIN_CURRENTS);
    // Going through the currents step enables the sense-resistor button again, so the efficiency
    // check below starts with it enabled.
    press(CURRENTS, CURRENTS_DONE);
    ASSERT_TRUE(enter(MAIN, MAIN_EFFIC, 59));
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(Dimmed(MAIN, MAIN_DESIGN));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_SENSE));
    ASSERT_TRUE(enter(MAIN, MAIN_EFFIC, 90));
    // The button was dimmed by the 59 entered above, and the valid 90 does not bring it back.
    EXPECT_TRUE(Dimmed(MAIN, MAIN_DESIGN));
}

TEST_F(CorvanePanels, SenseResistorBankAndOneResistor)
{
    designAndCurrents();
    // Written directly, without a commit, so the figures below come from opening the step and not
    // from entering the values.
    panels::SetCtrlVal(H(SENSE), SENSE_RPARALLELE, 3.0);
    panels::SetCtrlVal(H(SENSE), SENSE_SINGLE, 300.0);
    ASSERT_TRUE(press(MAIN, MAIN_SENSE));
    EXPECT_DOUBLE_EQ(V(SENSE, SENSE_RSENSE), 100);
    const double isw = V(CURRENTS, CURRENTS_ISW_RMS);
    // On opening, the loss is that of the whole bank: 300 / 3 = 100 mohm times the squared switch
    // current. Once the count is committed, the same control shows a third of it, the share of one
    // resistor.
    EXPECT_NEAR(V(SENSE, SENSE_PS), 100 * isw * isw, 1e-9);
    EXPECT_DOUBLE_EQ(V(SENSE, SENSE_MAXIPK), 18);
    EXPECT_NEAR(V(SENSE, SENSE_RSX), 1600 / V(CURRENTS, CURRENTS_ILPK), 1e-9);
    EXPECT_FALSE(Dimmed(SENSE, SENSE_DONE));
    ASSERT_TRUE(enter(SENSE, SENSE_RPARALLELE, 3));
    EXPECT_NEAR(V(SENSE, SENSE_PS), 100 * isw * isw / 3, 1e-9);
    EXPECT_EQ(S().d.ant[0], 1.0);

    ASSERT_TRUE(enter(SENSE, SENSE_SINGLE, 1500));  // 500 mohm is more than Rsx
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("reduce Rsense value")}));
    EXPECT_TRUE(Dimmed(SENSE, SENSE_DONE));
    // A dimmed control does not react, so press returns false and the panel stays open.
    EXPECT_FALSE(press(SENSE, SENSE_DONE));
    ASSERT_TRUE(enter(SENSE, SENSE_SINGLE, 300));
    EXPECT_TRUE(press(SENSE, SENSE_DONE));
}

TEST_F(CorvanePanels, InductorBoundGraphAndClose)
{
    designAndCurrents();
    press(MAIN, MAIN_SENSE);
    press(SENSE, SENSE_DONE);
    ASSERT_TRUE(press(MAIN, MAIN_INDUCTOR));
    const double L = V(INDUCTOR, INDUCTOR_L);
    EXPECT_NEAR(L, 0.4983794815282285, 1e-12);  // reference.py
    EXPECT_EQ(V(INDUCTOR, INDUCTOR_TRUEL), 0);
    const Msg checkL = Warning("check L value");

    // Both ends of the range are accepted: 0.001 and the computed bound L itself. The value 1 %
    // above L comes last on purpose, so that the closing check below starts from a refused entry.
    struct { double trueL; bool ok; } cases[] = {{L, true}, {0.001, true}, {0.0009, false}, {L * 1.01, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(enter(INDUCTOR, INDUCTOR_TRUEL, c.trueL));
        EXPECT_EQ(shown(), c.ok ? std::vector<Msg>{} : std::vector<Msg>{checkL}) << c.trueL;
    }
    // The last value is too large: closing refuses and disables Done.
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_DONE));
    EXPECT_EQ(shown(), std::vector<Msg>{checkL});
    EXPECT_TRUE(Shown(INDUCTOR));
    EXPECT_TRUE(Dimmed(INDUCTOR, INDUCTOR_DONE));

    ASSERT_TRUE(enter(INDUCTOR, INDUCTOR_TRUEL, 0.45));
    // An accepted entry undoes the dimming caused by the refused closing.
    EXPECT_FALSE(Dimmed(INDUCTOR, INDUCTOR_DONE));
    ASSERT_EQ(panels::GetPlotCount(H(INDUCTOR), INDUCTOR_GRAPH), 2);
    // Working on a copy lets the test recompute the curves without changing the running program's
    // design.
    pfc::Design d = S().d;
    pfc::FrequencyCurves expected;
    pfc::grafico_fpwm(d, expected);
    const std::uint32_t colors[2] = {0xFF0000, 0x0000FF};
    for (int i = 0; i < 2; ++i) {
        std::vector<double> x, y;
        std::uint32_t color = 0;
        int style = -1;
        ASSERT_EQ(panels::GetPlotData(H(INDUCTOR), INDUCTOR_GRAPH, i, x, y, color, style), panels::kNoError);
        ASSERT_EQ(y.size(), 10000u);
        EXPECT_EQ(color, colors[i]);
        EXPECT_EQ(style, panels::VAL_THIN_LINE);
        // The order of the curves matters: plot 0 is fs1 and plot 1 is fs2. Comparing the last of
        // the 10000 points shows that the full length was plotted.
        EXPECT_EQ(y[9999], (i == 0 ? expected.fs1 : expected.fs2)[9999]);
    }
    // The x axis reads in degrees of the line phase: the last point, 9999 x 3.14 / 10000 rad, is
    // 179.9 degrees.
    double gain = 0;
    panels::GetCtrlAttribute(H(INDUCTOR), INDUCTOR_GRAPH, panels::ATTR_XAXIS_GAIN, gain);
    EXPECT_NEAR(9999 * gain, 9999 * 3.14 / 10000 * 180 / 3.14159265358979, 1e-9);
    // The panel shows the lower of the two frequencies held in the design.
    EXPECT_NEAR(V(INDUCTOR, INDUCTOR_F), std::min(d.f1, d.f2), 1e-12);
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_DONE));
    EXPECT_FALSE(Shown(INDUCTOR));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_MOSFET));
}

TEST_F(CorvanePanels, CorePanel)
{
    designAndCurrents();
    // Three resistors of 300 mohm give the 100 mohm bank whose peak current of 18 enters the turns
    // formula below.
    panels::SetCtrlVal(H(SENSE), SENSE_RPARALLELE, 3.0);
    panels::SetCtrlVal(H(SENSE), SENSE_SINGLE, 300.0);
    press(MAIN, MAIN_SENSE);
    press(SENSE, SENSE_DONE);
    press(MAIN, MAIN_INDUCTOR);
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_CORE));  // trueL 0: refused
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("check L value")}));
    EXPECT_TRUE(Dimmed(INDUCTOR, INDUCTOR_CORE));
    EXPECT_TRUE(Dimmed(INDUCTOR, INDUCTOR_DONE));
    ASSERT_TRUE(enter(INDUCTOR, INDUCTOR_TRUEL, 0.45));
    // The press succeeding shows that the valid inductance has enabled the core button again.
    ASSERT_TRUE(press(INDUCTOR, INDUCTOR_CORE));
    EXPECT_TRUE(Shown(CORE));
    EXPECT_TRUE(PanelDimmed(INDUCTOR));

    // An area above 4 is refused and blocks Done until a valid one is entered.
    ASSERT_TRUE(enter(CORE, CORE_AE, 4.5));
    EXPECT_EQ(shown(), (std::vector<Msg>{Warning("Core effective area value \nmust be between 0 and 4")}));
    EXPECT_TRUE(Dimmed(CORE, CORE_DONE));
    ASSERT_TRUE(enter(CORE, CORE_AE, 1.1));
    EXPECT_FALSE(Dimmed(CORE, CORE_DONE));
    // The 18 is the bank's SENSE_MAXIPK, 0.45 the chosen inductance and 1.1 the area: 81 / 0.385
    // is about 210.4 turns.
    EXPECT_NEAR(V(CORE, CORE_NP), 18 * 0.45 * 10 / (1.1 * 0.35), 1e-9);
    ASSERT_TRUE(enter(CORE, CORE_ML, 90));
    ASSERT_TRUE(enter(CORE, CORE_GAP, 1.2));
    const double ilrms = V(CURRENTS, CURRENTS_ILRMS);
    // The length of 90 over the gap of 1.2 gives 75, so the expected value is 1.89 times the
    // squared inductor current.
    EXPECT_NEAR(V(CORE, CORE_VMIN), 0.45 * (90 / 1.2) * 56 * ilrms * ilrms / 1000, 1e-9);
    ASSERT_TRUE(press(CORE, CORE_DONE));
    EXPECT_FALSE(Shown(CORE));
    EXPECT_FALSE(PanelDimmed(INDUCTOR));
}

TEST_F(CorvanePanels, MosfetPanel)
{
    designUpTo(MAIN_MOSFET);
    ASSERT_TRUE(press(MAIN, MAIN_MOSFET));
    // Follows from the 400 V output, and the diode panel shows the same 480.
    EXPECT_EQ(V(MOSFET, MOSFET_BRDSS), 480);
    ASSERT_TRUE(enter(MOSFET, MOSFET_TF, 20));
    ASSERT_TRUE(enter(MOSFET, MOSFET_CD, 100));
    ASSERT_EQ(panels::GetPlotCount(H(MOSFET), MOSFET_GRAPH), 4);
    const std::uint32_t colors[4] = {0xFF0000, 0x0000FF, 0xFF00FF, 0x000000};
    for (int i = 0; i < 4; ++i) {
        std::vector<double> x, y;
        std::uint32_t color = 0;
        int style = -1;
        ASSERT_EQ(panels::GetPlotData(H(MOSFET), MOSFET_GRAPH, i, x, y, color, style), panels::kNoError);
        EXPECT_EQ(y.size(), 1000u);
        EXPECT_EQ(color, colors[i]);
        EXPECT_EQ(style, i == 3 ? 5 : panels::VAL_THIN_LINE);
    }
    // The x axis reads in volts of the line: index i is 90 + 175 i / 1000 V rms.
    double gain = 0, offset = 0;
    panels::GetCtrlAttribute(H(MOSFET), MOSFET_GRAPH, panels::ATTR_XAXIS_GAIN, gain);
    panels::GetCtrlAttribute(H(MOSFET), MOSFET_GRAPH, panels::ATTR_XAXIS_OFFSET, offset);
    // With 1000 points the last index is 999, so the axis ends at 90 + 174.825 = 264.825 V, just
    // short of 265.
    EXPECT_DOUBLE_EQ(offset + 999 * gain, S().mos.in[999]);
    EXPECT_EQ(offset, 90);
    // Pmax stays dimmed until the worst case has been computed.
    EXPECT_TRUE(Dimmed(MOSFET, MOSFET_PMAX));

    // This title is "Warning" and not "WARNING", so the Warning helper cannot build it.
    const Msg ron{"Warning", "Rds(on) value must be in the range \nfrom 0 to 1000mhoms"};
    // Zero to 1000 is checked close to its lower end and at its upper one. The valid 400 comes
    // last because the worst case below needs a usable resistance and an enabled button.
    struct { double value; bool ok; } cases[] = {{0.001, true}, {1000, true}, {1000.5, false}, {400, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(enter(MOSFET, MOSFET_RON, c.value));
        EXPECT_EQ(shown(), c.ok ? std::vector<Msg>{} : std::vector<Msg>{ron}) << c.value;
        EXPECT_EQ(Dimmed(MOSFET, MOSFET_WORST), !c.ok);
    }
    ASSERT_TRUE(press(MOSFET, MOSFET_WORST));
    EXPECT_FALSE(Dimmed(MOSFET, MOSFET_PMAX));
    const auto& m = S().mos;
    // The worst case is the larger of the losses at the two ends of the line voltage range, not a
    // search over all 1000 points.
    EXPECT_EQ(V(MOSFET, MOSFET_PMAX), std::max(m.Ptot[0], m.Ptot[999]));
    // The numerator is 125 less the 50 degC typed as the ambient requirement, so 75 degrees are
    // shared over the loss.
    EXPECT_NEAR(V(MOSFET, MOSFET_RTHM), (125 - 50) / V(MOSFET, MOSFET_PMAX), 1e-12);
    ASSERT_TRUE(press(MOSFET, MOSFET_DONE));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_DIODE));
}

TEST_F(CorvanePanels, WorstCaseRefusesAZeroParameter)
{
    // The parameters start at zero; one of them left so, or typed in as zero, is refused.
    struct { double Ron, Tf, Cd; } cases[] = {{0, 0, 0}, {400, 0, 100}, {400, 20, 0}};
    designAndCurrents();
    // Enabling the buttons directly skips the steps in between, which would otherwise demand valid
    // parts.
    for (int b : {MAIN_SENSE, MAIN_INDUCTOR, MAIN_MOSFET})
        undim(MAIN, b);
    for (const auto& c : cases) {
        // The sums 0, 500 and 420 differ, so a failure message tells which case it came from.
        SCOPED_TRACE(c.Ron + c.Tf + c.Cd);
        panels::SetCtrlVal(H(MOSFET), MOSFET_RON, c.Ron);
        panels::SetCtrlVal(H(MOSFET), MOSFET_TF, c.Tf);
        panels::SetCtrlVal(H(MOSFET), MOSFET_CD, c.Cd);
        ASSERT_TRUE(press(MAIN, MAIN_MOSFET));
        // Anything shown while the panel opened is dropped, leaving the refusal as the one message
        // expected.
        driver->clearPopups();
        const double before = V(MOSFET, MOSFET_PMAX);
        ASSERT_TRUE(press(MOSFET, MOSFET_WORST));
        EXPECT_EQ(shown(), (std::vector<Msg>{Warning("ALL mosfet parameters must be\n higher than 0")}));
        // A refused computation must leave the earlier result untouched and still dimmed.
        EXPECT_EQ(V(MOSFET, MOSFET_PMAX), before);
        EXPECT_TRUE(Dimmed(MOSFET, MOSFET_PMAX));
        ASSERT_TRUE(press(MOSFET, MOSFET_DONE));
    }
}

TEST_F(CorvanePanels, DiodePanel)
{
    designAndCurrents();
    undim(MAIN, MAIN_DIODE);
    ASSERT_TRUE(press(MAIN, MAIN_DIODE));
    EXPECT_TRUE(std::isinf(V(DIODE, DIODE_RTHD)));  // nothing entered yet: no loss, no thermal limit
    panels::SetCtrlVal(H(DIODE), DIODE_VF, 1.0);
    panels::SetCtrlVal(H(DIODE), DIODE_RD, 50.0);
    // The two values were written without a commit, so the panel is closed and opened again to
    // have them computed.
    ASSERT_TRUE(press(DIODE, DIODE_DONE));
    ASSERT_TRUE(press(MAIN, MAIN_DIODE));
    EXPECT_DOUBLE_EQ(V(DIODE, DIODE_VR), 480);
    EXPECT_DOUBLE_EQ(V(DIODE, DIODE_ID), 750);
    EXPECT_NEAR(V(DIODE, DIODE_PDIOD), 0.27800172459415734, 1e-12);  // Vf 1 V, Rd 50 mohm; reference.py
    ASSERT_TRUE(enter(DIODE, DIODE_RD, 0));
    // Without resistance the loss is the forward drop alone: 1 V times 100 W / 400 V = 0.25 W. The
    // 50 mohm had added about 0.028 W.
    EXPECT_NEAR(V(DIODE, DIODE_PDIOD), 0.25, 1e-12);
    EXPECT_NEAR(V(DIODE, DIODE_RTHD), 75 / 0.25, 1e-9);
    ASSERT_TRUE(press(DIODE, DIODE_DONE));
    EXPECT_FALSE(Dimmed(MAIN, MAIN_INCAP));
}

TEST_F(CorvanePanels, ProjectEntriesBeyondTheDesignAreKeptFromTheLastLoad)
{
    TempFolder tmp;
    {
        // The enclosing block closes the stream, so the file is complete before it is loaded.
        std::ofstream out("extra.ini");
        // Entries 0 to 8 become 100 to 108, load and top get 1 and 2, and the rest hold their own
        // index, which makes a shifted entry show up in the copy.
        for (int i = 0; i < 100; ++i)
            out << (i < 9 ? 100 + i : i == 29 ? 1 : i == 30 ? 2 : i) << "\n";
    }
    driver->answerFile("extra.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    driver->answerFile("copy.ini");
    ASSERT_TRUE(press(MAIN, MAIN_SAVE));
    const auto lines = readLines("copy.ini");
    ASSERT_EQ(lines.size(), 100u);
    // No control holds these entries, so they can reach the copy only if the program keeps them
    // between load and save.
    for (int i = 41; i < 100; ++i)
        EXPECT_EQ(std::stod(lines[i]), i) << i;
    EXPECT_EQ(std::stod(lines[0]), 100);
    EXPECT_EQ(std::stod(lines[29]), 1);
    EXPECT_EQ(std::stod(lines[30]), 2);
}

TEST_F(CorvanePanels, ShortUnreadableAndCancelledLoads)
{
    TempFolder tmp;
    std::ofstream("short.txt") << "95, 250\t60\n";
    driver->answerFile("short.txt");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_EQ(V(MAIN, MAIN_VIN_MIN), 95);
    EXPECT_EQ(V(MAIN, MAIN_VIN_MAX), 250);
    EXPECT_EQ(V(MAIN, MAIN_LINE_FREQ), 60);
    // Entries absent from a short file are loaded as zeros and replace what the panels showed
    // before.
    EXPECT_EQ(V(MAIN, MAIN_VOUT), 0);
    EXPECT_EQ(V(INDUCTOR, INDUCTOR_TRUEL), 0);
    EXPECT_EQ(TestDriver::panelTitle(H(MAIN)), "short.txt");

    std::ofstream("hidden.ini") << "120\n";
    std::filesystem::permissions("hidden.ini", std::filesystem::perms::none,
                                 std::filesystem::perm_options::replace);
    // Emptying the list here makes the three popups counted below exactly those of the three loads
    // that follow.
    driver->clearPopups();
    driver->answerFile("no-such.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    driver->answerFile("hidden.ini");  // nobody may read it, the super-user included
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    driver->cancelFile();
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    EXPECT_EQ(TestDriver::panelTitle(H(MAIN)), "short.txt");
    EXPECT_EQ(V(MAIN, MAIN_VIN_MIN), 95);
    // Failed and cancelled loads are silent and leave the title and the values of the last good
    // load in place.
    EXPECT_TRUE(driver->messages().empty());
    ASSERT_EQ(driver->popups().size(), 3u);
    EXPECT_EQ(driver->popups()[0].title, "Load settings");
    EXPECT_EQ(driver->popups()[0].defaultPattern, "*.ini");
    EXPECT_EQ(driver->popups()[0].patternList, "*.ini;*.txt");
    EXPECT_EQ(driver->popups()[0].button, panels::FileButton::Load);
}

TEST_F(CorvanePanels, ANameTypedWithoutExtensionIsSavedAsAProjectAndFoundAgain)
{
    TempFolder tmp;
    std::filesystem::create_directory("projects");
    // The folder is compared with the one the dialog reports, which is absolute although the name
    // typed is relative.
    const std::string folder = std::filesystem::absolute("projects").string();
    driver->answerFile("projects/pfc150w");
    ASSERT_TRUE(press(MAIN, MAIN_SAVE));
    EXPECT_TRUE(std::filesystem::exists("projects/pfc150w.ini"));
    EXPECT_FALSE(std::filesystem::exists("projects/pfc150w"));
    // The load dialog opens where the project went, and lists it under its filter.
    driver->answerFile(folder + "/pfc150w.ini");
    ASSERT_TRUE(press(MAIN, MAIN_LOAD));
    ASSERT_EQ(driver->popups().size(), 2u);
    EXPECT_EQ(driver->popups()[1].folder, folder);
    // The title shows the file name with the added extension and without its folder.
    EXPECT_EQ(TestDriver::panelTitle(H(MAIN)), "pfc150w.ini");
    EXPECT_TRUE(driver->messages().empty());
}

TEST_F(CorvanePanels, SavingToAFileThatCannotBeWritten)
{
    TempFolder tmp;
    std::filesystem::create_directory("taken.ini");  // a name that cannot be opened for writing
    std::ofstream("locked.ini") << "1\n";             // read-only, for the super-user too
    std::filesystem::permissions("locked.ini", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    for (const char* target : {"taken.ini", "locked.ini"}) {
        SCOPED_TRACE(target);
        // Cleared for each target, so that popup 0 is the save dialog of this round.
        driver->clearPopups();
        driver->answerFile(target);
        ASSERT_TRUE(press(MAIN, MAIN_SAVE));
        EXPECT_EQ(driver->messages(),
                  (std::vector<Msg>{{"Error", "This file exists with Read Only attributes\n"
                                              "Please use a different file name"}}));
        EXPECT_EQ(S().d.Vin_min, 90);  // the design was read from the panels all the same
        EXPECT_EQ(driver->popups()[0].title, "Save settings");
        EXPECT_EQ(driver->popups()[0].button, panels::FileButton::Save);
    }
    std::ifstream in("locked.ini");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "1\n");
}

TEST_F(CorvanePanels, ExitAsksToSave)
{
    TempFolder tmp;
    // Answer 0 declines saving and 1 accepts. Accepting and then cancelling the file dialog writes
    // nothing, yet the program still quits.
    struct { int answer; bool chooseFile; bool written; } cases[] = {
        {0, false, false}, {1, false, false}, {1, true, true}};
    for (const auto& c : cases) {
        // Removed in each round, so that a file found afterwards was written by this case.
        std::filesystem::remove("exit.ini");
        driver->clearPopups();
        driver->answerConfirm(c.answer);
        if (c.chooseFile)
            driver->answerFile("exit.ini");
        else if (c.answer == 1)
            driver->cancelFile();
        ASSERT_TRUE(press(MAIN, MAIN_EXIT));
        EXPECT_TRUE(panels::QuitRequested());
        ASSERT_FALSE(driver->popups().empty());
        EXPECT_EQ(driver->popups()[0].title, "WARNING");
        EXPECT_EQ(driver->popups()[0].text, "Do you want to save the project?");
        EXPECT_EQ(std::filesystem::exists("exit.ini"), c.written) << c.answer;
        // Fails if the program skipped a question for which an answer was prepared.
        driver->verifyAnswersUsed();
        // The program has quit at this point, so the next case needs fresh state, no panels and a
        // new start, in that order.
        ResetState();
        panels::DiscardAllPanels();  // forgets the quit request
        ASSERT_EQ(StartUp(), 0);
    }
}

TEST_F(CorvanePanels, PrintsTheMainPanelAndTheSummaryAsTwoJobs)
{
    TempFolder tmp;
    // The two targets are queued in job order: the main panel first, then the summary.
    driver->printToPdf((tmp.path() / "main.pdf").string());
    driver->printToPdf((tmp.path() / "summary.pdf").string());
    ASSERT_TRUE(press(MAIN, MAIN_PRINT));
    const auto& jobs = driver->printJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].panelNumber, MAIN);
    EXPECT_EQ(jobs[1].panelNumber, SUMMARY);
    // The two jobs differ in orientation, 0 for the main panel and 1 for the summary.
    EXPECT_EQ(jobs[0].orientation, 0);
    EXPECT_EQ(jobs[1].orientation, 1);
    for (const auto& j : jobs) {
        EXPECT_EQ(j.color, 1);
        EXPECT_EQ(j.scaleToPage, 1);
    }
    EXPECT_FALSE(PanelDimmed(MAIN));
}

TEST_F(CorvanePanels, HelpPanels)
{
    // The sense panel is the exception: it stays usable while its help is open, whereas the other
    // parents are dimmed.
    struct { int parent, button, help; bool parentDimmed; } cases[] = {
        {MAIN, MAIN_HELP, HELP_MAIN, true},           {SENSE, SENSE_HELP, HELP_SENSE, false},
        {INDUCTOR, INDUCTOR_HELP, HELP_INDUCTOR, true}, {CORE, CORE_HELP, HELP_CORE, true},
        {MOSFET, MOSFET_HELP, HELP_MOSFET, true},     {DIODE, DIODE_HELP, HELP_DIODE, true},
        {INCAP, INCAP_HELP, HELP_INCAP, true},         {OUTCAP, OUTCAP_HELP, HELP_OUTCAP, true},
        {MULT, MULT_HELP, HELP_MULT, true},           {ZCD, ZCD_HELP, HELP_ZCD, true},
        {FEED, FEED_HELP, HELP_FEED, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.help);
        // Parents are displayed directly instead of through their steps, because help needs no
        // design.
        panels::DisplayPanel(H(c.parent));
        ASSERT_TRUE(press(c.parent, c.button));
        EXPECT_TRUE(Shown(c.help));
        EXPECT_EQ(PanelDimmed(c.parent), c.parentDimmed);
        // The main help's control numbers are used for each help panel, so all of them must give
        // their text and close button the same numbers.
        EXPECT_GT(TestDriver::text(H(c.help), HELP_MAIN_TEXT).size(), 200u);
        ASSERT_TRUE(press(c.help, HELP_MAIN_CLOSE));
        EXPECT_FALSE(Shown(c.help));
        EXPECT_FALSE(PanelDimmed(c.parent));
        // The close box does the same.
        ASSERT_TRUE(press(c.parent, c.button));
        ASSERT_TRUE(driver->closeBox(H(c.help)));
        EXPECT_FALSE(Shown(c.help));
        EXPECT_FALSE(PanelDimmed(c.parent));
        // The main panel stays on screen; the other parents are hidden again before the next case.
        if (c.parent != MAIN)
            panels::HidePanel(H(c.parent));
    }
}
