// The designer windows driven as a user drives them: first display, the messages of every
// action, the flyback mode change, the DC-DC combo boxes, worked numbers through the boxes.

#include "DesignerGuiSupport.h"

#include "designers/CTransformerDlg.h"
#include "designers/CDcDcDlg.h"
#include "designers/CFlybackDlg.h"
#include "designers/CForwardDlg.h"
#include "designers/CRccDlg.h"
#include "platform/numeric/NumberText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

using namespace designertest;
using designers::FieldInfo;

namespace {

// One row per designer for the first-display test. The fixture fills each formula and layout file
// with "#", so the captions expected here report the built-in interface and the built-in formulas.
struct Designer {
    const char* name;
    // Each call creates a new window on the heap; the caller ends it with DestroyWindow.
    Factory open;
    // The whole title, compared character by character. The RCC title has two spaces before '<'
    // where the others have three.
    std::string caption;
};

// Make() only wraps a lambda, so building this table at static initialisation creates no window.
// The windows appear when a test calls open(), after the fixture has written its files.
const Designer kDesigners[] = {
    {"flyback", Make<CFlybackDlg>(), "反激变换器 Flyback   <界面:系统   公式:内置>"},
    {"forward", Make<CForwardDlg>(), "正激变换器 Forward   <界面:系统   公式:内置>"},
    {"halfbridge", Make<CHalfBridgeDlg>(), "半桥变换器 Half Bridge   <界面:系统   公式:内置>"},
    {"fullbridge", Make<CFullBridgeDlg>(), "全桥变换器 Full Bridge   <界面:系统   公式:内置>"},
    {"pushpull", Make<CPushPullDlg>(), "推挽变换器 Push Pull   <界面:系统   公式:内置>"},
    {"rcc", Make<CRccDlg>(), "Ringing Choke Converter  <界面:系统   公式:内置>"},
    {"dcdc", Make<CDcDcDlg>(), "DC-DC变换器   <界面:系统   公式:内置>"},
};

// Sends Enter to the dialog itself, whichever box has the focus. The call is synchronous: when it
// returns the designer has calculated, reported an error or closed, so a caller must not assume
// that the window is still open.
void PressEnter(ui::Dialog& d)
{
    // A stack object is enough because sendEvent, unlike postEvent, does not take ownership of the
    // event.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &key);
}

} // namespace

// Caption, defaults in their boxes, empty boxes and the labels of the box table.
TEST_F(DesignerWindowTest, FirstDisplayShowsDefaultsLabelsAndCaption)
{
    for (const Designer& d : kDesigners) {
        SCOPED_TRACE(d.name);
        CDesignerFrame& dlg = *d.open();
        EXPECT_EQ(dlg.GetWindowText(), d.caption);
        EXPECT_FALSE(dlg.IsModal());
        // The loop below walks the bound fields only, so a table entry that was never bound would
        // go unnoticed without this count. A mismatch also ends the test before the window is
        // destroyed; the fixture's destructor then closes it.
        ASSERT_EQ(dlg.Fields().size(), dlg.Info().fields.size());
        for (const designers::BoundField& b : dlg.Fields()) {
            const FieldInfo& f = *b.info;
            SCOPED_TRACE(std::string(f.name));
            // The record still holds its initial values: the boxes show them.
            EXPECT_EQ(dlg.GetDlgItemText(f.editId), f.startsEmpty ? "" : num::EditText(*b.value));
            // A label id of 0 marks a field that has no label to compare.
            if (f.labelId != 0) {
                EXPECT_EQ(dlg.GetDlgItemText(f.labelId), f.label);
            }
        }
        for (const designers::HintInfo& h : dlg.Info().hints)
            EXPECT_TRUE(dlg.GetDlgItem(h.id).IsEnabled());
        for (const designers::ActionInfo& a : dlg.Info().actions)
            EXPECT_EQ(dlg.GetDlgItemText(a.buttonId), a.buttonText);
        // Control texts come back raw, with the '&' of the keyboard mnemonic still in them.
        EXPECT_EQ(dlg.GetDlgItemText(ui::IDCANCEL), "返回(&B)");
        dlg.DestroyWindow();
    }
    // Checked once after the loop, since nothing clears the list in between: opening and
    // destroying each of the seven designers must stay silent.
    EXPECT_TRUE(drv.messages.empty());
}

