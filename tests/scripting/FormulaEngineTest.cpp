/*
 * Writes small formula texts to a file, runs them through CFormulaEngine and checks the resulting
 * float fields, the reported messages and the bytes left in the file. Values come back through
 * pointers: a Record hands the engine a table of names and addresses, and the run stores its
 * results there. Messages come back through a sink that the test passes in. One table of cases
 * feeds a parameterised test, where an expected code and line are turned into the exact
 * user-visible text. Separate tests cover reuse of one engine, a missing end marker, files that
 * cannot be opened, and a run started from inside another run.
 */
#include "scripting/FormulaEngine.h"

#include "CaseName.h"
#include "ScriptingTestUtil.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace {

// A relative name, so it resolves against the current directory. It has Chinese characters and a
// space, so a run also exercises opening such a path.
const char* const kFile = "CCM反激变换器 cfg.txt";

// The message table of the interpreter, as the user reads it after "Error:第<line>".
const std::map<int, std::string> kText = {
    {0, "行语法错误，缺少 '(' !"},
    {1, "行语法错误，缺少 ')' !"},
    {2, "行语法错误，缺少 '(' !"},
    {3, "行语法错误,  '，' 位置出错!"},
    {4, "行内含有非法字符!"},
    {5, "行缺少行结束符 '；' 或者 '；' 位置错误!"},
    {7, "行语法错误，自定义变量后缺少 '；' !"},
    {8, "行语法错误，'='位置错误 !"},
    {9, "行文本内有数据出现多个小数点，计算终止！"},
    {10, "行文本内有数据首位出现小数点，计算终止！"},
    {11, "行出现除数为0！ \n请检查公式！！"},
    {12, "行可能有多余的运算符 !"},
    {13, "行内可能有多余的变量。$$$ 堆栈出现两个结果，错误!"},
    {14, "行含有未知内容，计算已经终止! \n该内容是系统未定义或者无法识别的内容。"},
    {15, "行pow(a,b) 函数运算出错，公式有误!"},
    {16, "行开始出现运算符，计算终止!"},
    {18, "行有多余的'；'或者其位置错误导致堆栈内并没有数据!"},
    {20, "行？？  No!\n'；' 和 '=' 个数不同，无法确定计算结果赋给哪个变量！\n"
         "程序不清楚错误发生的行数，请自行检查公式！ Sorry ！"},
    // limits of the run state
    {21, "行内有超过49个字符的名称或数据，计算终止！"},
    {22, "行公式文本过长，超过4999个单元，计算终止！"},
    {23, "行括号、pow 或运算符嵌套过深，计算终止！"},
    {24, "行表达式过于复杂，数据或 pow(a,b) 堆栈已满，计算终止！"},
    {25, "行自定义变量超过49个，计算终止！"},
    {26, "行文本内有数据整数部分超过十位，计算终止！"},
};

// The variables a formula can read and write. x starts at -1 so that a run which never assigned it
// can be told from one that did.
struct Record {
    float a = 3.0f, b = 4.0f, x = -1.0f, Vo = 12.0f, Po = 0.0f;
    // The table holds the addresses of this object's members, so the Record must stay alive and in
    // place while a table made from it is in use. Lookup is case-sensitive: "vo" does not find Vo
    // and gives error 14.
    VariableTable table() { return {{"a", &a}, {"b", &b}, {"x", &x}, {"Vo", &Vo}, {"Po", &Po}}; }
};

// One row of the table below, filled by position. A row for error 6 has to pass {} for title in
// order to reach line2.
struct Case {
    std::string what;
    std::string text;   // the whole file
    // Otherwise a key of kText, or 6, whose message is built separately because it names two
    // lines.
    int code;           // -1: the run succeeds
    // The line expected in the message. It is not checked for successful runs, and error 20
    // reports 0 because the faulty line is not known.
    int line;
    // Checked after failures too, since assignments finished before the error keep their effect.
    float x;            // the field x after the run (-1 when untouched)
    // Needed where a code turns up in a phase other than its usual one: 14 normally belongs to the
    // calculation, but "float;#" raises it while parsing.
    std::string title = {}; // parse or calculation phase; empty: derived from code
    int line2 = 0;          // error 6: the line of the second declaration
};

