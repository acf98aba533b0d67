// The core picker driven as a user drives it, from a small opener window that plays each caller.
#include "cores/CCoreTableDlg.h"

#include "TempFolder.h"
#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace cores;

namespace {

class QtApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "cores-ui-tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
::testing::Environment* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtApp);

constexpr int IDD_OPENER = 9262;
constexpr int IDC_OPEN_PICKER = 100;
constexpr int IDC_CORE_LABEL = 101;

const ui::DialogTemplate kOpenerTemplate{
    IDD_OPENER, "opener", 160, 60, "宋体", 9, ui::kCaption | ui::kSysMenu,
    {{IDC_OPEN_PICKER, ui::Ctl::Button, "磁芯(&C)", 10, 10, 50, 14},
     {IDC_CORE_LABEL, ui::Ctl::Static, "磁芯:", 10, 30, 140, 10}}};

// An opener: writes its caller code into byte 13, runs the picker with itself as parent and shows
// the core label it was given afterwards.
class Opener : public ui::Dialog, public CoreCaller {
public:
    explicit Opener(char code) : ui::Dialog(kOpenerTemplate), code_(code) {}

    float Ae = 11, Le = 22;
    std::string label = "磁芯:";
    std::optional<PfcCoreInputs> pfc;
    int pickerResult = 0;
    std::string recommendation;
    bool viaHelper = false;  // open the picker through OpenCorePicker

    void setCoreAe(float v) override { Ae = v; }
    void setCoreLe(float v) override { Le = v; }
    void setCoreLabel(const std::string& s) override { label = s; }
    std::optional<PfcCoreInputs> pfcCoreInputs() const override { return pfc; }

protected:
    void OnClicked(int id) override
    {
        if (id != IDC_OPEN_PICKER)
            return ui::Dialog::OnClicked(id);
        if (viaHelper) {
            pickerResult = OpenCorePicker(*this, code_);
        } else {
            settings::WriteByte(settings::kCorePickerCaller, code_);
            CCoreTableDlg picker(this);
            pickerResult = picker.DoModal();
            recommendation = picker.Recommendation();
        }
        SetDlgItemText(IDC_CORE_LABEL, label);
    }

private:
    char code_;
};

// A fresh current folder holding the delivered core list.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(VOLCREST_CORELIST_XLS, folder.path() / "CoreList.xls");
    }
    QTableWidget* List(ui::Dialog& d) { return qobject_cast<QTableWidget*>(d.ControlWidget(IDC_CORE_LIST)); }

    TempFolder folder;
    ui::TestDriver drv;
};

} // namespace

TEST_F(PickerTest, OpensWithTheEECoresAndItsControls)
{
    Opener opener('3');
    opener.Create();
    drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "常用磁芯表");
        ui::Control shapes = d.GetDlgItem(IDC_CORE_SHAPE);
        ASSERT_EQ(shapes.GetCount(), 14);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(shapes.GetLBText(i), kShapes[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(shapes.GetCurSel(), 0);
        EXPECT_EQ(d.GetDlgItem(IDC_CORE_INVERT).GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItem(IDC_CORE_TEXT_COLOUR).GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItemText(IDC_CORE_SHAPE_LABEL), "CORE形状");
        EXPECT_EQ(d.GetDlgItemText(IDC_CORE_HINT), "请从列表中挑选一个磁芯");

        QTableWidget* list = List(d);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->columnCount(), kColumnCount);
        for (int c = 0; c < kColumnCount; ++c) {
            EXPECT_EQ(list->horizontalHeaderItem(c)->text().toStdString(), kColumnHeadings[static_cast<std::size_t>(c)]);
            EXPECT_EQ(list->columnWidth(c), kColumnWidths[static_cast<std::size_t>(c)]);
        }
        ui::Control items = d.GetDlgItem(IDC_CORE_LIST);
        ASSERT_EQ(items.GetItemCount(), 29);
        const auto& picker = static_cast<CCoreTableDlg&>(d);
        for (int c = 0; c < kColumnCount; ++c)
            EXPECT_EQ(items.GetItemText(28, c), picker.Table().text(28, c));
        EXPECT_EQ(items.GetItemText(0, 0), "EE5.3/2.7/2");
        EXPECT_EQ(items.GetItemText(0, 4), "2.63");
        EXPECT_EQ(items.GetItemText(0, 6), "400.");
        drv.Press(d, ui::IDCANCEL);
    });
    drv.Press(opener, IDC_OPEN_PICKER);
    EXPECT_EQ(opener.pickerResult, ui::IDCANCEL);
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_EQ(opener.recommendation, " ");
}

