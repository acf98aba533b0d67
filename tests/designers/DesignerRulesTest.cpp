// The designers' checks, hints and messages word for word, the whole-turn roundings, the flyback
// mode change, the DC-DC variants, and the report of results that are not numbers.

#include "designers/DcDcDesigner.h"
#include "designers/FlybackDesigner.h"
#include "designers/ForwardDesigner.h"
#include "designers/RccDesigner.h"
#include "designers/TransformerDesigners.h"
#include "platform/engineering/FloatStore.h"

#include "DesignerTestUtil.h"

#include <functional>
#include <limits>

using namespace designers;

namespace {

// One run of a designer's step. run builds its own record and returns the step's answer, which is
// compared apart from the messages, because a hint leaves the answer true while a refusal makes it
// false.
struct MessageCase {
    const char* what;
    std::function<bool(MessageSink&)> run;
    bool result;
    std::vector<std::string> messages;
};

// The texts are compared byte for byte, so the space before the last mark here and the leading
// space of kPushPullDuty belong to them.
const char* kDeadTime = "提示：死区时间建议设置大于工作周期的20%，以保证工作于断续模式 ！";
const char* kFlux = "注意：实际磁通密度峰值已经超过最大值！";
const char* kForwardDuty = "提示：如果复位绕组和初级匝数相等，请设置最大占空比小于0.5！";
const char* kPushPullDuty = " 建议留最大占空比设置为小于0.8，留0.2的余量！";
const char* kBadConditions = "设计条件不正确，请检查！";
const char* kSaturation = "磁芯峰值磁通密度超过饱和磁通密度！";
const char* kNoInductance = "没有足够的信息，请先计算电感量！";

} // namespace