// Gives the message title by phase. The listed codes are found while the text is being parsed, the
// others while it is being calculated. A new parse-phase code must be added to the list, or its
// rows will expect the calculation title.
const char* TitleFor(int code)
{
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 16: case 21: case 22:
    case 23:
        return "公式解析错误";
    default:
        return "计算出错";
    }
}

// Builds the long texts for the limit cases. Repeat("(", 3) gives "(((", and a count of zero or
// less gives an empty string.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string Declarations(int n)
{
    std::string out;
    for (int i = 1; i <= n; ++i)
        out += "float k" + std::to_string(i) + ";\r\n";
    return out;
}

// Texts in these rows contain '#', because a text without it would be changed by the run and break
// the file comparison. Rows that expect a line above 1 often assign x first, which shows that
// earlier statements were or were not carried out: parse errors leave x at -1, while calculation
// errors keep what was already stored.
std::vector<Case> Cases()
{
    // Must equal the initial x in Record.
    const float untouched = -1.0f;
    // Some results need tracing. In pow(1, 2, 3) the bases 1 and 2 wait; the call takes 2 and
    // gives 8, and pow(5) then uses the leftover 1, so x is 8 + 1 = 9. 16777216 + 1 rounds back to
    // 16777216 in float, hence 0. The 4999-token text has 3 + 2 * 2497 + 1 = 4998 tokens plus its
    // line break, so one more blank line exceeds the limit. Outside comments a lone LF does not
    // advance the line number; the LF that ends a comment does.
    return {
        // arithmetic and priorities
        {"priorities", "x = 1 + 2 * 3 - 4 / 2;\r\n#", -1, 0, 5.0f},
        {"left grouping", "x = 10 - 4 - 3;\r\nx = x / 2 / 2;\r\n#", -1, 0, 0.75f},
        {"parentheses", "x = 2 * (3 + 4);\r\n#", -1, 0, 14.0f},
        {"reads fields", "x = a * b + Vo;\r\n#", -1, 0, 24.0f},
        {"reads its own result", "x = 2;\r\nx = x * x;\r\n#", -1, 0, 4.0f},
        {"float division", "x = 1 / 3;\r\n#", -1, 0, 1.0f / 3.0f},
        {"every operation rounds to float", "x = 16777216 + 1 - 16777216;\r\n#", -1, 0, 0.0f},
        {"operator after a line break is no leading operator", "\r\n+x = 1;\r\n#", 12, 2,
         untouched},
        {"blank lines and comments only", "\r\n// nothing to do\r\n\r\n#", -1, 0, untouched},
        {"empty text", "#", -1, 0, untouched},
        // negations
        {"negation after =", "x = -a;\r\n#", -1, 0, -3.0f},
        {"binary minus before operand", "x = b * -a;\r\n#", 12, 1, untouched},
        {"negation after (", "x = b * (-a);\r\n#", -1, 0, -12.0f},
        {"blank after ( makes it binary", "x = b * ( -a);\r\n#", 12, 1, untouched},
        {"negated pow", "x = -pow(a, 2);\r\n#", 12, 1, untouched},
        {"negated group", "x = -(a + b);\r\n#", -1, 0, -7.0f},
        {"negated group times", "x = -(a + b) * 2;\r\n#", -1, 0, -14.0f},
        {"nested negated groups", "x = -(a - (-(b)));\r\n#", -1, 0, -7.0f},
        {"negation after comma", "x = pow(2,-1);\r\n#", -1, 0, 0.5f},
        {"blank after comma makes it binary", "x = pow(2, -1);\r\n#", 12, 1, untouched},
        {"negation as pow base", "x = pow(-2, 3);\r\n#", -1, 0, -8.0f},
        {"negation closes with nothing open", "x = -)a;\r\n#", 0, 1, untouched},
        {"negated group after a pow without call", "x = pow;\r\nx = -(a);\r\n#", 18, 1, untouched},
        // numbers
        {"exponent notation is a name", "x = 2.5e3;\r\n#", 14, 1, untouched},
        {"two points", "x = 1.2.3;\r\n#", 9, 1, untouched},
        {"leading point", "x = .5;\r\n#", 10, 1, untouched},
        {"leading point wins over two points", "x = .5.5;\r\n#", 10, 1, untouched},
        {"two points in a name", "x = a.b.c;\r\n#", 9, 1, untouched},
        {"trailing point", "x = 5.;\r\n#", -1, 0, 5.0f},
        {"float fraction weights", "x = 3.14159265;\r\n#", -1, 0, 3.141592264175415f},
        {"float fraction weights 2", "x = 12.345678;\r\n#", -1, 0, 12.345677375793457f},
        {"ten integer digits", "x = 9999999999;\r\n#", -1, 0, 9999998976.0f},
        // the fraction weight is multiplied by the double 0.1 and stored as a float each time
        {"fraction weight 0.05", "x = 0.05;\r\n#", -1, 0, 0.04999999701976776f},
        {"fraction weight 0.001", "x = 0.001;\r\n#", -1, 0, 0.0009999999310821295f},
        {"fraction weight 1e-7", "x = 0.0000001;\r\n#", -1, 0, 9.999998695775503e-08f},
        {"leading zeros", "x = 007.5;\r\n#", -1, 0, 7.5f},
        {"eleven integer digits", "x = 1.5;\r\nx = 12345678901;\r\n#", 26, 2, 1.5f},
        // division
        {"divide by zero", "x = a / 0;\r\n#", 11, 1, untouched},
        {"divide by a zero difference", "x = 1;\r\nx = a / (b - b);\r\n#", 11, 2, 1.0f},
        {"divide by zero in pow", "x = pow(a / 0, 2);\r\n#", 11, 1, untouched},
        // statements
        {"two values", "x = 1 2;\r\n#", 13, 1, untouched},
        {"no value", "x = ;\r\n#", 18, 1, untouched},
        {"last ';' missing", "x = 1;\r\nx = 1\r\n#", 5, 2, untouched},
        {"'=' after a statement without ';'", "x = 1\r\nx = 2;\r\n#", 5, 1, untouched},
        {"declaration after a statement without ';'", "x = 1 float k;\r\n#", 5, 1, untouched},
        {"first token =", "=5;\r\n#", 8, 1, untouched},
        {"more ';' than '='", "x = 1;\r\n2;\r\n#", 20, 0, untouched},
        {"'=' with nothing in front", "x = = 1;\r\n#", 8, 1, untouched},
        {"leading operator", "+x = 1;\r\n#", 16, 1, untouched},
        {"leading minus", "-x = 1;\r\n#", 16, 1, untouched},
        {"operator short of values", "x = a +;\r\n#", 12, 1, untouched},
        {"unclosed (", "x = (a;\r\n#", 1, 1, untouched},
        {"stray )", "x = 1;\r\nx = a);\r\n#", 2, 2, untouched},
        {"unknown target", "y = 1;\r\n#", 14, 1, untouched},
        {"names are case-sensitive", "x = vo;\r\n#", 14, 1, untouched},
        {"fields written before an error stay", "x = 7;\r\nx = 1 / 0;\r\n#", 11, 2, 7.0f},
        // pow and functions
        {"pow", "x = pow(2, 10);\r\n#", -1, 0, 1024.0f},
        {"pow of expressions", "x = pow(a + 1, b - 2) * 2;\r\n#", -1, 0, 32.0f},
        {"square root", "x = pow(a, 0.5);\r\n#", -1, 0, static_cast<float>(std::pow(3.0, 0.5))},
        {"nested pow", "x = pow(pow(2, 3), 2);\r\n#", -1, 0, 64.0f},
        {"two pow calls", "x = pow(2, 2) + pow(3, 2);\r\n#", -1, 0, 13.0f},
        {"pow lacking an exponent", "x = pow(2);\r\n#", 15, 1, untouched},
        {"a base left by an extra comma serves a later call",
         "x = pow(1, 2, 3);\r\nx = x + pow(5);\r\n#", -1, 0, 9.0f},
        {"pow lacking a base", "x = pow(, 2);\r\n#", 15, 1, untouched},
        {"pow without parentheses", "x = pow 2;\r\n#", 15, 2, 2.0f},
        {"comma outside pow", "x = (a, b);\r\n#", 3, 1, untouched},
        {"no other functions", "x = sqrt(a);\r\n#", 14, 1, untouched},
        // characters and comments
        {"TAB outside a comment", "x = 1;\r\n\tx = 2;\r\n#", 4, 2, untouched},
        {"Chinese outside a comment", "x = 1;\r\nx = 中;\r\n#", 4, 2, untouched},
        {"GBK outside a comment", "x = 1;\r\n\r\nx = \xd6\xd0;\r\n#", 4, 3, untouched},
        {"full-width semicolon", "x = 1；\r\n#", 4, 1, untouched},
        {"TAB and Chinese in a comment", "// 输出\t功率\r\nx = 5; // 注释\r\n#", -1, 0, 5.0f},
        {"GBK in a comment", "// \xca\xe4\xb3\xf6\r\nx = 5;\r\n#", -1, 0, 5.0f},
        {"'#' in a comment ends the text", "x = 5; // end # x = 7;\r\nx = 9;\r\n#", -1, 0, 5.0f},
        {"'#' anywhere ends the text", "x = 5;\r\n#x = 7;\r\n", -1, 0, 5.0f},
        {"comment lines count", "// one\r\n// two\r\nx = ;\r\n#", 18, 3, untouched},
        {"single / divides", "x = 8 /2;\r\n#", -1, 0, 4.0f},
        // user variables
        {"user variable", "float k;\r\nk = 2;\r\nx = k * k;\r\n#", -1, 0, 4.0f},
        {"user slots start at 0", "float k;\r\nx = k;\r\n#", -1, 0, 0.0f},
        {"declared name hides a field", "float a;\r\nx = a;\r\n#", -1, 0, 0.0f},
        {"field before the declaration",
         "x = a;\r\nfloat a;\r\na = 5;\r\nx = x + a;\r\n#", -1, 0, 8.0f},
        {"duplicate declaration", "float k;\r\nk = 1;\r\nfloat k;\r\nx = k;\r\n#", 6, 1, untouched,
         {}, 3},
        {"duplicate found at the first declaration", "float k;\r\nx = 1\r\nfloat k;\r\n#", 6, 1,
         untouched, {}, 3},
        {"duplicate of a declaration before the end marker", "float k;\r\nfloat k;#", 6, 1,
         untouched, {}, 2},
        {"three declarations name the first two", "float k;\r\n\r\nfloat k;\r\nfloat k;\r\n#", 6,
         1, untouched, {}, 3},
        {"duplicate after a fault is not reached", "x = 1\r\nfloat k;\r\nfloat k;\r\n#", 5, 1,
         untouched},
        {"different names", "float k;\r\nfloat K;\r\nK = 2;\r\nx = K;\r\n#", -1, 0, 2.0f},
        {"use before declaration", "x = 2;\r\nx = k;\r\nfloat k;\r\nk = 1;\r\n#", 14, 2, 2.0f},
        {"declaration without ';'", "float k x;\r\n#", 7, 1, untouched},
        {"declaration before the end marker", "x = 1;\r\nfloat k;#", 7, 2, untouched},
        {"nameless declaration before the end marker", "x = 1;\r\nfloat;#", 14, 2, untouched,
         "公式解析错误"},
        // line ends
        {"LF-only lines report line 1", "x = 1;\nx = 2;\nx = 1 2;\n#", 13, 1, 2.0f},
        {"LF-only illegal character", "x = 1;\n\nx = \t;\n#", 4, 1, untouched},
        {"LF-only runs", "float k;\nk = 3;\nx = k * a;\n#", -1, 0, 9.0f},
        {"LF-only missing ';'", "x = 1;\nx = 2;\nx = 3\n#", 5, 1, untouched},
        {"LF-only duplicate declaration", "float k;\nx = 1;\nfloat k;\n#", 6, 1, untouched, {}, 1},
        {"LF-only unknown name", "x = 1;\nx = 2;\nx = y;\n#", 14, 1, 2.0f},
        {"LF-only count mismatch still line 0", "x = 1;\n2;\n#", 20, 0, untouched},
        {"LF ends a comment and counts", "// c\nx = ;\n#", 18, 2, untouched},
        // limits of the run state
        {"word of 49 characters", "x = " + std::string(49, 'q') + ";\r\n#", 14, 1, untouched},
        {"word of 50 characters", "x = 1;\r\nx = " + std::string(50, 'q') + ";\r\n#", 21, 2,
         untouched},
        {"4999 tokens", "x = 1" + Repeat(" + 1", 2497) + ";\r\n#", -1, 0, 2498.0f},
        {"5000 tokens", "x = 1" + Repeat(" + 1", 2497) + ";\r\n\r\n#", 22, 2, untouched},
        {"49 pending", "x = " + Repeat("(", 49) + "a" + Repeat(")", 49) + ";\r\n#", -1, 0, 3.0f},
        {"50 pending", "x = " + Repeat("(", 50) + "a" + Repeat(")", 50) + ";\r\n#", 23, 1,
         untouched},
        {"50 values", "x =" + Repeat(" 1", 50) + ";\r\n#", 13, 1, untouched},
        {"51 values", "x =" + Repeat(" 1", 51) + ";\r\n#", 24, 1, untouched},
        {"50 open pow calls", "x = " + Repeat("pow ", 50) + "(2, 3);\r\n#", 15, 2, 8.0f},
        {"51 open pow calls", "x = " + Repeat("pow ", 51) + "(2, 3);\r\n#", 24, 1, untouched},
        {"50 waiting bases", "x = pow(1" + Repeat(", 1", 50) + ");\r\n#", -1, 0, 1.0f},
        {"51 waiting bases", "x = pow(1" + Repeat(", 1", 51) + ");\r\n#", 24, 1, untouched},
        {"49 user variables", Declarations(49) + "k49 = 2;\r\nx = k49;\r\n#", -1, 0, 2.0f},
        {"50 user variables", Declarations(50) + "x = 1;\r\n#", 25, 50, untouched},
    };
}