// Both designers start with mode index 0, the continuous mode, in which one box of a pair is
// enabled (1025, 1045) and its partner for the discontinuous mode is disabled (1026, 1046).
TEST_F(DesignerWindowTest, ModeDependentBoxesAtFirstDisplay)
{
    auto& fly = Open<CFlybackDlg>();
    EXPECT_TRUE(fly.GetDlgItem(1025).IsEnabled());
    EXPECT_FALSE(fly.GetDlgItem(1026).IsEnabled());
    EXPECT_EQ(fly.GetDlgItem(designers::kFlybackModeCombo).GetCurSel(), 0);
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreGroup), "估算所需磁芯体积Ve=Ae*Le");
    auto& dc = Open<CDcDcDlg>();
    EXPECT_TRUE(dc.GetDlgItem(1045).IsEnabled());
    EXPECT_FALSE(dc.GetDlgItem(1046).IsEnabled());
    // The order of this list matters to other tests, which select by index: 0 is buck, 1 boost and
    // 2 buck-boost.
    EXPECT_EQ(dc.GetDlgItem(designers::kDcDcTopologyCombo).GetCount(), 3);
    EXPECT_EQ(dc.GetDlgItem(designers::kDcDcTopologyCombo).GetLBText(2), "buck-boost");
    EXPECT_EQ(dc.GetDlgItem(designers::kDcDcModeCombo).GetLBText(1), "断续(DCM)");
}

// A box that does not hold a number: the platform's message, then the action's own; the
// results and the optional boxes that were empty are empty again.
TEST_F(DesignerWindowTest, IncompleteInputMessages)
{
    // A row types its boxes, empties one input, presses one button and then expects exactly two
    // messages and a set of empty boxes.
    struct Case {
        const char* name;
        Factory open;
        std::vector<std::pair<int, std::string>> typed;  // boxes filled first
        int blank;                                        // the box emptied
        int button;
        std::string message;
        // Result boxes, together with optional boxes that were empty before the press. During a
        // step such a box may hold "0", and a failed read must not leave that zero behind.
        std::vector<int> emptyAfter;
    };
    // The messages differ between actions in a leading space and in one or two full-width or ASCII
    // exclamation marks, and the comparison is exact. The verification rows type the core data
    // first (50 and 60, or 100), because otherwise the check for missing core data would answer
    // before the blank box is read.
    const Case cases[] = {
        {"flyback core", Make<CFlybackDlg>(), {}, 1016, 3, "请输入完整的设计条件！！", {1049, 1029, 1031, 1022}},
        {"flyback verify", Make<CFlybackDlg>(), {{1029, "50"}, {1031, "60"}}, 1016, 4,
         "请输入完整的设计条件!", {1049, 1022, 1057}},
        {"flyback snubber", Make<CFlybackDlg>(), {{1029, "50"}, {1031, "60"}}, 1048, 1047,
         " 请输入完整的设计条件!", {1049, 1056, 1057}},
        {"forward core", Make<CForwardDlg>(), {}, 1031, 1096, "请输入完整的设计条件！！", {1094, 1046, 1103}},
        {"forward verify", Make<CForwardDlg>(), {{1046, "100"}}, 1031, 1095, "请输入完整的设计条件!",
         {1094, 1103}},
        {"halfbridge", Make<CHalfBridgeDlg>(), {}, 1143, 3, " 请输入完整的设计条件！！", {1154, 1160}},
        {"fullbridge", Make<CFullBridgeDlg>(), {}, 1174, 3, " 请输入完整的设计条件！！", {1175, 1183}},
        {"pushpull", Make<CPushPullDlg>(), {}, 1126, 3, " 请输入完整的设计条件！！", {1127, 1136}},
        {"rcc", Make<CRccDlg>(), {}, 1047, 3, " 请输入完整的设计条件！", {1091, 1049}},
        {"dcdc", Make<CDcDcDlg>(), {}, 1057, 3, "请输入完整的设计条件！", {1031, 1036}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignerFrame& dlg = *c.open();
        for (const auto& [id, text] : c.typed)
            drv.Type(dlg, id, text);
        // Only the snubber row uses button 1047. Without this verification the step would stop at
        // the missing inductance and never reach the blank box.
        if (c.button == 1047)
            drv.Press(dlg, 4);  // a verification leaves the inductance the snubber needs
        // Drops whatever the preparation reported, so that the comparison below sees the tested
        // button alone.
        drv.messages.clear();
        drv.Type(dlg, c.blank, "");
        drv.Press(dlg, c.button);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"请键入一个数。", c.message}));
        for (int id : c.emptyAfter)
            EXPECT_EQ(dlg.GetDlgItemText(id), "") << id;
        dlg.DestroyWindow();
    }
}