TEST(DesignerMessages, HintsWarningsAndRangeChecks)
{
    const std::vector<MessageCase> cases = {
        {"flyback DCM core step, Ptd 15",
         [](MessageSink& s) {
             FlybackRecord r;
             // A dead time of 15 % lies under the 20 % that the hint names; the row with 20 shows
             // that the limit itself is accepted.
             r.Ptd = 15;
             const bool ok = CoreStep(r, FlybackMode::DCM, s);
             EXPECT_GT(r.Ve, 0);  // the hint does not stop the step
             return ok;
         },
         true, {kDeadTime}},
        {"flyback DCM core step, Ptd 20",
         [](MessageSink& s) { FlybackRecord r; return CoreStep(r, FlybackMode::DCM, s); }, true, {}},
        {"flyback CCM core step, Ptd 15 (no hint in CCM)",
         [](MessageSink& s) {
             FlybackRecord r;
             r.Ptd = 15;
             return CoreStep(r, FlybackMode::CCM, s);
         },
         true, {}},
        {"flyback CCM verification, Bpk 4000 over Bsat 3000",
         [](MessageSink& s) {
             FlybackRecord r;
             r.Ae = 52.5f;
             r.Le = 73.2f;
             // The check uses the flux that the whole turns give, Lp × Ipkp / (Np × Ae), not the
             // typed Bpk. For the defaults that is 368.86 µH × 2.4435 A / (79 × 52.5 mm²), about
             // 2173 G. A Bpk of 4000 leads to fewer turns and so lifts the flux over Bsat.
             r.Bpk = 4000;
             const bool ok = Verify(r, FlybackMode::CCM, s);
             EXPECT_GT(r.Zc, 0);  // the warning does not stop the verification
             return ok;
         },
         true, {kFlux}},
        {"flyback DCM verification has no flux check",
         [](MessageSink& s) {
             FlybackRecord r;
             r.Ae = 52.5f;
             r.Le = 73.2f;
             // The inputs equal those of the CCM row above, so the silence here comes from the
             // mode alone.
             r.Bpk = 4000;
             return Verify(r, FlybackMode::DCM, s);
         },
         true, {}},
        {"flyback snubber without inductance",
         [](MessageSink& s) { FlybackRecord r; return SnubberHasInductance(r, s); }, false,
         {kNoInductance}},
        {"forward core step, Dmax 0.5",
         [](MessageSink& s) {
             ForwardRecord r;
             // 0.5 is exact as a float and already brings the hint, so this limit is inclusive,
             // unlike the push-pull limit of 0.8.
             r.Dmax = 0.5f;
             return CoreStep(r, s);
         },
         true, {kForwardDuty}},
        {"forward verification, Dmax 0.5",
         [](MessageSink& s) {
             ForwardRecord r;
             r.Dmax = 0.5f;
             r.Ae = 100;
             const bool ok = Verify(r, s);
             EXPECT_GT(r.Lo, 0);
             return ok;
         },
         true, {kForwardDuty}},
        {"forward both steps, Dmax 0.49",
         [](MessageSink& s) {
             ForwardRecord r;
             r.Dmax = 0.49f;
             r.Ae = 100;
             return CoreStep(r, s) && Verify(r, s);
         },
         true, {}},
        {"push-pull, Dmax 0.81",
         [](MessageSink& s) {
             TransformerRecord r = PushPull().defaults;
             r.Dmax = 0.81f;
             const bool ok = PushPull().calculate(r, s);
             EXPECT_GT(r.Np, 0);
             return ok;
         },
         true, {kPushPullDuty}},
        {"push-pull, Dmax 0.8",
         [](MessageSink& s) {
             // The default Dmax of 0.8 is held by a float as about 0.800000012, a little above the
             // double 0.8. The comparison has to allow for that, or the limit itself would bring
             // the hint.
             TransformerRecord r = PushPull().defaults;
             return PushPull().calculate(r, s);
         }, true, {}},
        {"push-pull, Dmax typed as 0.8001: the field holds 0.80010003, above the limit",
         [](MessageSink& s) {
             TransformerRecord r = PushPull().defaults;
             r.Dmax = 0.8001f;
             return PushPull().calculate(r, s);
         },
         true, {kPushPullDuty}},
        {"DC-DC buck with VinMin equal to Vo",
         [](MessageSink& s) {
             DcDcRecord r;
             // The buck needs VinMin above Vo; equality is refused before any result is stored.
             r.VinMin = 12;
             const bool ok = Calculate(r, DcDcTopology::Buck, DcDcMode::CCM, s);
             EXPECT_EQ(r.L, 0);  // nothing computed
             return ok;
         },
         false, {kBadConditions}},
        {"DC-DC boost with Vo equal to VinMax",
         [](MessageSink& s) {
             DcDcRecord r;
             // The boost compares Vo with the top of the input range, 24, and refuses equality
             // too.
             r.Vo = 24;
             return Calculate(r, DcDcTopology::Boost, DcDcMode::DCM, s);
         },
         false, {kBadConditions}},
        {"DC-DC boost with the default Vo below VinMin",
         [](MessageSink& s) { DcDcRecord r; return Calculate(r, DcDcTopology::Boost, DcDcMode::CCM, s); },
         false, {kBadConditions}},
        {"DC-DC buck-boost accepts any voltages",
         [](MessageSink& s) {
             DcDcRecord r;
             // A Vo far above the inputs passes, since a buck-boost can step up as well as down.
             // Both modes run on one record.
             r.Vo = 100;
             return Calculate(r, DcDcTopology::BuckBoost, DcDcMode::CCM, s) &&
                    Calculate(r, DcDcTopology::BuckBoost, DcDcMode::DCM, s);
         },
         true, {}},
        {"DC-DC Bpk 3100 over Bsat 3000",
         [](MessageSink& s) {
             DcDcRecord r;
             // Unlike the voltage check, the flux check comes last: the answer is false, yet the
             // results stay in the record. A caller cannot take false to mean that nothing was
             // written.
             r.Bpk = 3100;
             const bool ok = Calculate(r, DcDcTopology::Buck, DcDcMode::CCM, s);
             EXPECT_GT(r.L, 0);  // the whole design was computed before the check
             return ok;
         },
         false, {kSaturation}},
        {"DC-DC Bpk equal to Bsat",
         [](MessageSink& s) {
             DcDcRecord r;
             // This sits exactly on the Bsat of 3000, so the refusal needs a Bpk above it.
             r.Bpk = 3000;
             return Calculate(r, DcDcTopology::Buck, DcDcMode::DCM, s);
         },
         true, {}},
    };
    for (const MessageCase& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(c.run(sink), c.result) << c.what;
        // Comparing the whole list checks the number and order of the messages along with their
        // wording.
        std::vector<std::string> texts;
        for (const Message& m : sink.messages) {
            texts.push_back(m.text);
            EXPECT_EQ(m.title, "") << c.what;  // the application's name
        }
        EXPECT_EQ(texts, c.messages) << c.what;
    }
}