class FormulaCases : public ::testing::TestWithParam<Case> {};

// Runs one row with a fresh record, sink and engine, so rows cannot influence each other. The file
// and x are checked for both outcomes before the paths split.
TEST_P(FormulaCases, ValueOrMessageAndFileUnchanged)
{
    const Case& c = GetParam();
    TempFolder dir;
    WriteFile(kFile, c.text);
    Record r;
    RecordingSink sink;
    CFormulaEngine engine;
    const bool ok = engine.RunFormulaFile(kFile, r.table(), sink);
    EXPECT_EQ(ReadFile(kFile), c.text); // the file had its '#': nothing is written
    // Compared exactly, not within a tolerance, because the rows pin the engine's float rounding,
    // such as 0.05 being read as 0.04999999701976776.
    EXPECT_EQ(r.x, c.x);
    if (c.code < 0) {
        EXPECT_TRUE(ok);
        // The streamed text is evaluated only when the check fails, which means there is a
        // message, so indexing element 0 cannot run on an empty list.
        EXPECT_TRUE(sink.messages.empty()) << sink.messages[0].text;
        // Success rows must leave here, since -1 is not a key of kText and at() would throw.
        return;
    }
    EXPECT_FALSE(ok);
    // Asserted, not just expected, because the next line reads element 0. It also requires that a
    // failing run stops at its first error and reports it once.
    ASSERT_EQ(sink.messages.size(), 1u);
    const Message& m = sink.messages[0];
    if (c.code == 6) {
        EXPECT_EQ(m.text, "Error:第" + std::to_string(c.line) + "行和第" + std::to_string(c.line2) +
                              "行变量重复定义!");
        EXPECT_EQ(m.title, "公式解析错误");
    } else {
        EXPECT_EQ(m.text, "Error:第" + std::to_string(c.line) + kText.at(c.code));
        EXPECT_EQ(m.title, c.title.empty() ? TitleFor(c.code) : c.title);
    }
    EXPECT_EQ(m.icon, MsgIcon::Error);
}

