// The choice between built-in and user formulas through real files in the current folder:
// first bytes, short and missing files, held fields, failed runs, the names of each set, and
// the layout files with the caption suffixes they bring.

#include "DesignerGuiSupport.h"

#include "designers/CTransformerDlg.h"
#include "designers/CDcDcDlg.h"
#include "designers/CFlybackDlg.h"
#include "designers/CForwardDlg.h"
#include "designers/CRccDlg.h"

#include <gmock/gmock.h>

#include <filesystem>


using namespace designertest;
using ::testing::HasSubstr;

namespace {
const std::string kNoEndMarker = "公式文本内未发现结束符号'#'，程序自动在末尾加入了结束符,请重新计算结果!";
constexpr const char* kPushPullFile = "推挽变换器 cfg.txt";
} // namespace

TEST_F(DesignerWindowTest, UserFormulasReplaceTheBuiltInOnes)
{
    WriteFile(kPushPullFile, "Np = 40;\r\nLo = Vo / Io;\r\n#");
    auto& pp = Open<CPushPullDlg>();
    EXPECT_EQ(pp.GetWindowText(), "推挽变换器 Push Pull   <界面:系统   公式:自定义>");
    EXPECT_FALSE(pp.GetDlgItem(1306).IsEnabled());
    drv.Press(pp, 3);
    EXPECT_EQ(pp.GetDlgItemText(1127), "40");
    EXPECT_EQ(pp.GetDlgItemText(1136), "0.6");
    EXPECT_EQ(pp.GetDlgItemText(1128), "0");  // not assigned: what the read left
    EXPECT_EQ(drv.modalRuns, std::vector<int>{217});
    EXPECT_TRUE(drv.messages.empty());

    // Read again at every calculation: marked '#', the built-in formulas run; the caption keeps
    // what it found at opening.
    WriteFile(kPushPullFile, "#Np = 40;");
    drv.Press(pp, 3);
    EXPECT_EQ(pp.GetDlgItemText(1127), "51");
    EXPECT_EQ(pp.GetWindowText(), "推挽变换器 Push Pull   <界面:系统   公式:自定义>");
}

// Which hints grey out with custom formulas, and the RCC designer's own spacing.
TEST_F(DesignerWindowTest, CustomFormulaCaptionAndHints)
{
    for (const char* f : {"正激变换器 cfg.txt", "CCM Buck cfg.txt", "RCC cfg.txt", "CCM反激变换器 cfg.txt"})
        WriteFile(f, "Vo = Vo;\n#");
    auto& fwd = Open<CForwardDlg>();
    EXPECT_EQ(fwd.GetWindowText(), "正激变换器 Forward   <界面:系统   公式:自定义>");
    EXPECT_FALSE(fwd.GetDlgItem(1306).IsEnabled());
    auto& dc = Open<CDcDcDlg>();
    EXPECT_FALSE(dc.GetDlgItem(1306).IsEnabled());
    EXPECT_FALSE(dc.GetDlgItem(1307).IsEnabled());
    auto& rcc = Open<CRccDlg>();
    EXPECT_EQ(rcc.GetWindowText(), "Ringing Choke Converter  <界面:系统    公式:自定义>");
    auto& fly = Open<CFlybackDlg>();
    EXPECT_EQ(fly.GetWindowText(), "反激变换器 Flyback   <界面:系统   公式:自定义>");
}

// Two bytes that are not '#': the caption says built-in, the calculation runs the file.
TEST_F(DesignerWindowTest, ShortFileRunsAsFormulas)
{
    WriteFile(kPushPullFile, "\r\n");
    auto& pp = Open<CPushPullDlg>();
    EXPECT_EQ(pp.GetWindowText(), "推挽变换器 Push Pull   <界面:系统   公式:内置>");
    drv.Press(pp, 3);
    EXPECT_EQ(Texts(), std::vector<std::string>{kNoEndMarker});
    EXPECT_EQ(ReadFile(kPushPullFile), "\r\n#");
    EXPECT_EQ(pp.GetDlgItemText(1127), "0");
}

// A missing file is created with the end marker: the first calculation uses the built-in
// formulas without a warning. An empty file that exists is marked and warned about once.
TEST_F(DesignerWindowTest, MissingFileThenBuiltIn)
{
    std::filesystem::remove(kPushPullFile);
    auto& pp = Open<CPushPullDlg>();
    EXPECT_EQ(ReadFile(kPushPullFile), "#");
    EXPECT_EQ(pp.GetWindowText(), "推挽变换器 Push Pull   <界面:系统   公式:内置>");
    drv.Press(pp, 3);
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_EQ(pp.GetDlgItemText(1127), "51");

    WriteFile(kPushPullFile, "");
    drv.Press(pp, 3);
    EXPECT_EQ(drv.messages.size(), 1u);
    EXPECT_EQ(drv.messages.at(0), (Message{kNoEndMarker, "注意", MsgIcon::Warning}));
    drv.messages.clear();
    EXPECT_EQ(pp.GetDlgItemText(1127), "0");
    EXPECT_EQ(pp.GetDlgItemText(1136), "0");  // Lo (1136) untouched by the empty run
    drv.Press(pp, 3);
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_EQ(pp.GetDlgItemText(1127), "51");
    EXPECT_EQ(ReadFile(kPushPullFile), "#");
}

