// The schematic designer's design checks and reopened reports, driven as a user drives them: the
// count of warnings after every calculation, the core the checks use, "检查(&K)", and "打开(&O)"
// with a report saved by another designer and with files that are refused.

#include "DesignerFixture.h"

#include "cores/CCoreTableDlg.h"
#include "flyback/CDesignCheckDlg.h"
#include "flyback/FlybackReport.h"
#include "flyback/RecordBits.h"
#include "flyback/SchematicParamDlgs.h"

#include <QImage>

#include <fstream>

using namespace schematictest;

namespace {

constexpr int kTransformerX = 700, kTransformerY = 25;

// How many pixels of the status area under the progress bar are strongly red (the text is drawn
// with smoothed edges, so its colour shows in its strokes' cores only).
int RedPixels(ui::TestDriver& drv, CSchematicDlg& d)
{
    const QImage img = drv.Grab(d);
    int n = 0;
    for (int y = kCheckStatusY; y < kCheckStatusY + 14; ++y) {
        for (int x = kCheckStatusX; x < kCheckStatusX + 120; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90)
                ++n;
        }
    }
    return n;
}

class Checks : public Designer {
protected:
    // Picks row `row` of the EE list in the transformer dialog and confirms it.
    void PickCore(CSchematicDlg& d, int row)
    {
        drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
            drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
                drv.Select(picker, cores::IDC_CORE_LIST, row);
                drv.Press(picker, ui::IDOK);
            });
            drv.Press(t, IDC_PICK_CORE);
            drv.Press(t, ui::IDOK);
        });
        drv.Click(d, kTransformerX, kTransformerY);
    }
    // Types into one box of a part's dialog and confirms it.
    void Enter(CSchematicDlg& d, int idd, int x, int y, int box, const std::string& text)
    {
        drv.OnModal(idd, [&, box, text](ui::Dialog& dlg) {
            drv.Type(dlg, box, text);
            drv.Press(dlg, idd == IDD_AC_INPUT ? IDC_AC_CONFIRM : ui::IDOK);
        });
        drv.Click(d, x, y);
    }
    std::string Saved(CSchematicDlg& d, const std::string& name)
    {
        const std::string path = (folder.path() / name).string();
        drv.AnswerSaveFile(path);
        drv.Press(d, IDC_SCHEMATIC_SAVE);
        return path;
    }
};

TEST_F(Checks, EveryCalculationIsCheckedAndTheStatusAreaCountsTheWarnings)
{
    CSchematicDlg& d = Open('0');
    // As opened: both wires above 2δ and the clamp's loss of 17 % of the output (typed-in core:
    // 4 checks not made).
    EXPECT_EQ(d.Checks().Warnings(), 3);
    EXPECT_EQ(d.CheckStatus(), "设计检查：3项警告，5项未检查");
    EXPECT_GT(RedPixels(drv, d), 20);

    // Thinner wires at 200 cmil/A: the primary (0.440 mm) passes, the secondary (0.913 mm) not.
    Enter(d, IDD_TRANSFORMER, kTransformerX, kTransformerY, IDC_CMIL, "200");
    EXPECT_EQ(d.Checks()[CheckId::SkinPrimary].verdict, Verdict::Pass);
    EXPECT_EQ(d.CheckStatus(), "设计检查：2项警告，5项未检查");

    // 60 W on an EE13/6/6 (row 4 of the EE list): the windings do not fit, the gap is far too long.
    PickCore(d, 4);
    ASSERT_TRUE(d.PickedCore().has_value());
    EXPECT_EQ(d.PickedCore()->type, "EE13/6/6");
    EXPECT_EQ(d.PickedCore()->material, "PC40");
    EXPECT_EQ(d.Design().CoreType, "磁芯:EE13/6/6");
    EXPECT_EQ(d.Checks()[CheckId::WindowFill].verdict, Verdict::Warning);
    EXPECT_EQ(d.Checks()[CheckId::AirGap].verdict, Verdict::Warning);
    EXPECT_EQ(d.Checks()[CheckId::TemperatureRise].verdict, Verdict::Warning);
    EXPECT_EQ(d.Checks().material, "PC40");

    // Another dialog keeps the core; typing a new Ae makes it the user's again.
    Enter(d, IDD_OUTPUT, 1020, 108, IDC_VOPP, "60");
    EXPECT_TRUE(d.PickedCore().has_value());
    Enter(d, IDD_TRANSFORMER, kTransformerX, kTransformerY, IDC_AE, "120");
    EXPECT_FALSE(d.PickedCore().has_value());
    EXPECT_EQ(d.Checks()[CheckId::WindowFill].why, NotCheckedWhy::NoCore);
    d.DestroyWindow();
}

