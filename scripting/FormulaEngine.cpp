// The formula interpreter. A run reads the file (appending the end marker '#' when it has none),
// converts the statements to a postfix token list, checks its structure, binds declared names to
// user slots and targets to their statements, then evaluates the list in 32-bit floats.
// A '-' right after '=', "(-" or ",-" negates: "0" is emitted and the operand that follows is
// subtracted from it inside an implicit group; when that operand is a parenthesised group the
// whole group is negated, so x = -(a + b); gives -(a + b).
// The run state has fixed room (words, tokens, stacks, user slots); going past it ends the run
// with a message that names the line, like every other fault of the file.

#include "scripting/FormulaEngine.h"

#include "scripting/EngineState.h"
#include "scripting/FileAccess.h"
#include "scripting/FormulaRun.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kTitleParse = "公式解析错误";
constexpr const char* kTitleEval = "计算出错";

const char* MessageText(int code)
{
    switch (code) {
    case 0: return "行语法错误，缺少 '(' !";
    case 1: return "行语法错误，缺少 ')' !";
    case 2: return "行语法错误，缺少 '(' !";
    case 3: return "行语法错误,  '，' 位置出错!";
    case 4: return "行内含有非法字符!";
    case 5: return "行缺少行结束符 '；' 或者 '；' 位置错误!";
    case 6: return "行变量重复定义!";
    case 7: return "行语法错误，自定义变量后缺少 '；' !";
    case 8: return "行语法错误，'='位置错误 !";
    case 9: return "行文本内有数据出现多个小数点，计算终止！";
    case 10: return "行文本内有数据首位出现小数点，计算终止！";
    case 11: return "行出现除数为0！ \n请检查公式！！";
    case 12: return "行可能有多余的运算符 !";
    case 13: return "行内可能有多余的变量。$$$ 堆栈出现两个结果，错误!";
    case 14: return "行含有未知内容，计算已经终止! \n该内容是系统未定义或者无法识别的内容。";
    case 15: return "行pow(a,b) 函数运算出错，公式有误!";
    case 16: return "行开始出现运算符，计算终止!";
    case 18: return "行有多余的'；'或者其位置错误导致堆栈内并没有数据!";
    case 20:
        return "行？？  No!\n'；' 和 '=' 个数不同，无法确定计算结果赋给哪个变量！\n"
               "程序不清楚错误发生的行数，请自行检查公式！ Sorry ！";
    case 21: return "行内有超过49个字符的名称或数据，计算终止！";
    case 22: return "行公式文本过长，超过4999个单元，计算终止！";
    case 23: return "行括号、pow 或运算符嵌套过深，计算终止！";
    case 24: return "行表达式过于复杂，数据或 pow(a,b) 堆栈已满，计算终止！";
    case 25: return "行自定义变量超过49个，计算终止！";
    case 26: return "行文本内有数据整数部分超过十位，计算终止！";
    default: return "行未知错误!";
    }
}

} // namespace

