/*
 * Ties the panels to the step functions through tables of project slots, design steps and help
 * panels. RegisterCallbacks turns the step and help tables into named callbacks, StartUp then
 * loads the panels, and from there the event loop drives the tool. Step actions work on the single
 * State behind S(), and the red lines are redrawn from that same design afterwards. Saving gathers
 * the panel fields into the design and writes the file from it; loading goes the other way. A new
 * step or help panel therefore needs its table row as well as its functions.
 */
#include "pfc_tool/panels/Corvane.h"

#include <initializer_list>

#include "pfc_tool/calc/ProjectFile.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "pfc_tool/panels/Steps.h"

namespace corvane {

namespace {

// The order in which the panels are loaded at start.
constexpr int kLoadOrder[] = {MAIN, CURRENTS, INCAP, MOSFET, INDUCTOR, MULT, FEED, DIODE, OUTCAP,
                              SENSE, ZCD, SUMMARY, CORE, HELP_MAIN, HELP_SENSE, HELP_INDUCTOR,
                              HELP_MOSFET, HELP_INCAP, HELP_DIODE, HELP_OUTCAP, HELP_MULT,
                              HELP_ZCD, HELP_FEED, HELP_CORE};

// Where each of the project entries 0 to 33 is read from when saving and written to when loading.
// The input capacitance (entry 17) is saved from the design, where its commit on the input-
// capacitor panel puts it, and loaded into that panel and the summary: the summary's field is
// only filled when the summary is shown, so a capacitance chosen since would be lost.
struct Slot {
    // The integer flag picks GetInt and SetInt over Get and Set. Only the load and network
    // selections, entries 29 and 30, carry it.
    int panel, control;
    bool integer;
};
constexpr int kTruCinEntry = 17;
// A row's position is its entry number in the project, so inserting or reordering rows would
// change what existing files mean. FEED_LOAD sits at 29, a number load_file relies on.
constexpr Slot kSlots[34] = {
    {MAIN, MAIN_VIN_MIN, false},     {MAIN, MAIN_VIN_MAX, false},     {MAIN, MAIN_LINE_FREQ, false},
    {MAIN, MAIN_VOUT, false},        {MAIN, MAIN_POUT, false},        {MAIN, MAIN_EFFIC, false},
    {MAIN, MAIN_PWM_FREQ, false},    {MAIN, MAIN_PFC, false},         {MAIN, MAIN_TMAX, false},
    {SENSE, SENSE_RPARALLELE, false}, {SENSE, SENSE_SINGLE, false},   {INDUCTOR, INDUCTOR_TRUEL, false},
    {MOSFET, MOSFET_RON, false},     {MOSFET, MOSFET_TF, false},      {MOSFET, MOSFET_CD, false},
    {DIODE, DIODE_VF, false},        {DIODE, DIODE_RD, false},        {SUMMARY, SUMMARY_CIN, false},
    {OUTCAP, OUTCAP_TRUCOUT, false}, {MULT, MULT_RLOWMULT, false},    {MULT, MULT_TRUERUPMULT, false},
    {ZCD, ZCD_CIRCUIT, false},       {ZCD, ZCD_ACTR, false},          {ZCD, ZCD_RZCD, false},
    {FEED, FEED_OVP, false},         {FEED, FEED_RHEFF, false},       {FEED, FEED_RLEFF, false},
    {FEED, FEED_VAC, false},         {FEED, FEED_PO, false},          {FEED, FEED_LOAD, true},
    {FEED, FEED_TOP, true},          {FEED, FEED_C1, false},          {FEED, FEED_R1, false},
    {FEED, FEED_C2, false}};

// One step of the design chain: its open and close actions, its panel and Done button, the
// main-panel button that opens it, and whether its close action has a check of its own.
struct Step {
    const char* open;
    const char* close;
    int panel, done;
    void (*opening)();
    void (*closing)();
    // Tells closeBoxAction to call closing even while the Done button is dimmed; set for the
    // inductor, multiplier and ZCD steps.
    bool checked;
};
// Has no OpenOver of its own, unlike the openers below, which put their panel over the main one
// before the step function runs.
void openCurrents() { calcola(); }
void openSense() { OpenOver(SENSE, MAIN); resistenza_sense(); }
void openInductor() { OpenOver(INDUCTOR, MAIN); boost_ind(); }
void openMosfet() { OpenOver(MOSFET, MAIN); powmos(); }
void openDiode() { OpenOver(DIODE, MAIN); diodo(); }
void openInputCap() { OpenOver(INCAP, MAIN); inputCap(); }
void openOutputCap() { OpenOver(OUTCAP, MAIN); outputCap(); }
void openMultiplier() { OpenOver(MULT, MAIN); multNET(); }
void openZcd() { OpenOver(ZCD, MAIN); ZCDc(); }
void openFeedback() { OpenOver(FEED, MAIN); feedandOVP(); }
constexpr Step kSteps[] = {
    {"calcola", "close_curr", CURRENTS, CURRENTS_DONE, openCurrents, close_curr, false},
    {"panel_senseres", "close_Rsns", SENSE, SENSE_DONE, openSense, close_Rsns, false},
    {"panel_boost_ind", "close_ind", INDUCTOR, INDUCTOR_DONE, openInductor, close_ind, true},
    {"panel_m", "close_mos", MOSFET, MOSFET_DONE, openMosfet, close_mos, false},
    {"panel_boost_diode", "close_diodo", DIODE, DIODE_DONE, openDiode, close_diodo, false},
    {"panel_in_cap", "close_incap", INCAP, INCAP_DONE, openInputCap, close_incap, false},
    {"panel_out_cap", "close_outcap", OUTCAP, OUTCAP_DONE, openOutputCap, close_outcap, false},
    {"panel_mult", "close_mult", MULT, MULT_DONE, openMultiplier, close_mult, true},
    {"panel_zcd", "close_ZCD", ZCD, ZCD_DONE, openZcd, close_ZCD, true},
    {"panel_feed", "close_feed", FEED, FEED_DONE, openFeedback, close_feed, false},
    {"mostra", "close_show", SUMMARY, SUMMARY_DONE, mostra, close_show, false},
};

// A help panel over its parent; the sense-resistor help leaves its parent usable.
struct Help {
    const char* open;
    const char* close;
    int panel;
    int parent;
};
constexpr Help kHelps[] = {
    {"inhelp", "closeHin", HELP_MAIN, MAIN},         {"Rsnshelp", "closeHRsns", HELP_SENSE, SENSE},
    {"boostinhelp", "closeHboostin", HELP_INDUCTOR, INDUCTOR},
    {"chokehelp", "closeHchoke", HELP_CORE, CORE},   {"moshelp", "closeHmos", HELP_MOSFET, MOSFET},
    {"diodohelp", "closeHdiodo", HELP_DIODE, DIODE}, {"Cinhelp", "closeHCin", HELP_INCAP, INCAP},
    {"Couthelp", "closeHCout", HELP_OUTCAP, OUTCAP}, {"multhelp", "closeHmult", HELP_MULT, MULT},
    {"zcdhelp", "closeHzcd", HELP_ZCD, ZCD},         {"feedhelp", "closeHfeed", HELP_FEED, FEED}};

// Every action ends with the step panels' red lines, so they stand for the values shown.
void onCommit(const char* name, void (*fn)())
{
    // The lambda copies the function pointer, so it stays valid after this call returns. Events
    // other than a commit are ignored. The red lines come after fn because they are computed from
    // the design that fn may just have changed.
    panels::RegisterCallback(name, [fn](int, int, int event, void*) {
        if (event == panels::EVENT_COMMIT) {
            fn();
            showDomainLines();
        }
        return 0;
    });
}

void onCommitControl(const char* name, void (*fn)(int))
{
    // Passes the control on so that one function can serve several fields: componentCommit, for
    // example, picks C1, R1 or C2 by it.
    panels::RegisterCallback(name, [fn](int, int control, int event, void*) {
        if (event == panels::EVENT_COMMIT) {
            fn(control);
            showDomainLines();
        }
        return 0;
    });
}

void nothing(std::initializer_list<const char*> names)
{
    // A handler that ignores its events gives these names a registered callback too, without
    // touching the design or the red lines.
    for (const char* name : names)
        panels::RegisterCallback(name, [](int, int, int, void*) { return 0; });
}

// The close box of a window does what its close button does (the main panel's: exit). A step
// whose close has a check runs it, and stays open when it fails; a step whose Done button is
// dimmed closes without enabling the next step, as a step left unfinished.
void closeBoxAction(int panelNumber);

} // namespace

State& S()
{
    // Built on the first call and kept until the program ends. ResetState assigns into this same
    // object, so references such as those to S().d stay good across a reset.
    static State s;
    return s;
}

void ResetState()
{
    State& s = S();
    // The panel handles are not cleared: the panels stay loaded and are still reached through
    // them.
    s.d = pfc::Design{};
    s.path.clear();
    s.drive.clear();
    s.directory.clear();
    s.fileName.clear();
}

// ---- Design, project, exit, print ----------------------------------------------------------------

static void design()
{
    // Starts the chain at the currents step: the buttons dimmed here come back as steps are
    // closed; close_incap, for instance, enables the output capacitor.
    Enable(MAIN, MAIN_SUMMARY, true);
    panels::SetCtrlAttribute(H(MAIN), MAIN_SUMMARY, panels::ATTR_CMD_BUTTON_COLOR,
                             static_cast<int>(panels::VAL_WHITE));
    Enable(MAIN, {MAIN_INDUCTOR, MAIN_MOSFET, MAIN_DIODE, MAIN_INCAP, MAIN_OUTCAP, MAIN_MULT, MAIN_ZCD,
                  MAIN_FEEDBACK},
           false);
    Enable(MAIN, MAIN_CURRENTS, true);
    conti();
}

static bool chooseFile(const char* title, panels::FileButton button)
{
    std::string path;
    const int chosen = panels::FileSelectPopup("", "*.ini", "*.ini;*.txt", title, button, false,
                                               false, true, true, path);
    // A cancelled dialog leaves the previous S().path in place, since the path is stored only
    // after this test.
    if (chosen == panels::VAL_NO_FILE_SELECTED)
        return false;
    S().path = path;
    return true;
}

void save_file()
{
    if (!chooseFile("Save settings", panels::FileButton::Save))
        return;
    pfc::Design& d = S().d;
    // Starting from the design fills entry 17, which the loop below skips; the entries of the
    // other slots are then overwritten with what the panels show.
    pfc::ProjectArray a = pfc::projectFromDesign(d);
    for (int i = 0; i < 34; ++i) {
        const Slot& s = kSlots[i];
        if (i != kTruCinEntry)
            a[i] = s.integer ? GetInt(s.panel, s.control) : Get(s.panel, s.control);
    }
    // designFromProject may replace d.project, so a copy is put back afterwards: saving leaves
    // that array as it was, while the design fields take the panels' values.
    const std::array<double, pfc::kProjectEntries> lastLoaded = d.project;
    pfc::designFromProject(d, a);
    d.project = lastLoaded;
    // The file is written from the design rather than from the array a, so it stores what the
    // design now holds. If writing fails, the design still keeps the values just read from the
    // panels.
    if (!pfc::saveProjectFile(S().path, pfc::projectFromDesign(d)))
        panels::MessagePopup("Error",
                             "This file exists with Read Only attributes\nPlease use a different file name");
}

void load_file()
{
    if (!chooseFile("Load settings", panels::FileButton::Load))
        return;
    // A file that yields no project returns before the design or the panels are touched; only
    // S().path has changed by then.
    const auto a = pfc::loadProjectFile(S().path);
    if (!a)
        return;
    pfc::Design& d = S().d;
    // Must come before the loop, which takes the two integer fields from d.load and d.top.
    pfc::designFromProject(d, *a);
    for (int i = 0; i < 34; ++i) {
        const Slot& s = kSlots[i];
        // Only entries 29 and 30 are integer slots, so anything but 29 means the network
        // selection. A third integer slot would need its own case here, or its control would be
        // given d.top.
        if (s.integer)
            SetInt(s.panel, s.control, i == 29 ? d.load : d.top);
        else
            Set(s.panel, s.control, (*a)[static_cast<std::size_t>(i)]);
    }
    // The loop has put entry 17 into the summary only, so the input-capacitor panel gets its value
    // separately.
    Set(INCAP, INCAP_TRUCIN, d.truCin);
    // The feedback panel shows the fields of the loaded network.
    elementi();
    panels::SplitPath(S().path, S().drive, S().directory, S().fileName);
    panels::SetPanelAttribute(H(MAIN), panels::ATTR_TITLE, S().fileName);
    // Unlike design(), a loaded project opens all the listed steps at once: their values came with
    // the file, not from closing one step after another.
    Enable(MAIN, {MAIN_SUMMARY, MAIN_INDUCTOR, MAIN_MOSFET, MAIN_DIODE, MAIN_INCAP, MAIN_OUTCAP, MAIN_MULT,
                  MAIN_ZCD, MAIN_FEEDBACK, MAIN_CURRENTS, MAIN_SENSE},
           true);
    conti();
    componenti();
    showLoadedDesign();
}

static void ESCI()
{
    // Answer 1 saves first; any other answer goes straight to quitting.
    if (panels::ConfirmPopup("WARNING", "Do you want to save the project?") == 1)
        save_file();
    panels::QuitUserInterface(0);
}

static void print_show()
{
    panels::SetPrintAttribute(panels::ATTR_PRINT_COLOR, 1);
    panels::SetPrintAttribute(panels::ATTR_PRINT_SCALE_TO_PAGE, 1);
    panels::SetPrintAttribute(panels::ATTR_PRINT_ORIENTATION, panels::VAL_PORTRAIT);
    panels::PrintPanel(H(MAIN));
    // The orientation is set again before the second PrintPanel, so the main panel prints in
    // portrait and the summary in landscape; the colour and scaling settings are made once for
    // both.
    panels::SetPrintAttribute(panels::ATTR_PRINT_ORIENTATION, panels::VAL_LANDSCAPE);
    panels::PrintPanel(H(SUMMARY));
    EnablePanel(MAIN, true);
}

namespace {

void closeBoxAction(int panelNumber)
{
    if (panelNumber == MAIN) {
        ESCI();
        return;
    }
    // CORE has no row in kSteps, since it is opened from the inductor panel, so its close action
    // is named here.
    if (panelNumber == CORE) {
        close_ch();
        return;
    }
    for (const Step& s : kSteps) {
        if (s.panel != panelNumber)
            continue;
        int dimmed = 0;
        panels::GetCtrlAttribute(H(s.panel), s.done, panels::ATTR_DIMMED, dimmed);
        // An unchecked step with Done dimmed skips closing: for the output capacitor only
        // CloseBack runs, and MAIN_MULT stays as it was. With Done live, or for a checked step,
        // the closing function decides what happens next.
        if (s.checked || !dimmed)
            s.closing();
        else
            CloseBack(s.panel, MAIN);
        return;
    }
    for (const Help& h : kHelps) {
        if (h.panel == panelNumber) {
            CloseBack(h.panel, h.parent);
            return;
        }
    }
}

} // namespace

// ---- Registration and start ------------------------------------------------------------------------

void RegisterCallbacks()
{
    onCommit("design", design);
    onCommit("CARICA", load_file);
    onCommit("SALVA", save_file);
    onCommit("ESCI", ESCI);
    onCommit("print_show", print_show);

    for (const char* f : {"min_input_volt", "max_input_volt", "frequenza", "V_uscita", "P_uscita",
                          "eff", "min_pwm_freq", "pow_fact", "max_amb_temp"})
        onCommitControl(f, inputField);

    // Both callbacks come from the row that closeBoxAction also searches, so the close button and
    // the window's close box share one closing function.
    for (const Step& s : kSteps) {
        onCommit(s.open, s.opening);
        onCommit(s.close, s.closing);
    }

    // Functions registered with onCommit are not told which field changed: both sense fields call
    // senseCommit with no argument to tell them apart.
    onCommit("R_parall", senseCommit);
    onCommit("Rsingl", senseCommit);
    onCommit("sceL", sceL);
    onCommit("choke", choke);
    onCommitControl("effar", coreField);
    onCommitControl("gaplung", coreField);
    onCommitControl("lengmag", coreField);
    onCommit("close_ch", close_ch);
    onCommitControl("chanR", mosParam);
    onCommitControl("cur_fall_time", mosParam);
    onCommitControl("drainC", mosParam);
    onCommit("perd", perd);
    onCommitControl("diodoVf", diodeField);
    onCommitControl("diodoRd", diodeField);

    onCommit("ripple", ripple);
    onCommit("Cintrue", Cintrue);
    onCommit("deltaV", deltaV);
    onCommit("hold", hold);
    onCommit("minout", minout);
    onCommit("Couttrue", Couttrue);
    onCommit("res_low", res_low);
    onCommit("res_hightrue", res_hightrue);
    onCommit("circ_ZCD", ZCDscelto);
    onCommit("Rturn", Rturn);
    onCommit("scelta_rzcd", scelta_rzcd);
    onCommit("vover", vover);
    onCommit("effRH", effRH);
    onCommit("effRL", effRL);
    onCommit("setpointRMS", setpointRMS);
    onCommit("setpointPout", setpointPout);
    onCommit("Comptop", Comptop);
    onCommit("loadC", loadC);
    onCommitControl("C1C", componentCommit);
    onCommitControl("R1R", componentCommit);
    onCommitControl("C2C", componentCommit);
    onCommit("Cstart", Cstart);
    onCommit("Cpropose", Cpropose);

    for (const Help& h : kHelps) {
        // The row is copied and captured by value, so both callbacks own their data after the loop
        // moves on. Unlike onCommit, they do not redraw the red lines, since showing or closing
        // help changes no design value.
        const Help help = h;
        panels::RegisterCallback(help.open, [help](int, int, int event, void*) {
            if (event != panels::EVENT_COMMIT)
                return 0;
            panels::DisplayPanel(H(help.panel));
            if (help.panel != HELP_SENSE)
                EnablePanel(help.parent, false);
            return 0;
        });
        panels::RegisterCallback(help.close, [help](int, int, int event, void*) {
            if (event == panels::EVENT_COMMIT)
                CloseBack(help.panel, help.parent);
            return 0;
        });
    }

    // Window close boxes.
    for (const char* name : {"main_panel", "close_box"}) {
        // The callback receives a panel handle, while closeBoxAction and the tables work with
        // panel numbers, hence the conversion. One handler can so serve many windows; events other
        // than a close are ignored.
        panels::RegisterCallback(name, [](int panel, int, int event, void*) {
            if (event == panels::EVENT_CLOSE)
                closeBoxAction(panels::PanelNumber(panel));
            return 0;
        });
    }

    // Display-only controls.
    nothing({"input_power", "out_curr", "RMS_in", "pk_tutti", "rms_ind", "ac_ind", "rms_sw",
             "rms_diode", "true_Rsns", "Rsns_rating", "PKmax", "max_Rsns", "Lb_max", "minvol",
             "minNp", "f_min_eff", "graph_fpwm", "max_Rth", "brakdown", "graph_losses", "max_loss",
             "diodoP", "diodoRth", "diodoVr", "diodoI", "in_cap", "out_cap", "Cout_rms", "msgfg",
             "rat_div", "res_high", "Rlowsugg", "dec", "msg0", "msg1", "msg2", "msg3", "minRzcd",
             "fig_RC", "figwind", "figRC", "fig_aux", "ratioN", "RLfb", "Vouteff", "RHfb",
             "grafmod", "grafmarg", "LBOM", "muHBOM", "CinBOM", "muLBOM", "RsBOM", "RFLBOM",
             "C2BOM", "R1BOM", "C1BOM", "RFHBOM", "CoutBOM", "mob", "stringBOM", "stringzcdBOM",
             "strssBOM", "strrcBOM", "NauxeCzcBOM", "RzcdBOM"});
}

bool LoadPanels()
{
    // A handle is filed under its panel number, not its place in the load order: INCAP, loaded
    // third, lands in panelHandle[INCAP]. The first failure stops the loop, and handles stored
    // before it stay.
    for (int n : kLoadOrder) {
        const int h = panels::LoadPanel(0, kUirFile, n);
        if (h < 0)
            return false;
        S().panelHandle[static_cast<std::size_t>(n)] = h;
    }
    return true;
}

int StartUp()
{
    // Callbacks are registered before the panels load, so no loaded panel is ever without them. A
    // load failure returns before anything is displayed.
    RegisterCallbacks();
    if (!LoadPanels())
        return -1;
    panels::DisplayPanel(H(MAIN));
    panels::SetPanelAttribute(H(MAIN), panels::ATTR_TITLE, "new");
    int height = 0, width = 0;
    panels::GetScreenSize(height, width);
    // Either dimension being short is enough to warn: 640 wide by 480 high does, exactly 800 by
    // 600 does not. The start goes on in both cases.
    if (height < 600 || width < 800)
        panels::MessagePopup("WARNING",
                             "for a good view, please, set your monitor \nresolution at least 600*800 pixels");
    return 0;
}

int WinMain()
{
    if (StartUp() < 0)
        return -1;
    // Blocks until the interface is quit, as ESCI does, so the 0 below means a normal exit and the
    // -1 above a failed panel load.
    panels::RunUserInterface();
    return 0;
}

} // namespace corvane