// Turns the rows into separate tests, so a row added to Cases() needs no further code here.
INSTANTIATE_TEST_SUITE_P(Texts, FormulaCases, ::testing::ValuesIn(Cases()), casename::ByWhat());

// With Vo = 12, k becomes 24, pow(24, 2) is 576, and 576 / 4 is 144, the square of 12. The same
// engine then runs a second text to show that k does not keep its 24.
TEST(FormulaEngine, WorkedExampleGivesVoSquared)
{
    TempFolder dir;
    WriteFile(kFile, "float k;\r\nk = Vo * 2;\r\nPo = pow(k, 2) / 4;\r\n#");
    Record r;
    RecordingSink sink;
    CFormulaEngine engine;
    EXPECT_TRUE(engine.RunFormulaFile(kFile, r.table(), sink));
    EXPECT_EQ(r.Po, 144.0f);
    EXPECT_EQ(r.Vo, 12.0f);
    EXPECT_TRUE(sink.messages.empty());
    // the run leaves nothing behind: user slots start again at 0
    WriteFile(kFile, "float k;\r\nPo = k;\r\n#");
    // Po still holds 144 from the first run, so reading 0 proves both that the assignment took
    // place and that the slot was cleared.
    EXPECT_TRUE(engine.RunFormulaFile(kFile, r.table(), sink));
    EXPECT_EQ(r.Po, 0.0f);
}

