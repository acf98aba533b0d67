// The designers' data for the frame: boxes, defaults, label windows, captions, actions and hints.

#include "designers/DcDcDesigner.h"
#include "designers/FlybackDesigner.h"
#include "designers/ForwardDesigner.h"
#include "designers/RccDesigner.h"
#include "designers/TransformerDesigners.h"
#include "scripting/FormulaSet.h"

#include "DesignerTestUtil.h"

#include <set>

using namespace designers;

namespace {

// A box shown empty at first display stands for a field at 0: the record must start there.
void CheckEmptyBoxesHoldZero(const std::vector<BoundField>& fields)
{
    // Only boxes flagged startsEmpty are checked; the others may start at a default of their own.
    // Each value points into the caller's record, which must outlive the list.
    for (const BoundField& b : fields)
        if (b.info->startsEmpty) {
            EXPECT_EQ(*b.value, 0.0f) << b.info->name;
        }
}

// For a record that belongs to a single designer: its default-constructed state is what is under
// test. The transformer record is shared by three designers, so it goes through the overload above
// with the defaults of each.
template <class Record>
void CheckEmptyBoxesHoldZero()
{
    Record r;
    CheckEmptyBoxesHoldZero(Bind(r));
}

const std::vector<const DesignerInfo*>& All()
{
    // Holds addresses, so the accessors have to return references to objects that stay alive. A
    // designer left out of this list escapes the field and action checks that loop over it.
    static const std::vector<const DesignerInfo*> all = {
        &FlybackInfo(),  &ForwardInfo(), &HalfBridge().info, &FullBridge().info,
        &PushPull().info, &RccInfo(),     &DcDcInfo()};
    return all;
}

} // namespace

TEST(DesignerTables, BoxesShownEmptyStartAtZero)
{
    CheckEmptyBoxesHoldZero<FlybackRecord>();
    CheckEmptyBoxesHoldZero<ForwardRecord>();
    CheckEmptyBoxesHoldZero<RccRecord>();
    CheckEmptyBoxesHoldZero<DcDcRecord>();
    for (const TransformerDesigner* d : {&HalfBridge(), &FullBridge(), &PushPull()}) {
        // A copy, because Bind hands out writable pointers and the designer's own defaults must
        // not be reached through them.
        TransformerRecord r = d->defaults;
        CheckEmptyBoxesHoldZero(Bind(*d, r));
    }
}

TEST(DesignerTables, EveryNamedFieldExistsAndResultsAreTheResultBoxes)
{
    for (const DesignerInfo* d : All()) {
        std::set<std::string_view> results(d->results.begin(), d->results.end());
        // Started anew for each designer, since box numbers repeat between windows: 1049 is Ve in
        // the flyback designer and fMax in the RCC one.
        std::set<int> boxes;
        for (const FieldInfo& f : d->fields) {
            // For each field the flag and the results list must agree both ways: a flagged field
            // missing from the list fails, and so does a listed field without the flag.
            EXPECT_EQ(f.result, results.count(f.name) == 1) << d->className << " " << f.name;
            // insert reports false in second when the number is already there, so two fields
            // sharing one box fail at the second of them.
            EXPECT_TRUE(boxes.insert(f.editId).second) << d->className << " " << f.editId;
            EXPECT_NE(FindField(*d, f.name), nullptr);
        }
        // Actions refer to fields by name only, so the compiler cannot catch a misspelt one; this
        // check does. The six lists need one common type for the braced loop to compile.
        for (const ActionInfo& a : d->actions)
            for (auto list : {a.requiredTexts, a.zeroed, a.optional, a.restoreEmpty,
                              a.emptiedAtEnd, a.held})
                for (std::string_view name : list)
                    EXPECT_NE(FindField(*d, name), nullptr) << d->className << " " << name;
    }
}