// Pins the order of the checks: verification wants the core data and the snubber step wants an
// inductance, and both refuse before they read the boxes. Bad text in an input therefore shows
// whether a box was read too early.
TEST_F(DesignerWindowTest, CoreDataAndInductanceMustComeFirst)
{
    auto& fly = Open<CFlybackDlg>();
    drv.Type(fly, 1029, "50");  // Le still empty
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    drv.Press(fly, CFlybackDlg::kSnubberButton);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"请先输入你选择的磁芯参数！", "没有足够的信息，请先计算电感量！"}));
    EXPECT_EQ(fly.GetDlgItemText(1049), "");
    EXPECT_EQ(fly.GetDlgItemText(1022), "");

    // An empty Ae box alone stops the verification before any box is read.
    drv.Type(fly, 1029, "");
    drv.Type(fly, 1031, "60");
    // "x" is no number, so reading this box would add the platform's message in front of the one
    // expected below.
    drv.Type(fly, 1016, "x");
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"请先输入你选择的磁芯参数！"});
    // The refused step has not rewritten the box either.
    EXPECT_EQ(fly.GetDlgItemText(1016), "x");

    // A core step reads the zeroed result boxes, so the inductance of a verification is gone.
    drv.Type(fly, 1016, "74");
    // With 74 back in the input and both 50 and 60 in the core boxes, the verification can run to
    // its end.
    drv.Type(fly, 1029, "50");
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    // Guards the next check: if the inductance had been zero all along, the snubber's refusal
    // would not show that the core step cleared it.
    ASSERT_NE(fly.Record().Lp, 0.0f);
    drv.Press(fly, CFlybackDlg::kCoreButton);
    drv.Press(fly, CFlybackDlg::kSnubberButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"没有足够的信息，请先计算电感量！"});

    auto& fwd = Open<CForwardDlg>();
    drv.Type(fwd, 1031, "x");  // never read: the core area is checked first
    drv.Press(fwd, CForwardDlg::kVerifyButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"请先输入你选择的磁芯参数！"});
}