TEST(FormulaEngine, MissingEndMarkerIsAppendedOnceAndTheRunGoesOn)
{
    TempFolder dir;
    const Message warning{"公式文本内未发现结束符号'#'，程序自动在末尾加入了结束符,请重新计算结果!",
                          "注意", MsgIcon::Warning};
    // Complete statements, an empty file and a statement without ';'. The last one shows that the
    // added marker does not hide a real error: the run warns, goes on and then fails.
    struct { std::string text; bool ok; float x; std::size_t messages; } cases[] = {
        {"x = 6;\r\n", true, 6.0f, 1},
        {"", true, -1.0f, 1},
        {"x = 6", false, -1.0f, 2}, // the warning, then the missing ';'
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(kFile, c.text);
        Record r;
        RecordingSink sink;
        CFormulaEngine engine;
        EXPECT_EQ(engine.RunFormulaFile(kFile, r.table(), sink), c.ok);
        EXPECT_EQ(ReadFile(kFile), c.text + "#");
        EXPECT_EQ(r.x, c.x);
        // Guards the element access that follows. The warning has to come first, ahead of any
        // error from the run itself.
        ASSERT_EQ(sink.messages.size(), c.messages);
        EXPECT_EQ(sink.messages[0], warning);
        // the next run finds the marker and warns no more
        RecordingSink again;
        // Reuses the engine, record and file. Only the warning disappears: "x = 6" still fails for
        // its missing ';', so its count drops from 2 to 1.
        EXPECT_EQ(engine.RunFormulaFile(kFile, r.table(), again), c.ok);
        EXPECT_EQ(again.messages.size(), c.messages - 1);
        // Still a single '#', so repeated runs do not make the file grow.
        EXPECT_EQ(ReadFile(kFile), c.text + "#");
    }
}