namespace formula_run {

inline bool Run::check()
{
    const auto& t = s_.tokens;
    const std::size_t count = t.size();
    // line of each token, and the nearest token at or before each position that is no line break
    std::vector<int>& line = s_.tokenLines;
    std::vector<long>& prev = s_.lastNonBreak;
    line.resize(count);
    prev.resize(count);
    int breaks = 0;
    long last = -1;
    for (std::size_t p = 0; p < count; ++p) {
        line[p] = 1 + breaks;
        if (t[p].kind == Kind::LineBreak)
            ++breaks;
        else
            last = static_cast<long>(p);
        prev[p] = last;
    }
    // true when the first token at or before q (down to position 1) that is no line break is ';'
    // or when there is none
    auto followsSemicolon = [&](long q, int& badLine) {
        if (q < 1)
            return true;
        const long k = prev[static_cast<std::size_t>(q)];
        if (k < 1 || t[static_cast<std::size_t>(k)].kind == Kind::Semicolon)
            return true;
        badLine = line[static_cast<std::size_t>(k)];
        return false;
    };
    // For each declaration in front of the last two tokens, the next one in front of them that
    // declares the same name (0: none); a declaration that has one is reported with it.
    std::vector<std::size_t>& again = s_.nextDeclaration;
    again.assign(count, 0);
    {
        std::unordered_map<std::string_view, std::size_t> later;
        for (std::size_t j = count >= 2 ? count - 2 : 0; j-- > 0;) {
            if (t[j].kind != Kind::Float)
                continue;
            auto [it, fresh] = later.try_emplace(t[j + 1].text, j);
            if (!fresh) {
                again[j] = it->second;
                it->second = j;
            }
        }
    }
    for (std::size_t p = 0; p < count; ++p) {
        const Kind kind = t[p].kind;
        const long sp = static_cast<long>(p);
        int bad = 0;
        if (kind == Kind::Assign && !followsSemicolon(sp - 2, bad))
            return raise(kMissingSemicolon, bad);
        if (kind == Kind::Float) {
            if (!followsSemicolon(sp - 1, bad))
                return raise(kMissingSemicolon, bad);
            if (p + 2 < count - 2) {
                if (t[p + 2].kind != Kind::Semicolon)
                    return raise(kDeclaration, line[p]);
            } else {
                return raise(t[p + 1].kind == Kind::Semicolon ? kUnknown : kDeclaration, line[p]);
            }
            if (again[p] != 0) {
                fail_.code = kDuplicate;
                fail_.line = line[p];
                fail_.line2 = line[again[p]];
                return false;
            }
        }
        if (p == count - 1 && !followsSemicolon(sp - 1, bad))
            return raise(kMissingSemicolon, bad);
    }
    return true;
}

inline bool Run::prepare()
{
    // Tokens taken out are marked Removed in place rather than erased.
    auto& t = s_.tokens;
    // declarations: each binds its name to the next user slot from its ';' on
    {
        std::unordered_map<std::string, int> slotOf;
        int breaks = 0;
        int slots = 0;
        for (std::size_t p = 0; p < t.size(); ++p) {
            if (!slotOf.empty()) {
                auto it = slotOf.find(t[p].text);
                if (it != slotOf.end()) {
                    t[p].kind = Kind::Slot;
                    t[p].slot = it->second;
                    continue;
                }
            }
            if (t[p].kind == Kind::Float && p + 2 < t.size()) {
                if (++slots >= formula_state::kUserSlots)
                    return raise(kTooManyUserVariables, 1 + breaks);
                slotOf[t[p + 1].text] = slots;
                t[p].kind = t[p + 1].kind = t[p + 2].kind = Kind::Removed;
                p += 2;
                continue;
            }
            if (t[p].kind == Kind::LineBreak)
                ++breaks;
        }
    }
    // assignments: the name in front of each '=' joins the target queue
    s_.targets.clear();
    std::size_t semicolons = 0;
    long front = -1; // the last token still in the list in front of the current one
    bool first = true;
    for (std::size_t p = 0; p < t.size(); ++p) {
        Token& tok = t[p];
        if (tok.kind == Kind::Removed)
            continue;
        if (tok.kind == Kind::Assign) {
            if (first || front < 0)
                return raise(kAssignPlace, 1);
            Token& target = t[static_cast<std::size_t>(front)];
            s_.targets.push_back(target);
            target.kind = tok.kind = Kind::Removed;
            while (front >= 0 && t[static_cast<std::size_t>(front)].kind == Kind::Removed)
                --front;
            continue;
        }
        first = false;
        if (tok.kind == Kind::Semicolon)
            ++semicolons;
        front = static_cast<long>(p);
    }
    if (semicolons != s_.targets.size())
        return raise(kCountMismatch, 0);
    return true;
}

inline bool Run::pushValue(float v)
{
    if (s_.valueTop + 1 >= formula_state::kValueStackSize)
        return raise(kStackFull, evalLine_ + 1);
    s_.values[++s_.valueTop] = v;
    return true;
}

inline float* Run::field(const std::string& name) const
{
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

inline bool Run::number(const std::string& word, float& out)
{
    const std::size_t point = word.find('.');
    const std::size_t intDigits = point == std::string::npos ? word.size() : point;
    if (intDigits > 10)
        return raise(kIntegerTooLong, evalLine_ + 1);
    float sum = 0.0f;
    std::int64_t weight = 1;
    for (std::size_t k = intDigits; k-- > 0;) {
        sum += static_cast<float>(static_cast<std::int64_t>(word[k] - '0') * weight);
        weight *= 10;
    }
    if (point != std::string::npos) {
        float w = 0.1f;
        for (std::size_t k = point + 1; k < word.size(); ++k) {
            sum += static_cast<float>(word[k] - '0') * w;
            w = static_cast<float>(w * 0.1);
        }
    }
    out = sum;
    return true;
}

inline bool Run::evalPow(std::size_t& i, int depth)
{
    if (depth >= formula_state::kPowStackSize)
        return raise(kStackFull, evalLine_ + 1);
    const std::size_t end = s_.tokens.size() - 1; // the end marker
    std::size_t j = i + 1;
    for (;;) {
        if (j >= end)
            return raise(kPowArgs, evalLine_ + 1); // the call never closes
        const Token& tok = s_.tokens[j];
        if (tok.kind == Kind::Comma) {
            if (s_.valueTop >= 0) {
                if (s_.baseTop + 1 >= formula_state::kPowStackSize)
                    return raise(kStackFull, evalLine_ + 1);
                s_.bases[++s_.baseTop] = s_.values[s_.valueTop--];
            }
            ++j;
        } else if (tok.kind == Kind::EndPow) {
            if (s_.valueTop >= 0) {
                if (s_.exponentTop + 1 >= formula_state::kPowStackSize)
                    return raise(kStackFull, evalLine_ + 1);
                s_.exponents[++s_.exponentTop] = s_.values[s_.valueTop--];
            }
            if (s_.baseTop < 0 || s_.exponentTop < 0)
                return raise(kPowArgs, evalLine_ + 1);
            const double x = s_.bases[s_.baseTop--];
            const double y = s_.exponents[s_.exponentTop--];
            if (s_.resultCount >= formula_state::kResultQueueSize)
                return raise(kStackFull, evalLine_ + 1);
            s_.results[(s_.resultHead + s_.resultCount++) % formula_state::kResultQueueSize] =
                static_cast<float>(std::pow(x, y));
            // The call now stands as "$" at the place of its "endpow".
            const float v = s_.results[s_.resultHead];
            s_.resultHead = (s_.resultHead + 1) % formula_state::kResultQueueSize;
            --s_.resultCount;
            i = j + 1;
            return pushValue(v);
        } else if (!evalAt(j, depth + 1)) {
            return false;
        }
    }
}

inline bool Run::evalAt(std::size_t& i, int depth)
{
    const Token& tok = s_.tokens[i];
    switch (tok.kind) {
    case Kind::Slot:
        ++i;
        return pushValue(s_.slots[tok.slot]);
    case Kind::Pow:
        return evalPow(i, depth);
    case Kind::LineBreak:
        ++i;
        ++evalLine_;
        return true;
    case Kind::End: // the name "#" pushes nothing
    case Kind::Removed:
        ++i;
        return true;
    case Kind::Operator: {
        ++i;
        if (s_.valueTop < 1)
            return raise(kExtraOperator, evalLine_ + 1);
        const float b = s_.values[s_.valueTop--];
        float& a = s_.values[s_.valueTop];
        switch (tok.text[0]) {
        case '+': a = a + b; break;
        case '-': a = a - b; break;
        case '*': a = a * b; break;
        default:
            if (b == 0.0f)
                return raise(kDivideByZero, evalLine_ + 1);
            a = a / b;
        }
        return true;
    }
    case Kind::Semicolon: {
        ++i;
        if (s_.valueTop < 0)
            return raise(kNoValue, evalLine_ + 1);
        if (s_.valueTop > 0)
            return raise(kTwoResults, evalLine_ + 1);
        const float v = s_.values[s_.valueTop--];
        if (s_.targetFront >= s_.targets.size())
            return raise(kCountMismatch, 0);
        const Token& target = s_.targets[s_.targetFront++];
        if (target.slot > 0) {
            s_.slots[target.slot] = v;
            return true;
        }
        float* f = field(target.text);
        if (!f)
            return raise(kUnknown, evalLine_ + 1);
        *f = v;
        return true;
    }
    default:
        break;
    }
    ++i;
    const std::string& w = tok.text;
    const char c = w[0];
    if (c == '.')
        return raise(kLeadingPoint, evalLine_ + 1);
    bool digitsOnly = true;
    int points = 0;
    for (char ch : w) {
        if (ch == '.')
            ++points;
        else if (ch < '0' || ch > '9')
            digitsOnly = false;
    }
    if (points > 1)
        return raise(kManyPoints, evalLine_ + 1);
    if (digitsOnly) {
        float v = 0.0f;
        return number(w, v) && pushValue(v);
    }
    float* f = field(w);
    if (!f)
        return raise(kUnknown, evalLine_ + 1);
    return pushValue(*f);
}

inline bool Run::evaluate()
{
    for (const auto& v : table_)
        fields_.emplace(v.name, v.field);
    std::size_t i = 0;
    const std::size_t count = s_.tokens.size();
    while (i < count)
        if (!evalAt(i, 0))
            return false;
    return true;
}

} // namespace formula_run

namespace {

struct BusyGuard {
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    bool& flag_;
};

} // namespace

void formula_state::State::reset()
{
    tokens.clear();
    targets.clear();
    targetFront = 0;
    opTop = 0;
    ops[0] = '#';
    valueTop = baseTop = exponentTop = -1;
    resultHead = resultCount = 0;
    for (float& v : slots)
        v = 0.0f;
    negationAhead = negationPending = powPending = inComment = false;
    layoutEntries.clear();
}

CFormulaEngine::CFormulaEngine() : state_(std::make_unique<State>()) {}
CFormulaEngine::~CFormulaEngine() = default;

CFormulaEngine& CFormulaEngine::Shared()
{
    static CFormulaEngine engine;
    return engine;
}

void CFormulaEngine::RefuseBusy(MessageSink& sink)
{
    sink.show("公式引擎正在处理另一个文件，请在其结束后再试！", "错误", MsgIcon::Error);
}

bool CFormulaEngine::RunFormulaFile(const std::string& fileName, const VariableTable& table,
                                    MessageSink& sink)
{
    if (busy_) {
        RefuseBusy(sink);
        return false;
    }
    BusyGuard guard(busy_);
    State& s = *state_;
    s.reset();

    std::FILE* f = file::OpenExisting(fileName);
    if (!f) {
        file::ShowOpenError(fileName, sink);
        return false;
    }
    std::string bytes;
    if (!file::ReadToEndMarker(f, fileName,
                               "公式文本内未发现结束符号'#'，程序自动在末尾加入了结束符,请重新计算结果!",
                               sink, bytes))
        return false;

    formula_run::Run run(s, table);
    const char* title = kTitleParse;
    bool ok = run.convert(bytes) && run.check();
    if (ok) {
        title = kTitleEval;
        ok = run.prepare() && run.evaluate();
    }
    if (!ok) {
        const formula_run::Failure& e = run.failure();
        std::string text;
        if (e.code == formula_run::kDuplicate)
            text = "Error:第" + std::to_string(e.line) + "行和第" + std::to_string(e.line2) +
                   "行变量重复定义!";
        else
            text = "Error:第" + std::to_string(e.line) + MessageText(e.code);
        sink.show(text, title, MsgIcon::Error);
    }
    s.reset();
    return ok;
}
