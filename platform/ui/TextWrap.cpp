#include "platform/ui/TextWrap.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

bool IsCjk(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0x3040 && u <= 0x30FF);
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Marks that may not begin a line.
bool Closes(QChar c)
{
    static const QString marks = QStringLiteral("，。、；：！？）」』》〉”’】〕…—·％,.;:!?)]}%");
    return marks.contains(c);
}

// Marks that may not end a line. The ASCII quote opens or closes by turns.
bool Opens(QChar c)
{
    static const QString marks = QStringLiteral("（「『《〈“‘【〔([{");
    return marks.contains(c);
}

// Full-width punctuation and the ASCII marks that open: they end a run of Latin letters and digits.
bool EndsWord(QChar c)
{
    const char16_t u = c.unicode();
    return IsBlank(c) || IsCjk(c) || Opens(c) || c == u'"' || (u >= 0x3000 && u <= 0x303F) ||
           (u >= 0xFF00 && u <= 0xFFEF) || u == 0x201C || u == 0x201D || u == 0x2014 || u == 0x2026;
}

// Compound words of the program's texts that a line does not split.
const QStringList& Compounds()
{
    static const QStringList words = QString::fromUtf8(
        "空闲时间 电解电容 电路 电容 电感 电流 电压 频率 计算 设计 参数 设置 "
        "零点 极点 噪声 项目 主页 帮助 仿真 准确 模块 得出 最低 最高 初级 "
        "连续 然后 方式 一次 修改 重新 对应 关系 改善 最好 利用 线径 可以 "
        "纹波 是指 断续 此时 最小 时间 有效值 纹波率 等于 保证 一般 导通 "
        "下一次 变换器").split(u' ');
    return words;
}

bool IsNumber(const QString& w)
{
    return !w.isEmpty() && w.back().isDigit();
}

// Latin words that stay with the word before them across a blank: a unit after its number
// ("90 Vac", "0.3 T"), the terms around an equals sign ("r = 0.4"), a name after its initial
// ("S. Maniktala").
bool StaysWithPrevious(const QString& before, const QString& word)
{
    static const QString signs = QStringLiteral("=≈<>+×");
    const bool sign = word.size() == 1 && signs.contains(word[0]);
    const bool afterSign = signs.contains(before.back()) && (before.size() == 1 || before[before.size() - 2] == u' ');
    if (sign || afterSign)
        return true;
    const bool unit = word.size() <= 3 && (word[0].isLetter() || word[0] == u'%' || word[0] == u'°');
    if (IsNumber(before) && unit)
        return true;
    return before.size() == 2 && before[0].isUpper() && before[1] == u'.';
}

// A piece that stays on one line, with the blanks after it.
struct Piece {
    QString text;
    QString blanks;
};

std::vector<Piece> Pieces(const QString& s)
{
    std::vector<Piece> out;
    QString opening;  // opening marks (and a paragraph's leading blanks) waiting for their piece
    bool quoteOpen = false;
    const int n = static_cast<int>(s.size());
    int i = 0;
    const auto Push = [&](const QString& text) {
        out.push_back({opening + text, {}});
        opening.clear();
    };
    while (i < n) {
        const QChar c = s[i];
        if (IsBlank(c)) {
            if (out.empty() || !opening.isEmpty())
                opening += c;
            else
                out.back().blanks += c;
            ++i;
            continue;
        }
        const bool quote = c == u'"';
        if ((Closes(c) || (quote && quoteOpen)) && !out.empty() && opening.isEmpty()) {
            out.back().text += out.back().blanks + c;
            out.back().blanks.clear();
            quoteOpen = quote ? false : quoteOpen;
            ++i;
            continue;
        }
        if (Opens(c) || quote) {
            opening += c;
            quoteOpen = quote ? true : quoteOpen;
            ++i;
            continue;
        }
        if (IsCjk(c)) {
            int len = 1;
            for (const QString& w : Compounds())
                if (w.size() > len && QStringView(s).sliced(i).startsWith(w))
                    len = static_cast<int>(w.size());
            Push(s.sliced(i, len));
            i += len;
            continue;
        }
        int j = i + 1;
        while (j < n && !EndsWord(s[j]))
            ++j;
        const QString word = s.sliced(i, j - i);
        const bool afterBlank = !out.empty() && opening.isEmpty() && !out.back().blanks.isEmpty();
        if (afterBlank && StaysWithPrevious(out.back().text, word)) {
            out.back().text += out.back().blanks + word;
            out.back().blanks.clear();
        } else {
            Push(word);
        }
        i = j;
    }
    if (!opening.isEmpty())
        Push({});
    return out;
}

