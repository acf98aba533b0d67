// Worked numbers of a second set of inputs per designer, far from the defaults; the figures
// come from reference.py beside this file.

#include "designers/DcDcDesigner.h"
#include "designers/FlybackDesigner.h"
#include "designers/ForwardDesigner.h"
#include "designers/RccDesigner.h"
#include "designers/TransformerDesigners.h"

#include "DesignerTestUtil.h"

using namespace designers;

// Runs the designers' calculations directly on plain records, without a window, and compares what
// they leave there with fixed figures. A case fills in the inputs, passes the record through its
// calculation steps, which write their results into that same record, and then looks the figures
// up by name. The steps of one design therefore share a record and run in order, while each mode,
// topology or designer gets a fresh one so that no result carries over. A figure whose name is
// missing from the bound fields fails the test instead of being skipped.
TEST(DesignerSecondSet, FlybackAllThreeActionsInBothModes)
{
    // Iin, Cin, Vdm and Vcm are the same in both lists, while Lp drops from 2824.8 to 579.3 and Np
    // from 207 to 89. Within each list Idm is twice Irmss (2 * 2.96674609 = 5.93349218), Iswe is
    // ten times Irmsp, and Vcm is 1.2 * Vo = 14.4.
    const std::vector<std::pair<FlybackMode, std::vector<Figure>>> cases = {
        {FlybackMode::CCM,
         {{"Ve", 3088.93066}, {"Lp", 2824.77075}, {"Ls", 29.0624638}, {"Np", 207}, {"Ns", 21},
          {"Dp", 0.309385151}, {"Ds", 0.928070664}, {"Zc", 0.743008971}, {"Iin", 0.243516877},
          {"Ipkp", 0.624933004}, {"Irmsp", 0.329698712}, {"Iswe", 3.29698706},
          {"Ton", 8.39286613}, {"Cin", 40.4579277}, {"Irmss", 2.96674609}, {"Ipks", 6.16110802},
          {"Vdm", 60.0090637}, {"Idm", 5.93349218}, {"Co", 866.897522}, {"Vcm", 14.3999996},
          {"Rlk", 8.16190434}, {"Clk", 18.8492966}}},
        {FlybackMode::DCM,
         {{"Ve", 2444.62012}, {"Lp", 579.341187}, {"Ls", 5.96051311}, {"Np", 89}, {"Ns", 9},
          {"Dp", 0.361407965}, {"Ds", 1.05756247}, {"Zc", 0.666841745}, {"Iin", 0.243516877},
          {"Ipkp", 1.24677992}, {"Irmsp", 0.449897707}, {"Iswe", 4.49897718},
          {"Ton", 6.00974274}, {"Cin", 40.4579277}, {"Irmss", 3.85239148}, {"Ipks", 11.1306906},
          {"Vdm", 60.0090637}, {"Idm", 7.70478296}, {"Co", 1902.22717}, {"Vcm", 14.3999996},
          {"Rlk", 9.99833393}, {"Clk", 15.3871794}}},
    };
    for (const auto& [mode, figures] : cases) {
        // Built inside the loop so that DCM does not start from the CCM results. Designated
        // initializers must follow the member order of FlybackRecord. Ve is left out because it is
        // one of the expected results.
        FlybackRecord r{.Po = 24, .Vo = 12, .Eff = 82, .VacMin = 85, .VacMax = 265, .Vswm = 650,
                        .Vswr = 100, .f = 65, .Vdf = 0.7f, .r = 0.8f, .Ptd = 25, .Cmil = 450,
                        .Vopp = 120, .Ae = 40.5f, .Le = 58, .Bpk = 2200, .Bsat = 3900, .Per = 3};
        RecordingSink sink;
        // The figures are compared only after the last of the three actions, so a step that
        // overwrote an earlier result would show up too.
        CoreStep(r, mode, sink);
        Verify(r, mode, sink);
        Snubber(r);
        EXPECT_TRUE(sink.messages.empty());
        ExpectFigures(r, figures, std::string(FormulaFile(mode)));
    }
}

