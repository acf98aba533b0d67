// The domain rules and the line they make: each kind at its edges, the words of both languages,
// inputs before results, and the count of the rest.

#include "platform/domain/DomainRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::Domain;
using eng::DomainLine;
using eng::Language;

namespace {
// Infinity is there to catch a rule with only a lower bound: Positive has to refuse it although it
// is greater than 0. kNan is const rather than constexpr because std::nan is an ordinary library
// call.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");
} // namespace

// Each row goes through both In and Out, which must agree: whether a value is an input or a result
// changes the wording and the precedence in the line, not whether the rule holds.
TEST(DomainRules, EachKindAtItsEdges)
{
    struct Row {
        Domain kind;
        double value;
        bool holds;
    };
    // Most rows sit on a bound or just beside it, to fix which ends are included. Fraction refuses
    // 1 while UnitFraction takes it and stops at 1.0001; Percent takes 100 and refuses 0;
    // NonNegative takes 0 where Positive does not.
    const Row rows[] = {
        {Domain::Positive, 1e-30, true},       {Domain::Positive, 0, false},
        {Domain::Positive, -5, false},         {Domain::Positive, kInf, false},
        {Domain::NonNegative, 0, true},        {Domain::NonNegative, -1e-9, false},
        {Domain::Fraction, 0.5, true},         {Domain::Fraction, 0, false},
        {Domain::Fraction, 1, false},          {Domain::UnitFraction, 1, true},
        {Domain::UnitFraction, 1.0001, false}, {Domain::UnitFraction, 0, false},
        {Domain::Percent, 100, true},          {Domain::Percent, 100.01, false},
        {Domain::Percent, 0, false},           {Domain::TurnsAtLeastOne, 1, true},
        {Domain::TurnsAtLeastOne, 0.99, false}, {Domain::Finite, -1e30, true},
        {Domain::Finite, kNan, false},         {Domain::Finite, -kInf, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(eng::Holds(eng::In(r.kind, "x", r.value)), r.holds) << int(r.kind) << " " << r.value;
        EXPECT_EQ(eng::Holds(eng::Out(r.kind, "x", r.value)), r.holds) << int(r.kind) << " " << r.value;
    }
    // Equal ends count as ordered, so 90 to 90 holds. NaN compares false with everything, so a
    // rule written as "not min > max" would let the last case through; it has to be the positive
    // test min <= max.
    EXPECT_TRUE(eng::Holds(eng::InOrdered("VacMin", 90, "VacMax", 90)));
    EXPECT_FALSE(eng::Holds(eng::InOrdered("VacMin", 270, "VacMax", 90)));
    EXPECT_FALSE(eng::Holds(eng::InOrdered("VacMin", 90, "VacMax", kNan)));
}

// Every rule in the rows fails, since the wording describes a fault. An input's text states only
// the requirement, because the user typed the value; a result's text also quotes the value, as in
// "Lp is -296.548". A result that is NaN or infinite gets the "cannot be computed" text instead,
// whatever its kind.
TEST(DomainRules, WordsOfEveryRuleInBothLanguages)
{
    struct Row {
        eng::DomainRule rule;
        const char* chinese;
        const char* english;
    };
    const Row rows[] = {
        {eng::In(Domain::Positive, "Ae", -50), "Ae 必须大于 0", "Ae must be greater than 0"},
        {eng::In(Domain::NonNegative, "Vd", -1), "Vd 不能小于 0", "Vd must not be negative"},
        {eng::In(Domain::Fraction, "Dmax", 1), "Dmax 必须大于 0 且小于 1", "Dmax must lie between 0 and 1"},
        {eng::In(Domain::UnitFraction, "PF", 1.2), "PF 必须大于 0 且不大于 1", "PF must be above 0 and at most 1"},
        {eng::In(Domain::Percent, "Eff", 0), "Eff 必须大于 0 且不大于 100",
         "Eff must be above 0 and at most 100"},
        {eng::InOrdered("VacMin", 300, "VacMax", 90), "VacMin 不能大于 VacMax", "VacMin must not exceed VacMax"},
        {eng::Out(Domain::TurnsAtLeastOne, "Np", 0), "Np 为 0 匝，无法绕制", "Np is 0 turns: cannot be wound"},
        {eng::Out(Domain::Positive, "Lp", -296.548), "Lp 为 -296.548，必须大于 0",
         "Lp is -296.548: must be greater than 0"},
        {eng::Out(Domain::NonNegative, "Vmg", -20), "Vmg 为 -20，不能小于 0", "Vmg is -20: must not be negative"},
        {eng::Out(Domain::Fraction, "Duty", 1.5), "Duty 为 1.5，必须在 0 与 1 之间",
         "Duty is 1.5: must lie between 0 and 1"},
        {eng::Out(Domain::Positive, "dp", kNan), "dp 无法计算（nan）", "dp cannot be computed (nan)"},
        {eng::Out(Domain::Finite, "GdB", -kInf), "GdB 无法计算（-inf）", "GdB cannot be computed (-inf)"},
    };
    for (const Row& r : rows) {
        // One rule object serves both languages, so the language is chosen when the text is made
        // and is not part of the rule.
        EXPECT_EQ(eng::Describe(r.rule, Language::Chinese), r.chinese);
        EXPECT_EQ(eng::Describe(r.rule, Language::English), r.english);
    }
}

TEST(DomainRules, LineNamesFailingInputsBeforeResultsAndCountsTheRest)
{
    // A table whose rules all hold and a table with no rules both give an empty line, so callers
    // can take an empty string to mean that nothing failed.
    const eng::DomainTable sound = {eng::In(Domain::Positive, "Ae", 50),
                                    eng::Out(Domain::TurnsAtLeastOne, "Np", 79)};
    EXPECT_EQ(DomainLine(sound, Language::Chinese), "");
    EXPECT_EQ(DomainLine({}, Language::English), "");

    // A bad input explains the results it spoils: only the input is named.
    const eng::DomainTable badInput = {eng::In(Domain::Positive, "Ae", -50),
                                       eng::Out(Domain::TurnsAtLeastOne, "Np", -100),
                                       eng::Out(Domain::TurnsAtLeastOne, "Ns", -4)};
    EXPECT_EQ(DomainLine(badInput, Language::Chinese), "Ae 必须大于 0");

    // Ae holds here, so the failing results are reported: an input hides results only when it
    // fails itself. Messages are joined by a full-width semicolon without a space in Chinese, and
    // by a semicolon and a space in English.
    const eng::DomainTable badResults = {eng::In(Domain::Positive, "Ae", 1000),
                                         eng::Out(Domain::TurnsAtLeastOne, "Np", 0),
                                         eng::Out(Domain::TurnsAtLeastOne, "Ns", 0)};
    EXPECT_EQ(DomainLine(badResults, Language::Chinese), "Np 为 0 匝，无法绕制；Ns 为 0 匝，无法绕制");
    EXPECT_EQ(DomainLine(badResults, Language::English),
              "Np is 0 turns: cannot be wound; Ns is 0 turns: cannot be wound");

    // The third argument limits how many failures are written out, and the remainder is given as a
    // number: 5 failures with a limit of 2 leave 3, with a limit of 4 leave 1. The names must keep
    // the order of the table.
    eng::DomainTable many;
    for (const char* n : {"a", "b", "c", "d", "e"})
        many.push_back(eng::In(Domain::Positive, n, 0));
    EXPECT_EQ(DomainLine(many, Language::Chinese, 2), "a 必须大于 0；b 必须大于 0；另有 3 项");
    EXPECT_EQ(DomainLine(many, Language::English, 4),
              "a must be greater than 0; b must be greater than 0; c must be greater than 0; "
              "d must be greater than 0; 1 more");
}
