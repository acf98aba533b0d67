// The conversion of a formula text to its postfix token list: an operator-precedence pass over
// the characters with one operator stack. A '-' right after '=', "(-" or ",-" negates: "0" is
// emitted and the operand that follows is subtracted from it inside an implicit group; when that
// operand is a parenthesised group the whole group is negated.

#include "scripting/FormulaRun.h"

namespace formula_run {

namespace {

Kind Classify(std::string_view t)
{
    switch (t.size()) {
    case 1:
        switch (t[0]) {
        case '+': case '-': case '*': case '/': return Kind::Operator;
        case '=': return Kind::Assign;
        case ';': return Kind::Semicolon;
        case ',': return Kind::Comma;
        case '#': return Kind::End;
        default: return Kind::Word;
        }
    case 3: return t == "pow" ? Kind::Pow : Kind::Word;
    case 5: return t == "float" ? Kind::Float : Kind::Word;
    case 6: return t == "endpow" ? Kind::EndPow : Kind::Word;
    case 13: return t == kLineBreak ? Kind::LineBreak : Kind::Word;
    default: return Kind::Word;
    }
}

bool IsWordChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

bool IsOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/';
}

int StackPriority(char c)
{
    switch (c) {
    case '#': return 0;
    case '(': return 2;
    case '*': case '/': return 4;
    case '+': case '-': return 3;
    default: return -1; // the call marker
    }
}

int ArrivingPriority(char c)
{
    return (c == '*' || c == '/') ? 4 : 3;
}

} // namespace

inline bool Run::emit(std::string text)
{
    if (s_.tokens.size() >= formula_state::kMaxTokens)
        return raise(kTooManyTokens, convLine_);
    const Kind kind = Classify(text);
    s_.tokens.push_back(Token{std::move(text), 0, kind});
    return true;
}

inline bool Run::push(char op, bool negationGroup)
{
    if (s_.opTop + 1 >= formula_state::kOpStackSize)
        return raise(kTooDeep, convLine_);
    ++s_.opTop;
    s_.ops[s_.opTop] = op;
    s_.opNegation[s_.opTop] = negationGroup;
    return true;
}

// Pops operators down to '(', a call marker or the bottom. A '(' is removed; a call marker is
// removed with the '(' under it and closes the call; the bottom raises errorCode.
inline bool Run::closeGroup(int errorCode, bool& wasNegationGroup)
{
    wasNegationGroup = false;
    while (s_.ops[s_.opTop] != '(' && s_.ops[s_.opTop] != kCallMarker && s_.opTop > 0) {
        if (!emit(std::string(1, s_.ops[s_.opTop])))
            return false;
        --s_.opTop;
    }
    if (s_.opTop == 0)
        return raise(errorCode, convLine_);
    if (s_.ops[s_.opTop] == kCallMarker) {
        wasNegationGroup = s_.opNegation[s_.opTop - 1];
        s_.opTop -= 2; // the marker and the '(' it stands on
        return emit("endpow");
    }
    wasNegationGroup = s_.opNegation[s_.opTop];
    --s_.opTop;
    return true;
}

// Ends the implicit group of a negation: the operand that followed is subtracted from 0.
inline bool Run::closeNegation()
{
    bool nested = false;
    if (!closeGroup(kMissingOpenNegation, nested))
        return false;
    return !nested || closeNegation();
}

// Converts the statements to the postfix token list, character by character: comments, words,
// then one step per symbol. Statement separators, line breaks and the end marker become tokens
// too.
bool Run::convert(const std::string& text)
{
    beginConversion();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (s_.inComment) {
            if (!commentChar(c))
                return false;
            ++i;
            continue;
        }
        if (IsWordChar(c)) {
            if (!word(text, i))  // moves i behind the word
                return false;
            continue;
        }
        if (c == '/' && next == '/') {
            s_.inComment = true;
            i += 2;
            continue;
        }
        bool ok = true;
        switch (c) {
        case ';': ok = endStatement(); break;
        case ' ':
        case '\n': break;
        case '=': ok = emit("="); break;
        case '\r': ok = lineBreak(); break;
        case '(': ok = openGroup(next); break;
        case ')': ok = closeParenthesis(); break;
        case ',': ok = argumentSeparator(next); break;
        case '/':
        case '+':
        case '-':
        case '*': ok = arithmetic(static_cast<char>(c)); break;
        default: ok = raise(kIllegalChar, convLine_); break;
        }
        if (!ok)
            return false;
        ++i;
    }
    s_.tokens.push_back(Token{"#", 0, Kind::End}); // the end marker has its own room behind the tokens
    return true;
}

