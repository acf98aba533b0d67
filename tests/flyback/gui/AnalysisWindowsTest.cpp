// The designer's stage as it runs, driven as a user drives it: "波形(&W)" with its line ends, its
// loss budget and "导出SPICE(&N)"; "磁芯推荐" in the transformer dialog, whose choice lands there as a
// picked core does; and the budget's switch coming back with a reopened report.

#include "DesignerFixture.h"

#include "cores/AllCores.h"
#include "flyback/CCoreAdviserDlg.h"
#include "flyback/CWaveformDlg.h"
#include "flyback/SchematicParamDlgs.h"
#include "flyback/SpiceNetlist.h"
#include "platform/numeric/NumberText.h"

#include <fstream>
#include <iterator>

using namespace schematictest;

namespace {

constexpr int kTransformerX = 700, kTransformerY = 25;

class Analysis : public Designer {};

TEST_F(Analysis, TheWaveformWindowShowsTheDesignsCurrentsAtBothLineEnds)
{
    for (char variant : {'0', '1', '2'}) {
        SCOPED_TRACE(variant);
        CSchematicDlg& d = Open(variant);
        drv.RunTimers();
        const WaveformSet expected = ComputeWaveforms(d.Design());
        bool shown = false;
        drv.OnModal(IDD_WAVEFORMS, [&](ui::Dialog& dlg) {
            shown = true;
            auto& w = dynamic_cast<CWaveformDlg&>(dlg);
            EXPECT_EQ(w.GetWindowText(), "波形与损耗预算");
            EXPECT_EQ(w.Shown(), LineEnd::Low);
            EXPECT_EQ(w.GetDlgItem(IDC_WAVE_LOW).GetCheck(), 1);
            EXPECT_EQ(w.GetDlgItemText(IDC_WAVE_POINT), OperatingPointText(expected.low, LineEnd::Low));
            const std::vector<std::string> primary = w.Legends(WavePanel::Primary);
            ASSERT_EQ(primary.size(), 2u);
            EXPECT_EQ(primary[0], CurveLegend("开关管电流", expected.low.primary, "A"));
            EXPECT_EQ(w.Legends(WavePanel::Secondary).at(0), CurveLegend("输出整流管电流", expected.low.secondary, "A"));
            EXPECT_EQ(w.Legends(WavePanel::Drain).at(0), CurveLegend("漏源电压", expected.low.drain, "V"));
            EXPECT_EQ(w.Legends(WavePanel::Flux).at(0), CurveLegend("磁通密度", expected.low.flux, "mT"));
            if (variant != '2') { // the design's own point is its lowest input; PSR's is √2 · VacMin
                EXPECT_NE(primary[0].find("峰值" + num::ShortestG(d.Design().Ipkp, 4) + "A"), std::string::npos);
            }
            drv.Press(w, IDC_WAVE_HIGH);
            EXPECT_EQ(w.Shown(), LineEnd::High);
            EXPECT_EQ(w.GetDlgItemText(IDC_WAVE_POINT), OperatingPointText(expected.high, LineEnd::High));
            EXPECT_EQ(w.Legends(WavePanel::Drain).at(0), CurveLegend("漏源电压", expected.high.drain, "V"));
            drv.Press(w, IDC_WAVE_LOW);
            EXPECT_EQ(w.Legends(WavePanel::Drain).at(0), CurveLegend("漏源电压", expected.low.drain, "V"));
            drv.Press(w, ui::IDCANCEL);
        });
        drv.Press(d, IDC_SCHEMATIC_WAVES);
        EXPECT_TRUE(shown);
        d.DestroyWindow();
    }
}

// The budget follows the switch's values as they are typed; "确定" hands them to the designer, whose
// efficiency check follows; "取消" leaves the designer's as they were.
TEST_F(Analysis, TheBudgetTakesTheSwitchAndTheDesignerKeepsIt)
{
    CSchematicDlg& d = Open('0');
    drv.RunTimers();
    EXPECT_EQ(d.SwitchParts(), SwitchParts{});
    const int warnings = d.Checks().Warnings();
    const auto Open = [&](const std::function<void(CWaveformDlg&)>& act) {
        drv.OnModal(IDD_WAVEFORMS, [&](ui::Dialog& dlg) { act(dynamic_cast<CWaveformDlg&>(dlg)); });
        drv.Press(d, IDC_SCHEMATIC_WAVES);
    };
    Open([&](CWaveformDlg& w) {
        EXPECT_EQ(w.GetDlgItemText(IDC_BUDGET_RDS), "1");
        EXPECT_EQ(w.GetDlgItemText(IDC_BUDGET_COSS), "100");
        EXPECT_EQ(w.GetDlgItem(IDC_BUDGET_LIST).GetItemCount(), kLossItemCount + 2);
        EXPECT_EQ(w.GetDlgItem(IDC_BUDGET_LIST).GetItemText(3, 0), "钳位电路");
        EXPECT_EQ(w.GetDlgItem(IDC_BUDGET_LIST).GetItemText(5, 1), "未估算");
        // 8 Ω: the conduction loss alone brings the efficiency more than 5 points down.
        drv.Type(w, IDC_BUDGET_RDS, "8");
        EXPECT_EQ(w.Parts().rdsOnOhm, 8);
        EXPECT_NEAR(w.Budget()[LossItem::Conduction].watts, d.Design().Irmsp * d.Design().Irmsp * 8.0, 1e-6);
        EXPECT_EQ(w.GetDlgItemText(IDC_BUDGET_EFFICIENCY), BudgetEfficiencyText(w.Budget()));
        drv.Type(w, IDC_BUDGET_COSS, "x");  // not a number yet: the budget stays
        EXPECT_EQ(w.Parts().cossPF, 100);
        drv.Press(w, ui::IDCANCEL);
    });
    EXPECT_EQ(d.SwitchParts(), SwitchParts{});
    Open([&](CWaveformDlg& w) {
        drv.Type(w, IDC_BUDGET_RDS, "8");
        drv.Type(w, IDC_BUDGET_COSS, "-5");
        drv.Press(w, ui::IDOK);  // refused: no switch has a negative capacitance
        drv.Type(w, IDC_BUDGET_COSS, "220");
        drv.Press(w, ui::IDOK);
    });
    EXPECT_EQ(Texts(), (std::vector<std::string>{kMsgNegativeSwitch}));
    EXPECT_EQ(d.SwitchParts(), (SwitchParts{8, 220}));
    EXPECT_EQ(d.Checks()[CheckId::ImpliedEfficiency].verdict, Verdict::Warning);
    EXPECT_EQ(d.Checks().Warnings(), warnings + 1);
    // The count under the progress bar takes the new warning in.
    EXPECT_EQ(d.CheckStatus().rfind("设计检查：" + std::to_string(warnings + 1) + "项警告", 0), 0u) << d.CheckStatus();
    d.DestroyWindow();
}

TEST_F(Analysis, ExportSpiceWritesTheNetlistOfTheLineEndShown)
{
    CSchematicDlg& d = Open('0');
    drv.RunTimers();
    const std::string path = (folder.path() / "stage").string();
    drv.OnModal(IDD_WAVEFORMS, [&](ui::Dialog& dlg) {
        auto& w = dynamic_cast<CWaveformDlg&>(dlg);
        drv.Press(w, IDC_WAVE_HIGH);
        drv.AnswerSaveFile(path);
        drv.Press(w, IDC_WAVE_SPICE);
        drv.Press(w, ui::IDCANCEL);
    });
    drv.Press(d, IDC_SCHEMATIC_WAVES);
    ASSERT_EQ(drv.saveRequests.size(), 1u);
    EXPECT_EQ(drv.saveRequests[0].title, "导出SPICE网表");
    EXPECT_EQ(drv.saveRequests[0].initialName, "Volcrest Flyback");
    std::ifstream f(path + ".cir", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, SpiceNetlist(d.Design(), ComputeWaveforms(d.Design()).high, LineEnd::High));
    EXPECT_NE(written.find("at the highest DC input"), std::string::npos);
    EXPECT_TRUE(Texts().empty());
    d.DestroyWindow();
}

// The adviser's first core, confirmed, lands in the transformer dialog as a picked core does: its
// Ae and Le in the boxes, its label; "确定" there makes it the designer's core, with the design and
// checks the adviser showed for it.
TEST_F(Analysis, TheAdvisersChoiceLandsInTheTransformerDialog)
{
    CSchematicDlg& d = Open('0');
    drv.RunTimers();
    std::vector<CoreAdvice> advice;
    drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
        drv.Type(t, IDC_BPK, "2200");  // typed before asking: the adviser runs with it
        drv.OnModal(IDD_CORE_ADVISER, [&](ui::Dialog& a) {
            auto& adviser = dynamic_cast<CCoreAdviserDlg&>(a);
            advice = adviser.Advice();
            ui::Control list = a.GetDlgItem(IDC_ADVISE_LIST);
            ASSERT_EQ(list.GetItemCount(), static_cast<int>(advice.size()));
            EXPECT_EQ(list.GetItemText(0, 0), advice[0].core.type);
            EXPECT_EQ(list.GetItemText(0, 9), AdviceVerdict(advice[0]));
            EXPECT_EQ(a.GetDlgItemText(IDC_ADVISE_SUMMARY), AdviceSummary(advice));
            drv.Select(a, IDC_ADVISE_LIST, 1);
            drv.Press(a, ui::IDOK);
        });
        drv.Press(t, IDC_ADVISE_CORE);
        ASSERT_GT(advice.size(), 100u);
        const cores::PickedCore& c = advice[1].core;
        EXPECT_EQ(t.GetDlgItemText(IDC_AE), num::EditText(static_cast<float>(c.Ae())));
        EXPECT_EQ(t.GetDlgItemText(IDC_LE), num::EditText(static_cast<float>(c.Le())));
        EXPECT_EQ(t.GetDlgItemText(IDC_CORE_LABEL), "磁芯:" + c.type);
        EXPECT_EQ(t.GetDlgItemText(IDC_BPK), "2200");
        drv.Press(t, ui::IDOK);
    });
    drv.Click(d, kTransformerX, kTransformerY);
    ASSERT_TRUE(d.PickedCore().has_value());
    const CoreAdvice& chosen = advice[1];
    EXPECT_EQ(d.PickedCore()->type, chosen.core.type);
    EXPECT_EQ(d.Design().CoreType, "磁芯:" + chosen.core.type);
    EXPECT_EQ(d.Design().Bpk, 2200);
    EXPECT_EQ(d.Design().Np, chosen.design.Np);
    EXPECT_EQ(d.Design().Lgap, chosen.design.Lgap);
    EXPECT_EQ(d.Checks().Warnings(), chosen.checks.Warnings());
    EXPECT_EQ(d.Checks()[CheckId::CoreLoss].value, chosen.checks[CheckId::CoreLoss].value);
    d.DestroyWindow();
}