TEST_F(PickerTest, ChangingTheShapeReloadsTheList)
{
    Opener opener('4');
    opener.Create();
    drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
        ui::Control items = d.GetDlgItem(IDC_CORE_LIST);
        for (int i : {1, 13, 9, 0}) {
            drv.Select(d, IDC_CORE_SHAPE, i);
            EXPECT_EQ(items.GetItemCount(), kShapes[static_cast<std::size_t>(i)].rowCount()) << i;
        }
        drv.Select(d, IDC_CORE_SHAPE, 1);
        EXPECT_EQ(items.GetItemText(0, 0), "EC35/17/10");
        // The file is read again on every change: a changed file shows at the next change.
        std::filesystem::remove("CoreList.xls");
        drv.Select(d, IDC_CORE_SHAPE, 2);
        EXPECT_EQ(items.GetItemCount(), 0);
        drv.Press(d, ui::IDCANCEL);
    });
    drv.Press(opener, IDC_OPEN_PICKER);
    EXPECT_EQ(drv.messages, (std::vector<Message>{{"错误:没有找到磁芯数据表!", "Volcrest", MsgIcon::None}}));
}

TEST_F(PickerTest, EachCallerReceivesTheSelectedCore)
{
    // Row 3 of the EC cores: EC70/34/17, Ae 279 mm2, Le 144 mm.
    const struct { char code; float ae, le; std::string label; } cases[] = {
        {'1', 279, 144, "磁芯:EC70/34/17"},
        {'2', 279, 22, "磁芯:"},
        {'3', 279, 22, "磁芯:"},
        {'4', 279, 22, "磁芯:"},
        {'7', 11, 22, "磁芯:"},
    };
    for (const auto& c : cases) {
        Opener opener(c.code);
        opener.viaHelper = c.code == '1' || c.code == '3';
        opener.Create();
        drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
            drv.Select(d, IDC_CORE_SHAPE, 1);
            drv.Select(d, IDC_CORE_LIST, 3);
            drv.Press(d, ui::IDOK);
        });
        drv.Press(opener, IDC_OPEN_PICKER);
        EXPECT_EQ(opener.pickerResult, ui::IDOK) << c.code;
        EXPECT_EQ(opener.Ae, c.ae) << c.code;
        EXPECT_EQ(opener.Le, c.le) << c.code;
        EXPECT_EQ(opener.label, c.label) << c.code;
        EXPECT_EQ(opener.GetDlgItemText(IDC_CORE_LABEL), c.label) << c.code;
        EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '*') << c.code;
        opener.DestroyWindow();
    }
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(PickerTest, AnEmptyCellHandsOverTheValueAbove)
{
    // EC rows 4 and 5; row 5 has no Ae and no AL cell, so it lists and hands over those of row 4.
    xls::Writer w;
    const CoreNumbers ec35 = {1.366, 84.3, 162, 2100, 77.4, 6530, 36};
    for (int row : {4, 5}) {
        w.writeStr(row, 0, row == 4 ? "EC35/17/10" : "EC41/19/12");
        w.writeStr(row, 1, "3C90");
        w.writeStr(row, 2, "x");
        for (int i = 0; i < kNumberCount; ++i)
            if (row == 4 || (i != kAe && i != kAL))
                w.writeNum(row, kFirstNumberColumn + i, row == 4 ? ec35[static_cast<std::size_t>(i)] : 90.5 + i);
    }
    ASSERT_TRUE(w.save("CoreList.xls"));

    Opener opener('1');
    opener.Create();
    drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
        drv.Select(d, IDC_CORE_SHAPE, 1);
        ui::Control items = d.GetDlgItem(IDC_CORE_LIST);
        ASSERT_EQ(items.GetItemCount(), 4);
        EXPECT_EQ(items.GetItemText(1, 4), "84.3");
        EXPECT_EQ(items.GetItemText(1, 6), "2100.");
        EXPECT_EQ(items.GetItemText(1, 7), "94.5");
        drv.Select(d, IDC_CORE_LIST, 1);
        drv.Press(d, ui::IDOK);
    });
    drv.Press(opener, IDC_OPEN_PICKER);
    EXPECT_EQ(opener.Ae, 84.3f);
    EXPECT_EQ(opener.Le, 94.5f);
    EXPECT_EQ(opener.label, "磁芯:EC41/19/12");
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(PickerTest, OkWithoutASelectionWarnsAndKeepsTheFields)
{
    for (char code : {'1', '2'}) {
        Opener opener(code);
        opener.Create();
        drv.messages.clear();
        drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) { drv.Press(d, ui::IDOK); });
        drv.Press(opener, IDC_OPEN_PICKER);
        EXPECT_EQ(opener.pickerResult, ui::IDOK);
        EXPECT_EQ(drv.messages, (std::vector<Message>{{"注意：没有选中列表中的任何磁芯!", "Volcrest", MsgIcon::None}}));
        EXPECT_EQ(opener.Ae, 11);
        EXPECT_EQ(opener.Le, 22);
        EXPECT_EQ(opener.label, code == '1' ? "磁芯:用户输入" : "磁芯:");
        EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '*');
        opener.DestroyWindow();
    }
}

