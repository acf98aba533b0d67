/*
 * Drives the main window through a TestDriver, from start-up through the module buttons, click
 * areas and system menu to quitting and painting. A test usually enters a TempFolder, writes
 * System.cfg with SetSettings, creates the dialog, presses or clicks, and then compares the
 * recorded modal runs, messages and opened modules with the expected ones. System.cfg is addressed
 * by byte position and links the steps: start-up reads the welcome mark from byte 0, and the
 * flyback and RCC buttons read and write the bytes behind it. The settings must therefore be in
 * place before Create, which runs the whole start-up.
 */
#include "shell/MainDlg.h"

#include "platform/ui/TestDriver.h"
#include "shell/AboutDlg.h"
#include "shell/MainApp.h"
#include "shell/ModeDlg.h"
#include "shell/StartProgressDlg.h"
#include "shell/StartupFiles.h"
#include "shell/WelcomeDlg.h"

#include "shell/ShellTestSupport.h"
#include "TempFolder.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using shelltest::SetSettings;
using shelltest::SettingsBytes;

namespace {

// Takes the length explicitly because settings contain zero bytes, at which a plain literal would
// end. Literals are split after \0 when a digit follows, since "\01" would be read as one octal
// escape instead of a zero byte and the character '1'.
std::string B(const char* s, std::size_t n)
{
    return std::string(s, n);
}

const char* const kHint = "你可以通过 工具-选项设置 设定默认打开的模块!";
const char* const kEditWarning =
    "注意：建议使用图像界面，保留编辑框界面目的是做公式编辑使用，\n如果仍然要使用本模块，可以自己编写计算公式！";

// The data files by their names on disk, in the order start-up creates them.
const char* const kDataFiles[] = {
    "CCM Boost cfg.txt",         "CCM Buck cfg.txt",        "CCM Buck-Boost cfg.txt",
    "CCM反激变换器 cfg.txt",     "DC-DC Interface.txt",     "DCM Boost cfg.txt",
    "DCM Buck cfg.txt",          "DCM Buck-Boost cfg.txt",  "DCM反激变换器 cfg.txt",
    "Flyback Interface.txt",     "Forward Interface.txt",   "Full Bridge Interface.txt",
    "Half Bridge Interface.txt", "Push-Pull Interface.txt", "RCC cfg.txt",
    "RCC Interface.txt",         "半桥变换器 cfg.txt",      "全桥变换器 cfg.txt",
    "推挽变换器 cfg.txt",        "正激变换器 cfg.txt",
};

TEST(Startup, TheTwentyDataFilesByName)
{
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(shell::kStartupFiles.size(), std::size(kDataFiles));
    for (std::size_t i = 0; i < std::size(kDataFiles); ++i)
        EXPECT_STREQ(shell::kStartupFiles[i], kDataFiles[i]) << i;
}

TEST(Startup, FirstStartCreatesTheFilesAndShowsTheWelcome)
{
    TempFolder dir;
    ui::TestDriver drv;
    // The files and System.cfg are there before the animation runs; the welcome comes after it.
    bool filesBeforeAnimation = false;
    // The handler runs inside Create below, while the animation is open. The animation already
    // counts as a modal run at that point, so a size of 1 means no other dialog came before it.
    drv.OnModal(CStartProgressDlg::IDD, [&](ui::Dialog& d) {
        filesBeforeAnimation = fs::exists(settings::kFileName) && drv.modalRuns.size() == 1;
        for (const char* name : kDataFiles)
            filesBeforeAnimation = filesBeforeAnimation && fs::exists(name);
        auto* main = dynamic_cast<CMainDlg*>(d.GetParent());
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->StartupDone());
        EXPECT_EQ(main->m_topology, -1);
        EXPECT_EQ(main->m_frameColour, (ui::Rgb{0, 0, 0}));  // set only after the welcome
    });
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    EXPECT_TRUE(filesBeforeAnimation);
    for (const char* name : shell::kStartupFiles) { // each holds the end marker alone
        ASSERT_TRUE(fs::exists(name)) << name;
        EXPECT_EQ(fs::file_size(name), 1u) << name;
    }
    // The new file holds the light background pictures (bytes 10 to 12) and the welcome mark.
    EXPECT_EQ(SettingsBytes(), B("@\0\0\0\0\0\0\0\0\0" "000", 13));
    // The list gives the order of the modal windows as well as their number: animation first,
    // welcome second.
    EXPECT_EQ(drv.modalRuns, (std::vector<int>{CStartProgressDlg::IDD, CWelcomeDlg::IDD}));
    EXPECT_TRUE(drv.unanswered.empty());  // both ended themselves
    EXPECT_TRUE(dlg.StartupDone());
    EXPECT_EQ(dlg.m_frameColour, (ui::Rgb{255, 0, 0}));
    EXPECT_EQ(dlg.m_topology, -1);
    EXPECT_FALSE(dlg.m_proceed);
    EXPECT_FALSE(dlg.m_chosen);
    dlg.DestroyWindow();

