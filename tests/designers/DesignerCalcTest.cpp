// Worked numbers of every designer's built-in calculation. The figures of the tables come from
// reference.py beside this file, which follows the written steps with its own code.

#include "designers/DcDcDesigner.h"
#include "designers/FlybackDesigner.h"
#include "designers/ForwardDesigner.h"
#include "designers/RccDesigner.h"
#include "designers/TransformerDesigners.h"

#include "DesignerTestUtil.h"

using namespace designers;

namespace {

// Le takes part in the verification: for the CCM defaults a term of 1.1163 loses 73.2 / 2000 =
// 0.0366, which leaves the Zc of 1.0797 expected below. A changed core therefore moves the
// expected figures of both verification tests.
FlybackRecord FlybackWithCore()
{
    FlybackRecord r;
    r.Ae = 52.5f;
    r.Le = 73.2f;
    return r;
}

} // namespace

TEST(FlybackCalc, CcmCoreStepGivesTheCoreVolumeOfTheDefaults)
{
    FlybackRecord r;
    RecordingSink sink;
    EXPECT_TRUE(CoreStep(r, FlybackMode::CCM, sink));
    // 12.5 × 0.7 × 704.76
    EXPECT_NEAR(r.Ve, 6166.6665, 0.01);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FlybackCalc, DcmCoreStepGivesTheAreaProductOfTheDefaults)
{
    FlybackRecord r;
    RecordingSink sink;
    EXPECT_TRUE(CoreStep(r, FlybackMode::DCM, sink));
    // In DCM the field Ve carries an area product, not a volume, so this figure cannot be compared
    // with the 6166.67 of the CCM step.
    ExpectFigures(r, {{"Ve", 2978.40674}}, "DCM core step");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FlybackCalc, CcmVerificationAndSnubber)
{
    FlybackRecord r = FlybackWithCore();
    RecordingSink sink;
    // Verify stands on its own: CoreStep has not run on this record, so no figure below may depend
    // on its result.
    EXPECT_TRUE(Verify(r, FlybackMode::CCM, sink));
    EXPECT_TRUE(sink.messages.empty());  // B ≈ 2173 G stays below Bsat
    // Lp / Ls is 173.34, the square of the unrounded n ≈ 13.166, while the turns are whole: 6 ×
    // 13.166 = 78.99 gives 79. Two ratings follow from the currents: Iswe is 10 × Irmsp and Idm is
    // 2 × Irmss.
    ExpectFigures(r,
                  {{"Lp", 368.858246},  {"Ls", 2.12796235},  {"Np", 79},          {"Ns", 6},
                   {"Dp", 0.573458016}, {"Ds", 2.24423623},  {"Zc", 1.07965612},  {"Iin", 0.830695331},
                   {"Ipkp", 2.44352317}, {"Irmsp", 1.27430713}, {"Iswe", 12.7430716},
                   {"Ton", 2.83298349}, {"Cin", 123.103149}, {"Irmss", 19.5167713},
                   {"Ipks", 32.1709785}, {"Vdm", 40.7973862}, {"Idm", 39.0335426},
                   {"Co", 8685.48926},  {"Vcm", 6}},
                  "CCM verification");
    // The snubber comes last because it needs the inductance that Verify has just stored; on a
    // record without one SnubberHasInductance returns false and sends a message.
    EXPECT_TRUE(SnubberHasInductance(r, sink));
    EXPECT_TRUE(Snubber(r));
    ExpectFigures(r, {{"Rlk", 0.36858359}, {"Clk", 180.872589}}, "CCM snubber");
}

TEST(FlybackCalc, DcmVerificationAndSnubber)
{
    FlybackRecord r = FlybackWithCore();
    RecordingSink sink;
    EXPECT_TRUE(Verify(r, FlybackMode::DCM, sink));
    EXPECT_TRUE(sink.messages.empty());
    // The ratio n is the same 13.166 as in CCM, since it comes from the voltages, but the turns
    // are fewer: Ns is 2, and 2 × 13.166 = 26.33 is rounded to 26.
    ExpectFigures(r,
                  {{"Lp", 47.7047501},  {"Ls", 0.275211155}, {"Np", 26},          {"Ns", 2},
                   {"Dp", 0.669138551}, {"Ds", 2.50449538},  {"Zc", 0.898276448}, {"Iin", 0.830695331},
                   {"Ipkp", 5.43569899}, {"Irmsp", 1.73501384}, {"Iswe", 17.3501377},
                   {"Ton", 2.03762889}, {"Cin", 123.103149}, {"Irmss", 24.3058777},
                   {"Ipks", 59.8759193}, {"Vdm", 40.7973862}, {"Idm", 48.6117554},
                   {"Co", 22537.959},   {"Vcm", 6}},
                  "DCM verification");
    EXPECT_TRUE(Snubber(r));
    ExpectFigures(r, {{"Rlk", 0.57591182}, {"Clk", 115.758461}}, "DCM snubber");
}

