// A designer's record run through a user formula file with its variable table and the fields
// its action holds.

#include "designers/DcDcDesigner.h"
#include "designers/FlybackDesigner.h"
#include "designers/TransformerDesigners.h"
#include "scripting/FormulaEngine.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace designers;

namespace {

// Binary mode keeps the \r\n of the texts as written on a platform that would otherwise translate
// the \n.
void WriteFile(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
}

} // namespace

TEST(DesignerFormula, FlybackCoreStepSeesTheHeldCoreDataAsOne)
{
    TempFolder folder;
    const std::string file(FormulaFile(FlybackMode::CCM));
    // With both held fields read as 1, Ve becomes 1 + 1 = 2 instead of 52.5 + 73.2 = 125.7. The
    // second statement tries to overwrite a held field during the run.
    WriteFile(file, "Ve = Ae + Le;\r\nAe = 77;\r\n#");
    FlybackRecord r;
    r.Ae = 52.5f;
    r.Le = 73.2f;
    auto fields = Bind(r);
    CFormulaEngine engine;
    RecordingSink sink;
    ASSERT_TRUE(formula::RunHeld(engine, file, Variables(r),
                                 FieldsNamed(fields, FlybackInfo().actions[kFlybackCoreStep].held),
                                 sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(r.Ve, 2.0f);
    EXPECT_EQ(r.Ae, 52.5f);  // what the file assigned to a held field is discarded
    EXPECT_EQ(r.Le, 73.2f);
}

TEST(DesignerFormula, NamesOutsideTheSetAreUnknown)
{
    TempFolder folder;
    CFormulaEngine engine;
    struct Row {
        const char* file;
        const char* text;
        bool ok;
    };
    TransformerRecord pp = PushPull().defaults;
    DcDcRecord dc;
    // Names are matched with their case, so vo fails where Vo works, and VacMin is not in the
    // push-pull set. The failing rows come before the one that sets Lo, so the final 24 is its 12
    // × 2; NL ends as 12 + 18.
    const std::vector<std::pair<Row, VariableTable>> rows = {
        {{"推挽变换器 cfg.txt", "Lo = VacMin;\r\n#", false}, Variables(PushPull(), pp)},
        {{"推挽变换器 cfg.txt", "Lo = vo;\r\n#", false}, Variables(PushPull(), pp)},
        {{"推挽变换器 cfg.txt", "Lo = Vo * 2;\r\n#", true}, Variables(PushPull(), pp)},
        {{"DCM Boost cfg.txt", "NL = Vo + VinMin;\r\n#", true}, Variables(dc)},
    };
    for (const auto& [row, table] : rows) {
        WriteFile(row.file, row.text);
        RecordingSink sink;
        EXPECT_EQ(engine.RunFormulaFile(row.file, table, sink), row.ok) << row.text;
    }
    EXPECT_EQ(pp.Lo, 24.0f);
    EXPECT_EQ(dc.NL, 30.0f);
}
