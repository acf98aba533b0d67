#include "scripting/FormulaEngine.h"

#include "CaseName.h"
#include "ScriptingTestUtil.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace {

const char* const kFile = "Half Bridge Interface.txt";

const std::string kNoEquals = "自定义界面文本内缺少 = 或者 =位置出错 \n所以程序仍然使用内置界面！！";
const std::string kNoContent = "发现自定义界面文本内有控件缺少内容指定!\n所以仍然使用内置界面！";
const std::string kNoSemicolon = "出错：自定义界面文本内缺少 ； ！\n所以仍然使用内置界面！";
const std::string kNotDigits = " '='  之前的内容非数字字符，出错，仍然使用内置界面!";
const std::string kBadNumber = "界面文本内编号有错误，无法确定\n窗口位置！程序仍然使用内置界面！";
const std::string kTooLarge = "界面文本内数字大于界面窗口个数，\n程序无法定位，仍然使用内置界面!";

std::string TooMany(int line)
{
    return "界面文本第" + std::to_string(line) + "行超出了100条内容的上限，\n程序仍然使用内置界面！";
}

using Captions = std::vector<std::pair<int, std::string>>;

struct Case {
    std::string what;
    std::string file;
    bool ok;
    Captions captions;
    std::vector<std::string> messages; // all with the title "错误"
};

std::string Entries(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::to_string(1 + i % 18) + "=t;\r\n";
    return out;
}

std::vector<Case> Cases()
{
    Captions hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back({1 + i % 18, "t"});
    return {
        {"two entries", "1=Vin min;\r\n3=Vout;\r\n#", true, {{1, "Vin min"}, {3, "Vout"}}, {}},
        {"entries on one line", "1=a; 2=b;3=c;#", true, {{1, "a"}, {2, "b"}, {3, "c"}}, {}},
        {"later entry wins", "4=old;\r\n4=new;\r\n#", true, {{4, "old"}, {4, "new"}}, {}},
        {"text keeps blanks and =", "2= a = b ;#", true, {{2, " a = b "}}, {}},
        {"two digits", "18=last;\r\n#", true, {{18, "last"}}, {}},
        {"leading zero", "07=seven;#", true, {{7, "seven"}}, {}},
        {"blank after the number", "7 =a;12 =b;#", true, {{7, "a"}, {12, "b"}}, {}},
        {"UTF-8 text", "1=输出电压;\r\n#", true, {{1, "输出电压"}}, {}},
        {"GBK text", "1=\xca\xe4\xb3\xf6;\r\n#", true, {{1, "输出"}}, {}},
        {"bytes that are neither UTF-8 nor GBK", "1=a\xff;#", true, {{1, "a\xEF\xBF\xBD"}}, {}},
        {"text after the marker is ignored", "1=a;\r\n#2=b;\r\nzz", true, {{1, "a"}}, {}},
        {"nothing but blanks", " \r\n #", true, {}, {}},
        {"first byte #", "#1=a;", false, {}, {}},
        {"number above N", "19=x;\r\n#", false, {}, {kTooLarge}},
        {"three digits", "123=x;\r\n#", false, {}, {kBadNumber}},
        {"digit blank digit", "1 2=x;\r\n#", false, {}, {kBadNumber}},
        {"letter in number", "1a=x;\r\n#", false, {}, {kNotDigits}},
        {"two letters in numbers", "1a=x;\r\n2b=y;\r\n#", false, {}, {kNotDigits, kNotDigits}},
        {"TAB before number", "\t1=x;\r\n#", false, {}, {kNotDigits}},
        {"empty text", "5=;\r\n#", false, {}, {kNoContent, kNoSemicolon}},
        {"empty text at line end", "5=\n;#", false, {}, {kNoContent, kNoSemicolon}},
        {"line end before ;", "5=text\r\n6=x;#", false, {}, {kNoSemicolon}},
        {"marker before ;", "5=text#", false, {}, {kNoSemicolon}},
        {"no =", "5 text;\r\n#", false, {}, {kNoEquals}},
        {"= first", "=x;\r\n#", false, {}, {kNoEquals}},
        {"number cut by line end", "5\r\n=x;#", false, {}, {kNoEquals}},
        {"valid entries before a fault change nothing", "1=a;\r\n2=b;\r\n40=c;\r\n#", false, {},
         {kTooLarge}},
        {"number 0", "1=a;\r\n\r\n0=x;\r\n#", false, {}, {kTooLarge}},
        {"number 00", "00=x;#", false, {}, {kTooLarge}},
        {"only the third character must be a blank", "12 3=x;\r\n1  2=y;#", true,
         {{12, "x"}, {1, "y"}}, {}},
        {"number check before the count check", "19=x;\r\n123=y;#", false, {}, {kTooLarge}},
        {"letters found before the numbering", "123=x;\r\n1a=y;#", false, {}, {kNotDigits}},
        {"TAB between entries", "1=a;\t2=b;#", false, {}, {kNotDigits}},
        {"CR belongs to the text", "1=a\r;#", true, {{1, "a\r"}}, {}},
        {"text starting with the marker", "5=#", false, {}, {kNoSemicolon}},
        {"100 entries", Entries(100) + "#", true, hundred, {}},
        {"101 entries", Entries(101) + "#", false, {}, {TooMany(101)}},
    };
}