// The fields an action holds are 1.0 during the run and get their values back afterwards.
TEST_F(DesignerWindowTest, HeldFieldsSeenAsOneAndRestored)
{
    WriteFile("CCM反激变换器 cfg.txt", "Ve = Ae + Le;\r\nAe = 77;\r\n#");
    auto& fly = Open<CFlybackDlg>();
    drv.Type(fly, 1029, "50");
    drv.Type(fly, 1031, "60");
    drv.Press(fly, CFlybackDlg::kCoreButton);
    EXPECT_EQ(fly.GetDlgItemText(1049), "2");
    EXPECT_EQ(fly.GetDlgItemText(1029), "50");
    EXPECT_EQ(fly.GetDlgItemText(1031), "60");
    EXPECT_FLOAT_EQ(fly.Record().Ae, 50);

    WriteFile("CCM反激变换器 cfg.txt", "Lp = Ve * 3;\r\nVe = 9;\r\n#");
    drv.Type(fly, 1049, "500");
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    EXPECT_EQ(fly.GetDlgItemText(1022), "3");
    EXPECT_EQ(fly.GetDlgItemText(1049), "500");

    WriteFile("正激变换器 cfg.txt", "Ap = Ae * 5;\r\n#");
    auto& fwd = Open<CForwardDlg>();
    drv.Press(fwd, CForwardDlg::kCoreButton);
    EXPECT_EQ(fwd.GetDlgItemText(1094), "5");
    EXPECT_EQ(fwd.GetDlgItemText(1046), "");  // Ae was empty and is again
    EXPECT_TRUE(drv.messages.empty());
}

// The snubber skips its built-in step whenever the file is a program, and still finishes.
TEST_F(DesignerWindowTest, SnubberRunsTheFormulaFile)
{
    auto& fly = Open<CFlybackDlg>();
    drv.Type(fly, 1029, "50");
    drv.Type(fly, 1031, "60");
    drv.Press(fly, CFlybackDlg::kVerifyButton);
    WriteFile("CCM反激变换器 cfg.txt", "Rlk = 3;\r\n#");
    drv.Press(fly, CFlybackDlg::kSnubberButton);
    EXPECT_EQ(fly.GetDlgItemText(1057), "3");
    EXPECT_EQ(fly.GetDlgItemText(1056), "0");
    EXPECT_EQ(fly.GetDlgItemText(1049), "");
}

