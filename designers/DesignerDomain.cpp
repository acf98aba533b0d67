#include "designers/DesignerDomain.h"

#include <string>

namespace designers {

namespace {

using eng::Domain;
constexpr Domain kPositive = Domain::Positive;
constexpr Domain kNonNegative = Domain::NonNegative;
constexpr Domain kTurns = Domain::TurnsAtLeastOne;

constexpr FieldRule InRule(Domain kind, std::string_view field, unsigned actions = kEveryAction,
                           unsigned modes = kEveryMode)
{
    return {kind, eng::Role::Input, field, {}, actions, modes};
}

constexpr FieldRule Ordered(std::string_view lower, std::string_view upper, unsigned actions = kEveryAction)
{
    return {Domain::Ordered, eng::Role::Input, lower, upper, actions, kEveryMode};
}

constexpr FieldRule OutRule(Domain kind, std::string_view field, unsigned actions = kEveryAction,
                            unsigned modes = kEveryMode)
{
    return {kind, eng::Role::Result, field, {}, actions, modes};
}

constexpr unsigned kCcm = ModeBit(0), kDcm = ModeBit(1);

// Flyback: the design conditions hold for every action; the chosen core for the verification and
// the clamp after it; each action's results are those the window shows when it ends (the core
// step only the estimate, the clamp its two values beside the verification's).
constexpr unsigned kFlyCore = ActionBit(0), kFlyVerify = ActionBit(1), kFlyClamp = ActionBit(2);
constexpr unsigned kFlyTransformer = kFlyVerify | kFlyClamp;
constexpr FieldRule kFlyback[] = {
    InRule(kPositive, "Po"), InRule(kPositive, "Vo"), InRule(Domain::Percent, "Eff"),
    InRule(kPositive, "VacMin"), InRule(kPositive, "VacMax"), Ordered("VacMin", "VacMax"),
    InRule(kPositive, "Vswm"), InRule(kNonNegative, "Vswr"), Ordered("Vswr", "Vswm"),
    InRule(kPositive, "f"), InRule(kNonNegative, "Vdf"), InRule(kPositive, "r", kEveryAction, kCcm),
    InRule(kNonNegative, "Ptd", kEveryAction, kDcm), InRule(kPositive, "Cmil"), InRule(kPositive, "Vopp"),
    InRule(kPositive, "Ae", kFlyTransformer), InRule(kPositive, "Le", kFlyTransformer),
    InRule(kPositive, "Bpk", kFlyTransformer), InRule(kPositive, "Bsat", kFlyTransformer),
    Ordered("Bpk", "Bsat", kFlyTransformer), InRule(Domain::Percent, "Per", kFlyClamp),
    OutRule(kPositive, "Ve", kFlyCore),
    OutRule(kPositive, "Lp", kFlyTransformer), OutRule(kPositive, "Ls", kFlyTransformer),
    OutRule(kTurns, "Np", kFlyTransformer), OutRule(kTurns, "Ns", kFlyTransformer),
    OutRule(kPositive, "Dp", kFlyTransformer), OutRule(kPositive, "Ds", kFlyTransformer),
    OutRule(kNonNegative, "Zc", kFlyTransformer), OutRule(kPositive, "Iin", kFlyTransformer),
    OutRule(kPositive, "Ipkp", kFlyTransformer), OutRule(kPositive, "Irmsp", kFlyTransformer),
    OutRule(kPositive, "Iswe", kFlyTransformer), OutRule(kPositive, "Ton", kFlyTransformer),
    OutRule(kPositive, "Cin", kFlyTransformer), OutRule(kPositive, "Irmss", kFlyTransformer),
    OutRule(kPositive, "Ipks", kFlyTransformer), OutRule(kPositive, "Vdm", kFlyTransformer),
    OutRule(kPositive, "Idm", kFlyTransformer), OutRule(kPositive, "Co", kFlyTransformer),
    OutRule(kPositive, "Vcm", kFlyTransformer),
    OutRule(kPositive, "Rlk", kFlyClamp), OutRule(kPositive, "Clk", kFlyClamp),
};

// Forward: the core step shows the area product, the verification the transformer and inductor.
constexpr unsigned kFwdCore = ActionBit(0), kFwdVerify = ActionBit(1);
constexpr FieldRule kForward[] = {
    InRule(kPositive, "VinMin"), InRule(kPositive, "VinMax"), Ordered("VinMin", "VinMax"),
    InRule(kPositive, "Vo"), InRule(kPositive, "Io"), InRule(kPositive, "f"),
    InRule(Domain::Percent, "Eff"), InRule(kNonNegative, "Vdf"), InRule(Domain::Fraction, "Dmax"),
    InRule(kPositive, "Bpk"), InRule(kPositive, "Cmil"), InRule(Domain::UnitFraction, "Kw"),
    InRule(kPositive, "Ae", kFwdVerify),
    OutRule(kPositive, "Ap", kFwdCore),
    OutRule(kTurns, "Np", kFwdVerify), OutRule(kTurns, "Ns", kFwdVerify),
    OutRule(kPositive, "Dp", kFwdVerify), OutRule(kPositive, "Ds", kFwdVerify),
    OutRule(kPositive, "Irmsp", kFwdVerify), OutRule(kPositive, "Irmss", kFwdVerify),
    OutRule(kPositive, "Lo", kFwdVerify),
};

// Half bridge, full bridge and push-pull: one record, one table.
constexpr FieldRule kTransformer[] = {
    InRule(kPositive, "VinMin"), InRule(kPositive, "VinMax"), Ordered("VinMin", "VinMax"),
    InRule(kPositive, "Vo"), InRule(kPositive, "Io"), InRule(kPositive, "f"),
    InRule(Domain::Percent, "Eff"), InRule(kNonNegative, "Vdf"), InRule(Domain::Fraction, "Dmax"),
    InRule(kPositive, "DB"), InRule(kPositive, "Cmil"), InRule(kPositive, "Ae"),
    OutRule(kTurns, "Np"), OutRule(kTurns, "Ns"), OutRule(kPositive, "Dp"), OutRule(kPositive, "Ds"),
    OutRule(kPositive, "Irmsp"), OutRule(kPositive, "Irmss"), OutRule(kPositive, "Lo"),
};

constexpr FieldRule kRcc[] = {
    InRule(kPositive, "VacMin"), InRule(kPositive, "VacMax"), Ordered("VacMin", "VacMax"),
    InRule(kPositive, "Vo"), InRule(kPositive, "IoMax"), InRule(kPositive, "IoMin"),
    Ordered("IoMin", "IoMax"), InRule(kPositive, "fMin"), InRule(Domain::Percent, "Eff"),
    InRule(kPositive, "Vswm"), InRule(kNonNegative, "Vswr"), Ordered("Vswr", "Vswm"),
    InRule(kNonNegative, "Vsw"), InRule(kNonNegative, "Vdf"), InRule(kPositive, "Bpk"),
    InRule(kPositive, "Ae"), InRule(kPositive, "Cmil"),
    OutRule(kPositive, "Lp"), OutRule(kPositive, "Ls"), OutRule(kPositive, "Ipkp"),
    OutRule(kPositive, "Ipks"), OutRule(kPositive, "Irmsp"), OutRule(kPositive, "Irmss"),
    OutRule(kTurns, "Np"), OutRule(kTurns, "Ns"), OutRule(kPositive, "Dp"), OutRule(kPositive, "Ds"),
    OutRule(kPositive, "fMax"),
};

// DC-DC: the ripple ratio is read in CCM, the dead time in DCM.
constexpr FieldRule kDcDc[] = {
    InRule(kPositive, "VinMin"), InRule(kPositive, "VinMax"), Ordered("VinMin", "VinMax"),
    InRule(kPositive, "Vo"), InRule(kPositive, "IoMax"), InRule(kNonNegative, "Vsw"),
    InRule(kNonNegative, "Vdf"), InRule(kPositive, "f"), InRule(kNonNegative, "Ptd", kEveryAction, kDcm),
    InRule(kPositive, "r", kEveryAction, kCcm), InRule(kPositive, "Bpk"), InRule(kPositive, "Bsat"),
    InRule(kPositive, "Cmil"), InRule(kPositive, "Vopp"), InRule(kPositive, "Ae"),
    OutRule(kPositive, "L"), OutRule(kPositive, "Ipk"), OutRule(kPositive, "Irms"), OutRule(kPositive, "DL"),
    OutRule(kTurns, "NL"), OutRule(kPositive, "Ton"), OutRule(Domain::Fraction, "Duty"),
    OutRule(kPositive, "Iswrms"), OutRule(kPositive, "Vswm"), OutRule(kPositive, "Idrms"),
    OutRule(kPositive, "Vdm"), OutRule(kPositive, "Co"), OutRule(kPositive, "Vc"),
};

const float* ValueOf(const std::vector<BoundField>& fields, std::string_view name)
{
    for (const BoundField& b : fields)
        if (b.info->name == name)
            return b.value;
    return nullptr;
}

} // namespace

std::span<const FieldRule> FlybackDomain() { return kFlyback; }
std::span<const FieldRule> ForwardDomain() { return kForward; }
std::span<const FieldRule> TransformerDomain() { return kTransformer; }
std::span<const FieldRule> RccDomain() { return kRcc; }
std::span<const FieldRule> DcDcDomain() { return kDcDc; }

eng::DomainTable DomainOf(std::span<const FieldRule> rules, const std::vector<BoundField>& fields,
                          std::size_t action, int mode)
{
    eng::DomainTable table;
    for (const FieldRule& r : rules) {
        if (!(r.actions & ActionBit(action)) || !(r.modes & ModeBit(mode)))
            continue;
        const float* v = ValueOf(fields, r.field);
        if (!v)
            continue;
        if (r.kind == Domain::Ordered) {
            const float* upper = ValueOf(fields, r.upper);
            if (upper)
                table.push_back(eng::InOrdered(r.field, *v, r.upper, *upper));
        } else {
            table.push_back(r.role == eng::Role::Input ? eng::In(r.kind, r.field, *v)
                                                       : eng::Out(r.kind, r.field, *v));
        }
    }
    return table;
}

} // namespace designers