// Hints and warnings that do not stop the calculation, and the checks that do.
TEST_F(DesignerWindowTest, RangeMessages)
{
    // A row chooses modes, types values and presses buttons, then compares all messages at once.
    // The result box tells a warning (the calculation went on, box filled) from a refusal (box
    // empty).
    struct Case {
        const char* name;
        Factory open;
        std::vector<std::pair<int, std::string>> typed;
        std::vector<int> buttons;  // -1: DCM; -2, -3: boost, buck-boost (before the typing)
        std::vector<std::string> messages;
        int resultBox;
        bool resultShown;
    };
    // The rows sit on both sides of the limits. Forward duty 0.5 warns and 0.49 does not;
    // push-pull 0.81 warns, while the row for 0.8 types nothing and relies on the default. The
    // value 24 in box 1047 is refused for boost but accepted for buck-boost.
    const Case cases[] = {
        {"flyback dead time in DCM", Make<CFlybackDlg>(), {{1026, "15"}}, {-1, 3},
         {"提示：死区时间建议设置大于工作周期的20%，以保证工作于断续模式 ！"}, 1049, true},
        {"flyback flux above saturation", Make<CFlybackDlg>(), {{1029, "50"}, {1031, "60"}, {1032, "100"}},
         {4}, {"注意：实际磁通密度峰值已经超过最大值！"}, 1022, true},
        {"forward duty 0.5 at the core step", Make<CForwardDlg>(), {{1100, "0.5"}}, {1096},
         {"提示：如果复位绕组和初级匝数相等，请设置最大占空比小于0.5！"}, 1094, true},
        {"forward duty 0.5 at verification", Make<CForwardDlg>(), {{1100, "0.5"}, {1046, "100"}}, {1095},
         {"提示：如果复位绕组和初级匝数相等，请设置最大占空比小于0.5！"}, 1103, true},
        {"forward duty 0.49", Make<CForwardDlg>(), {{1100, "0.49"}, {1046, "100"}}, {1096, 1095}, {}, 1103, true},
        {"push-pull duty 0.81", Make<CPushPullDlg>(), {{1123, "0.81"}}, {3},
         {" 建议留最大占空比设置为小于0.8，留0.2的余量！"}, 1127, true},
        {"push-pull duty 0.8", Make<CPushPullDlg>(), {}, {3}, {}, 1127, true},
        {"buck with Vin not above Vo", Make<CDcDcDlg>(), {{1030, "12"}}, {3}, {"设计条件不正确，请检查！"}, 1031, false},
        {"boost with Vo at VinMax", Make<CDcDcDlg>(), {{1047, "24"}}, {-2, 3}, {"设计条件不正确，请检查！"}, 1031, false},
        {"buck-boost takes any voltages", Make<CDcDcDlg>(), {{1047, "24"}}, {-3, 3}, {}, 1031, true},
        {"flux above saturation", Make<CDcDcDlg>(), {{1048, "3100"}}, {3}, {"磁芯峰值磁通密度超过饱和磁通密度！"}, 1031, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignerFrame& dlg = *c.open();
        // First pass, negative codes only. Modes are chosen before typing because a mode change
        // clears boxes and decides which are enabled: box 1026 of the first row is disabled until
        // DCM is selected.
        for (int b : c.buttons) {
            if (b == -1)
                drv.Select(dlg, designers::kFlybackModeCombo, 1);
            else if (b <= -2)
                drv.Select(dlg, designers::kDcDcTopologyCombo, -b - 1);
        }
        for (const auto& [id, text] : c.typed)
            drv.Type(dlg, id, text);
        // Second pass, the real buttons in their listed order. The duty 0.49 row presses 1096 and
        // then 1095, so its empty message list covers both steps.
        for (int b : c.buttons)
            if (b > 0)
                drv.Press(dlg, b);
        EXPECT_EQ(Texts(), c.messages);
        EXPECT_EQ(!dlg.GetDlgItemText(c.resultBox).empty(), c.resultShown);
        dlg.DestroyWindow();
    }
}

// Worked numbers of each designer as the boxes show them.
TEST_F(DesignerWindowTest, ResultsWrittenBack)
{
    // The flyback steps build on each other: the core step estimates, verification needs Ae and Le
    // typed in, and the snubber step needs the inductance that verification leaves in the record.
    auto& fly = Open<CFlybackDlg>();
    drv.Press(fly, CFlybackDlg::kCoreButton);
    EXPECT_EQ(fly.GetDlgItemText(1049), "6166.67");
    EXPECT_EQ(fly.GetDlgItemText(1029), "");  // Ae and Le get their empty text back
    EXPECT_EQ(fly.GetDlgItemText(1022), "");  // the results are cleared again
    // One press gives one modal run, the processing animation with template 217.
    EXPECT_EQ(drv.modalRuns, std::vector<int>{217});
    drv.Type(fly, 1049, "");
    drv.Type(fly, 1029, "50");
    drv.Type(fly, 1031, "60");
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    EXPECT_EQ(fly.GetDlgItemText(1049), "");  // Ve was empty and stays so
    EXPECT_EQ(fly.GetDlgItemText(1036), "6");
    EXPECT_EQ(fly.GetDlgItemText(1057), "");  // the clamp waits for its own step
    drv.Press(fly, CFlybackDlg::kSnubberButton);
    EXPECT_FALSE(fly.GetDlgItemText(1057).empty());
    EXPECT_FALSE(fly.GetDlgItemText(1056).empty());
    EXPECT_EQ(fly.GetDlgItemText(1049), "");

    auto& fwd = Open<CForwardDlg>();
    drv.Press(fwd, CForwardDlg::kCoreButton);
    EXPECT_EQ(fwd.GetDlgItemText(1094), "1.01747");
    EXPECT_EQ(fwd.GetDlgItemText(1046), "");
    drv.Type(fwd, 1046, "100");
    drv.Press(fwd, CForwardDlg::kVerifyButton);
    EXPECT_EQ(fwd.GetDlgItemText(1104), "2");
    EXPECT_EQ(fwd.GetDlgItemText(1103), "50");
    // The estimate of the core step outlives the verification, although the box is blank while the
    // animation runs.
    EXPECT_EQ(fwd.GetDlgItemText(1094), "1.01747");

    auto& full = Open<CFullBridgeDlg>();
    drv.Press(full, 3);
    EXPECT_EQ(full.GetDlgItemText(1176), "2");
    EXPECT_EQ(full.GetDlgItemText(1175), "51");
    EXPECT_EQ(full.GetDlgItemText(1183), "1.2");

    auto& pp = Open<CPushPullDlg>();
    drv.Press(pp, 3);
    EXPECT_EQ(pp.GetDlgItemText(1127), "51");
    EXPECT_EQ(pp.GetDlgItemText(1136), "3");

    auto& rcc = Open<CRccDlg>();
    drv.Press(rcc, 3);
    // Only the leading digits are fixed, so the last printed digits may vary.
    EXPECT_EQ(rcc.GetDlgItemText(1037).substr(0, 5), "2.953");  // Ipks
    EXPECT_FALSE(rcc.GetDlgItemText(1049).empty());           // fMax

    auto& dc = Open<CDcDcDlg>();
    drv.Press(dc, 3);
    EXPECT_EQ(dc.GetDlgItemText(1032), "1.2");
    EXPECT_EQ(dc.GetDlgItemText(1036), "20");
    // Nothing has cleared the list since the test began, so this covers all the steps above: the
    // default values together with the typed core data raise no warning.
    EXPECT_TRUE(drv.messages.empty());
}

// What the boxes show while the processing animation runs: the results empty, and the optional
// boxes as each action leaves them until it writes the record back.
TEST_F(DesignerWindowTest, BoxesDuringTheProcessingAnimation)
{
    // The animation is modal, so a hook that runs inside it can look at the designer halfway
    // through an action, before the results are written.
    struct Case {
        const char* name;
        Factory open;
        std::vector<std::pair<int, std::string>> typed;
        std::vector<int> before;  // buttons pressed first
        int button;
        // Serves twice: its ids say which boxes to read and its texts what they must hold.
        std::vector<std::pair<int, std::string>> shown;  // box texts during the animation
    };
    // Empty optional boxes look different by designer: flyback shows "0" for them, forward leaves
    // them blank. The snubber step empties just its own results, so the 368.858 of the
    // verification is still in box 1022.
    const Case cases[] = {
        {"flyback core step", Make<CFlybackDlg>(), {}, {}, 3,
         {{1022, ""}, {1059, ""}, {1049, ""}, {1029, "0"}, {1031, "0"}}},
        {"flyback verification", Make<CFlybackDlg>(), {{1029, "50"}, {1031, "60"}}, {}, 4,
         {{1022, ""}, {1057, ""}, {1049, "0"}, {1029, "50"}}},
        {"flyback snubber", Make<CFlybackDlg>(), {{1029, "50"}, {1031, "60"}}, {4}, 1047,
         {{1057, ""}, {1056, ""}, {1049, "0"}, {1022, "368.858"}}},
        {"forward core step", Make<CForwardDlg>(), {}, {}, 1096, {{1103, ""}, {1094, ""}, {1046, ""}}},
        {"forward verification", Make<CForwardDlg>(), {{1046, "100"}}, {}, 1095,
         {{1103, ""}, {1045, ""}, {1094, ""}, {1046, "100"}}},
        {"dcdc", Make<CDcDcDlg>(), {}, {}, 3, {{1031, ""}, {1036, ""}, {1030, "18"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignerFrame& dlg = *c.open();
        for (const auto& [id, text] : c.typed)
            drv.Type(dlg, id, text);
        for (int b : c.before)
            drv.Press(dlg, b);
        std::vector<std::pair<int, std::string>> seen;
        // Installed after the preparatory buttons, so their animations add nothing to this list.
        drv.OnModal(217, [&](ui::Dialog&) {
            for (const auto& [id, text] : c.shown)
                seen.emplace_back(id, dlg.GetDlgItemText(id));
        });
        drv.Press(dlg, c.button);
        // Also fails when no animation ran, because the list of seen texts would then be empty.
        EXPECT_EQ(seen, c.shown);
        EXPECT_TRUE(drv.messages.empty());
        dlg.DestroyWindow();
    }
}

// The designers with a default push button calculate on Enter; the others read and close.
TEST_F(DesignerWindowTest, EnterAndReturn)
{
    // Each designer is paired with a result box that is filled only if Enter started the
    // calculation.
    const std::pair<Factory, int> oneButton[] = {
        {Make<CFullBridgeDlg>(), 1175}, {Make<CPushPullDlg>(), 1127}, {Make<CRccDlg>(), 1040},
        {Make<CDcDcDlg>(), 1031}};
    for (const auto& [open, resultBox] : oneButton) {
        CDesignerFrame& dlg = *open();
        SCOPED_TRACE(dlg.Info().className);
        PressEnter(dlg);
        EXPECT_FALSE(dlg.GetDlgItemText(resultBox).empty());
        EXPECT_TRUE(dlg.isVisible());
        dlg.DestroyWindow();
    }
    // Round brackets make this four elements of 217, one animation for each designer in the loop;
    // braces would give the two numbers 4 and 217.
    EXPECT_EQ(drv.modalRuns, std::vector<int>(4, 217));
    EXPECT_TRUE(drv.messages.empty());

    // Kept out of the loop because this window stays open and is closed further down with the
    // return button.
    auto& half = Open<CHalfBridgeDlg>();
    PressEnter(half);
    EXPECT_FALSE(half.GetDlgItemText(1154).empty());
    EXPECT_TRUE(half.isVisible());

    // Enter reads every box: the empty result boxes fail the read and the window stays.
    auto* fly = &Open<CFlybackDlg>();
    PressEnter(*fly);
    EXPECT_EQ(Texts(), std::vector<std::string>{"请键入一个数。"});
    // Comparing the pointer shows that it is still the same window, not just another one with this
    // template.
    EXPECT_EQ(drv.Find(CFlybackDlg::IDD), fly);
    // All three steps are needed before Enter can succeed. Ve is filled by the core step alone,
    // since verification leaves an empty Ve empty; verification and the snubber step fill the
    // remaining results.
    drv.Press(*fly, CFlybackDlg::kCoreButton);
    drv.Type(*fly, 1029, "50");
    drv.Type(*fly, 1031, "60");
    drv.Press(*fly, CFlybackDlg::kVerifyButton);
    drv.Press(*fly, CFlybackDlg::kSnubberButton);
    PressEnter(*fly);  // every box holds a number now
    EXPECT_TRUE(drv.messages.empty());
    // The window has closed, so the pointer must not be dereferenced from here on; it served only
    // for the comparison above.
    EXPECT_EQ(drv.Find(CFlybackDlg::IDD), nullptr);

    drv.Press(half, ui::IDCANCEL);
    EXPECT_EQ(drv.Find(CHalfBridgeDlg::IDD), nullptr);
    ui::TestDriver::ProcessEvents();

    // Esc and the close box end the window too, and the designer frees itself.
    QPointer<CDesignerFrame> esc = &Open<CForwardDlg>();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(esc.data(), &key);
    QPointer<CDesignerFrame> closed = &Open<CDcDcDlg>();
    closed->close();
    // The events are processed before the pointers are examined, to let the windows finish their
    // deletion. A QPointer turns null only when its object is destroyed, so a window that was
    // merely hidden would fail here.
    ui::TestDriver::ProcessEvents();
    EXPECT_TRUE(esc.isNull());
    EXPECT_TRUE(closed.isNull());
}

// Results that are not numbers: one message naming the fields, and the boxes still show them.
TEST_F(DesignerWindowTest, NonFiniteResultsAreNamed)
{
    // A zero minimum current spoils one result only. The message names that field, its box shows
    // "nan", and the other results are still written.
    auto& rcc = Open<CRccDlg>();
    drv.Type(rcc, 1052, "0");  // IoMin
    drv.Press(rcc, 3);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "下列结果无法计算（除数为零或负数开方），请检查设计条件！\nImin处最大频率(KHz)"});
    EXPECT_EQ(rcc.GetDlgItemText(1049), "nan");
    EXPECT_FALSE(rcc.GetDlgItemText(1091).empty());

    auto& fly = Open<CFlybackDlg>();
    // A zero here makes the core volume infinite rather than nan; the same message must cover both
    // kinds.
    drv.Type(fly, 1025, "0");  // r
    drv.Press(fly, CFlybackDlg::kCoreButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "下列结果无法计算（除数为零或负数开方），请检查设计条件！\n磁芯体积Ve(mm3)"});
    EXPECT_EQ(fly.GetDlgItemText(1049), "inf");
}

// A mode change has to clear the results, the typed core data and the inductance in the record,
// and to swap the enabled boxes and the core texts. Switching back must restore the texts and
// boxes of the first mode.
TEST_F(DesignerWindowTest, FlybackModeChangeClearsAndSwitchesBoxes)
{
    auto& fly = Open<CFlybackDlg>();
    drv.Press(fly, CFlybackDlg::kCoreButton);
    drv.Type(fly, 1029, "50");
    drv.Type(fly, 1031, "60");
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    // Makes sure there is something to clear; otherwise the empty boxes below would prove nothing.
    ASSERT_FALSE(fly.GetDlgItemText(1022).empty());
    drv.Select(fly, designers::kFlybackModeCombo, 1);
    for (int id : {1022, 1057, 1059, 1029, 1031, 1049})
        EXPECT_EQ(fly.GetDlgItemText(id), "") << id;
    EXPECT_FALSE(fly.GetDlgItem(1025).IsEnabled());
    EXPECT_TRUE(fly.GetDlgItem(1026).IsEnabled());
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreGroup), "估算所需磁芯面积乘积Ae*Aw");
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreLabel), "磁芯面积乘积(mm4)");
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreNote), "(铁氧体)经验公式");
    // The title stays as it was because the formula files of both modes hold only "#".
    EXPECT_EQ(fly.GetWindowText(), "反激变换器 Flyback   <界面:系统   公式:内置>");
    // The record is checked through behaviour: the verification above had produced an inductance,
    // and the snubber step must no longer find it.
    drv.Press(fly, CFlybackDlg::kSnubberButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"没有足够的信息，请先计算电感量！"});
    drv.Select(fly, designers::kFlybackModeCombo, 0);
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreGroup), "估算所需磁芯体积Ve=Ae*Le");
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreLabel), "磁芯体积Ve(mm2)");
    EXPECT_TRUE(fly.GetDlgItem(1025).IsEnabled());
    EXPECT_FALSE(fly.GetDlgItem(1026).IsEnabled());
}

