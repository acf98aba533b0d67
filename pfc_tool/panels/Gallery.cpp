// corvane-gallery DIR: pictures of Corvane's panels in a representative state, one PNG per panel,
// taken while a whole design of the worked example (90-265 V rms, 400 V, 100 W) is carried through
// every step, with the graphs drawn, and the summary at the end; and the output capacitor with the
// red line of a hold-up it cannot meet.

#include "platform/common/PrivateUserFolders.h"

#include <QApplication>

#include <cstdio>
#include <string>

#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelNames.h"
#include "platform/panels/Panels.h"
#include "platform/panels/TestDriver.h"

using namespace corvane;

int main(int argc, char** argv)
{
    PrivateUserFolders folders;   // nothing the windows do lands in the home folder
    if (argc < 2) {
        std::fprintf(stderr, "usage: corvane-gallery DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    QApplication app(argc, argv);
    panels::SetSystemAttribute(panels::ATTR_SCALE_PANELS_TO_SCREEN, 0);
    if (panels::InitRuntime() < 0)
        return 1;
    panels::SetResourceFolder(CORVANE_UIR_DIR);
    int failed = 0;
    panels::TestDriver::setFailureHandler([&](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++failed;
    });
    panels::TestDriver driver;
    driver.setScreenSize(1280, 1024);
    if (StartUp() < 0)
        return 1;
    auto h = [](int n) { return panels::TestDriver::handleOf(n); };
    auto save = [&](int n, const char* name) {
        if (panels::SavePanelPng(h(n), dir + "/corvane-" + name + ".png") != panels::kNoError)
            ++failed;
    };
    // Each step as a user takes it; a refused input or press counts as a failure.
    auto press = [&](int panel, int control) { failed += !driver.commit(h(panel), control); };
    auto enter = [&](int panel, int control, double v) { failed += !driver.enter(h(panel), control, v); };
    auto choose = [&](int panel, int control, double v) { failed += !driver.choose(h(panel), control, v); };

    save(MAIN, "main");
    save(HELP_MAIN, "help-main");
    const std::pair<int, double> requirements[] = {
        {MAIN_VIN_MIN, 90}, {MAIN_VIN_MAX, 265}, {MAIN_LINE_FREQ, 50}, {MAIN_VOUT, 400}, {MAIN_POUT, 100},
        {MAIN_EFFIC, 90},   {MAIN_PWM_FREQ, 40}, {MAIN_PFC, 0.99},     {MAIN_TMAX, 50}};
    for (const auto& [control, value] : requirements)
        enter(MAIN, control, value);
    press(MAIN, MAIN_DESIGN);
    press(MAIN, MAIN_CURRENTS);
    save(CURRENTS, "currents");
    press(CURRENTS, CURRENTS_DONE);

    press(MAIN, MAIN_SENSE);
    enter(SENSE, SENSE_RPARALLELE, 1);
    enter(SENSE, SENSE_SINGLE, 400);
    save(SENSE, "sense-resistor");
    save(HELP_SENSE, "help-sense-resistor");
    press(SENSE, SENSE_DONE);

    press(MAIN, MAIN_INDUCTOR);
    enter(INDUCTOR, INDUCTOR_TRUEL, 0.45);
    save(INDUCTOR, "inductor");
    save(HELP_INDUCTOR, "help-inductor");
    press(INDUCTOR, INDUCTOR_CORE);
    enter(CORE, CORE_AE, 1.1);
    enter(CORE, CORE_GAP, 1.2);
    enter(CORE, CORE_ML, 90);
    save(CORE, "core");
    save(HELP_CORE, "help-core");
    press(CORE, CORE_DONE);
    press(INDUCTOR, INDUCTOR_DONE);

    press(MAIN, MAIN_MOSFET);
    enter(MOSFET, MOSFET_RON, 400);
    enter(MOSFET, MOSFET_TF, 20);
    enter(MOSFET, MOSFET_CD, 100);
    press(MOSFET, MOSFET_WORST);
    save(MOSFET, "mosfet");
    save(HELP_MOSFET, "help-mosfet");
    press(MOSFET, MOSFET_DONE);

    press(MAIN, MAIN_DIODE);
    enter(DIODE, DIODE_VF, 1);
    enter(DIODE, DIODE_RD, 50);
    save(DIODE, "diode");
    save(HELP_DIODE, "help-diode");
    press(DIODE, DIODE_DONE);

    press(MAIN, MAIN_INCAP);
    enter(INCAP, INCAP_TRUCIN, 560);
    save(INCAP, "input-capacitor");
    save(HELP_INCAP, "help-input-capacitor");
    press(INCAP, INCAP_DONE);

    press(MAIN, MAIN_OUTCAP);
    enter(OUTCAP, OUTCAP_TRUCOUT, 100);
    save(OUTCAP, "output-capacitor");
    save(HELP_OUTCAP, "help-output-capacitor");
    // A hold-up that ends at the output voltage needs an infinite capacitor: the red line says so.
    enter(OUTCAP, OUTCAP_VOMIN, 400);
    save(OUTCAP, "output-capacitor-domain");
    enter(OUTCAP, OUTCAP_VOMIN, 320);
    press(OUTCAP, OUTCAP_DONE);

    press(MAIN, MAIN_MULT);
    enter(MULT, MULT_RLOWMULT, 12);
    enter(MULT, MULT_TRUERUPMULT, 1800);
    save(MULT, "multiplier");
    save(HELP_MULT, "help-multiplier");
    press(MULT, MULT_DONE);

    press(MAIN, MAIN_ZCD);
    choose(ZCD, ZCD_CIRCUIT, 0);
    enter(ZCD, ZCD_ACTR, 10);
    enter(ZCD, ZCD_RZCD, 13);
    save(ZCD, "zcd-winding");
    choose(ZCD, ZCD_CIRCUIT, 1);
    save(ZCD, "zcd-rc");
    save(HELP_ZCD, "help-zcd");
    choose(ZCD, ZCD_CIRCUIT, 0);
    press(ZCD, ZCD_DONE);

    press(MAIN, MAIN_FEEDBACK);
    enter(FEED, FEED_RHEFF, 1000);
    enter(FEED, FEED_RLEFF, 6.2893);
    choose(FEED, FEED_TOP, 2);
    // The network Propose gives for this design: 5.3 Hz with 47.5 degrees at 90 V rms, 19.7 Hz with
    // 52.7 degrees at 265 V rms, -20.7 dB at 100 Hz.
    enter(FEED, FEED_C1, 1.2);
    enter(FEED, FEED_R1, 16);
    enter(FEED, FEED_C2, 0.22);
    choose(FEED, FEED_LOAD, 1);
    press(FEED, FEED_COMPUTE);
    save(FEED, "feedback-loop");
    save(HELP_FEED, "help-feedback-loop");
    press(FEED, FEED_DONE);

    press(MAIN, MAIN_SUMMARY);
    save(SUMMARY, "summary");
    press(SUMMARY, SUMMARY_DONE);
    save(MAIN, "main-after-design");
    if (!driver.messages().empty())
        for (const auto& [title, text] : driver.messages())
            std::fprintf(stderr, "unexpected message %s: %s\n", title.c_str(), text.c_str());
    return failed == 0 && driver.messages().empty() ? 0 : 1;
}