TEST(DesignerMessages, IncompleteInputAndMissingCoreTexts)
{
    struct Row {
        const DesignerInfo& designer;
        int button;
        const char* incomplete;
        const char* required;  // "" when the action checks no box first
        std::vector<std::string_view> requiredBoxes;
    };
    // Punctuation and leading spaces differ between designers and even between two actions of one
    // designer, so each text is pinned by itself. The two verifications are the actions with boxes
    // to fill first: the flyback asks for Ae and Le, the forward for Ae alone.
    const std::vector<Row> rows = {
        {FlybackInfo(), 3, "请输入完整的设计条件！！", "", {}},
        {FlybackInfo(), 4, "请输入完整的设计条件!", "请先输入你选择的磁芯参数！", {"Ae", "Le"}},
        {FlybackInfo(), 1047, " 请输入完整的设计条件!", "", {}},
        {ForwardInfo(), 1096, "请输入完整的设计条件！！", "", {}},
        {ForwardInfo(), 1095, "请输入完整的设计条件!", "请先输入你选择的磁芯参数！", {"Ae"}},
        {HalfBridge().info, 3, " 请输入完整的设计条件！！", "", {}},
        {FullBridge().info, 3, " 请输入完整的设计条件！！", "", {}},
        {PushPull().info, 3, " 请输入完整的设计条件！！", "", {}},
        {RccInfo(), 3, " 请输入完整的设计条件！", "", {}},
        {DcDcInfo(), 3, "请输入完整的设计条件！", "", {}},
    };
    for (const Row& row : rows) {
        const ActionInfo* action = nullptr;
        // The action is found by its button id, so this test does not depend on the order of the
        // actions list.
        for (const ActionInfo& a : row.designer.actions)
            if (a.buttonId == row.button)
                action = &a;
        ASSERT_NE(action, nullptr) << row.designer.className << " " << row.button;
        EXPECT_EQ(action->incompleteMessage, row.incomplete) << row.designer.className;
        EXPECT_EQ(action->requiredMessage, row.required) << row.designer.className;
        EXPECT_EQ(std::vector<std::string_view>(action->requiredTexts.begin(),
                                                action->requiredTexts.end()),
                  row.requiredBoxes)
            << row.designer.className;
    }
}