// The mode change applies the layout file again and takes the formula suffix of the new mode.
TEST_F(DesignerWindowTest, FlybackModeChangeReappliesLayoutAndCaption)
{
    // Each entry is number=text and ends with ';'. Here entry 1 renames label 1296, and entry 2,
    // used further down, renames label 1250.
    WriteFile("Flyback Interface.txt", "1=P out;\n#");
    WriteFile("DCM反激变换器 cfg.txt", "Ve = 1;\n#");
    auto& fly = Open<CFlybackDlg>();
    // The customised formulas belong to DCM, while the window opens in CCM, so the title still
    // reports built-in formulas.
    EXPECT_EQ(fly.GetWindowText(), "反激变换器 Flyback   <界面:自定义   公式:内置>");
    EXPECT_EQ(fly.GetDlgItemText(1296), "P out");
    // With a custom layout the group has this neutral caption in both modes, instead of the Ve or
    // Ae*Aw wording.
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreGroup), "磁芯参数:");

    // Rewritten while the window is open, so the new labels can appear only if the mode change
    // reads the file again.
    WriteFile("Flyback Interface.txt", "1=P max;2=V out;\n#");
    drv.Select(fly, designers::kFlybackModeCombo, 1);
    EXPECT_EQ(fly.GetWindowText(), "反激变换器 Flyback   <界面:自定义   公式:自定义>");
    EXPECT_EQ(fly.GetDlgItemText(1296), "P max");
    EXPECT_EQ(fly.GetDlgItemText(1250), "V out");
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreGroup), "磁芯参数:");

    WriteFile("Flyback Interface.txt", "1=x\n#");  // no ';': the file is refused
    drv.Select(fly, designers::kFlybackModeCombo, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"出错：自定义界面文本内缺少 ； ！\n所以仍然使用内置界面！"});
    EXPECT_EQ(fly.GetWindowText(), "反激变换器 Flyback   <界面:系统   公式:内置>");
    EXPECT_EQ(fly.GetDlgItemText(CFlybackDlg::kCoreGroup), "估算所需磁芯体积Ve=Ae*Le");
    EXPECT_EQ(fly.GetDlgItemText(1296), "P max");  // a refused file restores nothing
}