// The blocks are independent designs and share nothing but the sink, whose messages are not looked
// at here.
TEST(DesignerSecondSet, ForwardBridgesPushPullAndRcc)
{
    ForwardRecord fwd{.VinMin = 36, .VinMax = 72, .Vo = 3.3f, .Io = 10, .f = 300, .Eff = 85,
                      .Vdf = 0.45f, .Dmax = 0.45f, .Bpk = 1200, .Cmil = 500, .Kw = 0.35f, .Ae = 52};
    NullSink sink;
    CoreStep(fwd, sink);
    Verify(fwd, sink);
    // The currents can be checked by hand: Irmss is Io * sqrt(Dmax) = 10 * sqrt(0.45) = 6.708, and
    // Irmsp is 33 / 0.85 / 36 / sqrt(0.45) = 1.608.
    ExpectFigures(fwd,
                  {{"Ap", 0.0780630261}, {"Np", 9}, {"Ns", 2}, {"Dp", 0.720133007}, {"Ds", 1.47103405},
                   {"Irmsp", 1.60763061}, {"Irmss", 6.70820379}, {"Lo", 2.421875}},
                  "forward");

    TransformerRecord fb{.VinMin = 300, .VinMax = 380, .Vo = 48, .Io = 10, .f = 80, .Eff = 93,
                        .Vdf = 1.0f, .Dmax = 0.7f, .DB = 1400, .Cmil = 450, .Ae = 230};
    FullBridge().calculate(fb, sink);
    // One record type serves three designers, so the fields are bound through the designer. The
    // shorter ExpectFigures overload calls Bind with the record alone.
    ExpectFigures(Bind(FullBridge(), fb),
                  {{"Np", 21}, {"Ns", 5}, {"Dp", 0.772653639}, {"Ds", 1.31056285}, {"Irmsp", 2.05630732},
                   {"Irmss", 5.91607952}, {"Lo", 45}},
                  "full bridge");

    // Same inputs as the full bridge, so the two lists can be read side by side: Irmsp doubles
    // from 2.056 to 4.113, Dp grows by sqrt(2), Np goes from 21 to 11, and Ns, Ds, Irmss and Lo
    // stay the same.
    TransformerRecord hb{.VinMin = 300, .VinMax = 380, .Vo = 48, .Io = 10, .f = 80, .Eff = 93,
                        .Vdf = 1.0f, .Dmax = 0.7f, .DB = 1400, .Cmil = 450, .Ae = 230};
    HalfBridge().calculate(hb, sink);
    ExpectFigures(Bind(HalfBridge(), hb),
                  {{"Np", 11}, {"Ns", 5}, {"Dp", 1.09269726}, {"Ds", 1.31056285}, {"Irmsp", 4.11261463},
                   {"Irmss", 5.91607952}, {"Lo", 45}},
                  "half bridge");

    TransformerRecord pp{.VinMin = 20, .VinMax = 30, .Vo = 5, .Io = 8, .f = 150, .Eff = 85,
                      .Vdf = 0.5f, .Dmax = 0.75f, .DB = 1500, .Cmil = 400, .Ae = 60};
    PushPull().calculate(pp, sink);
    // Irmss here matches half of Dmax: 8 * sqrt(0.75 / 2) = 4.899. The bridges agree with 10 *
    // sqrt(0.7 / 2) = 5.916, whereas the forward figure takes Dmax whole.
    ExpectFigures(Bind(PushPull(), pp),
                  {{"Np", 5}, {"Ns", 2}, {"Dp", 0.704120994}, {"Ds", 1.12439108}, {"Irmsp", 1.92116845},
                   {"Irmss", 4.89897966}, {"Lo", 2.60416675}},
                  "push-pull");

    RccRecord rcc{.VacMin = 85, .VacMax = 264, .Vo = 12, .IoMax = 0.5f, .IoMin = 0.05f,
                  .fMin = 50, .Eff = 78, .Vswm = 700, .Vswr = 120, .Vsw = 1.2f, .Vdf = 0.8f,
                  .Bpk = 2200, .Ae = 31, .Cmil = 450};
    Calculate(rcc);
    ExpectFigures(rcc,
                  {{"Lp", 6015.46631}, {"Ls", 45.2113571}, {"Ipkp", 0.226164103}, {"Ipks", 2.30399656},
                   {"Irmsp", 0.09823367}, {"Irmss", 0.87635541}, {"Np", 208}, {"Ns", 18},
                   {"Dp", 0.168877199}, {"Ds", 0.504406869}, {"fMax", 1553.21838}},
                  "RCC");
}