TEST(FormulaEngine, FileThatCannotBeOpenedIsReportedAndNotRun)
{
    TempFolder dir;
    // A directory exists under its name but cannot be opened as a file for reading and writing, so
    // it covers a failure other than a missing path.
    std::filesystem::create_directory("dir cfg.txt");
    for (const char* name : {"missing cfg.txt", "dir cfg.txt"}) {
        SCOPED_TRACE(name);
        Record r;
        RecordingSink sink;
        CFormulaEngine engine;
        EXPECT_FALSE(engine.RunFormulaFile(name, r.table(), sink));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text,
                  std::string("无法以读写方式打开文件“") + name + "”，操作未进行。");
        EXPECT_EQ(sink.messages[0].title, "错误");
        EXPECT_EQ(sink.messages[0].icon, MsgIcon::Error);
    }
    // Opening for read and write must not create the file, or a mistyped name would leave an empty
    // one behind.
    EXPECT_FALSE(std::filesystem::exists("missing cfg.txt")); // nothing created
}

// A sink that starts another run while the engine shows its warning.
class ReenteringSink : public MessageSink {
public:
    // Keeps a reference to the engine and pointers into the caller's record, so both must outlive
    // the sink.
    ReenteringSink(CFormulaEngine& e, VariableTable t) : engine(e), table(std::move(t)) {}
    void show(const std::string& text, const std::string& title, MsgIcon icon) override
    {
        messages.push_back({text, title, icon});
        // The message is stored first, so the size is 1 exactly on the first call, and later
        // messages do not start further runs.
        if (messages.size() == 1) {
            innerFormula = engine.RunFormulaFile(kFile, table, inner);
            // Tries the layout entry point as well, since both kinds of run share one engine. The
            // callback counts captions, which shows whether any layout entry was applied.
            innerLayout = engine.ApplyLayoutFile(
                "Flyback Interface.txt", 40, [&](int, const std::string&) { ++captions; }, inner);
        }
    }
    CFormulaEngine& engine;
    VariableTable table;
    // Takes the refusals apart from the outer run's messages, and keeps them from calling show()
    // again.
    RecordingSink inner;
    std::vector<Message> messages;
    // Start as true, so a false seen by the test can only have come from the refused calls, not
    // from show() never being reached.
    bool innerFormula = true, innerLayout = true;
    int captions = 0;
};