TEST(ForwardCalc, CoreStepAndVerificationOfTheDefaults)
{
    ForwardRecord r;
    RecordingSink sink;
    EXPECT_TRUE(CoreStep(r, sink));
    // (5 × 100 × 50 / 83) × 506.7 × 600 / (0.3 × 200000 × 1500)
    EXPECT_NEAR(r.Ap, 1.0175, 1e-4);
    // Ae is filled in between the steps: the core step manages without it, while Verify needs it
    // for the turns.
    r.Ae = 100;
    EXPECT_TRUE(Verify(r, sink));
    // N ≈ 46.67, n = 25, Ns = 1.87 → 2, Np = 50
    ExpectFigures(r,
                  {{"Ap", 1.01746988}, {"Np", 50}, {"Ns", 2}, {"Dp", 0.701930583},
                   {"Ds", 3.38385868}, {"Irmsp", 1.27282274}, {"Irmss", 29.5803986},
                   {"Lo", 0.944186032}},
                  "forward");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(BridgeCalc, DefaultsOfTheFullBridgeHalfBridgeAndPushPull)
{
    NullSink none;
    // calculate writes its results into the record it is given, so the test works on a copy and
    // the designer's shared defaults stay as they are for other tests.
    TransformerRecord full = FullBridge().defaults;
    EXPECT_TRUE(FullBridge().calculate(full, none));
    // Ton 4 µs, N ≈ 34.72, n ≈ 25.397, Ns 1.367 → 2, Np 50.79 → 51, Lo = 10 × 2.4 / 20
    ExpectFigures(Bind(FullBridge(), full),
                  {{"Np", 51}, {"Ns", 2}, {"Dp", 0.775303006}, {"Ds", 3.19388723},
                   {"Irmsp", 1.86338997}, {"Irmss", 31.622776}, {"Lo", 1.2}},
                  "full bridge");

    // The half-bridge primary works on VinMin / 2 for the turns and the ratio alike:
    // N ≈ 17.36, n ≈ 12.698, Ns 1.367 → 2, Np 25.4 → 25.
    TransformerRecord half = HalfBridge().defaults;
    EXPECT_TRUE(HalfBridge().calculate(half, none));
    // The three designers follow one pattern. Irmss is √0.4 times 50, 30 and 20 A, and the divisor
    // in Lo is 0.4 of the same current: 20, 12 and 8. The half bridge thus gives 10 × 2.4 / 12 =
    // 2.
    ExpectFigures(Bind(HalfBridge(), half),
                  {{"Np", 25}, {"Ns", 2}, {"Dp", 0.849301875}, {"Ds", 2.47397447},
                   {"Irmsp", 2.23606801}, {"Irmss", 18.9736652}, {"Lo", 2}},
                  "half bridge");

    TransformerRecord pp = PushPull().defaults;
    RecordingSink sink;
    EXPECT_TRUE(PushPull().calculate(pp, sink));
    // Ip = 0.9375 A, Irmsp = √0.4 × 0.9375, Lo = 10 × 2.4 / 8
    ExpectFigures(Bind(PushPull(), pp),
                  {{"Np", 51}, {"Ns", 2}, {"Dp", 0.437341034}, {"Ds", 2.01999164},
                   {"Irmsp", 0.592927039}, {"Irmss", 12.6491108}, {"Lo", 3}},
                  "push-pull");
    // The hint starts above a Dmax of 0.8, so the defaults, which sit on that limit, must pass
    // without it.
    EXPECT_TRUE(sink.messages.empty());
}

TEST(RccCalc, DefaultsGiveTheTransformerAndTheHighestFrequency)
{
    RccRecord r;
    // This calculation takes no sink, so it has no way to give a hint. Lp / Ls = 110.36 is the
    // square of the unrounded n, and 14 × 10.505 = 147.07 gives the 147 turns.
    EXPECT_TRUE(Calculate(r));
    // Vr ≈ 58.83 V, n ≈ 10.505, D ≈ 0.3228, Ipks ≈ 2.953 A; the currents are triangles from zero,
    // Irmsp = 0.32461 · √(0.32277 / 3) ≈ 0.1065 A and Irmss = 2.9532 · √(0.67723 / 3) ≈ 1.403 A.
    ExpectFigures(r,
                  {{"Lp", 2108.95654}, {"Ls", 19.110281}, {"Ipkp", 0.324608535},
                   {"Ipks", 2.95318604}, {"Irmsp", 0.106473804}, {"Irmss", 1.40313601},
                   {"Np", 147}, {"Ns", 14}, {"Dp", 0.185327977}, {"Ds", 0.672774434},
                   {"fMax", 1220.6875}},
                  "RCC");
}

struct DcDcCase {
    DcDcTopology topology;
    DcDcMode mode;
    // A boost is refused unless Vo lies above the input range, which ends at 24, so its rows use
    // 36 where the others keep 12.
    float Vo;
    std::vector<Figure> figures;
};

TEST(DcDcCalc, EveryVariant)
{
    // The CCM duties are 12.5 / 23 for the buck, 18.5 / 35 for the boost and 12.5 / 29 for the
    // buck-boost; each DCM duty is 0.8 of its CCM partner, as 0.4348 is of 0.5435. Vswm is 1.2
    // times 24, 36 and 12 + 24, which is why the last two topologies agree.
    const std::vector<DcDcCase> cases = {
        {DcDcTopology::Buck, DcDcMode::CCM, 12,
         {{"L", 95.1086884}, {"Ipk", 1.20000005}, {"Irms", 1.00664461}, {"DL", 0.509685934},
          {"NL", 20}, {"Ton", 3.62318826}, {"Duty", 0.543478251}, {"Iswrms", 0.85941273},
          {"Vswm", 28.7999992}, {"Idrms", 0.675663948}, {"Vdm", 28.7999992}, {"Co", 60.8695679},
          {"Vc", 14.3999996}}},
        {DcDcTopology::Buck, DcDcMode::DCM, 12,
         {{"L", 12.173914}, {"Ipk", 2.49999976}, {"Irms", 1.29099441}, {"DL", 0.577200592},
          {"NL", 5}, {"Ton", 2.89855075}, {"Duty", 0.434782624}, {"Iswrms", 0.951733649},
          {"Vswm", 28.7999992}, {"Idrms", 0.872278392}, {"Vdm", 28.7999992}, {"Co", 75.3623199},
          {"Vc", 14.3999996}}},
        {DcDcTopology::Boost, DcDcMode::CCM, 36,
         {{"L", 68.5255051}, {"Ipk", 2.5454545}, {"Irms", 2.1353066}, {"DL", 0.742326021},
          {"NL", 30}, {"Ton", 3.52380943}, {"Duty", 0.528571427}, {"Iswrms", 1.55243027},
          {"Vswm", 43.2000008}, {"Idrms", 1.45643818}, {"Vdm", 43.2000008}, {"Co", 62.8571434},
          {"Vc", 43.2000008}}},
        {DcDcTopology::Boost, DcDcMode::DCM, 36,
         {{"L", 8.77126598}, {"Ipk", 5.30303001}, {"Irms", 2.73847294}, {"DL", 0.840656936},
          {"NL", 8}, {"Ton", 2.81904769}, {"Duty", 0.422857165}, {"Iswrms", 1.99094975},
          {"Vswm", 43.2000008}, {"Idrms", 1.88025355}, {"Vdm", 43.2000008}, {"Co", 76.9523773},
          {"Vc", 43.2000008}}},
        {DcDcTopology::BuckBoost, DcDcMode::CCM, 12,
         {{"L", 67.4420319}, {"Ipk", 2.10909081}, {"Irms", 1.76925409}, {"DL", 0.67570895},
          {"NL", 25}, {"Ton", 2.87356329}, {"Duty", 0.431034476}, {"Iswrms", 1.16157222},
          {"Vswm", 43.2000008}, {"Idrms", 1.32573593}, {"Vdm", 43.2000008}, {"Co", 75.8620682},
          {"Vc", 14.3999996}}},
        {DcDcTopology::BuckBoost, DcDcMode::DCM, 12,
         {{"L", 8.63258076}, {"Ipk", 4.39393902}, {"Irms", 2.26902032}, {"DL", 0.765215516},
          {"NL", 7}, {"Ton", 2.29885054}, {"Duty", 0.344827592}, {"Iswrms", 1.48968482},
          {"Vswm", 43.2000008}, {"Idrms", 1.71151769}, {"Vdm", 43.2000008}, {"Co", 87.3563232},
          {"Vc", 14.3999996}}},
    };
    for (const DcDcCase& c : cases) {
        // A fresh record per case keeps the results of one variant from standing in for those of
        // the next.
        DcDcRecord r;
        r.Vo = c.Vo;
        RecordingSink sink;
        const std::string what = std::string(FormulaFile(c.topology, c.mode));
        EXPECT_TRUE(Calculate(r, c.topology, c.mode, sink)) << what;
        EXPECT_TRUE(sink.messages.empty()) << what;
        ExpectFigures(r, c.figures, what);
    }
}

TEST(DcDcCalc, CcmBuckDefaultsAsWorkedByHand)
{
    DcDcRecord r;
    NullSink sink;
    ASSERT_TRUE(Calculate(r, DcDcTopology::Buck, DcDcMode::CCM, sink));
    EXPECT_NEAR(r.Duty, 12.5 / 23, 1e-6);
    EXPECT_NEAR(r.Ton, 3.623, 1e-3);
    // (24 − 1.5 − 12) V × 3.623 µs / 0.4 A, the voltage during Ton over the ripple current.
    EXPECT_NEAR(r.L, 95.1, 0.05);
    // The load of 1 A plus half the ripple: 1 + 0.4 / 2.
    EXPECT_NEAR(r.Ipk, 1.2, 1e-6);
    // √(1 + 0.4² / 12) = 1.00664, the direct current with the triangular ripple on top.
    EXPECT_NEAR(r.Irms, 1.0066, 1e-4);
    EXPECT_EQ(r.NL, 20);  // 19.85 rounded
}