TEST_F(Checks, TheCheckButtonListsTheChecksOfTheLastCalculation)
{
    CSchematicDlg& d = Open('1');
    bool listed = false;
    drv.OnModal(IDD_DESIGN_CHECKS, [&](ui::Dialog& c) {
        listed = true;
        ui::Control list = c.GetDlgItem(IDC_CHECK_LIST);
        EXPECT_EQ(list.GetItemCount(), kCheckCount);
        EXPECT_EQ(c.GetDlgItemText(IDC_CHECK_SUMMARY), CheckSummaryText(d.Checks()));
        // RCC: no subharmonic question to ask, and the wound duty as a figure to read.
        EXPECT_NE(CheckSummaryText(d.Checks()).find("，1项不适用，共19项"), std::string::npos);
        EXPECT_EQ(list.GetItemText(static_cast<int>(CheckId::Subharmonic), 3), "不适用");
        EXPECT_EQ(list.GetItemText(static_cast<int>(CheckId::DutyAsWound), 3), "参考");
        drv.Press(c, ui::IDOK);
    });
    drv.Press(d, IDC_SCHEMATIC_CHECK);
    EXPECT_TRUE(listed);
    d.DestroyWindow();
}

TEST_F(Checks, AReportSavedInOneDesignerOpensInAnotherAsTheSameRecord)
{
    struct Case {
        char variant;
        const char* file;
        std::function<void(CSchematicDlg&)> edit;
    };
    const Case cases[] = {
        // A picked core, and an auxiliary voltage that its whole turns move (the saved entry, not
        // the moved value, gives the same turns again).
        {'0', "pwm.xls",
         [&](CSchematicDlg& d) {
             PickCore(d, 20);
             Enter(d, IDD_AUX_VOLTAGE, 545, 322, IDC_VALUE, "9.7");
         }},
        // The duty given last, and a capacitance instead of the ripple.
        {'1', "rcc.xls",
         [&](CSchematicDlg& d) {
             drv.OnModal(IDD_INPUT_CAP, [&](ui::Dialog& c) {
                 drv.Select(c, IDC_CIN_SETTING, 1);
                 drv.Type(c, IDC_VALUE, "68");
                 drv.Press(c, ui::IDOK);
             });
             drv.Click(d, 250, 176);
             Enter(d, IDD_IC_OUTPUT, 380, 260, IDC_VALUE2, "0.43");
         }},
        {'2', "psr.xls",
         [&](CSchematicDlg& d) { Enter(d, IDD_IC_OUTPUT, 380, 260, IDC_TDT, "0.37"); }},
    };
    for (const Case& c : cases) {
        CSchematicDlg& first = Open(c.variant);
        c.edit(first);
        const std::string path = Saved(first, c.file);

        // A new PWM designer takes the report's variant and design.
        CSchematicDlg& second = Open('0');
        drv.AnswerOpenFile(path);
        drv.Press(second, IDC_SCHEMATIC_OPEN);
        recordbits::ExpectSameRecord(second.Design(), first.Design(), c.file);
        EXPECT_EQ(second.GetWindowText(), first.GetWindowText()) << c.file;
        EXPECT_EQ(second.BackgroundPicture(), first.BackgroundPicture()) << c.file;
        EXPECT_EQ(second.PickedCore().has_value(), first.PickedCore().has_value()) << c.file;
        if (first.PickedCore()) {
            EXPECT_EQ(second.PickedCore()->type, first.PickedCore()->type);
        }
        EXPECT_EQ(second.CheckStatus(), first.CheckStatus()) << c.file;
        // Saved again, it opens as the same design once more.
        const std::string again = Saved(second, std::string("again-") + c.file);
        CSchematicDlg& third = Open('2');
        drv.AnswerOpenFile(again);
        drv.Press(third, IDC_SCHEMATIC_OPEN);
        recordbits::ExpectSameRecord(third.Design(), first.Design(), std::string("again ") + c.file);
        for (CSchematicDlg* d : {&first, &second, &third})
            d->DestroyWindow();
    }
    EXPECT_EQ(drv.openRequests.at(0).title, "打开设计报告");
    EXPECT_EQ(drv.openRequests.at(0).filter, kReportFilter);
}

TEST_F(Checks, AFileThatIsNoReportIsRefusedAndNothingChanges)
{
    CSchematicDlg& d = Open('0');
    Enter(d, IDD_OUTPUT, 1020, 108, IDC_VO, "19");
    const FlybackDesign before = d.Design();
    const std::string caption = d.GetWindowText();
    drv.messages.clear();

    // The delivered core list is a workbook, but not a report.
    const std::string cores = (folder.path() / "CoreList.xls").string();
    drv.AnswerOpenFile(cores);
    drv.Press(d, IDC_SCHEMATIC_OPEN);
    ASSERT_EQ(drv.messages.size(), 1u);
    EXPECT_EQ(drv.messages[0].text, "错误：文件“" + cores + "”不是本设计器保存的设计报告，没有打开。");
    // Cancelled: no message, nothing changes either.
    drv.AnswerOpenFile(std::nullopt);
    drv.Press(d, IDC_SCHEMATIC_OPEN);
    EXPECT_EQ(drv.messages.size(), 1u);
    recordbits::ExpectSameRecord(d.Design(), before, "refused");
    EXPECT_EQ(d.GetWindowText(), caption);
    EXPECT_EQ(d.LastKind(), CalcKind::VorGiven);
    d.DestroyWindow();
}

} // namespace