    // The second start shows no welcome.
    auto& again = *new CMainDlg;  // modeless: frees itself when destroyed
    again.Create();
    // Two runs are left from the first start, so a third that is the animation leaves no room for
    // a welcome.
    EXPECT_EQ(drv.modalRuns.size(), 3u);
    EXPECT_EQ(drv.modalRuns.back(), CStartProgressDlg::IDD);
    again.DestroyWindow();
}

TEST(Startup, TheWelcomeShowsUnlessByteZeroIsTheMark)
{
    // The content of System.cfg before and after one start, and whether the welcome is expected in
    // between.
    struct Case {
        std::string before;
        bool welcome;
        std::string after;
    };
    const Case cases[] = {
        {"", true, "@"},
        {B("\0", 1), true, "@"},
        {"X1\0" "0", true, "@1\0" "0"},  // only byte 0 is written
        {" @", true, "@@"},
        {"@", false, "@"},
        {"@0\0" "1", false, "@0\0" "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        TempFolder dir;
        SetSettings(c.before);
        ui::TestDriver drv;
        auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
        dlg.Create();
        // The animation runs in both situations; only the welcome depends on byte 0.
        const std::vector<int> runs = c.welcome
                                          ? std::vector<int>{CStartProgressDlg::IDD, CWelcomeDlg::IDD}
                                          : std::vector<int>{CStartProgressDlg::IDD};
        EXPECT_EQ(drv.modalRuns, runs);
        EXPECT_EQ(SettingsBytes(), c.after);
        dlg.DestroyWindow();
    }
}

TEST(Startup, ExistingFilesKeepTheirContent)
{
    TempFolder dir;
    { std::ofstream("Flyback Interface.txt") << "#layout"; }
    // Builds four bytes: '@', '1', a zero byte and '1'. The length 3 keeps the zero byte, which
    // the appended "1" then follows.
    SetSettings(std::string("@1\0", 3) + "1");
    ui::TestDriver drv;
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    std::ifstream in("Flyback Interface.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "#layout");
    EXPECT_EQ(SettingsBytes(), std::string("@1\0", 3) + "1");
    dlg.DestroyWindow();
}

// A settings file that can be read but not written: its settings hold (no welcome after the mark)
// and the start says once that nothing will be saved; the file stays as it was.
TEST(Startup, AReadOnlySettingsFileIsHonouredAndToldOnce)
{
    // With the mark the start is silent apart from the message. With an empty file the welcome
    // still appears, but its mark cannot be stored, so the file must stay empty.
    for (const std::string& before : {std::string("@"), std::string("")}) {
        SCOPED_TRACE(testing::PrintToString(before));
        TempFolder dir;
        SetSettings(before);
        fs::permissions(settings::kFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        ui::TestDriver drv;
        auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
        dlg.Create();
        ASSERT_EQ(drv.messages.size(), 1u);
        EXPECT_EQ(drv.messages[0].text, "文件“System.cfg”只能读取，不能写入：\n设置将不能保存。");
        const std::vector<int> runs = before.empty()
                                          ? std::vector<int>{CStartProgressDlg::IDD, CWelcomeDlg::IDD}
                                          : std::vector<int>{CStartProgressDlg::IDD};
        EXPECT_EQ(drv.modalRuns, runs);
        EXPECT_EQ(SettingsBytes(), before);
        dlg.DestroyWindow();
    }
}

// Opening flyback and RCC from given settings, with the chooser answered as given.
enum class Choose { NotShown, KeepAndOk, EditBox, Schematic, Cancel };

// One press of the flyback or RCC button: the settings it starts from, the answer given in the
// chooser, and everything that must have happened afterwards.
struct OpenCase {
    const char* name;
    std::string settings;  // System.cfg before (byte 0 is '@')
    int button;
    Choose choose;
    // Left at 0 when no chooser is expected, and not compared then.
    int preselected;                     // radio the chooser showed set (when shown)
    std::vector<std::string> opened;     // modules opened
    // Compared only when the schematic module was opened; the other rows hold 0.
    char variant;                        // byte 5 when the schematic opener ran
    // The whole file is compared, so a byte written by mistake fails the case just as a missing
    // one does.
    std::string after;                   // System.cfg afterwards
    std::vector<std::string> messages;
};

TEST(ModuleButtons, FlybackAndRccChooseTheirInterface)
{
    // Byte 1 holds the flyback interface and byte 2 the RCC one, '0' for the edit box; byte 3 at
    // '0' asks each time; byte 4 at '1' means the hint was shown; byte 5 is the variant. So "@000"
    // with the schematic chosen becomes "@10010": byte 1 turns '1', the hint is marked in byte 4,
    // and the flyback variant '0' lands in byte 5. Writing past the end fills the gap with zero
    // bytes, as "@011" becoming '@', '0', '1', '1', zero, '1' shows. The edit-box warnings use
    // byte 14 for flyback and byte 15 for RCC, and go from '1' to '0' once shown.
    const OpenCase cases[] = {
        {"ask, edit box stored, schematic chosen", B("@000", 4), CMainDlg::kFlyback, Choose::Schematic,
         CModeDlg::kEditBox, {"schematic"}, '0', B("@10010", 6), {kHint}},
        {"ask, schematic stored, edit box chosen", B("@100", 4), CMainDlg::kFlyback, Choose::EditBox,
         CModeDlg::kSchematic, {"flyback"}, 0, B("@0001", 5), {kHint}},
        {"ask, hint already shown", B("@0001", 5), CMainDlg::kFlyback, Choose::KeepAndOk,
         CModeDlg::kEditBox, {"flyback"}, 0, B("@0001", 5), {}},
        {"ask RCC, byte 2 read and written", B("@100", 4), CMainDlg::kRcc, Choose::Schematic,
         CModeDlg::kEditBox, {"schematic"}, '1', B("@11011", 6), {kHint}},
        {"ask RCC, schematic stored in byte 2", B("@010", 4), CMainDlg::kRcc, Choose::KeepAndOk,
         CModeDlg::kSchematic, {"schematic"}, '1', B("@01011", 6), {kHint}},
        {"ask, byte 4 other than '1' shows the hint", B("@0000", 5), CMainDlg::kFlyback,
         Choose::KeepAndOk, CModeDlg::kEditBox, {"flyback"}, 0, B("@0001", 5), {kHint}},
        {"cancel RCC changes nothing", B("@110", 4), CMainDlg::kRcc, Choose::Cancel,
         CModeDlg::kSchematic, {}, 0, B("@110", 4), {}},
        {"cancel changes nothing", B("@000", 4), CMainDlg::kFlyback, Choose::Cancel,
         CModeDlg::kEditBox, {}, 0, B("@000", 4), {}},
        {"direct, flyback edit box", B("@0\0" "1", 4), CMainDlg::kFlyback, Choose::NotShown, 0,
         {"flyback"}, 0, B("@0\0" "1", 4), {}},
        {"direct, RCC schematic", B("@01" "1", 4), CMainDlg::kRcc, Choose::NotShown, 0,
         {"schematic"}, '1', B("@011\0" "1", 6), {}},
        {"direct, RCC edit box", B("@10" "1", 4), CMainDlg::kRcc, Choose::NotShown, 0, {"rcc"}, 0,
         B("@101", 4), {}},
        {"empty file: schematic, no chooser", "", CMainDlg::kFlyback, Choose::NotShown, 0,
         {"schematic"}, '0', B("@\0\0\0\0" "0", 6), {}},
        {"flyback warning once", B("@0\0" "1\0\0\0\0\0\0\0\0\0\0" "1", 15), CMainDlg::kFlyback,
         Choose::NotShown, 0, {"flyback"}, 0, B("@0\0" "1\0\0\0\0\0\0\0\0\0\0" "0", 15),
         {kEditWarning}},
        {"RCC warning once, byte 6 untouched", B("@\0" "01\0\0" "2\0\0\0\0\0\0\0\0" "1", 16),
         CMainDlg::kRcc, Choose::NotShown, 0, {"rcc"}, 0,
         B("@\0" "01\0\0" "2\0\0\0\0\0\0\0\0" "0", 16), {kEditWarning}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // Empty settings are replaced by the mark alone, which keeps the welcome out of the run.
        // Bytes 1 to 3 are still absent, so the press finds neither a '0' that asks nor a '0' that
        // selects the edit box.
        SetSettings(c.settings.empty() ? "@" : c.settings);
        ui::TestDriver drv;
        // Has to be alive before the button is pressed, because it takes the place of the real
        // module openers and records module, owner and variant.
        shelltest::StubOpeners stubs;
        auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
        dlg.Create();
        int shownSet = 0;
        if (c.choose != Choose::NotShown)
            drv.OnModal(CModeDlg::IDD, [&](ui::Dialog& d) {
                // Read before any radio button is pressed, so it is the preselection coming from
                // the settings and not the answer of this case.
                shownSet = d.GetCheckedRadioButton(CModeDlg::kEditBox, CModeDlg::kSchematic);
                if (c.choose == Choose::EditBox)
                    drv.Press(d, CModeDlg::kEditBox);
                if (c.choose == Choose::Schematic)
                    drv.Press(d, CModeDlg::kSchematic);
                // KeepAndOk presses no radio button and arrives here with the preselection
                // unchanged. Cancel leaves the chooser without storing anything.
                drv.Press(d, c.choose == Choose::Cancel ? ui::IDCANCEL : ui::IDOK);
            });
        // Start-up has already run its animation, so only the growth from here on tells whether
        // the button brought up the chooser.
        const std::size_t runsBefore = drv.modalRuns.size();
        drv.Press(dlg, c.button);
        const bool chooserShown = drv.modalRuns.size() > runsBefore;
        EXPECT_EQ(chooserShown, c.choose != Choose::NotShown);
        if (chooserShown) {
            EXPECT_EQ(drv.modalRuns.back(), CModeDlg::IDD);
            EXPECT_EQ(shownSet, c.preselected);
        }
        EXPECT_EQ(stubs.Modules(), c.opened);
        if (!stubs.opened.empty()) {
            EXPECT_EQ(stubs.opened[0].owner, &dlg);
            if (c.opened[0] == "schematic") {
                EXPECT_EQ(stubs.opened[0].variant, c.variant);
            }
        }
        EXPECT_EQ(SettingsBytes(), c.after);
        std::vector<std::string> texts;
        for (const auto& m : drv.messages)
            texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages);
        // The flag is set when a module is opened directly as well as after OK in the chooser;
        // cancelling is the one answer that leaves it false.
        EXPECT_EQ(dlg.m_proceed, c.choose != Choose::Cancel);
        dlg.DestroyWindow();
    }
}

TEST(ModuleButtons, EachButtonOpensItsModuleAndTheResonantOneNothing)
{
    TempFolder dir;
    SetSettings("@");
    ui::TestDriver drv;
    shelltest::StubOpeners stubs;
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    EXPECT_FALSE(dlg.GetDlgItem(CMainDlg::kResonant).IsEnabled());
    // The resonant button is pressed in the middle of the row, so the list below also shows that
    // the buttons after it still work.
    for (int id : {CMainDlg::kDcDc, CMainDlg::kForward, CMainDlg::kHalfBridge, CMainDlg::kResonant,
                   CMainDlg::kPushPull, CMainDlg::kFullBridge, CMainDlg::kLoop, CMainDlg::kKit})
        drv.Press(dlg, id);
    EXPECT_EQ(stubs.Modules(), (std::vector<std::string>{"dcdc", "forward", "halfbridge", "pushpull",
                                                         "fullbridge", "loop", "kit"}));
    dlg.DestroyWindow();
}

TEST(ModuleButtons, ModulesWithoutOpenerOpenNothing)
{
    TempFolder dir;
    SetSettings("@");
    ui::TestDriver drv;
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    // No StubOpeners here, so nothing is registered for these modules. With "@" alone, flyback and
    // RCC go straight to opening without a chooser.
    for (int id : {CMainDlg::kDcDc, CMainDlg::kFlyback, CMainDlg::kRcc, CMainDlg::kKit})
        drv.Press(dlg, id);
    EXPECT_TRUE(drv.messages.empty());
    // The one window left is the main window itself.
    EXPECT_EQ(drv.Windows().size(), 1u);
    dlg.DestroyWindow();
}

TEST(MainWindow, ClickAreasHaveStrictBounds)
{
    // A point in the window and which of the two links it must hit. Both need 10 < x < 106; the
    // about link takes 121 < y < 135 and the help link 141 < y < 157. So (11, 122) is inside the
    // first, while (10, 125) and (50, 121) lie exactly on a limit and hit nothing.
    struct Case {
        int x, y;
        bool about, help;
    };
    const Case cases[] = {
        {10, 125, false, false}, {106, 125, false, false}, {11, 122, true, false},
        {105, 134, true, false}, {50, 121, false, false},  {50, 135, false, false},
        {50, 150, false, true},  {11, 142, false, true},   {50, 141, false, false},
        {50, 157, false, false}, {200, 150, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ',' << c.y);
        TempFolder dir;
        SetSettings("@");
        { std::ofstream(CMainDlg::kHelpFile) << "<html></html>"; }
        // The help file was written just before, so a click on its link leads to no message about
        // a missing file.
        ui::TestDriver drv;
        auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
        dlg.Create();
        // Taken after start-up, whose animation is already in the list, so that a growth can only
        // come from the click.
        const std::size_t runs = drv.modalRuns.size();
        if (c.about)
            drv.OnModal(CAboutDlg::IDD, [&](ui::Dialog& d) { drv.Press(d, ui::IDOK); });
        drv.Click(dlg, c.x, c.y);
        EXPECT_EQ(drv.modalRuns.size() > runs, c.about);
        if (c.about) {
            EXPECT_EQ(drv.modalRuns.back(), CAboutDlg::IDD);
        }
        EXPECT_EQ(drv.shellOpens, c.help ? std::vector<std::string>{CMainDlg::kHelpFile}
                                         : std::vector<std::string>{});
        EXPECT_TRUE(drv.messages.empty());
        dlg.DestroyWindow();
    }
}

TEST(MainWindow, MissingHelpFileIsAskedForAndTold)
{
    TempFolder dir;
    SetSettings("@");
    ui::TestDriver drv;
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    drv.Click(dlg, 50, 150);
    // The request to open the file is recorded even though it fails; the message follows from that
    // failure.
    EXPECT_EQ(drv.shellOpens, std::vector<std::string>{CMainDlg::kHelpFile});
    ASSERT_EQ(drv.messages.size(), 1u);
    EXPECT_EQ(drv.messages[0].text, "找不到帮助文件“Volcrest帮助.html”，请确认它在程序的工作文件夹中。");
    EXPECT_EQ(drv.messages[0].title, "Volcrest");
    dlg.DestroyWindow();
}

TEST(MainWindow, SystemMenuAboutItem)
{
    TempFolder dir;
    SetSettings("@");
    ui::TestDriver drv;
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    ASSERT_EQ(dlg.SystemMenu().size(), 2u);
    EXPECT_EQ(dlg.SystemMenu()[0].id, 0);  // separator
    EXPECT_EQ(dlg.SystemMenu()[1].id, 16);
    EXPECT_EQ(dlg.SystemMenu()[1].text, "关于Volcrest(&A)...");
    const std::size_t runs = drv.modalRuns.size();
    // Each registered handler answers one dialog, so three are queued for the three commands that
    // must open the about box.
    for (int i = 0; i < 3; ++i)
        drv.OnModal(CAboutDlg::IDD, [&](ui::Dialog& d) { drv.Press(d, ui::IDOK); });
    drv.SysCommand(dlg, 16);
    // 16 | 0x7 is 23, and clearing the lowest four bits gives 16 again. By the same rule 15
    // becomes 0, while 32 and 0x10010 keep their values, so none of those three matches.
    drv.SysCommand(dlg, 16 | 0x7);  // the lowest four bits do not count
    drv.SysCommand(dlg, 16 | 0xF);
    drv.SysCommand(dlg, 32);
    drv.SysCommand(dlg, 15);
    drv.SysCommand(dlg, 16 | 0x10000);
    EXPECT_EQ(drv.modalRuns.size(), runs + 3);
    EXPECT_EQ(drv.modalRuns.back(), CAboutDlg::IDD);
    EXPECT_EQ(dlg.GetWindowText(), "Volcrest V8.5");
    dlg.DestroyWindow();
}

TEST(MainWindow, QuitEndsTheRunAndDestroysTheOpenDesigners)
{
    TempFolder dir;
    SetSettings("@");
    ui::TestDriver drv;
    bool childDestroyed = false;
    // Stands in for a designer window owned by the main window and reports its own destruction
    // through the flag. The flag belongs to the test, because the window may be gone by the time
    // it is checked.
    struct Child : ui::Dialog {
        explicit Child(ui::Dialog* p, bool* flag)
            : ui::Dialog(ui::DialogTemplate{165, "DC-DC", 50, 20, "宋体", 9, ui::kCaption, {}}, p),
              flag_(flag) {}
        void OnDestroy() override { *flag_ = true; }
        bool* flag_;
    };
    // The registration is shared by the whole process, and the lambda refers to a local variable
    // of this test. It therefore has to be taken back before the test returns.
    bases::ModuleOpeners::Register(bases::kDcDcDesigner, [&](ui::Dialog& owner) {
        (new Child(&owner, &childDestroyed))->Create();
    });
    // An empty handler marks the animation as expected and lets it run to its own end.
    drv.OnModal(CStartProgressDlg::IDD, [](ui::Dialog&) {});
    // The main window is run with DoModal here, so its presses have to happen in a handler while
    // that call is still waiting.
    drv.OnModal(CMainDlg::IDD, [&](ui::Dialog& d) {
        drv.Press(d, CMainDlg::kDcDc);
        // Stops the handler if the designer did not open, since its destruction would then prove
        // nothing. 165 is the number in the template of Child.
        ASSERT_NE(drv.Find(165), nullptr);
        EXPECT_FALSE(childDestroyed);
        drv.Press(d, CMainDlg::kQuit);
    });
    CMainDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(drv.Windows().empty());
    // An empty opener replaces the lambda, whose captured variable ends with this test.
    bases::ModuleOpeners::Register(bases::kDcDcDesigner, {});
}

TEST(MainWindow, PaintsTheFrameAndTheLinks)
{
    TempFolder dir;
    SetSettings("@");
    ui::TestDriver drv;
    auto& dlg = *new CMainDlg;  // modeless: frees itself when destroyed
    dlg.Create();
    // Taken after Create has returned, when the frame colour has been set to red by the end of
    // start-up.
    const QImage img = drv.Grab(dlg);
    ASSERT_GE(img.width(), 425);
    ASSERT_GE(img.height(), 157);
    EXPECT_EQ(QColor(img.pixel(12, 60)), QColor(255, 0, 0));    // left side of the frame
    EXPECT_EQ(QColor(img.pixel(300, 115)), QColor(255, 0, 0));  // bottom
    EXPECT_EQ(QColor(img.pixel(424, 60)), QColor(255, 0, 0));   // right side
    EXPECT_EQ(QColor(img.pixel(200, 15)), QColor(255, 0, 0));   // top, right of the word
    EXPECT_EQ(QColor(img.pixel(16, 15)), QColor(255, 0, 0));    // top, left of the word
    EXPECT_NE(QColor(img.pixel(12, 120)), QColor(255, 0, 0));   // the frame ends at y = 115
    EXPECT_NE(QColor(img.pixel(430, 60)), QColor(255, 0, 0));   // and at x = 424
    EXPECT_EQ(QColor(img.pixel(60, 135)), QColor(0, 0, 255));   // link underlines
    EXPECT_EQ(QColor(img.pixel(60, 154)), QColor(0, 0, 255));
    EXPECT_NE(QColor(img.pixel(95, 135)), QColor(0, 0, 255));   // they end at x = 90
    EXPECT_NE(QColor(img.pixel(14, 154)), QColor(0, 0, 255));   // and start at x = 18

    // Pixels of a colour family inside a rectangle: the texts are drawn where they belong.
    const auto count = [&](ui::Rect r, auto pred) {
        // Right and bottom are excluded: {18, 122, 90, 134} covers x 18 to 89 and y 122 to 133,
        // which leaves out the underline at y = 135.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += pred(QColor(img.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // Loose limits instead of pure blue, so that softened edges of the letters count too.
    const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 90 && c.green() < 90; };
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    EXPECT_GT(count({18, 122, 90, 134}, blue), 20);   // "(A)关于软件"
    EXPECT_GT(count({18, 141, 90, 153}, blue), 20);   // "(H)浏览帮助"
    EXPECT_EQ(count({18, 158, 120, 165}, blue), 0);
    EXPECT_GT(count({22, 7, 95, 14}, red), 8);        // "Topology", above the frame line
    // ... and clear of the line where the gap ends (x = 95): nothing red just left of it, above
    // or below the line, whatever font stands in for 黑体.
    EXPECT_EQ(count({92, 5, 98, 14}, red), 0);
    // This rectangle starts at y = 17 and the one above ends before y = 14, so the red frame line
    // at y = 15 falls into neither.
    EXPECT_EQ(count({92, 17, 98, 30}, red), 0);
    dlg.DestroyWindow();
}

TEST(WorkingFolderAtStart, NeitherFolderWritableIsToldAndTheProgramGoesOn)
{
    TempFolder dir;
    ui::TestDriver drv;
    EXPECT_EQ(CMainApp::EnterWorkingFolder("/proc", "/proc/volcrest"), "");
    ASSERT_EQ(drv.messages.size(), 1u);
    EXPECT_EQ(drv.messages[0].text,
              "无法写入程序所在文件夹，也无法建立用户数据文件夹：\n设置和公式文件将不能保存。");
    // When no folder can be used, the current one stays as it was.
    EXPECT_EQ(fs::current_path(), dir.path());

    const fs::path program = dir.path() / "prog";
    fs::create_directories(program);
    // A writable program folder is enough, even with no user folder given. The call returns it and
    // also makes it the current folder of the process.
    EXPECT_EQ(CMainApp::EnterWorkingFolder(program.string(), ""), program.string());
    EXPECT_EQ(fs::current_path(), program);
}

// The file dialog is Qt's own: its buttons and labels come from Qt's translation, which the set-up
// installs.
TEST(QtTranslationAtStart, QtsOwnTextsReadInChinese)
{
    // The caller receives the translator and deletes it below, which also takes it out of the
    // application.
    QTranslator* translator = CMainApp::InstallQtTranslation();
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm not found (Debian: qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(), "文件名称(&N)：");
    delete translator;   // the other tests see Qt's English again
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Look in:");
}

} // namespace