// Inputs chosen so that the rounded product is exactly a whole number and a half.
TEST(DesignerRounding, ExactHalfPerDesigner)
{
    struct Row {
        const char* what;
        std::function<std::pair<float, float>()> run;  // (Ns, Np) or (NL, 0)
        float first, second;
    };
    NullSink sink;
    // Two rounding rules are at work. Flyback, RCC, forward and DC-DC take an exact half down, 7.5
    // to 7 and 2.5 to 2; the two bridges and the push-pull take it up, 32.5 to 33 and 16.5 to 17.
    // Neither is round-half-to-even, which would give 8 for 7.5 and 32 for 32.5, so the two cannot
    // be merged into one helper.
    const std::vector<Row> rows = {
        {"flyback CCM: n 2.5, Ns 3, n·Ns 7.5 goes down",
         [&] {
             FlybackRecord r;
             // With VacMax at 0, the Vswm of 600 less 593 leaves 7 V. 7 / 1.4 = 5 V is reflected,
             // and over Vo + Vdf = 2 that makes n 2.5. Ae does not enter n; it steers Ns to 3.
             r.Vswr = 593;
             r.VacMax = 0;
             r.Vo = 1.5f;
             r.Vdf = 0.5f;
             r.Ae = 46;
             r.Le = 50;
             Verify(r, FlybackMode::CCM, sink);
             return std::pair{r.Ns, r.Np};
         },
         3, 7},
        {"flyback DCM: n·Ns 7.5 goes down",
         [&] {
             FlybackRecord r;
             r.Vswr = 593;
             r.VacMax = 0;
             r.Vo = 1.5f;
             r.Vdf = 0.5f;
             // n is the 2.5 of the CCM row; in DCM it takes a smaller Ae to arrive at Ns 3.
             r.Ae = 12.5f;
             r.Le = 50;
             Verify(r, FlybackMode::DCM, sink);
             return std::pair{r.Ns, r.Np};
         },
         3, 7},
        {"RCC: n·Ns 7.5 goes down",
         [] {
             RccRecord r;
             r.VacMax = 250;  // 1.414 × 250 = 353.5 exactly
             // 239.5 + 353.5 is the 593 V of the flyback rows, so n is 2.5 once more.
             r.Vswr = 239.5f;
             r.Vo = 1.5f;
             r.Vdf = 0.5f;
             r.Ae = 37.5f;
             Calculate(r);
             return std::pair{r.Ns, r.Np};
         },
         3, 7},
        {"forward: N/n 2.5 goes down to Ns 2",
         [&] {
             ForwardRecord r;
             // n = 50 × 0.25 / 5 = 2.5, and N = 50 V × 0.25 × 8 µs / (0.16 T × 100 mm²) = 6.25, so
             // N / n is exactly 2.5. Np follows from the rounded Ns: 2.5 × 2 = 5.
             r.VinMin = 50;
             r.VinMax = 60;
             r.Vo = 4.5f;
             r.Vdf = 0.5f;
             r.Dmax = 0.25f;
             r.f = 125;
             r.Bpk = 1600;
             r.Ae = 100;
             Verify(r, sink);
             return std::pair{r.Ns, r.Np};
         },
         2, 5},
        {"forward: n·Ns 7.5 goes down",
         [&] {
             ForwardRecord r;
             r.VinMin = 50;
             r.VinMax = 60;
             r.Vo = 4.5f;
             r.Vdf = 0.5f;
             r.Dmax = 0.25f;
             r.f = 125;
             r.Bpk = 1600;
             // The smaller Ae lifts N to about 7.5 and N / n to just over 3, so Ns is 3 without a
             // tie and the half appears one step later, in 2.5 × 3.
             r.Ae = 83.33f;
             Verify(r, sink);
             return std::pair{r.Ns, r.Np};
         },
         3, 7},
        {"full bridge: n 16.25, n·Ns 32.5 goes up",
         [&] {
             TransformerRecord r = FullBridge().defaults;
             // 406.25 × 0.5 / 12.5 = 16.25, with Vo + Vdf as the divisor; the push-pull row uses
             // the same numbers.
             r.VinMin = 406.25f;
             r.Vo = 12;
             r.Vdf = 0.5f;
             r.Dmax = 0.5f;
             FullBridge().calculate(r, sink);
             return std::pair{r.Ns, r.Np};
         },
         2, 33},
        {"half bridge: n 8.25, n·Ns 16.5 goes up",
         [&] {
             TransformerRecord r = HalfBridge().defaults;
             // The half bridge halves the input first: 206.25 × 0.5 / 12.5 = 8.25, and 8.25 × 2 =
             // 16.5.
             r.VinMin = 412.5f;
             r.Vo = 12;
             r.Vdf = 0.5f;
             r.Dmax = 0.5f;
             HalfBridge().calculate(r, sink);
             return std::pair{r.Ns, r.Np};
         },
         2, 17},
        {"push-pull: n·Ns 32.5 goes up",
         [&] {
             TransformerRecord r = PushPull().defaults;
             r.VinMin = 406.25f;
             r.Vo = 12;
             r.Vdf = 0.5f;
             r.Dmax = 0.5f;
             PushPull().calculate(r, sink);
             return std::pair{r.Ns, r.Np};
         },
         2, 33},
        {"DC-DC DCM buck: NL 2.5 goes down",
         [&] {
             DcDcRecord r;
             // The duty is 2 / 4 of an 8 µs period, so Ton is 4 µs. Ipk is 2 A at the default
             // load, and L is 2 V × 4 µs / 2 A = 4 µH. The turns are then 4 µH × 2 A / (0.32 T ×
             // 10 mm²) = 2.5.
             r.VinMin = 3;
             r.VinMax = 4;
             r.Vo = 1.5f;
             r.Vsw = 0.5f;
             r.Vdf = 0.5f;
             r.f = 125;
             r.Ptd = 0;
             r.Bpk = 3200;
             // Raised because a Bpk of 3200 would exceed the default 3000 and bring the saturation
             // message.
             r.Bsat = 4000;
             r.Ae = 10;
             Calculate(r, DcDcTopology::Buck, DcDcMode::DCM, sink);
             return std::pair{r.NL, 0.0f};
         },
         2, 0},
    };
    for (const Row& row : rows) {
        const auto [a, b] = row.run();
        EXPECT_EQ(a, row.first) << row.what;
        EXPECT_EQ(b, row.second) << row.what;
    }
}

