#include "pfc_tool/calc/StepDomain.h"

namespace pfc {

using eng::Append;
using eng::Domain;
using eng::In;
using eng::Out;

namespace {

constexpr Domain kPositive = Domain::Positive;

// A chosen part, once the user has entered one.
void Chosen(eng::DomainTable& t, const char* name, double v)
{
    if (v != 0)
        t.push_back(In(kPositive, name, v));
}

} // namespace

eng::DomainTable CurrentsDomain(const Design& d)
{
    return {In(kPositive, "Minimum input voltage", d.Vin_min),
            In(kPositive, "Maximum input voltage", d.Vin_max),
            eng::InOrdered("Minimum input voltage", d.Vin_min, "Maximum input voltage", d.Vin_max),
            In(kPositive, "Line frequency", d.line_freq),
            In(kPositive, "Regulated output voltage", d.Vout),
            In(kPositive, "Output power", d.Pout),
            In(Domain::Percent, "Expected efficiency", d.effic),
            In(kPositive, "Minimum switching frequency", d.pwm_freq),
            In(Domain::UnitFraction, "Expected power factor", d.PFC),
            In(Domain::Finite, "Maximum ambient temperature", d.Tmax),
            Out(kPositive, "Input power", d.Pin),
            Out(kPositive, "Output current", d.Iout),
            Out(kPositive, "Input rms current at minimum line", d.Iin_rms),
            Out(kPositive, "Inductor peak current", d.ILpk),
            Out(kPositive, "Inductor rms current", d.ILrms),
            Out(kPositive, "Inductor HF rms current", d.ILac),
            Out(kPositive, "MOSFET rms current", d.Isw_rms),
            Out(kPositive, "Boost diode rms current", d.Id_rms)};
}

eng::DomainTable SenseDomain(const Design& d)
{
    return {In(Domain::TurnsAtLeastOne, "Resistors in parallel", d.Rparallele),
            In(kPositive, "Value of one resistor", d.single),
            Out(kPositive, "Largest sense resistance", d.Rsx),
            Out(kPositive, "Resulting sense resistance", d.Rsense),
            Out(kPositive, "Dissipation", d.Ps),
            Out(kPositive, "Current limit at 1.8 V", d.maxIpk)};
}

eng::DomainTable InductorDomain(const Design& d)
{
    eng::DomainTable t;
    Chosen(t, "Chosen inductance", d.trueL);
    t.push_back(Out(kPositive, "Largest inductance", d.L));
    if (d.trueL != 0)
        t.push_back(Out(kPositive, "Lowest switching frequency", d.f));
    return t;
}

eng::DomainTable CoreDomain(const Design& d)
{
    eng::DomainTable t;
    Chosen(t, "Core effective area Ae", d.AE);
    Chosen(t, "Air gap length", d.gap);
    Chosen(t, "Effective magnetic length", d.ML);
    if (d.AE != 0)
        t.push_back(Out(Domain::TurnsAtLeastOne, "Turns for 0.35 T peak", d.Np));
    if (d.gap != 0 && d.ML != 0)
        t.push_back(Out(kPositive, "Smallest core volume", d.Vmin));
    return t;
}

eng::DomainTable MosfetDomain(const Design& d)
{
    eng::DomainTable t;
    Chosen(t, "Rds(on) at 125 °C", d.Ron);
    Chosen(t, "Current fall time", d.Tf);
    Chosen(t, "Drain capacitance", d.Cd);
    t.push_back(Out(kPositive, "Suggested breakdown voltage", d.BRdss));
    if (d.Pmax != 0)
        Append(t, {Out(kPositive, "Largest total loss", d.Pmax),
                   Out(kPositive, "Largest Rth junction-ambient", d.Rthm)});
    return t;
}

eng::DomainTable DiodeDomain(const Design& d)
{
    eng::DomainTable t = {In(Domain::NonNegative, "Forward voltage", d.Vf),
                          In(Domain::NonNegative, "Dynamic resistance", d.Rd),
                          Out(kPositive, "Suggested reverse voltage", d.Vr),
                          Out(kPositive, "Suggested current rating", d.Id)};
    if (d.Vf != 0 || d.Rd != 0)
        Append(t, {Out(kPositive, "Diode loss", d.Pdiod), Out(kPositive, "Largest Rth junction-ambient", d.Rthd)});
    return t;
}

eng::DomainTable InputCapDomain(const Design& d)
{
    eng::DomainTable t = {In(Domain::Percent, "Allowed HF ripple", d.rip)};
    Chosen(t, "Chosen capacitance", d.truCin);
    t.push_back(Out(kPositive, "Minimum capacitance", d.Cin));
    return t;
}

// The hold-up ends above 0 V and below the regulated output voltage.
eng::DomainTable OutputCapDomain(const Design& d)
{
    eng::DomainTable t = {In(kPositive, "Allowed low-frequency ripple", d.delta),
                          In(kPositive, "Hold-up time", d.Thold),
                          In(kPositive, "Lowest output voltage after hold-up", d.Vomin),
                          eng::InOrdered("Lowest output voltage after hold-up", d.Vomin, "Regulated output voltage",
                                         d.Vout)};
    Chosen(t, "Chosen capacitance", d.truCout);
    Append(t, {Out(kPositive, "Minimum capacitance", d.Cout), Out(kPositive, "Capacitor rms current", d.ICo)});
    return t;
}

eng::DomainTable MultiplierDomain(const Design& d)
{
    eng::DomainTable t;
    Chosen(t, "Chosen lower resistor", d.Rlowmult);
    Chosen(t, "Chosen upper resistor", d.trueRupmult);
    Append(t, {Out(kPositive, "Suggested lower resistor", d.Rlwmult),
               Out(kPositive, "Matching upper resistor", d.Rupmult)});
    return t;
}

// The largest ratio is positive only while the output stays above the line peak.
eng::DomainTable ZcdDomain(const Design& d)
{
    eng::DomainTable t;
    if (d.zcd != 0)
        return t;
    Chosen(t, "Actual turns ratio", d.actR);
    Chosen(t, "Chosen ZCD resistor", d.Rzcd);
    t.push_back(Out(kPositive, "Largest turns ratio", d.naux));
    if (d.actR != 0)
        t.push_back(Out(kPositive, "Smallest ZCD resistor", d.Rz));
    return t;
}

eng::DomainTable FeedbackDomain(const Design& d)
{
    eng::DomainTable t = {In(kPositive, "Overvoltage margin", d.OVP), In(kPositive, "Set point line voltage", d.VAC),
                          In(kPositive, "Set point output power", d.Po)};
    Chosen(t, "Chosen upper resistor", d.RHeff);
    Chosen(t, "Chosen lower resistor", d.RLeff);
    Chosen(t, "C1", d.C1);
    if (d.top == 1 || d.top == 2)
        Chosen(t, "R1", d.R1);
    if (d.top == 2)
        Chosen(t, "C2", d.C2);
    Append(t, {Out(kPositive, "Suggested upper resistor", d.Rh), Out(kPositive, "Suggested lower resistor", d.RL)});
    if (d.Voutnom != 0)
        t.push_back(Out(kPositive, "Output voltage of the divider", d.Voutnom));
    return t;
}

} // namespace pfc