TEST_F(Analysis, AReopenedReportShowsTheSameBudget)
{
    CSchematicDlg& first = Open('0');
    drv.RunTimers();
    first.SetSwitchParts({2.5, 330});
    const std::string path = (folder.path() / "budget.xls").string();
    drv.AnswerSaveFile(path);
    drv.Press(first, IDC_SCHEMATIC_SAVE);
    const LossBudget saved = first.Budget();
    first.DestroyWindow();

    CSchematicDlg& second = Open('0');
    drv.RunTimers();
    EXPECT_EQ(second.SwitchParts(), SwitchParts{});
    drv.AnswerOpenFile(path);
    drv.Press(second, IDC_SCHEMATIC_OPEN);
    EXPECT_EQ(second.SwitchParts(), (SwitchParts{2.5, 330}));
    const LossBudget reopened = second.Budget();
    for (int i = 0; i < kLossItemCount; ++i) {
        const Loss& a = reopened.losses[static_cast<std::size_t>(i)];
        const Loss& b = saved.losses[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.known, b.known) << LossName(a.item);
        if (a.known) {
            EXPECT_EQ(a.watts, b.watts) << LossName(a.item);
        }
    }
    EXPECT_EQ(reopened.impliedEfficiency, saved.impliedEfficiency);
    drv.RunTimers();
    second.DestroyWindow();
}

} // namespace
