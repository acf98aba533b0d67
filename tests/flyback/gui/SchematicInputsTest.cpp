// The inputs the engine writes back from its results, driven through the designer: an impossible
// entry loses none of them, a round trip through an extreme duty ratio keeps them finite.

#include "DesignerFixture.h"

#include "flyback/SchematicParamDlgs.h"

#include <cmath>

using namespace flyback;
using schematictest::Designer;

namespace {

// The parts clicked below and what they open.
constexpr int kAuxVoltageX = 547, kAuxVoltageY = 324;
constexpr int kOutputX = 1023, kOutputY = 108;
constexpr int kIcOutputX = 379, kIcOutputY = 264;

TEST_F(Designer, AnImpossibleOutputCurrentLosesNoInput)
{
    CSchematicDlg& d = Open('0');
    const auto Confirm = [&](int idd, int box, const char* text, int x, int y) {
        drv.OnModal(idd, [&, box, text](ui::Dialog& p) {
            drv.Type(p, box, text);
            drv.Press(p, ui::IDOK);
        });
        drv.Click(d, x, y);
    };
    Confirm(IDD_AUX_VOLTAGE, IDC_VALUE, "15", kAuxVoltageX, kAuxVoltageY);
    ASSERT_EQ(d.Design().Vf, 15.0f);  // 10 turns over 8 give 15 V again
    const FlybackDesign good = d.Design();

    // Io = 0 makes Dmax 0/0 and every result after it undefined; the inputs keep their values.
    Confirm(IDD_OUTPUT, IDC_IO, "0", kOutputX, kOutputY);
    const FlybackDesign& bad = d.Design();
    EXPECT_TRUE(std::isnan(bad.Ipkp));
    EXPECT_TRUE(std::isnan(bad.Nf));
    EXPECT_EQ(TextAt(d, 538, 91)->text, "电流峰值:nanA");
    EXPECT_EQ(bad.Vf, 15.0f);
    EXPECT_EQ(bad.Dmax, good.Dmax);
    EXPECT_EQ(bad.Vor, good.Vor);
    EXPECT_EQ(bad.ESR, good.ESR);
    EXPECT_EQ(TextAt(d, 521, 253)->text, "15V");
    EXPECT_EQ(TextAt(d, 292, 255)->text, "Dmax:0.4");
    drv.OnModal(IDD_AUX_VOLTAGE, [&](ui::Dialog& p) {
        EXPECT_EQ(p.GetDlgItemText(IDC_VALUE), "15");
        drv.Press(p, ui::IDCANCEL);
    });
    drv.Click(d, kAuxVoltageX, kAuxVoltageY);

    // Mended, the design is the one before.
    Confirm(IDD_OUTPUT, IDC_IO, "5", kOutputX, kOutputY);
    const FlybackDesign& again = d.Design();
    for (float FlybackDesign::*f : {&FlybackDesign::Vf, &FlybackDesign::Dmax, &FlybackDesign::Vor,
                                    &FlybackDesign::ESR, &FlybackDesign::Ipkp, &FlybackDesign::Np,
                                    &FlybackDesign::Ns, &FlybackDesign::Nf, &FlybackDesign::Co})
        EXPECT_EQ(again.*f, good.*f);
    EXPECT_TRUE(drv.messages.empty());
}

TEST_F(Designer, DmaxRoundTripKeepsTheAuxiliaryVoltageFinite)
{
    // Vf = 15, then Dmax 0.95 and back to 0.4; every Vf is Nf × Vo / Ns at whole turns.
    // CCM: 15 V stays 15 V (10 turns over 8); at 0.95 the secondary shrinks to one turn, whose one
    // auxiliary turn gives 12 V, a finite result that is taken; back at 0.4, 12 V is 8 turns over 8.
    // DCM: 15 V becomes 16 V (4 turns over 3); at 0.95 the secondary comes out 0 turns and Vf 0/0,
    // so Vf keeps its 16 V; back at 0.4 (2 turns) 16.6 × 2 / 12.8 rounds to 3 turns: 18 V.
    const struct {
        int mode;
        float typed, atHighDuty, back;
        float nsAtHighDuty;
    } cases[] = {{0, 15, 12, 12, 1}, {1, 16, 16, 18, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CSchematicDlg& d = Open('0');
        drv.OnModal(IDD_TRANSFORMER, [&](ui::Dialog& t) {
            drv.Select(t, IDC_MODE, c.mode);
            drv.Press(t, ui::IDOK);
        });
        drv.Click(d, 725, 25);
        const auto Confirm = [&](int idd, int box, std::string text, int x, int y) {
            drv.OnModal(idd, [&, box, text](ui::Dialog& p) {
                drv.Type(p, box, text);
                drv.Press(p, ui::IDOK);
            });
            drv.Click(d, x, y);
        };
        Confirm(IDD_AUX_VOLTAGE, IDC_VALUE, "15", kAuxVoltageX, kAuxVoltageY);
        EXPECT_EQ(d.Design().Vf, c.typed);
        Confirm(IDD_IC_OUTPUT, IDC_VALUE2, "0.95", kIcOutputX, kIcOutputY);
        EXPECT_EQ(d.Design().Ns, c.nsAtHighDuty);
        EXPECT_EQ(d.Design().Vf, c.atHighDuty);
        Confirm(IDD_IC_OUTPUT, IDC_VALUE2, "0.4", kIcOutputX, kIcOutputY);
        EXPECT_EQ(d.Design().Vf, c.back);
        EXPECT_TRUE(std::isfinite(d.Design().Nf));
        d.DestroyWindow();
        drv.messages.clear();  // the CCM run at 0.95 fails its clamp check: not what is looked at
    }
}

} // namespace
