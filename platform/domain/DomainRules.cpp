#include "platform/domain/DomainRules.h"

#include "platform/numeric/NumberText.h"

#include <cmath>

namespace eng {

DomainRule In(Domain kind, std::string_view name, double value)
{
    return {kind, Role::Input, std::string(name), value, {}, 0};
}

DomainRule InOrdered(std::string_view lower, double lowerValue, std::string_view upper, double upperValue)
{
    return {Domain::Ordered, Role::Input, std::string(lower), lowerValue, std::string(upper), upperValue};
}

DomainRule Out(Domain kind, std::string_view name, double value)
{
    return {kind, Role::Result, std::string(name), value, {}, 0};
}

bool Holds(const DomainRule& r)
{
    const double v = r.value;
    if (!std::isfinite(v))
        return false;
    switch (r.kind) {
    case Domain::Positive: return v > 0;
    case Domain::NonNegative: return v >= 0;
    case Domain::Fraction: return v > 0 && v < 1;
    case Domain::UnitFraction: return v > 0 && v <= 1;
    case Domain::Percent: return v > 0 && v <= 100;
    case Domain::Ordered: return std::isfinite(r.upper) && v <= r.upper;
    case Domain::TurnsAtLeastOne: return v >= 1;
    case Domain::Finite: return true;
    }
    return false;
}

std::vector<DomainRule> Failing(const DomainTable& table)
{
    std::vector<DomainRule> inputs, results;
    for (const DomainRule& r : table)
        if (!Holds(r))
            (r.role == Role::Input ? inputs : results).push_back(r);
    return inputs.empty() ? results : inputs;
}

namespace {

std::string Value(double v) { return num::ShortestG(v, 6); }

// The words of one language: what follows an input's name, what follows "<result> is <value>",
// indexed by the rule kind, and the forms for values that are not finite.
struct Words {
    const char* input[8];
    const char* result[8];
    const char* is;
    const char* notFinite;
    const char* cannotCompute;
    const char* cannotComputeEnd;
};

// In the order of eng::Domain: Positive, NonNegative, Fraction, UnitFraction, Percent, Ordered,
// TurnsAtLeastOne, Finite (an ordered pair and a finite value fail only as below).
constexpr Words kChinese = {
    {" 必须大于 0", " 不能小于 0", " 必须大于 0 且小于 1", " 必须大于 0 且不大于 1",
     " 必须大于 0 且不大于 100", " 不能大于 ", " 不能小于 1", ""},
    {"，必须大于 0", "，不能小于 0", "，必须在 0 与 1 之间", "，必须大于 0 且不大于 1",
     "，必须大于 0 且不大于 100", "，必须大于 0", " 匝，无法绕制", ""},
    " 为 ", " 不是有限的数", " 无法计算（", "）"};
constexpr Words kEnglish = {
    {" must be greater than 0", " must not be negative", " must lie between 0 and 1",
     " must be above 0 and at most 1", " must be above 0 and at most 100", " must not exceed ",
     " must be at least 1", ""},
    {": must be greater than 0", ": must not be negative", ": must lie between 0 and 1",
     ": must be above 0 and at most 1", ": must be above 0 and at most 100", ": must be greater than 0",
     " turns: cannot be wound", ""},
    " is ", " is not a finite number", " cannot be computed (", ")"};

} // namespace

std::string Describe(const DomainRule& rule, Language language)
{
    const Words& w = language == Language::Chinese ? kChinese : kEnglish;
    const auto k = static_cast<std::size_t>(rule.kind);
    if (rule.role == Role::Result) {
        if (!std::isfinite(rule.value))
            return rule.name + w.cannotCompute + Value(rule.value) + w.cannotComputeEnd;
        return rule.name + w.is + Value(rule.value) + w.result[k];
    }
    if (!std::isfinite(rule.value))
        return rule.name + w.notFinite;
    return rule.name + w.input[k] + (rule.kind == Domain::Ordered ? rule.upperName : std::string());
}

std::string DomainLine(const DomainTable& table, Language language, std::size_t maxItems)
{
    const std::vector<DomainRule> failing = Failing(table);
    const bool zh = language == Language::Chinese;
    std::string line;
    std::size_t shown = 0;
    for (const DomainRule& r : failing) {
        if (shown == maxItems)
            break;
        if (shown > 0)
            line += zh ? "；" : "; ";
        line += Describe(r, language);
        ++shown;
    }
    if (shown < failing.size()) {
        const std::string more = std::to_string(failing.size() - shown);
        line += zh ? "；另有 " + more + " 项" : "; " + more + " more";
    }
    return line;
}

} // namespace eng