TEST(FlybackModeChange, ClearsTheCoreDataAndEveryResultButKeepsTheConditions)
{
    FlybackRecord r;
    r.Ae = 52.5f;
    r.Le = 73.2f;
    NullSink sink;
    // All three steps run first, so there are results of each to be cleared.
    CoreStep(r, FlybackMode::CCM, sink);
    Verify(r, FlybackMode::CCM, sink);
    Snubber(r);
    ChangeMode(r);
    FlybackRecord fresh;
    const auto freshFields = Bind(fresh);
    const auto fields = Bind(r);
    // Both lists come from Bind on the same type, so one index pairs a field with its default.
    // Conditions are compared with the fresh record, cleared fields with 0.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view name = fields[i].info->name;
        // Ae and Le are typed in rather than computed, so the result flag alone would not cover
        // them.
        const bool cleared = fields[i].info->result || name == "Ve" || name == "Ae" || name == "Le";
        EXPECT_EQ(*fields[i].value, cleared ? 0.0f : *freshFields[i].value) << name;
    }
    // A snubber after the change finds no inductance.
    RecordingSink messages;
    EXPECT_FALSE(SnubberHasInductance(r, messages));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kNoInductance);
}

TEST(FlybackModeChange, ModeDependentBoxesTextsAndFiles)
{
    struct Row {
        FlybackMode mode;
        const char* file;
        int enabled, disabled;
        const char* group, *label;
    };
    // One field serves both modes: CCM estimates a volume Ae*Le, DCM an area product Ae*Aw. The
    // group title and label therefore change with the mode, and boxes 1025 and 1026 swap between
    // enabled and disabled.
    const std::vector<Row> rows = {
        {FlybackMode::CCM, "CCM反激变换器 cfg.txt", 1025, 1026, "估算所需磁芯体积Ve=Ae*Le",
         "磁芯体积Ve(mm2)"},
        {FlybackMode::DCM, "DCM反激变换器 cfg.txt", 1026, 1025, "估算所需磁芯面积乘积Ae*Aw",
         "磁芯面积乘积(mm4)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormulaFile(row.mode), row.file);
        EXPECT_EQ(FlybackEnabledBox(row.mode), row.enabled);
        EXPECT_EQ(FlybackDisabledBox(row.mode), row.disabled);
        const FlybackModeTexts t = FlybackSystemTexts(row.mode);
        EXPECT_EQ(t.coreGroup, row.group);
        EXPECT_EQ(t.coreLabel, row.label);
        EXPECT_EQ(t.coreNote, "(铁氧体)经验公式");
    }
}

TEST(DcDcVariants, TopologyAndModeChooseTheFileAndTheEnabledBox)
{
    struct Row {
        DcDcTopology t;
        DcDcMode mode;
        const char* file;
    };
    const std::vector<Row> rows = {
        {DcDcTopology::Buck, DcDcMode::CCM, "CCM Buck cfg.txt"},
        {DcDcTopology::Boost, DcDcMode::CCM, "CCM Boost cfg.txt"},
        {DcDcTopology::BuckBoost, DcDcMode::CCM, "CCM Buck-Boost cfg.txt"},
        {DcDcTopology::Buck, DcDcMode::DCM, "DCM Buck cfg.txt"},
        {DcDcTopology::Boost, DcDcMode::DCM, "DCM Boost cfg.txt"},
        {DcDcTopology::BuckBoost, DcDcMode::DCM, "DCM Buck-Boost cfg.txt"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormulaFile(row.t, row.mode), row.file);
    // The mode alone decides which of the two boxes is open; the topology is not even passed in.
    EXPECT_EQ(DcDcEnabledBox(DcDcMode::CCM), 1045);
    EXPECT_EQ(DcDcDisabledBox(DcDcMode::CCM), 1046);
    EXPECT_EQ(DcDcEnabledBox(DcDcMode::DCM), 1046);
    EXPECT_EQ(DcDcDisabledBox(DcDcMode::DCM), 1045);
}

TEST(DcDcVariants, SwitchingTheVariantKeepsTheRecord)
{
    // The record holds the last design until the next calculation; a calculation of another
    // variant replaces every result.
    DcDcRecord r;
    NullSink sink;
    ASSERT_TRUE(Calculate(r, DcDcTopology::Buck, DcDcMode::CCM, sink));
    // About 95.1 µH for the buck; the buck-boost gives about 67.4, so a value left over from the
    // first run would show.
    const float buckL = r.L;
    ASSERT_TRUE(Calculate(r, DcDcTopology::BuckBoost, DcDcMode::CCM, sink));
    EXPECT_NE(r.L, buckL);
    EXPECT_EQ(r.Vswm, 1.2f * (12 + 24));
}

TEST(NonFiniteResults, NameTheFieldsByLabel)
{
    FlybackRecord fly;
    fly.r = 0;  // CCM divides by the ripple ratio
    NullSink sink;
    CoreStep(fly, FlybackMode::CCM, sink);
    // Nothing but the core step has run, and the fields of the later steps still hold finite
    // values, so the list has one entry.
    EXPECT_EQ(NonFiniteResults(fly), std::vector<std::string>{"磁芯体积Ve(mm3)"});

    DcDcRecord dc;
    // Without load Ipk is 0, and L is divided by it. Other results may suffer as well, so the test
    // looks for one label instead of comparing the whole list.
    dc.IoMax = 0;
    Calculate(dc, DcDcTopology::Buck, DcDcMode::DCM, sink);
    const auto dcList = NonFiniteResults(dc);
    EXPECT_NE(std::find(dcList.begin(), dcList.end(), "电感量(μH)"), dcList.end());

    // Labels shared by two boxes are told apart by their group box.
    FlybackRecord cut;
    cut.Ae = 52.5f;
    cut.Le = 73.2f;
    cut.Vswm = 100;  // leaves no reflected voltage: n < 0, D outside (0, 1)
    Verify(cut, FlybackMode::CCM, sink);
    const auto cutList = NonFiniteResults(cut);
    EXPECT_NE(std::find(cutList.begin(), cutList.end(), "次级参数-电流有效值(A)"), cutList.end());

    ForwardRecord fwd;
    fwd.Kw = 0;
    CoreStep(fwd, sink);
    EXPECT_EQ(NonFiniteResults(fwd), std::vector<std::string>{"估算磁芯面积乘积AP"});

    RccRecord rcc;
    // The minimum load enters the highest frequency and none of the transformer results, so a
    // single label is listed.
    rcc.IoMin = 0;
    Calculate(rcc);
    EXPECT_EQ(NonFiniteResults(rcc), std::vector<std::string>{"Imin处最大频率(KHz)"});

    TransformerRecord hb = HalfBridge().defaults;
    hb.f = 0;
    HalfBridge().calculate(hb, sink);
    EXPECT_FALSE(NonFiniteResults(HalfBridge(), hb).empty());
    // A record that has not been calculated counts as finite, so nothing is reported before the
    // first run. The division by a zero f above touched the copy alone.
    EXPECT_TRUE(NonFiniteResults(HalfBridge(), HalfBridge().defaults).empty());

    EXPECT_EQ(NonFiniteMessage({"电感量(μH)", "电流峰值(A)"}),
              "下列结果无法计算（除数为零或负数开方），请检查设计条件！\n电感量(μH)、电流峰值(A)");
}

// A step that goes on with a field that an earlier step stored reads the 32-bit value the field
// holds, not the double it came from. Each row rebuilds one field from the stored fields it
// depends on; with these inputs the double chain would land one float step away.
TEST(DesignerStorage, LaterStepsReadTheStoredFields)
{
    // stored is what the designer left in the field; fromStored is the same figure rebuilt here in
    // double from the fields it depends on.
    struct Row {
        const char* what;
        float stored;
        double fromStored;
    };
    NullSink sink;
    const auto fly = [&](FlybackMode mode) {
        FlybackRecord r{.Po = 24, .Vo = 12, .Eff = 82, .VacMin = 85, .VacMax = 265, .Vswm = 650,
                        .Vswr = 100, .f = 65, .Vdf = 0.7f, .r = 0.8f, .Ptd = 25, .Cmil = 450,
                        .Vopp = 120, .Ae = 40.5f, .Le = 58, .Bpk = 2200, .Bsat = 3900, .Per = 3};
        Verify(r, mode, sink);
        return r;
    };
    const FlybackRecord c = fly(FlybackMode::CCM);
    const FlybackRecord d = fly(FlybackMode::DCM);
    // n, Io and D are intermediate values and stay in double. A typed input is a float field, so
    // 0.7 enters as double(0.7f), and Iin is read back from the record for the same reason.
    const double n = ((650.0 - 100 - 1.414 * 265) / 1.4) / (12 + double(0.7f));
    const double Io = 24.0 / 12;
    const double Dc = c.Iin / (c.Iin + Io / n);

    const auto dcdc = [&](DcDcTopology t, DcDcMode mode) {
        DcDcRecord r{.VinMin = 9, .VinMax = 16, .Vo = 5, .IoMax = 2.5f, .Vsw = 0.4f, .Vdf = 0.45f,
                     .f = 220, .Ptd = 15, .r = 0.35f, .Bpk = 2100, .Bsat = 3300, .Cmil = 380,
                     .Vopp = 40, .Ae = 14};
        // EXPECT is used because a failing ASSERT returns void, which a lambda that returns a
        // record cannot do.
        EXPECT_TRUE(Calculate(r, t, mode, sink));
        return r;
    };
    const double f = 220, T = 1000 / f, r = double(0.35f), IoMax = 2.5;
    const DcDcRecord cb = dcdc(DcDcTopology::Buck, DcDcMode::CCM);
    const DcDcRecord cbb = dcdc(DcDcTopology::BuckBoost, DcDcMode::CCM);
    const DcDcRecord db = dcdc(DcDcTopology::Buck, DcDcMode::DCM);
    const DcDcRecord dbb = dcdc(DcDcTopology::BuckBoost, DcDcMode::DCM);

    // Ton and Duty depend on each other in opposite directions: CCM stores Duty first and derives
    // Ton from it, while DCM stores Ton first and divides it by the period. Swapping that order
    // could change the last bit of either figure.
    const std::vector<Row> rows = {
        {"flyback CCM Irmsp from Iin (through D) and Ipkp", c.Irmsp,
         std::sqrt(Dc) * c.Ipkp / (1 + double(0.8f) / 2)},
        {"flyback CCM Ls from Lp", c.Ls, c.Lp / (n * n)},
        {"flyback DCM Co from Ipks", d.Co, 50 / (120 * 2 * 0.001 / (d.Ipks - Io))},
        {"DC-DC CCM buck Ton from Duty", cb.Ton, cb.Duty * 1e6 / (f * 1000)},
        {"DC-DC CCM buck-boost Idrms from Duty and Ipk", cbb.Idrms,
         std::sqrt(1 - double(cbb.Duty)) * cbb.Ipk / (r / 2 + 1)},
        {"DC-DC DCM buck Iswrms from Ton and Ipk", db.Iswrms,
         std::sqrt(double(db.Ton) * f / 1000 / 3) * db.Ipk},
        {"DC-DC DCM buck-boost Duty from Ton", dbb.Duty, dbb.Ton / T},
        {"DC-DC DCM buck-boost Co from Ton", dbb.Co, (T - dbb.Ton) * IoMax / (40 * 0.001)},
    };
    // Store brings the rebuilt double to the 32-bit value a field would hold, so the comparison
    // can be exact. A tolerance would hide the difference of one float step that these rows look
    // for.
    for (const Row& row : rows)
        EXPECT_EQ(row.stored, eng::Store(row.fromStored)) << row.what;
}
