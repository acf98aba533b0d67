#include "scripting/FormulaSet.h"

#include "scripting/FormulaEngine.h"

#include "ScriptingTestUtil.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using formula::FormulaSource;

TEST(FormulaSet, FirstByteChoosesTheFormulas)
{
    struct { std::optional<std::string> file; FormulaSource source; bool custom; } cases[] = {
        {std::nullopt, FormulaSource::BuiltIn, false}, // created with the end marker
        {"", FormulaSource::User, false},
        {"#", FormulaSource::BuiltIn, false},
        {"#x = 1;\r\n", FormulaSource::BuiltIn, false},
        {"x", FormulaSource::User, false}, // too short to show as custom at opening
        {"x;", FormulaSource::User, false},
        {"x=1", FormulaSource::User, true},
        {"\r#", FormulaSource::User, false},
        {"\r\n#", FormulaSource::User, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.value_or("<missing>"));
        TempFolder dir;
        if (c.file)
            WriteFile("RCC cfg.txt", *c.file);
        RecordingSink sink;
        EXPECT_EQ(formula::ChooseFormulaSource("RCC cfg.txt", sink), c.source);
        EXPECT_EQ(formula::FormulaFileLooksCustom("RCC cfg.txt"), c.custom);
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_EQ(ReadFile("RCC cfg.txt"), c.file.value_or("#")); // an existing file is not written
    }
}

// A missing file is created holding the end marker alone, so a new installation calculates with
// the built-in formulas at once; an empty file that exists stays empty and runs (it warns then).
TEST(FormulaSet, MissingFileIsCreatedWithTheEndMarkerByEitherCheck)
{
    TempFolder dir;
    EXPECT_FALSE(formula::FormulaFileLooksCustom("a cfg.txt"));
    EXPECT_EQ(ReadFile("a cfg.txt"), "#");
    RecordingSink sink;
    EXPECT_EQ(formula::ChooseFormulaSource("b cfg.txt", sink), FormulaSource::BuiltIn);
    EXPECT_EQ(ReadFile("b cfg.txt"), "#");
    WriteFile("c cfg.txt", "");
    EXPECT_EQ(formula::ChooseFormulaSource("c cfg.txt", sink), FormulaSource::User);
    EXPECT_EQ(std::filesystem::file_size("c cfg.txt"), 0u);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FormulaSet, FileThatCannotBeCreatedStopsTheAction)
{
    TempFolder dir;
    std::filesystem::create_directory("x cfg.txt");
    RecordingSink sink;
    EXPECT_EQ(formula::ChooseFormulaSource("x cfg.txt", sink), FormulaSource::Unavailable);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "错误");
    EXPECT_EQ(sink.messages[0].icon, MsgIcon::Error);
}

TEST(FormulaSet, HeldFieldsReadAsOneAndAreRestored)
{
    struct { std::string text; bool ok; float ve; } cases[] = {
        {"Ve = Ae + Le;\r\nAe = 9;\r\nLe = 9;\r\n#", true, 2.0f},
        {"Ve = Ae * 5;\r\nAe = 7;\r\nLe = 1 / 0;\r\n#", false, 5.0f}, // restored after an error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder dir;
        WriteFile("f cfg.txt", c.text);
        float Ae = 120.0f, Le = 60.5f, Ve = 0.0f;
        const VariableTable table = {{"Ae", &Ae}, {"Le", &Le}, {"Ve", &Ve}};
        RecordingSink sink;
        CFormulaEngine engine;
        EXPECT_EQ(formula::RunHeld(engine, "f cfg.txt", table, {&Ae, &Le}, sink), c.ok);
        EXPECT_EQ(Ve, c.ve);
        EXPECT_EQ(Ae, 120.0f);
        EXPECT_EQ(Le, 60.5f);
    }
}

TEST(FormulaSet, EmptyFileRunsOnceThenSelectsBuiltIn)
{
    TempFolder dir;
    WriteFile("f cfg.txt", "");
    float v = 2.0f;
    const VariableTable table = {{"v", &v}};
    RecordingSink sink;
    CFormulaEngine engine;
    ASSERT_EQ(formula::ChooseFormulaSource("f cfg.txt", sink), FormulaSource::User);
    EXPECT_TRUE(formula::RunHeld(engine, "f cfg.txt", table, {}, sink));
    EXPECT_EQ(v, 2.0f);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "注意");
    EXPECT_EQ(formula::ChooseFormulaSource("f cfg.txt", sink), FormulaSource::BuiltIn);
}

TEST(FormulaSet, CaptionSuffixes)
{
    using formula::CaptionStyle;
    struct { bool custom; CaptionStyle style; const char* layout; const char* formula; } cases[] = {
        {false, CaptionStyle::Standard, "   <界面:系统", "   公式:内置>"},
        {true, CaptionStyle::Standard, "   <界面:自定义", "   公式:自定义>"},
        {false, CaptionStyle::Rcc, "  <界面:系统", "   公式:内置>"},
        {true, CaptionStyle::Rcc, "  <界面:自定义", "    公式:自定义>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formula::LayoutSuffix(c.custom, c.style), c.layout);
        EXPECT_EQ(formula::FormulaSuffix(c.custom, c.style), c.formula);
    }
    EXPECT_EQ(formula::Caption("反激变换器 Flyback", true, false),
              "反激变换器 Flyback   <界面:自定义   公式:内置>");
    EXPECT_EQ(formula::Caption("Ringing Choke Converter", false, true, CaptionStyle::Rcc),
              "Ringing Choke Converter  <界面:系统    公式:自定义>");
}

} // namespace
