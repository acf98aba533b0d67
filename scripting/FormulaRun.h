#pragma once
// The inside of one run of the formula interpreter, shared by its two halves: the conversion of
// the statements to postfix tokens (FormulaConversion.cpp) and the checks, the preparation and
// the evaluation (FormulaEngine.cpp). Not for use outside the interpreter. The steps of each
// half are defined inline in its own file, where alone they are called, so that the compiler
// may fold them into their callers as it did when the whole run was local to one file.

#include "scripting/EngineState.h"
#include "scripting/FormulaSet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace formula_run {

using formula_state::Kind;
using formula_state::Token;

inline constexpr const char* kLineBreak = "char13linechg";
inline constexpr char kCallMarker = '\x01';

// Error codes 0 to 20 are the interpreter's table; 21 and up report the limits of the run state.
enum Code {
    kMissingOpenNegation = 0,
    kMissingClose = 1,
    kMissingOpen = 2,
    kCommaPlace = 3,
    kIllegalChar = 4,
    kMissingSemicolon = 5,
    kDuplicate = 6,
    kDeclaration = 7,
    kAssignPlace = 8,
    kManyPoints = 9,
    kLeadingPoint = 10,
    kDivideByZero = 11,
    kExtraOperator = 12,
    kTwoResults = 13,
    kUnknown = 14,
    kPowArgs = 15,
    kLeadingOperator = 16,
    kNoValue = 18,
    kCountMismatch = 20,
    kWordTooLong = 21,
    kTooManyTokens = 22,
    kTooDeep = 23,
    kStackFull = 24,
    kTooManyUserVariables = 25,
    kIntegerTooLong = 26,
};

struct Failure {
    int code = -1;
    int line = 0;
    int line2 = 0;
};

// One run of the interpreter over the state it is given.
class Run {
public:
    Run(formula_state::State& s, const VariableTable& table) : s_(s), table_(table) {}

    bool convert(const std::string& text);
    bool check();
    bool prepare();
    bool evaluate();
    const Failure& failure() const { return fail_; }

private:
    // conversion
    void beginConversion();
    bool commentChar(unsigned char c);
    bool word(const std::string& text, std::size_t& i);
    bool lineBreak();
    bool closeParenthesis();
    bool endStatement();
    bool openGroup(char next);
    bool argumentSeparator(char next);
    bool arithmetic(char c);
    bool emit(std::string text);
    bool push(char op, bool negationGroup = false);
    bool closeGroup(int errorCode, bool& wasNegationGroup);
    bool closeNegation();
    bool raise(int code, int line) { fail_.code = code; fail_.line = line; return false; }

    // evaluation
    bool evalAt(std::size_t& i, int depth);
    bool evalPow(std::size_t& i, int depth);
    bool pushValue(float v);
    bool number(const std::string& word, float& out);
    float* field(const std::string& name) const;

    formula_state::State& s_;
    const VariableTable& table_;
    Failure fail_;
    int convLine_ = 1;
    int evalLine_ = 0;
    std::unordered_map<std::string_view, float*> fields_;
};

} // namespace formula_run
