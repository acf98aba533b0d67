// The single-stage PFC flyback designer driven as a user drives it: its first results, the MULT
// divider with its checks and echo guards, the stored Vcs, the fine plot on its timer, the core
// picker with its area product, and the messages of a box left without a number.
#include "chips/CSingleStagePfcDlg.h"

#include "ChipGuiSupport.h"
#include "cores/CCoreTableDlg.h"
#include "platform/numeric/NumberText.h"
#include "settings/SettingsFile.h"

#include "platform/ui/Painter.h"

#include <QImage>
#include <QPainter>

using namespace chips;

namespace {

using PfcWindow = chipstest::ChipWindowTest;

} // namespace

TEST_F(PfcWindow, OpensWithTheDefaultsTheirResultsAndAQuickPlot)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    EXPECT_EQ(d.GetWindowText(), "Corvane单级PFC / Auto Processing...");
    EXPECT_TRUE(d.Ready());
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_AE), "51.8");
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_RLOW), "20");  // as given, until the divider is edited
    const std::pair<int, const char*> shown[] = {
        {IDC_PF_VCS, "1.32"},     {IDC_PF_RS, "0.4751554"}, {IDC_PF_PRS, "0.3256558"},
        {IDC_PF_LP, "409.7205"},  {IDC_PF_IPP, "2.778039"}, {IDC_PF_IRP, "0.8070387"},
        {IDC_PF_IPS, "5.903332"}, {IDC_PF_IRS, "1.799236"}, {IDC_PF_NP, "87.89339"},
        {IDC_PF_NS, "35.68472"},  {IDC_PF_DP, "0.4563644"}, {IDC_PF_DS, "0.6814102"},
        {IDC_PF_VRR, "191.5582"}, {IDC_PF_ID, "2.361333"},  {IDC_PF_PD, "0.4740842"},
        {IDC_PF_CO, "2449.02"},   {IDC_PF_VMG, "86.704"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(d.GetDlgItemText(id), text) << id;
    // The fine plot comes one second after the calculation.
    EXPECT_TRUE(d.HasTimer(kFinePlotTimer));
    drv.Advance(kFinePlotDelay - 1);
    EXPECT_TRUE(d.HasTimer(kFinePlotTimer));
    drv.Advance(1);
    EXPECT_FALSE(d.HasTimer(kFinePlotTimer));
    drv.Grab(d);
    EXPECT_FALSE(d.FinePlot());  // painted once, then the quick plot again
    // Both plots: the blue curve of the lowest line touches the bottom of the scale at 90°
    // (x = 568), the red one of the highest line starts at the top.
    for (const bool fine : {false, true}) {
        QImage img(d.width(), d.height(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            ui::Painter dc(p, d.font());
            d.PaintPlot(dc, fine);
        }
        EXPECT_EQ(img.pixelColor(568, 203), QColor(0, 0, 255)) << fine;
        EXPECT_EQ(img.pixelColor(400, 48), QColor(255, 0, 0)) << fine;
        EXPECT_EQ(img.pixelColor(568, 48 + 17), QColor(0, 255, 0)) << fine;  // the grid
    }
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(PfcWindow, VmultIsCheckedAndSetsVcsAndTheLowerResistor)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    drv.Type(d, IDC_PF_VMULT, "3");
    EXPECT_EQ(Messages(), std::vector<std::string>{"错误:VMult超出范围!!"});
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_VCS), "1.32");
    drv.Type(d, IDC_PF_VMULT, "0");
    EXPECT_EQ(Messages().back(), "错误:VMult超出范围!!");

    drv.messages.clear();
    drv.Type(d, IDC_PF_VMULT, "2.99");  // Vcs 1.6445: over the limit, and kept
    EXPECT_EQ(Messages(), std::vector<std::string>{"错误:Vcs超过1.6V限制!!"});
    EXPECT_FLOAT_EQ(d.Design().out.Vcs, static_cast<float>(88 * 2.99f / 264.0 * 1.65));
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_VCS), "1.32");  // the results were not recalculated

    drv.messages.clear();
    drv.Type(d, IDC_PF_VACMIN, "100");
    drv.Type(d, IDC_PF_VMULT, "2.2");  // Vcs = 100 · 2.2 / 264 · 1.65 = 1.375
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_VCS), "1.375");
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_RLOW), num::FormatSig7(LowerResistor(d.Design().in)));
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_RUP), "3");  // the lower box's write is not echoed back

    // The line alone leaves Vcs alone.
    drv.Type(d, IDC_PF_VACMIN, "88");
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_VCS), "1.375");
    // The same line at both ends: Vmult = 1 gives 1.65 V, over the limit.
    drv.Type(d, IDC_PF_VACMAX, "88");
    drv.Type(d, IDC_PF_VMULT, "1");
    EXPECT_EQ(Messages(), std::vector<std::string>{"错误:Vcs超过1.6V限制!!"});
}