// How many characters a line's pieces show, marks and blanks not counted.
int Characters(const std::vector<Piece>& line)
{
    int n = 0;
    for (const Piece& p : line)
        for (QChar c : p.text)
            n += (IsBlank(c) || Closes(c) || Opens(c) || c == u'"') ? 0 : 1;
    return n;
}

QString Joined(const std::vector<Piece>& line)
{
    QString s;
    for (std::size_t k = 0; k < line.size(); ++k) {
        s += line[k].text;
        if (k + 1 < line.size())
            s += line[k].blanks;
    }
    return s;
}

using Line = std::vector<Piece>;

bool IsCjkPiece(const Piece& p)
{
    return !p.text.isEmpty() && IsCjk(p.text.back()) && IsCjk(p.text.front());
}

// Where a line that must end between two single Chinese characters had better end: just after a
// mark, a Latin word or a particle that ends a phrase (的, 和, 与, 或, 及), if one of the two pieces
// before is such and only single characters move. The index of the first piece to move down, or
// the line's size when there is none.
std::size_t NaturalEnd(const Line& cur, const Piece& next)
{
    static const QString particles = QStringLiteral("的和与或及");
    const auto Single = [](const Piece& p) { return p.text.size() == 1 && IsCjkPiece(p); };
    if (cur.empty() || !Single(cur.back()) || !IsCjkPiece(next))
        return cur.size();
    for (std::size_t back = 1; back <= 2 && back < cur.size(); ++back) {
        if (back == 2 && !Single(cur[cur.size() - 2]))
            break;
        const Piece& p = cur[cur.size() - 1 - back];
        const QChar last = p.text.back();
        if (!IsCjk(last) || !p.blanks.isEmpty() || (p.text.size() == 1 && particles.contains(last)))
            return cur.size() - back;
    }
    return cur.size();
}

// Greedy filling; a piece wider than the line is cut between its characters.
std::vector<Line> Fill(const std::vector<Piece>& pieces, int width,
                       const std::function<int(const QString&)>& measure)
{
    std::vector<Line> lines;
    Line cur;
    for (Piece p : pieces) {
        if (!cur.empty()) {
            Line tried = cur;
            tried.push_back(p);
            if (measure(Joined(tried)) <= width) {
                cur = std::move(tried);
                continue;
            }
            const std::size_t end = NaturalEnd(cur, p);
            Line moved(cur.begin() + static_cast<std::ptrdiff_t>(end), cur.end());
            cur.erase(cur.begin() + static_cast<std::ptrdiff_t>(end), cur.end());
            lines.push_back(std::move(cur));
            cur = std::move(moved);
            tried = cur;
            tried.push_back(p);
            if (!cur.empty() && measure(Joined(tried)) <= width) {
                cur = std::move(tried);
                continue;
            }
            if (!cur.empty()) {
                lines.push_back(std::move(cur));
                cur.clear();
            }
        }
        while (p.text.size() > 1 && measure(p.text) > width) {
            int k = 1;
            while (k + 1 < p.text.size() && measure(p.text.left(k + 1)) <= width)
                ++k;
            lines.push_back({{p.text.left(k), {}}});
            p.text = p.text.mid(k);
        }
        cur.push_back(std::move(p));
    }
    if (!cur.empty())
        lines.push_back(std::move(cur));
    return lines;
}

// A last line of one or two characters takes whole pieces from the line above while they fit.
void AvoidShortLastLine(std::vector<Line>& lines, int width, const std::function<int(const QString&)>& measure)
{
    constexpr int kShortest = 3;
    if (lines.size() < 2)
        return;
    Line& above = lines[lines.size() - 2];
    Line& last = lines.back();
    while (Characters(last) < kShortest && above.size() > 1) {
        Line tried = last;
        tried.insert(tried.begin(), above.back());
        if (measure(Joined(tried)) > width)
            return;
        last = std::move(tried);
        above.pop_back();
    }
}

} // namespace

std::vector<QString> WrapText(const QString& text, int width, const std::function<int(const QString&)>& measure)
{
    std::vector<QString> out;
    for (const QString& paragraph : text.split(u'\n')) {
        const std::vector<Piece> pieces = Pieces(paragraph);
        if (pieces.empty()) {
            out.push_back(QString());
            continue;
        }
        std::vector<Line> lines = Fill(pieces, width, measure);
        AvoidShortLastLine(lines, width, measure);
        for (const Line& l : lines)
            out.push_back(Joined(l));
    }
    return out;
}

int LineStep(const QFontMetrics& fm, int pixelSize, int lines, int height)
{
    const int tight = fm.lineSpacing();
    const int normal = std::max(tight, fm.height() + static_cast<int>(std::lround(0.3 * pixelSize)));
    if (lines < 2)
        return normal;
    const int room = (height - fm.height()) / (lines - 1);
    return std::max(tight, std::min(normal, room));
}

} // namespace ui