// A run that fails writes nothing back: the inputs keep their texts, the results the "0" that
// the action put there, and the record keeps what the read gave it.
TEST_F(DesignerWindowTest, FailedRunLeavesTheBoxes)
{
    struct Case {
        const char* name;
        std::string program;
    };
    const Case cases[] = {
        {"names are case-sensitive", "Np = 5;\r\nvo = 1;\r\n#"},
        {"VacMin is not a push-pull name", "Np = 5;\r\nVacMin = 100;\r\n#"},
        {"syntax error", "Np = (5;\r\n#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(kPushPullFile, c.program);
        auto& pp = Open<CPushPullDlg>();
        drv.Type(pp, 1118, " 12.0");
        drv.Press(pp, 3);
        ASSERT_EQ(drv.messages.size(), 1u);
        EXPECT_THAT(drv.messages[0].text, HasSubstr("Error:第"));
        drv.messages.clear();
        EXPECT_EQ(pp.GetDlgItemText(1118), " 12.0");
        EXPECT_EQ(pp.GetDlgItemText(1127), "0");
        EXPECT_EQ(pp.GetDlgItemText(1136), "0");
        EXPECT_TRUE(drv.modalRuns.empty());
        pp.DestroyWindow();
    }
}

// Each designer's set knows its own names: VacMin is an RCC name.
TEST_F(DesignerWindowTest, EachSetKnowsItsNames)
{
    WriteFile("RCC cfg.txt", "VacMin = 100;\r\nfMax = VacMin + 1;\r\n#");
    auto& rcc = Open<CRccDlg>();
    drv.Press(rcc, 3);
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_EQ(rcc.GetDlgItemText(1027), "100");
    EXPECT_EQ(rcc.GetDlgItemText(1049), "101");
}

// The DC-DC combo boxes choose the file of the next calculation, not the caption.
TEST_F(DesignerWindowTest, DcDcFileFollowsTheCombos)
{
    WriteFile("CCM Boost cfg.txt", "L = 7;\r\n#");
    WriteFile("DCM Buck-Boost cfg.txt", "L = 8;\r\n#");
    auto& dc = Open<CDcDcDlg>();
    drv.Select(dc, designers::kDcDcTopologyCombo, 1);
    drv.Press(dc, 3);
    EXPECT_EQ(dc.GetDlgItemText(1031), "7");
    drv.Select(dc, designers::kDcDcTopologyCombo, 2);
    drv.Select(dc, designers::kDcDcModeCombo, 1);
    drv.Press(dc, 3);
    EXPECT_EQ(dc.GetDlgItemText(1031), "8");
    drv.Select(dc, designers::kDcDcTopologyCombo, 0);
    drv.Select(dc, designers::kDcDcModeCombo, 0);
    drv.Press(dc, 3);
    EXPECT_THAT(dc.GetDlgItemText(1031), HasSubstr("95.1"));
    EXPECT_EQ(dc.GetWindowText(), "DC-DC变换器   <界面:系统   公式:内置>");
    EXPECT_TRUE(drv.messages.empty());
}

// The last label window of each designer is reached by its number; one more is refused.
TEST_F(DesignerWindowTest, LayoutNumbersReachEveryDesignersLastLabel)
{
    struct Case {
        const char* file;
        Factory open;
        int count;
        int lastLabel;
    };
    const Case cases[] = {
        {"Flyback Interface.txt", Make<CFlybackDlg>(), 40, 1305},
        {"RCC Interface.txt", Make<CRccDlg>(), 25, 1295},
        {"Forward Interface.txt", Make<CForwardDlg>(), 19, 1258},
        {"Half Bridge Interface.txt", Make<CHalfBridgeDlg>(), 18, 1264},
        {"Full Bridge Interface.txt", Make<CFullBridgeDlg>(), 18, 1264},
        {"Push-Pull Interface.txt", Make<CPushPullDlg>(), 18, 1264},
        {"DC-DC Interface.txt", Make<CDcDcDlg>(), 27, 1285},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(c.file, std::to_string(c.count) + "=last;\r\n#");
        CDesignerFrame* dlg = c.open();
        EXPECT_EQ(dlg->GetDlgItemText(c.lastLabel), "last");
        EXPECT_TRUE(dlg->CustomLayout());
        EXPECT_THAT(dlg->GetWindowText(), HasSubstr("<界面:自定义"));
        dlg->DestroyWindow();
        WriteFile(c.file, std::to_string(c.count + 1) + "=last;\r\n#");
        dlg = c.open();
        EXPECT_EQ(Texts(), std::vector<std::string>{"界面文本内数字大于界面窗口个数，\n程序无法定位，仍然使用内置界面!"});
        EXPECT_FALSE(dlg->CustomLayout());
        dlg->DestroyWindow();
    }
}

// A layout file relabels the windows by number and marks the caption.
TEST_F(DesignerWindowTest, LayoutFileRelabels)
{
    WriteFile("Forward Interface.txt", "1=Vin min;\r\n3=Vout;\r\n19=Ae;\r\n#");
    auto& fwd = Open<CForwardDlg>();
    EXPECT_EQ(fwd.GetWindowText(), "正激变换器 Forward   <界面:自定义   公式:内置>");
    EXPECT_EQ(fwd.GetDlgItemText(1248), "Vin min");
    EXPECT_EQ(fwd.GetDlgItemText(1249), "最高直流输入(V)");
    EXPECT_EQ(fwd.GetDlgItemText(1250), "Vout");
    EXPECT_EQ(fwd.GetDlgItemText(1258), "Ae");

    WriteFile("RCC Interface.txt", "25=f max;\r\n#");
    auto& rcc = Open<CRccDlg>();
    EXPECT_EQ(rcc.GetWindowText(), "Ringing Choke Converter  <界面:自定义   公式:内置>");
    EXPECT_EQ(rcc.GetDlgItemText(1295), "f max");

    WriteFile("Half Bridge Interface.txt", "19=x;\r\n#");  // 18 windows
    auto& half = Open<CHalfBridgeDlg>();
    EXPECT_EQ(half.GetWindowText(), "半桥变换器 Half Bridge   <界面:系统   公式:内置>");
    EXPECT_EQ(Texts(), std::vector<std::string>{"界面文本内数字大于界面窗口个数，\n程序无法定位，仍然使用内置界面!"});

    std::filesystem::remove("DC-DC Interface.txt");  // created with the end marker, no warning
    auto& dc = Open<CDcDcDlg>();
    EXPECT_EQ(dc.GetWindowText(), "DC-DC变换器   <界面:系统   公式:内置>");
    EXPECT_EQ(ReadFile("DC-DC Interface.txt"), "#");
    EXPECT_TRUE(drv.messages.empty());
}
