// Static texts broken as Chinese is set: marks never start or end a line wrongly, words stay
// whole, no last line of one or two characters, and lines get a leading where the box has room.
// The widths are those of a model font: a Chinese character 10 pixels, anything else 5.

#include "platform/ui/Fonts.h"
#include "platform/ui/TextWrap.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

int ModelWidth(const QString& s)
{
    int w = 0;
    for (QChar c : s)
        w += c.unicode() >= 0x2E80 ? 10 : 5;
    return w;
}

std::vector<std::string> Wrap(const char* text, int width)
{
    std::vector<std::string> out;
    for (const QString& l : ui::WrapText(QString::fromUtf8(text), width, ModelWidth))
        out.push_back(l.toStdString());
    return out;
}

} // namespace

TEST(TextWrap, BreaksWhereChineseTextMayBreak)
{
    struct Case {
        const char* what;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a closing mark stays with what it follows", "一二三四，五六", 40, {"一二三", "四，五六"}},
        {"an opening mark goes with what follows it", "一二三（四五）", 40, {"一二三", "（四五）"}},
        {"ASCII quotes open and close by turns", "一二三\"四五六\"", 40, {"一二三", "\"四五六\""}},
        {"a compound word stays whole", "一二三电路四五", 40, {"一二三", "电路四五"}},
        {"longest compound first", "一二三电解电容", 50, {"一二三", "电解电容"}},
        {"a Latin word stays whole", "一二SIMetrix三四", 60, {"一二", "SIMetrix三四"}},
        {"the line ends after a mark just before", "一二，三四五六", 50, {"一二，", "三四五六"}},
        {"no last line of one character", "一二三四五六七", 60, {"一二三四", "五六七"}},
        {"no last line of two characters", "一二三四五六七八", 60, {"一二三四五", "六七八"}},
        {"a unit stays with its number", "ab 0.3 T cd", 40, {"ab", "0.3 T cd"}},
        {"an initial stays with its name", "xx S. Mani", 40, {"xx", "S. Mani"}},
        {"blanks at a line's end go", "ab cd", 12, {"ab", "cd"}},
        {"a word wider than the line is cut", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
        {"paragraphs by line feeds", "一二\n\n三四五", 100, {"一二", "", "三四五"}},
        {"a paragraph's indent is kept", "  一二三", 100, {"  一二三"}},
        {"a text that fits is one line", "一二三", 30, {"一二三"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.what;
}

TEST(TextWrap, TheTextItselfIsKeptWordForWord)
{
    const char* text = "下载更新：最新版本请到项目主页的“发布”页下载。ESR通过LCR电桥测量Q值即可计算出，按铝电解电容"
                       "的经验R*C≈ 65*10*e-6，所以 r = 0.4、Bsat = 0.3 T 等。";
    for (int width = 30; width <= 400; width += 7) {
        QString joined;
        for (const QString& l : ui::WrapText(QString::fromUtf8(text), width, ModelWidth)) {
            EXPECT_LE(ModelWidth(l), width) << width << " " << l.toStdString();
            joined += l;
        }
        // Only blanks at the line ends may go.
        QString expected = QString::fromUtf8(text);
        EXPECT_EQ(QString(joined).remove(u' '), expected.remove(u' ')) << width;
    }
}

TEST(TextWrap, LinesGetANormalLeadingWhereTheBoxHasRoom)
{
    const QFont font = ui::PointFont(110, "宋体");
    const QFontMetrics fm(font);
    const int px = font.pixelSize();
    const int normal = std::max(fm.lineSpacing(), fm.height() + static_cast<int>(std::lround(0.3 * px)));
    EXPECT_GT(normal, fm.height());
    EXPECT_EQ(ui::LineStep(fm, px, 1, 10), normal);
    EXPECT_EQ(ui::LineStep(fm, px, 3, 3 * normal), normal);
    // A box without room for it: as much as there is, but never less than the font's own spacing.
    EXPECT_EQ(ui::LineStep(fm, px, 2, fm.height() + normal - 2), std::max(fm.lineSpacing(), normal - 2));
    EXPECT_EQ(ui::LineStep(fm, px, 5, fm.height()), fm.lineSpacing());
}