class LayoutCases : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCases, CaptionsOrMessagesAndFileUnchanged)
{
    const Case& c = GetParam();
    TempFolder dir;
    WriteFile(kFile, c.file);
    Captions captions;
    RecordingSink sink;
    CFormulaEngine engine;
    const bool ok = engine.ApplyLayoutFile(
        kFile, 18, [&](int n, const std::string& t) { captions.push_back({n, t}); }, sink);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(captions, c.captions);
    std::vector<std::string> texts;
    for (const auto& m : sink.messages) {
        texts.push_back(m.text);
        EXPECT_EQ(m.title, "错误");
        EXPECT_EQ(m.icon, MsgIcon::Error);
    }
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(ReadFile(kFile), c.file);
}

INSTANTIATE_TEST_SUITE_P(Files, LayoutCases, ::testing::ValuesIn(Cases()), casename::ByWhat());

// An existing file without the marker gets it appended, with a warning; a missing file is
// created holding the marker alone and needs no warning.
TEST(LayoutFile, MissingEndMarkerIsAppendedWithAWarning)
{
    const Message warning{"界面文本内未发现结束符, 程序自动在最后写入了结束符 '#' !", "注意",
                          MsgIcon::Warning};
    struct { bool exists; std::string file; bool ok; Captions captions; } cases[] = {
        {false, "", false, {}},
        {true, "", false, {}},
        {true, "2=b;\r\n", true, {{2, "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder dir;
        if (c.exists)
            WriteFile(kFile, c.file);
        Captions captions;
        RecordingSink sink;
        CFormulaEngine engine;
        auto set = [&](int n, const std::string& t) { captions.push_back({n, t}); };
        EXPECT_EQ(engine.ApplyLayoutFile(kFile, 18, set, sink), c.ok);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(sink.messages, c.exists ? std::vector<Message>{warning} : std::vector<Message>{});
        EXPECT_EQ(ReadFile(kFile), c.file + "#");
        RecordingSink again;
        EXPECT_EQ(engine.ApplyLayoutFile(kFile, 18, set, again), c.ok);
        EXPECT_TRUE(again.messages.empty());
        EXPECT_EQ(ReadFile(kFile), c.file + "#");
    }
}

TEST(LayoutFile, NumbersRunFromOneToTheDesignersWindowCount)
{
    for (int n : {18, 19, 25, 27, 40}) {
        SCOPED_TRACE(n);
        struct { int number; bool ok; } cases[] = {{1, true}, {n, true}, {n + 1, false}};
        for (const auto& c : cases) {
            TempFolder dir;
            WriteFile(kFile, std::to_string(c.number) + "=t;#");
            Captions captions;
            RecordingSink sink;
            CFormulaEngine engine;
            EXPECT_EQ(engine.ApplyLayoutFile(
                          kFile, n, [&](int k, const std::string& t) { captions.push_back({k, t}); },
                          sink),
                      c.ok);
            const Captions expected = c.ok ? Captions{{c.number, "t"}} : Captions{};
            EXPECT_EQ(captions, expected);
            EXPECT_EQ(sink.messages.empty(), c.ok);
        }
    }
}

TEST(LayoutFile, FileThatCannotBeOpenedIsReported)
{
    TempFolder dir;
    std::filesystem::create_directory(kFile);
    RecordingSink sink;
    CFormulaEngine engine;
    int calls = 0;
    EXPECT_FALSE(engine.ApplyLayoutFile(kFile, 18, [&](int, const std::string&) { ++calls; }, sink));
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "错误");
    EXPECT_EQ(sink.messages[0].icon, MsgIcon::Error);
}

} // namespace