// The order matters as much as the numbers. A layout file addresses a label by its position in
// this list, counted from 1: in the forward designer "3=Vout;" relabels 1250 and "19=Ae;" relabels
// 1258. Reordering entries would make existing layout files relabel the wrong windows.
TEST(DesignerTables, LabelWindowsInLayoutOrder)
{
    struct Row {
        const DesignerInfo& d;
        std::vector<int> ids;
    };
    // The ids are not sorted and must not be. The list lengths, 40, 25, 19, 18 and 27, are also
    // the highest numbers a layout file may use for these designers.
    const std::vector<Row> rows = {
        {FlybackInfo(), {1296, 1250, 1253, 1248, 1249, 1281, 1290, 1252, 1254, 1216,
                         1215, 1257, 1272, 1052, 1291, 1292, 1259, 1247, 1260, 1261,
                         1297, 1298, 1293, 1262, 1299, 1278, 1300, 1258, 1066, 1270,
                         1271, 1263, 1294, 1283, 1301, 1284, 1302, 1303, 1304, 1305}},
        {RccInfo(), {1248, 1249, 1250, 1267, 1287, 1288, 1253, 1281, 1290, 1268, 1254, 1270, 1258,
                     1257, 1291, 1292, 1293, 1294, 1262, 1263, 1259, 1247, 1260, 1261, 1295}},
        {ForwardInfo(), {1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1270, 1257,
                         1286, 1259, 1247, 1260, 1261, 1262, 1263, 1264, 1258}},
        {PushPull().info, {1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256,
                          1257, 1258, 1259, 1247, 1260, 1261, 1262, 1263, 1264}},
        {DcDcInfo(), {1265, 1266, 1250, 1267, 1268, 1254, 1252, 1215, 1216, 1270, 1271, 1257, 1272, 1258,
                      1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LabelWindows(row.d), row.ids) << row.d.className;
    // The two bridges have no list of their own; both must match push-pull, which the loop has
    // already compared with literal ids.
    EXPECT_EQ(LabelWindows(HalfBridge().info), LabelWindows(PushPull().info));
    EXPECT_EQ(LabelWindows(FullBridge().info), LabelWindows(PushPull().info));
}

// Near-identical designers differ in box numbers and in small points of wording, so copying one
// table to another would go wrong here.
TEST(DesignerTables, LabelsThatDifferBetweenTheTwins)
{
    struct Row {
        const DesignerInfo& d;
        const char* field;
        int box;
        const char* label;
    };
    // Texts are compared exactly: the two spaces that end the Vopp label count, as does "uH"
    // against "μH" for Lo. Ap of the forward designer has an empty label.
    const std::vector<Row> rows = {
        {HalfBridge().info, "Dmax", 1150, "最大占空比(双管)"},
        {FullBridge().info, "Dmax", 1171, "最大占空比(2桥臂)"},
        {PushPull().info, "Dmax", 1123, "最大占空比(双管)"},
        {PushPull().info, "Ae", 1126, "磁芯面积AE(mm2)"},
        {PushPull().info, "Np", 1127, "初级匝数NP(1/2)"},
        {FullBridge().info, "Lo", 1183, "输出电感(uH)"},
        {HalfBridge().info, "Lo", 1160, "输出电感(μH)"},
        {DcDcInfo(), "Vopp", 1056, "输出纹波电压(mV)  "},
        {ForwardInfo(), "Ap", 1094, ""},
    };
    for (const Row& row : rows) {
        const FieldInfo* f = FindField(row.d, row.field);
        // f is dereferenced next, so a missing field has to stop the test; this also skips the
        // rows after it.
        ASSERT_NE(f, nullptr) << row.field;
        EXPECT_EQ(f->editId, row.box) << row.d.className << " " << row.field;
        EXPECT_EQ(f->label, row.label) << row.d.className << " " << row.field;
    }
}

TEST(DesignerTables, CaptionsFilesAndHints)
{
    struct Row {
        const DesignerInfo& d;
        const char* base;
        const char* layout;
        const char* layoutCustom;
        const char* formulaCustom;
        std::vector<int> hints;
    };
    // The RCC designer spaces its suffixes differently: two spaces before the layout part and four
    // before the formula part, where the others have three and three. The hints are the controls
    // that grey out with custom formulas; flyback and RCC have none.
    const std::vector<Row> rows = {
        {FlybackInfo(), "反激变换器 Flyback", "Flyback Interface.txt", "   <界面:自定义", "   公式:自定义>", {}},
        {ForwardInfo(), "正激变换器 Forward", "Forward Interface.txt", "   <界面:自定义", "   公式:自定义>", {1306}},
        {HalfBridge().info, "半桥变换器 Half Bridge", "Half Bridge Interface.txt", "   <界面:自定义", "   公式:自定义>", {1306}},
        {FullBridge().info, "全桥变换器 Full Bridge", "Full Bridge Interface.txt", "   <界面:自定义", "   公式:自定义>", {1306}},
        {PushPull().info, "推挽变换器 Push Pull", "Push-Pull Interface.txt", "   <界面:自定义", "   公式:自定义>", {1306}},
        {RccInfo(), "Ringing Choke Converter", "RCC Interface.txt", "  <界面:自定义", "    公式:自定义>", {}},
        {DcDcInfo(), "DC-DC变换器", "DC-DC Interface.txt", "   <界面:自定义", "   公式:自定义>", {1306, 1307}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.d.captionBase, row.base);
        EXPECT_EQ(row.d.layoutFile, row.layout);
        // An owning string, so that the expected caption can be built with + below.
        const std::string base(row.d.captionBase);
        EXPECT_EQ(formula::Caption(base, true, true, row.d.captionStyle),
                  base + row.layoutCustom + row.formulaCustom);
        std::vector<int> hints;
        for (const HintInfo& h : row.d.hints)
            hints.push_back(h.id);
        EXPECT_EQ(hints, row.hints) << row.base;
    }
    // With nothing customised the RCC formula part is preceded by three spaces, not four, so its
    // spacing depends on the state as well as on the designer.
    EXPECT_EQ(formula::Caption("R", false, false, RccInfo().captionStyle), "R  <界面:系统   公式:内置>");
    EXPECT_EQ(formula::Caption("F", false, false, FlybackInfo().captionStyle),
              "F   <界面:系统   公式:内置>");
    // The record type alone picks the file for the forward and RCC designers. The three
    // transformer designers share a record type, so there the name sits on the designer. Flyback
    // and DC-DC names depend on mode or topology and are not part of this test.
    EXPECT_EQ(FormulaFile(ForwardRecord{}), "正激变换器 cfg.txt");
    EXPECT_EQ(HalfBridge().formulaFile, "半桥变换器 cfg.txt");
    EXPECT_EQ(FullBridge().formulaFile, "全桥变换器 cfg.txt");
    EXPECT_EQ(PushPull().formulaFile, "推挽变换器 cfg.txt");
    EXPECT_EQ(FormulaFile(RccRecord{}), "RCC cfg.txt");
}

// Held fields read as 1.0 while a formula file runs and get their values back afterwards. In the
// flyback designer, for example, "Ve = Ae + Le;" under button 3 gives 2 whatever the boxes
// contain.
TEST(DesignerTables, HeldFieldsAndWhatFollowsAFormulaRun)
{
    using V = std::vector<std::string_view>;
    struct Row {
        const DesignerInfo& d;
        int button;
        V held;
        AfterFormula after;
    };
    // Two rows depart from FinishOnSuccess: flyback button 1047, which finishes always, and
    // forward button 1096, which writes back always. Button 3 occurs in several designers, so a
    // number means something only together with its designer.
    const std::vector<Row> rows = {
        {FlybackInfo(), 3, {"Ae", "Le"}, AfterFormula::FinishOnSuccess},
        {FlybackInfo(), 4, {"Ve"}, AfterFormula::FinishOnSuccess},
        {FlybackInfo(), 1047, {}, AfterFormula::FinishAlways},
        {ForwardInfo(), 1096, {"Ae"}, AfterFormula::WriteBackAlways},
        {ForwardInfo(), 1095, {"Ap"}, AfterFormula::FinishOnSuccess},
        {HalfBridge().info, 3, {}, AfterFormula::FinishOnSuccess},
        {FullBridge().info, 3, {}, AfterFormula::FinishOnSuccess},
        {PushPull().info, 3, {}, AfterFormula::FinishOnSuccess},
        {RccInfo(), 3, {}, AfterFormula::FinishOnSuccess},
        {DcDcInfo(), 3, {}, AfterFormula::FinishOnSuccess},
    };
    for (const Row& row : rows) {
        const ActionInfo* action = nullptr;
        // Taken by reference because the address is kept after the loop; a copy would leave action
        // dangling.
        for (const ActionInfo& a : row.d.actions)
            if (a.buttonId == row.button)
                action = &a;
        ASSERT_NE(action, nullptr);
        // Copied into V so that both sides have the same type; the order of the held names is
        // compared too.
        EXPECT_EQ(V(action->held.begin(), action->held.end()), row.held)
            << row.d.className << " " << row.button;
        EXPECT_EQ(action->afterFormula, row.after) << row.d.className << " " << row.button;
    }
}

namespace {

// Keeps the table's order, so the tests that use it compare order as well as content.
std::vector<std::string> NamesOf(const VariableTable& table)
{
    std::vector<std::string> names;
    for (const FormulaVariable& v : table)
        names.push_back(v.name);
    return names;
}

// Shortcut for records whose designer follows from their type. A named, non-const table passed to
// NamesOf would select this template rather than the overload above, so tables are passed straight
// from Variables as temporaries.
template <class Record>
std::vector<std::string> NamesOf(Record& r)
{
    return NamesOf(Variables(r));
}

// Matches the name exactly, including case, and gives nullptr for an unknown one. The pointer
// leads into the record the table was built from, so writing through it changes that record.
float* VariableField(const VariableTable& table, const std::string& name)
{
    for (const FormulaVariable& v : table)
        if (v.name == name)
            return v.field;
    return nullptr;
}

} // namespace

// These are the names a user's formula file may use, so renaming or dropping one breaks existing
// files. A name from another set is an error there: VacMin is known to flyback and RCC, but not to
// push-pull.
TEST(DesignerVariables, NamesOfEachFormulaSet)
{
    using N = std::vector<std::string>;
    FlybackRecord fly;
    EXPECT_EQ(NamesOf(fly),
              (N{"Po",   "Vo",    "Eff",  "VacMin", "VacMax", "Vswm", "Vswr", "f",   "Vdf", "r",
                 "Ptd",  "Cmil",  "Vopp", "Ve",     "Lp",     "Ls",   "Np",   "Ns",  "Dp",  "Ds",
                 "Zc",   "Iin",   "Ipkp", "Irmsp",  "Iswe",   "Ton",  "Cin",  "Ae",  "Le",  "Bpk",
                 "Bsat", "Irmss", "Ipks", "Vdm",    "Idm",    "Co",   "Vcm",  "Per", "Clk", "Rlk"}));
    RccRecord rcc;
    EXPECT_EQ(NamesOf(rcc), (N{"VacMin", "VacMax", "Vo",    "IoMax", "IoMin", "fMin", "Eff",
                               "Vswm",   "Vswr",   "Vsw",   "Vdf",   "Bpk",   "Ae",   "Cmil",
                               "Lp",     "Ls",     "Ipkp",  "Ipks",  "Irmsp", "Irmss", "Np",
                               "Ns",     "Dp",     "Ds",    "fMax"}));
    ForwardRecord fwd;
    EXPECT_EQ(NamesOf(fwd), (N{"VinMin", "VinMax", "Vo", "Io", "f", "Eff", "Vdf", "Dmax", "Bpk",
                               "Cmil", "Kw", "Ap", "Ae", "Np", "Ns", "Dp", "Ds", "Irmsp", "Irmss",
                               "Lo"}));
    // One list for all three transformer designers. It has DB where the forward set has Bpk, and
    // neither Kw nor Ap.
    const N bridge{"VinMin", "VinMax", "Vo", "Io", "f",  "Eff",   "Vdf",   "Dmax", "DB",
                   "Cmil",   "Ae",     "Np", "Ns", "Dp", "Ds",    "Irmsp", "Irmss", "Lo"};
    for (const TransformerDesigner* d : {&HalfBridge(), &FullBridge(), &PushPull()}) {
        TransformerRecord r = d->defaults;
        EXPECT_EQ(NamesOf(Variables(*d, r)), bridge) << d->info.className;
    }
    DcDcRecord dc;
    EXPECT_EQ(NamesOf(dc), (N{"VinMin", "VinMax", "Vo",   "IoMax", "Vsw",  "Vdf",    "f",
                              "Ptd",    "r",      "Bpk",  "Bsat",  "Cmil", "Vopp",   "Ae",
                              "L",      "Ipk",    "Irms", "DL",    "NL",   "Ton",    "Duty",
                              "Iswrms", "Vswm",   "Idrms", "Vdm",  "Co",   "Vc"}));
}

TEST(DesignerVariables, EachNameReachesItsOwnField)
{
    // Writing through the table lands in the field of that name and nowhere else.
    FlybackRecord fly;
    // The table holds pointers into fly, so the writes below need no step to copy them back.
    auto table = Variables(fly);
    *VariableField(table, "Ae") = 1.0f;
    *VariableField(table, "Rlk") = 7.5f;
    EXPECT_EQ(fly.Ae, 1.0f);
    EXPECT_EQ(fly.Rlk, 7.5f);
    // Le follows Ae directly in the table, so an entry shifted by one place would show here.
    EXPECT_EQ(fly.Le, 0.0f);
    EXPECT_EQ(VariableField(table, "vo"), nullptr);  // names are case-sensitive

    TransformerRecord pp = PushPull().defaults;
    auto ppTable = Variables(PushPull(), pp);
    // Looking up a name outside the set gives nullptr, so the direct writes in this test use only
    // names the set is known to have.
    EXPECT_EQ(VariableField(ppTable, "VacMin"), nullptr);
    *VariableField(ppTable, "Lo") = 3.0f;
    EXPECT_EQ(pp.Lo, 3.0f);

    DcDcRecord dc;
    auto dcTable = Variables(dc);
    *VariableField(dcTable, "NL") = 12.0f;
    EXPECT_EQ(dc.NL, 12.0f);

    // The fields an action holds during a formula run.
    FlybackRecord held;
    auto fields = Bind(held);
    // Turns the held names into pointers to the record's fields, the form needed to set them for
    // the run and restore them.
    const auto ptrs = FieldsNamed(fields, FlybackInfo().actions[kFlybackCoreStep].held);
    // Stops the test before the indexing below if a name was not resolved.
    ASSERT_EQ(ptrs.size(), 2u);
    // Addresses are compared, not values: both fields start at 0, so equal values would prove
    // nothing. The pointers come in the order of the held list.
    EXPECT_EQ(ptrs[0], &held.Ae);
    EXPECT_EQ(ptrs[1], &held.Le);
}