TEST_F(PfcWindow, EachResistorFollowsTheOtherWithoutEcho)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    const std::string rs = d.GetDlgItemText(IDC_PF_RS);
    // Typing a new upper resistor recomputes the lower one on every keystroke.
    for (const char* typed : {"4", "4.7"}) {
        drv.Type(d, IDC_PF_RUP, typed);
        PfcFlybackInputs in = d.Design().in;
        EXPECT_FLOAT_EQ(in.Rup, std::stof(typed));
        EXPECT_EQ(d.GetDlgItemText(IDC_PF_RLOW), num::FormatSig7(LowerResistor(in))) << typed;
        EXPECT_EQ(d.GetDlgItemText(IDC_PF_RUP), typed);  // not written back over the typing
    }
    // And the other way round.
    drv.Type(d, IDC_PF_RLOW, "30");
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_RUP), num::FormatSig7(UpperResistor(d.Design().in)));
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_RLOW), "30");
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_RS), rs);  // the divider changes no result
    EXPECT_TRUE(drv.messages.empty());

    // A Vmult out of range stops the divider edits with their own message.
    drv.Type(d, IDC_PF_VMULT, "5");
    drv.messages.clear();
    drv.Type(d, IDC_PF_RUP, "2");
    drv.Type(d, IDC_PF_RLOW, "10");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"错误:请设置正确的VMult!", "错误:请设置正确的VMult!"}));
}

TEST_F(PfcWindow, LeavingABoxWithoutANumberGivesTheMessagesOfItsHandler)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    const struct {
        int box;
        std::vector<std::string> messages;
        bool emptied;
    } cases[] = {
        {IDC_PF_EFF, {"请键入一个数。", "错误:请输入正确的参数!!"}, true},
        {IDC_PF_VMULT, {"请键入一个数。", "错误:请输入正确的设计条件!!"}, false},
        {IDC_PF_RUP, {"请键入一个数。", "错误:请设置正确的参数!!"}, false},
        {IDC_PF_RLOW, {"请键入一个数。", "错误:请设置正确的参数!!"}, false},
    };
    for (const auto& c : cases) {
        drv.messages.clear();
        const std::string before = d.GetDlgItemText(c.box);
        drv.Focus(d, c.box);
        drv.Type(d, c.box, "1e");
        EXPECT_TRUE(drv.messages.empty()) << c.box;
        EXPECT_EQ(d.GetDlgItemText(IDC_PF_LP).empty(), c.emptied) << c.box;
        Leave(d, IDC_PF_VBV);
        EXPECT_EQ(Messages(), c.messages) << c.box;
        EXPECT_EQ(d.GetDlgItemText(IDC_PF_LP).empty(), c.emptied) << c.box;
        drv.Type(d, c.box, before);
    }
    // ".5" typed key by key into an input ends as 0.5 with no message.
    drv.messages.clear();
    drv.Type(d, IDC_PF_IO, ".");
    drv.Type(d, IDC_PF_IO, ".5");
    EXPECT_TRUE(drv.messages.empty());
    EXPECT_FLOAT_EQ(d.Design().in.Io, 0.5f);
    EXPECT_FALSE(d.GetDlgItemText(IDC_PF_LP).empty());
}