// Each change of topology or mode must clear the results; topology also changes the picture, and
// mode swaps boxes 1045 and 1046.
TEST_F(DesignerWindowTest, DcDcTopologyAndModeChanges)
{
    auto& dc = Open<CDcDcDlg>();
    const ui::Rect area{365, 18, 590, 150};
    // Every picture is drawn into the frame, which lies inside the area that is repainted.
    const ui::Rect frame = dc.GetDlgItem(1078).GetRect();
    EXPECT_GE(frame.left, area.left);
    EXPECT_GE(frame.top, area.top);
    // The right and bottom edges are counted from 369, 19, where the picture is placed, rather
    // than from the frame's own corner.
    EXPECT_LE(369 + frame.Width(), area.right);
    EXPECT_LE(19 + frame.Height(), area.bottom);
    // Cropped to the picture's area, so that changes elsewhere, such as the combo text or the
    // emptied results, cannot make the two images differ.
    const QImage buck = drv.Grab(dc).copy(area.left, area.top, area.Width(), area.Height());
    drv.Press(dc, 3);
    ASSERT_FALSE(dc.GetDlgItemText(1031).empty());
    // Needed for the boost calculation below, which refuses an output that is not above the
    // highest input: 24 is rejected in the range test, 36 passes.
    drv.Type(dc, 1047, "36");
    drv.Select(dc, designers::kDcDcTopologyCombo, 1);
    EXPECT_EQ(dc.GetDlgItemText(1031), "");
    EXPECT_EQ(dc.GetDlgItemText(1036), "");
    const QImage boost = drv.Grab(dc).copy(area.left, area.top, area.Width(), area.Height());
    EXPECT_NE(buck, boost);
    drv.Press(dc, 3);
    ASSERT_FALSE(dc.GetDlgItemText(1031).empty());
    drv.Select(dc, designers::kDcDcModeCombo, 1);
    EXPECT_EQ(dc.GetDlgItemText(1031), "");
    EXPECT_TRUE(dc.GetDlgItem(1046).IsEnabled());
    EXPECT_FALSE(dc.GetDlgItem(1045).IsEnabled());
    drv.Select(dc, designers::kDcDcModeCombo, 0);
    EXPECT_FALSE(dc.GetDlgItem(1046).IsEnabled());
    EXPECT_TRUE(dc.GetDlgItem(1045).IsEnabled());
    EXPECT_EQ(dc.GetWindowText(), "DC-DC变换器   <界面:系统   公式:内置>");
    EXPECT_TRUE(drv.messages.empty());
}