TEST_F(PickerTest, CancelAndTheCloseBoxHandNothingOver)
{
    for (bool closeBox : {false, true}) {
        Opener opener('1');
        opener.Create();
        drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
            drv.Select(d, IDC_CORE_LIST, 2);
            if (closeBox)
                drv.SysCommand(d, ui::SC_CLOSE);
            else
                drv.Press(d, ui::IDCANCEL);
        });
        drv.Press(opener, IDC_OPEN_PICKER);
        EXPECT_EQ(opener.pickerResult, ui::IDCANCEL);
        EXPECT_EQ(opener.Ae, 11);
        EXPECT_EQ(opener.label, "磁芯:");
        EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '*');
        opener.DestroyWindow();
    }
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(PickerTest, AMissingFileIsReportedAndOkFindsNoCore)
{
    std::filesystem::remove("CoreList.xls");
    Opener opener('1');
    opener.Create();
    drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_CORE_LIST).GetItemCount(), 0);
        drv.Select(d, IDC_CORE_SHAPE, 5);
        drv.Press(d, ui::IDOK);
    });
    drv.Press(opener, IDC_OPEN_PICKER);
    EXPECT_EQ(drv.messages, (std::vector<Message>{{"错误:没有找到磁芯数据表!", "Volcrest", MsgIcon::None},
                                                  {"错误:没有找到磁芯数据表!", "Volcrest", MsgIcon::None},
                                                  {"注意：没有选中列表中的任何磁芯!", "Volcrest", MsgIcon::None}}));
    EXPECT_EQ(opener.label, "磁芯:用户输入");
}

TEST_F(PickerTest, ThePfcDesignerIsShownTheRecommendedAreaProduct)
{
    const std::string worked = "      ******建议磁芯AP不小于:1.241642cm4";
    const struct { char code; bool inputs; std::string text; } cases[] = {
        {'2', true, worked},
        {'2', false, " "},
        {'1', true, " "},
        {'3', true, " "},
    };
    for (const auto& c : cases) {
        Opener opener(c.code);
        if (c.inputs)
            opener.pfc = PfcCoreInputs{400, 0.3f, 95, 40, 90, 1, 100};
        opener.Create();
        bool red = false;
        drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
            // The text is drawn in red to the right of (548, 20).
            const QImage img = drv.Grab(d);
            for (int y = kRecommendationY; y < kRecommendationY + 16 && !red; ++y)
                for (int x = kRecommendationX; x < kRecommendationX + 300 && !red; ++x) {
                    const QColor p = img.pixelColor(x, y);
                    red = p.red() > 200 && p.green() < 80 && p.blue() < 80;
                }
            drv.Press(d, ui::IDCANCEL);
        });
        drv.Press(opener, IDC_OPEN_PICKER);
        EXPECT_EQ(opener.recommendation, c.text) << c.code;
        EXPECT_EQ(red, c.text != " ") << c.code;
        opener.DestroyWindow();
    }
}

TEST_F(PickerTest, TheCheckBoxesChooseTheRowColours)
{
    const ui::Rgb black{0, 0, 0}, white{255, 255, 255};
    const struct { bool text, invert; CellColours even, odd; } cases[] = {
        {true, true, {{250, 57, 244}, black}, {{18, 200, 215}, black}},
        {true, false, {{255, 0, 128}, white}, {{128, 0, 255}, white}},
        {false, true, {white, black}, {white, black}},
        {false, false, {black, white}, {black, white}},
    };
    auto cell = [](QTableWidget* t, int row, int col) {
        const QColor f = t->item(row, col)->foreground().color();
        const QColor b = t->item(row, col)->background().color();
        return CellColours{{f.red(), f.green(), f.blue()}, {b.red(), b.green(), b.blue()}};
    };
    Opener opener('3');
    opener.Create();
    drv.OnModal(IDD_CORE_TABLE, [&](ui::Dialog& d) {
        QTableWidget* t = List(d);
        for (const auto& c : cases) {
            if (d.GetDlgItem(IDC_CORE_TEXT_COLOUR).GetCheck() != int(c.text))
                drv.Press(d, IDC_CORE_TEXT_COLOUR);
            if (d.GetDlgItem(IDC_CORE_INVERT).GetCheck() != int(c.invert))
                drv.Press(d, IDC_CORE_INVERT);
            for (int col : {0, 5, 9}) {
                EXPECT_EQ(cell(t, 0, col), c.even) << c.text << c.invert << col;
                EXPECT_EQ(cell(t, 1, col), c.odd) << c.text << c.invert << col;
                EXPECT_EQ(cell(t, 28, col), c.even) << c.text << c.invert << col;
            }
            // A reloaded list keeps the scheme of the check boxes.
            drv.Select(d, IDC_CORE_SHAPE, 7);
            EXPECT_EQ(cell(t, 19, 3), c.odd) << c.text << c.invert;
            drv.Select(d, IDC_CORE_SHAPE, 0);
        }
        drv.Press(d, ui::IDCANCEL);
    });
    drv.Press(opener, IDC_OPEN_PICKER);
}
