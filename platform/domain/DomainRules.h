#pragma once
// What a calculating window knows about the numbers it works with: the physical domain of each
// input (a power is positive, an efficiency a percentage, the lowest input voltage not above the
// highest) and what each result needs for a design that can be built (finite, a winding of at
// least one turn, a positive inductance, current, diameter or capacitance).
//
// A window builds its table from the values it shows, after each calculation, and shows the line
// DomainLine makes of it: the inputs that fail, or, when every input holds, the results that
// fail; the empty text when everything holds. Values that are not finite fail every rule.
//
//   const eng::DomainTable t = {eng::In(eng::Domain::Positive, "Ae", r.Ae),
//                               eng::InOrdered("VacMin", r.VacMin, "VacMax", r.VacMax),
//                               eng::Out(eng::Domain::TurnsAtLeastOne, "Np", r.Np)};
//   const std::string line = eng::DomainLine(t, eng::Language::Chinese);  // "Np 为 0 匝，无法绕制"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Domain {
    Positive,         // greater than 0
    NonNegative,      // 0 or more
    Fraction,         // between 0 and 1, both excluded (a duty cycle)
    UnitFraction,     // greater than 0 and at most 1 (a power factor)
    Percent,          // greater than 0 and at most 100 (an efficiency)
    Ordered,          // not greater than a second value (VacMin ≤ VacMax)
    TurnsAtLeastOne,  // a winding of one turn or more
    Finite,           // any finite number
};

enum class Role { Input, Result };
enum class Language { Chinese, English };

struct DomainRule {
    Domain kind;
    Role role;
    std::string name;   // how the window names the value
    double value;
    std::string upperName;  // Ordered: the value it must not exceed
    double upper = 0;
};
using DomainTable = std::vector<DomainRule>;

// An input, and an input pair that must be ordered (lower ≤ upper).
DomainRule In(Domain kind, std::string_view name, double value);
DomainRule InOrdered(std::string_view lower, double lowerValue, std::string_view upper, double upperValue);
// A result the window shows.
DomainRule Out(Domain kind, std::string_view name, double value);
// The rules added at the end of a table (those of a mode or a step, say).
inline void Append(DomainTable& table, std::initializer_list<DomainRule> rules)
{
    table.insert(table.end(), rules);
}

bool Holds(const DomainRule& rule);
// The inputs that fail, in table order; when every input holds, the results that fail.
std::vector<DomainRule> Failing(const DomainTable& table);
// One failing rule in words ("Ae 必须大于 0", "Np 为 0 匝，无法绕制").
std::string Describe(const DomainRule& rule, Language language);
// The failing rules of the table in one text, joined by "；" (English "; "): the first
// `maxItems`, then how many more fail. The empty text when every rule holds.
std::string DomainLine(const DomainTable& table, Language language, std::size_t maxItems = 4);

} // namespace eng