// Group box captions in red, blue or purple, as each designer chooses them.
TEST_F(DesignerWindowTest, GroupBoxColours)
{
    // Compared exactly, so another shade of purple would fail.
    const QColor red(255, 0, 0), blue(0, 0, 255), purple(200, 0, 255);
    struct Case {
        const char* name;
        Factory open;
        std::vector<std::pair<int, QColor>> groups;
    };
    const Case cases[] = {
        {"flyback", Make<CFlybackDlg>(),
         {{1069, red}, {1071, red}, {1074, red}, {1070, blue}, {1051, blue}, {1072, blue}, {1073, blue}}},
        {"forward", Make<CForwardDlg>(),
         {{1109, red}, {1071, red}, {1110, blue}, {1112, blue}, {1139, blue}, {1113, purple}}},
        {"halfbridge", Make<CHalfBridgeDlg>(), {{1161, red}, {1162, blue}, {1087, blue}, {1086, purple}}},
        {"fullbridge", Make<CFullBridgeDlg>(), {{1181, red}, {1182, blue}, {1087, blue}, {1086, purple}}},
        {"pushpull", Make<CPushPullDlg>(), {{1140, red}, {1141, blue}, {1087, blue}, {1036, purple}}},
        {"rcc", Make<CRccDlg>(), {{1090, red}, {1092, blue}}},
        {"dcdc", Make<CDcDcDlg>(), {{1082, red}, {1088, blue}, {1087, blue}, {1089, purple}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignerFrame& dlg = *c.open();
        for (const auto& [id, colour] : c.groups) {
            QWidget* w = dlg.GetDlgItem(id).Widget();
            // Guards the dereference below. A failure leaves the test with the dialog still open,
            // and the fixture's destructor then closes it.
            ASSERT_NE(w, nullptr) << id;
            EXPECT_EQ(w->palette().color(QPalette::WindowText), colour) << id;
        }
        dlg.DestroyWindow();
    }
}