TEST_F(PfcWindow, ThePlotShowsTheResultsOnShowAndLeavesNoScanningNote)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    const auto Count = [](const QImage& img, int left, int top, int right, int bottom, auto is) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += is(img.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto Curve = [](QColor c) { return c == QColor(255, 0, 0) || c == QColor(0, 0, 255); };
    const auto Green = [](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; };
    const QColor face = d.palette().color(QPalette::Window);
    const auto NotFace = [&](QColor c) { return c != face; };
    drv.Advance(kFinePlotDelay);
    for (const bool shown : {true, false, true}) {
        SCOPED_TRACE(shown ? "results on show" : "results emptied");
        drv.Type(d, IDC_PF_EFF, shown ? "85" : "1e");  // no number yet: the results are emptied
        drv.Advance(kFinePlotDelay);
        EXPECT_EQ(d.Plotted(), shown);
        EXPECT_EQ(d.GetDlgItemText(IDC_PF_LP).empty(), !shown);
        const QImage shot = drv.Grab(d);
        EXPECT_EQ(Count(shot, 401, 37, 736, 222, Curve) > 100, shown);
        EXPECT_EQ(Count(shot, 600, 273, 738, 346, Green) > 20, shown);  // F1(kv)= .. H2(kv)=
        // The scanning note is taken off once the curves stand.
        EXPECT_EQ(Count(shot, 398, 15, 490, 30, NotFace), 0);
    }
}

TEST_F(PfcWindow, TheCorePickerRecommendsAnAreaProductAndSetsAe)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    std::string recommendation;
    char code = 0;
    drv.OnModal(cores::IDD_CORE_TABLE, [&](ui::Dialog& picker) {
        code = settings::ReadByte(settings::kCorePickerCaller);
        recommendation = static_cast<cores::CCoreTableDlg&>(picker).Recommendation();
        drv.Select(picker, cores::IDC_CORE_LIST, 3);
        drv.Press(picker, ui::IDOK);
    });
    drv.Press(d, IDC_PF_CORE);
    EXPECT_EQ(code, '2');
    const cores::PfcCoreInputs in{40, 0.9f, 85, 48, 88, 4, 100};
    EXPECT_EQ(recommendation, cores::RecommendationText(cores::RecommendedAreaProduct(in)));
    EXPECT_NE(d.Design().in.Ae, 51.8f);
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_AE), num::EditText(d.Design().in.Ae));
    PfcFlybackDesign expected = d.Design();
    CalculatePfcFlyback(expected);
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_NP), num::FormatSig7(expected.out.Np));
}

TEST_F(PfcWindow, ImpossibleInputsShowNonFiniteResultsAndAPlotWithoutCurves)
{
    CSingleStagePfcDlg& d = Open<CSingleStagePfcDlg>();
    const struct {
        int box;
        const char* text;
    } cases[] = {
        {IDC_PF_EFF, "0"},   // no input power: the currents are infinite
        {IDC_PF_VOR, "0"},   // kv infinite
        {IDC_PF_FMIN, "0"},  // Lp infinite, so ftop = fmin = 0: the scale has no height
    };
    for (const auto& c : cases) {
        const std::string before = d.GetDlgItemText(c.box);
        drv.Type(d, c.box, c.text);
        drv.Advance(kFinePlotDelay);
        const QImage shot = drv.Grab(d);  // paints without a curve point that has no pixel
        EXPECT_FALSE(shot.isNull()) << c.box;
        drv.Type(d, c.box, before);
    }
    drv.Type(d, IDC_PF_EFF, "0");
    EXPECT_EQ(d.GetDlgItemText(IDC_PF_IPP), "inf");
    EXPECT_TRUE(drv.messages.empty());
}