TEST(DesignerSecondSet, DcDcEveryVariant)
{
    struct Case {
        DcDcTopology t;
        DcDcMode mode;
        float Vo;
        std::vector<Figure> figures;
    };
    // Buck duty is (5 + 0.4) / (15 - 0.3 + 0.4) = 0.3576, taken at VinMax; boost duty is (24 + 0.4
    // - 9) / (24 + 0.4 - 0.3) = 0.6390, taken at VinMin. Ton is the duty over 250 kHz, and the DCM
    // rows have 0.7 times the CCM duty. Vswm is 1.2 times 15, 24 and 15 + 20 for the three
    // topologies.
    const std::vector<Case> cases = {
        {DcDcTopology::Buck, DcDcMode::CCM, 5,
         {{"L", 23.1258259}, {"Ipk", 2.29999995}, {"Irms", 2.0074861}, {"DL", 0.673278689},
          {"NL", 22}, {"Ton", 1.43046355}, {"Duty", 0.357615888}, {"Iswrms", 1.54297066},
          {"Vswm", 18}, {"Idrms", 1.60297728}, {"Vdm", 18}, {"Co", 171.302429}, {"Vc", 6}}},
        {DcDcTopology::Buck, DcDcMode::DCM, 5,
         {{"L", 1.6997484}, {"Ipk", 5.71428585}, {"Irms", 2.76026225}, {"DL", 0.789484799},
          {"NL", 4}, {"Ton", 1.00132453}, {"Duty", 0.250331134}, {"Iswrms", 1.65066433},
          {"Vswm", 18}, {"Idrms", 2.2123189}, {"Vdm", 18}, {"Co", 199.911697}, {"Vc", 6}}},
        {DcDcTopology::Boost, DcDcMode::CCM, 24,
         {{"L", 13.3793144}, {"Ipk", 6.37126493}, {"Irms", 5.56096745}, {"DL", 1.12058234},
          {"NL", 36}, {"Ton", 2.55601668}, {"Duty", 0.639004171}, {"Iswrms", 4.44531155},
          {"Vswm", 28.7999992}, {"Idrms", 3.32873273}, {"Vdm", 28.7999992}, {"Co", 96.2655563},
          {"Vc", 28.7999992}}},
        {DcDcTopology::Boost, DcDcMode::DCM, 24,
         {{"L", 0.983379662}, {"Ipk", 15.8292284}, {"Irms", 7.64624357}, {"DL", 1.3139919},
          {"NL", 6}, {"Ton", 1.78921163}, {"Duty", 0.447302908}, {"Iswrms", 6.11223412},
          {"Vswm", 28.7999992}, {"Idrms", 4.59408712}, {"Vdm", 28.7999992}, {"Co", 147.385895},
          {"Vc", 28.7999992}}},
        {DcDcTopology::BuckBoost, DcDcMode::CCM, 20,
         {{"L", 12.1560211}, {"Ipk", 7.69310284}, {"Irms", 6.71469402}, {"DL", 1.23135054},
          {"NL", 39}, {"Ton", 2.80412364}, {"Duty", 0.70103091}, {"Iswrms", 5.62205124},
          {"Vswm", 42}, {"Idrms", 3.65777373}, {"Vdm", 42}, {"Co", 79.72509}, {"Vc", 24}}},
        {DcDcTopology::BuckBoost, DcDcMode::DCM, 20,
         {{"L", 0.893467486}, {"Ipk", 19.1133003}, {"Irms", 9.23260117}, {"DL", 1.44387853},
          {"NL", 7}, {"Ton", 1.96288657}, {"Duty", 0.490721643}, {"Iswrms", 7.73023462},
          {"Vswm", 42}, {"Idrms", 5.04820776}, {"Vdm", 42}, {"Co", 135.807556}, {"Vc", 24}}},
    };
    for (const Case& c : cases) {
        // Only Vo changes between cases: 5 lies below the 9 to 15 input range, 24 and 20 above it.
        DcDcRecord r{.VinMin = 9, .VinMax = 15, .Vo = c.Vo, .IoMax = 2, .Vsw = 0.3f, .Vdf = 0.4f,
                     .f = 250, .Ptd = 30, .r = 0.3f, .Bpk = 2000, .Bsat = 3500, .Cmil = 350,
                     .Vopp = 30, .Ae = 12};
        RecordingSink sink;
        // A false return does not stop the case, so the figures are still compared and show how
        // far the calculation got.
        EXPECT_TRUE(Calculate(r, c.t, c.mode, sink)) << FormulaFile(c.t, c.mode);
        ExpectFigures(r, c.figures, std::string(FormulaFile(c.t, c.mode)));
    }
}