TEST(FormulaEngine, RunStartedDuringARunIsRefused)
{
    TempFolder dir;
    // The '#' is left out on purpose: the warning about it is what calls the sink while the run is
    // still in progress.
    WriteFile(kFile, "x = a + b;\r\n");
    // This file has its marker, so the refusal is the one message expected for it.
    WriteFile("Flyback Interface.txt", "1=x;#");
    Record r;
    CFormulaEngine engine;
    // This second table points to the same record as the outer run's, so an inner run that was let
    // through would write to the same fields.
    ReenteringSink sink(engine, r.table());
    EXPECT_TRUE(engine.RunFormulaFile(kFile, r.table(), sink));
    EXPECT_EQ(r.x, 7.0f); // the outer run is not disturbed
    EXPECT_FALSE(sink.innerFormula);
    EXPECT_FALSE(sink.innerLayout);
    EXPECT_EQ(sink.captions, 0);
    const Message refused{"公式引擎正在处理另一个文件，请在其结束后再试！", "错误", MsgIcon::Error};
    // Two equal entries, one from the formula call and one from the layout call, in that order.
    EXPECT_EQ(sink.inner.messages, (std::vector<Message>{refused, refused}));
    // The engine must be free again once the outer run returns, or later runs would be refused
    // too.
    EXPECT_FALSE(engine.busy());
}

} // namespace