inline void Run::beginConversion()
{
    s_.tokens.clear();
    s_.tokens.reserve(formula_state::kMaxTokens + 1);
    s_.opTop = 0;
    s_.ops[0] = '#';
    s_.opNegation[0] = false;
    s_.negationAhead = s_.negationPending = s_.powPending = s_.inComment = false;
}

// Inside a comment only the line feed counts: it ends the comment and is a line break.
inline bool Run::commentChar(unsigned char c)
{
    if (c != '\n')
        return true;
    s_.inComment = false;
    return lineBreak();
}

// A name or a number. "pow" announces a call; a pending negation ends behind the word.
inline bool Run::word(const std::string& text, std::size_t& i)
{
    std::size_t j = i;
    while (j < text.size() && IsWordChar(static_cast<unsigned char>(text[j])))
        ++j;
    if (j - i > formula_state::kMaxWord)
        return raise(kWordTooLong, convLine_);
    std::string w = text.substr(i, j - i);
    if (j - i == 3 && w == "pow")
        s_.powPending = true;
    if (!emit(std::move(w)))
        return false;
    i = j;
    if (s_.negationPending) {
        s_.negationPending = false;
        if (!closeNegation())
            return false;
    }
    return true;
}

// '\r' (and the line feed that ends a comment) ends a line.
inline bool Run::lineBreak()
{
    if (!emit(kLineBreak))
        return false;
    ++convLine_;
    return true;
}

// ')' closes a group; when the group was negated, the negation ends with it.
inline bool Run::closeParenthesis()
{
    bool negationGroup = false;
    if (!closeGroup(kMissingOpen, negationGroup))
        return false;
    return !negationGroup || closeNegation();
}

// ';' empties the operator stack down to the bottom; an open '(' left on it is an error.
inline bool Run::endStatement()
{
    while (s_.ops[s_.opTop] != '(' && s_.opTop > 0) {
        if (IsOperator(s_.ops[s_.opTop]) && !emit(std::string(1, s_.ops[s_.opTop])))
            return false;
        --s_.opTop;
    }
    if (s_.opTop > 0)
        return raise(kMissingClose, convLine_);
    return emit(";");
}

inline bool Run::openGroup(char next)
{
    // A '(' right behind a negation opens the group the negation applies to.
    if (!push('(', s_.negationPending))
        return false;
    s_.negationPending = false;
    if (s_.powPending) {
        s_.powPending = false;
        if (!push(kCallMarker))
            return false;
    }
    if (next == '-')
        s_.negationAhead = true;
    return true;
}

// ',' between the arguments of a call: operators down to the call marker go out.
inline bool Run::argumentSeparator(char next)
{
    while (s_.ops[s_.opTop] != kCallMarker && s_.opTop > 0) {
        if (IsOperator(s_.ops[s_.opTop]) && !emit(std::string(1, s_.ops[s_.opTop])))
            return false;
        --s_.opTop; // a '(' on the way goes silently
    }
    if (s_.opTop == 0)
        return raise(kCommaPlace, convLine_);
    if (!emit(","))
        return false;
    if (next == '-')
        s_.negationAhead = true;
    return true;
}

// '+', '-', '*', '/'. A '-' behind '=' or announced by '(' or ',' negates: 0 - (operand).
inline bool Run::arithmetic(char c)
{
    if (s_.tokens.empty())
        return raise(kLeadingOperator, convLine_);
    if (c == '-' && (s_.tokens.back().kind == Kind::Assign || s_.negationAhead)) {
        s_.negationAhead = false;
        s_.negationPending = true;
        return emit("0") && push('(') && push('-');
    }
    while (s_.opTop > 0 && StackPriority(s_.ops[s_.opTop]) >= ArrivingPriority(c)) {
        if (!emit(std::string(1, s_.ops[s_.opTop])))
            return false;
        --s_.opTop;
    }
    return push(c);
}

} // namespace formula_run
