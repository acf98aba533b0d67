#pragma once
// The physical domain of the edit-box designers' inputs and what their results need for a design
// that can be built: one table of rules per designer family, by record field. After an action the
// designer frame takes the rules of that action and mode, with the values the boxes show (the
// built-in formulas' or a user formula file's), and shows the line eng::DomainLine makes of them.

#include "designers/DesignerInfo.h"
#include "platform/domain/DomainRules.h"

#include <span>
#include <string_view>
#include <vector>

namespace designers {

inline constexpr unsigned kEveryAction = ~0u;
inline constexpr unsigned kEveryMode = ~0u;
// The bit of action `index` of a designer's action table, or of mode `mode` (CCM 0, DCM 1).
constexpr unsigned ActionBit(std::size_t index) { return 1u << index; }
constexpr unsigned ModeBit(int mode) { return 1u << mode; }

// One rule on a record field (Ordered: the field must not exceed `upper`), for the actions and
// modes whose bits it has.
struct FieldRule {
    eng::Domain kind;
    eng::Role role;
    std::string_view field;
    std::string_view upper = {};
    unsigned actions = kEveryAction;
    unsigned modes = kEveryMode;
};

std::span<const FieldRule> FlybackDomain();      // modes CCM, DCM; core step, verification, snubber
std::span<const FieldRule> ForwardDomain();      // core step, verification
std::span<const FieldRule> TransformerDomain();  // half bridge, full bridge and push-pull
std::span<const FieldRule> RccDomain();
std::span<const FieldRule> DcDcDomain();         // modes CCM, DCM, every topology

// The rules of `rules` for action `action` in mode `mode`, with the values of the bound fields,
// each named by its field.
eng::DomainTable DomainOf(std::span<const FieldRule> rules, const std::vector<BoundField>& fields,
                          std::size_t action, int mode);

} // namespace designers
