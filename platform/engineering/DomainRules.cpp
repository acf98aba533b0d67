#include "platform/engineering/DomainRules.h"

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

std::string Chinese(const DomainRule& r)
{
    const std::string& n = r.name;
    if (r.role == Role::Result) {
        if (!std::isfinite(r.value))
            return n + " 无法计算（" + Value(r.value) + "）";
        const std::string is = n + " 为 " + Value(r.value);
        switch (r.kind) {
        case Domain::TurnsAtLeastOne: return is + " 匝，无法绕制";
        case Domain::NonNegative: return is + "，不能小于 0";
        case Domain::Fraction: return is + "，必须在 0 与 1 之间";
        case Domain::UnitFraction: return is + "，必须大于 0 且不大于 1";
        case Domain::Percent: return is + "，必须大于 0 且不大于 100";
        default: return is + "，必须大于 0";
        }
    }
    if (!std::isfinite(r.value))
        return n + " 不是有限的数";
    switch (r.kind) {
    case Domain::NonNegative: return n + " 不能小于 0";
    case Domain::Fraction: return n + " 必须大于 0 且小于 1";
    case Domain::UnitFraction: return n + " 必须大于 0 且不大于 1";
    case Domain::Percent: return n + " 必须大于 0 且不大于 100";
    case Domain::Ordered: return n + " 不能大于 " + r.upperName;
    case Domain::TurnsAtLeastOne: return n + " 不能小于 1";
    default: return n + " 必须大于 0";
    }
}

std::string English(const DomainRule& r)
{
    const std::string& n = r.name;
    if (r.role == Role::Result) {
        if (!std::isfinite(r.value))
            return n + " cannot be computed (" + Value(r.value) + ")";
        const std::string is = n + " is " + Value(r.value);
        switch (r.kind) {
        case Domain::TurnsAtLeastOne: return is + " turns: cannot be wound";
        case Domain::NonNegative: return is + ": must not be negative";
        case Domain::Fraction: return is + ": must lie between 0 and 1";
        case Domain::UnitFraction: return is + ": must be above 0 and at most 1";
        case Domain::Percent: return is + ": must be above 0 and at most 100";
        default: return is + ": must be greater than 0";
        }
    }
    if (!std::isfinite(r.value))
        return n + " is not a finite number";
    switch (r.kind) {
    case Domain::NonNegative: return n + " must not be negative";
    case Domain::Fraction: return n + " must lie between 0 and 1";
    case Domain::UnitFraction: return n + " must be above 0 and at most 1";
    case Domain::Percent: return n + " must be above 0 and at most 100";
    case Domain::Ordered: return n + " must not exceed " + r.upperName;
    case Domain::TurnsAtLeastOne: return n + " must be at least 1";
    default: return n + " must be greater than 0";
    }
}

} // namespace

std::string Describe(const DomainRule& rule, Language language)
{
    return language == Language::Chinese ? Chinese(rule) : English(rule);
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
