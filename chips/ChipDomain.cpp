/*
 * Lists the limits that the inputs and results of four designers must keep. Each function pairs
 * the values it is given with a rule and the label the user sees, inputs first and results after
 * them, and returns the rows as one table. Extra rows compare two inputs, such as the lowest and
 * highest line voltage. Three of the tables are fixed, while the LED one is put together by
 * scheme, because its shared fields change meaning. The dialogs pass such a table to
 * ui::ShowDomainLine after a calculation.
 */
#include "chips/ChipDomain.h"

namespace chips {

using eng::Append;
using eng::Domain;
using eng::In;
using eng::Out;

namespace {

constexpr Domain kPositive = Domain::Positive;
// Windings have a stricter rule than other results: 0.4 turns is positive, yet it cannot be wound.
constexpr Domain kTurns = Domain::TurnsAtLeastOne;

} // namespace

eng::DomainTable Mt7930Domain(const Mt7930Inputs& in, const Mt7930Results& out)
{
    // Dmax is a fraction such as 0.45, while the efficiency is a percentage such as 85, so their
    // rules are not interchangeable. The two switch and diode drops may be 0, as for ideal parts.
    // Tid only has to be finite, so a zero or negative idle time passes here, unlike Ton and Tdm,
    // which must be positive.
    return {In(kPositive, "VacMin", in.VacMin),          In(kPositive, "VacMax", in.VacMax),
            eng::InOrdered("VacMin", in.VacMin, "VacMax", in.VacMax),
            In(kPositive, "Vout", in.Vout),              In(kPositive, "输出电流", in.Iout),
            In(kPositive, "Vdd", in.Vdd),                In(Domain::Fraction, "Dmax", in.Dmax),
            In(kPositive, "Vor", in.Vor),                In(Domain::NonNegative, "Vrdson", in.Vrds),
            In(Domain::NonNegative, "Vds", in.Vd),       In(kPositive, "Vout-oV", in.Vov),
            In(Domain::Percent, "传输效率", in.eff),     In(kPositive, "磁芯Ae", in.Ae),
            In(kPositive, "峰值磁密", in.Bpk),           In(kPositive, "电流密度", in.J),
            Out(kPositive, "初级电感量", out.Lp),        Out(kTurns, "初级匝数", out.Np),
            Out(kTurns, "次级匝数", out.Ns),             Out(kTurns, "反馈绕组", out.Na),
            Out(kPositive, "初/次匝比", out.n),          Out(kPositive, "初级线径", out.dp),
            Out(kPositive, "次级线径", out.ds),          Out(kPositive, "最小导通时间", out.Ton),
            Out(kPositive, "最大去磁时间", out.Tdm),     Out(Domain::Finite, "最小空闲时间", out.Tid),
            Out(kPositive, "最小工作频率", out.fmin),    Out(kPositive, "最大工作频率", out.fmax),
            Out(kPositive, "初级电流峰值", out.Ipp),     Out(kPositive, "次级电流峰值", out.Ips),
            Out(kPositive, "电流检测电阻", out.Rcs),     Out(kPositive, "Dsen上下电阻比率", out.Rdsen)};
}

// The switch margin may be 0, not below: the switch would break down at the highest line.
eng::DomainTable PfcFlybackDomain(const PfcFlybackInputs& in, const PfcFlybackResults& out)
{
    // Vf and Vsw may be 0, which stands for ideal parts, but the switch rating Vbv must be
    // positive. The result rows cover the same 17 values that the dialog shows, so a result added
    // there needs a row here as well.
    return {In(kPositive, "最低输入", in.VacMin),        In(kPositive, "最高输入", in.VacMax),
            eng::InOrdered("最低输入", in.VacMin, "最高输入", in.VacMax),
            In(kPositive, "电网频率f", in.fL),            In(kPositive, "输出电压", in.Vo),
            In(kPositive, "输出电流", in.Io),             In(kPositive, "2*f输出纹波", in.Vrip),
            In(kPositive, "最小频率", in.fmin),           In(kPositive, "次级反射电压", in.Vor),
            In(Domain::NonNegative, "输出管压降", in.Vf), In(Domain::NonNegative, "开关管压降", in.Vsw),
            In(kPositive, "开关管耐压", in.Vbv),          In(Domain::Percent, "估计效率", in.eff),
            In(kPositive, "电流密度", in.J),              In(kPositive, "Ae", in.Ae),
            In(kPositive, "Bpk", in.Bpk),                 In(kPositive, "Vmult", in.Vmult),
            In(kPositive, "上电阻", in.Rup),              In(kPositive, "下电阻", in.Rlow),
            Out(kPositive, "Vcs", out.Vcs),               Out(kPositive, "Rs", out.Rs),
            Out(kPositive, "Rs功耗", out.PRs),            Out(kPositive, "N1感量", out.Lp),
            Out(kPositive, "初级峰值", out.Ipp),          Out(kPositive, "初级有效", out.Irp),
            Out(kPositive, "次级峰值", out.Ips),          Out(kPositive, "次级有效", out.Irs),
            Out(kTurns, "初级匝数", out.Np),              Out(kTurns, "次级匝数", out.Ns),
            Out(kPositive, "初级线径", out.dp),           Out(kPositive, "次级线径", out.ds),
            Out(kPositive, "输出管耐压", out.Vrr),        Out(kPositive, "输出管电流", out.Id),
            Out(kPositive, "输出管功耗", out.Pd),         Out(kPositive, "输出电容", out.Co),
            Out(Domain::NonNegative, "开关管裕量", out.Vmg)};
}

eng::DomainTable LedDriverDomain(LedScheme scheme, const LedInputs& in, const LedResults& out)
{
    const bool psr = scheme == LedScheme::Psr;
    eng::DomainTable t = {In(kPositive, "最低输入", in.VacMin), In(kPositive, "最高输入", in.VacMax),
                          eng::InOrdered("最低输入", in.VacMin, "最高输入", in.VacMax),
                          In(Domain::Percent, psr ? "变压器效率" : "转换效率", in.eff),
                          In(kPositive, "输出电压", in.Vo), In(kPositive, "输出电流", in.Io),
                          In(kPositive, "反馈电压", in.Vfb), In(kPositive, psr ? "工作频率" : "最低频率", in.fs),
                          In(kPositive, "磁芯Ae", in.Ae), In(kPositive, "峰值磁密", in.Bpk),
                          In(kPositive, "电流密度", in.J)};
    // DmaxOrVmos, DoutOrCoss and VdcOrVf hold different quantities in each scheme, so the rule
    // must follow the scheme: 650 is a sound MOS voltage but no valid percentage. BuckPfc matches
    // neither branch and gets no row for them, so whatever they contain is not judged.
    if (psr)
        Append(t, {In(Domain::Percent, "最大占空比", in.DmaxOrVmos), In(Domain::Percent, "输出占空比", in.DoutOrCoss),
                   In(kPositive, "最低整流电压", in.VdcOrVf)});
    else if (scheme == LedScheme::IsolatedPfc)
        Append(t, {In(kPositive, "MOS耐压", in.DmaxOrVmos), In(Domain::NonNegative, "Mos结电容", in.DoutOrCoss),
                   In(Domain::NonNegative, "输出管压降", in.VdcOrVf)});
    // The buck has one main winding and no secondary, so it returns before the transformer rows.
    // With those rows, result fields that mean nothing for this scheme, such as Ns or Ips, would
    // be judged too, and a 0 in Ns would break the rule of at least one turn.
    if (scheme == LedScheme::BuckPfc) {
        Append(t, {Out(kPositive, "主绕组感量", out.Lp), Out(kTurns, "主绕组圈数", out.Np),
                   Out(kTurns, "反馈匝数", out.Nf), Out(kPositive, "主绕组线径", out.dp),
                   Out(kPositive, "电感峰值", out.Ipp), Out(kPositive, "采样电阻", out.Rcs)});
        return t;
    }
    Append(t, {Out(kPositive, "初级感量", out.Lp), Out(kTurns, "初级匝数", out.Np), Out(kTurns, "次级匝数", out.Ns),
               Out(kPositive, "初/次匝比", out.n), Out(kPositive, "折射电压", out.Vor),
               Out(kTurns, "反馈匝数", out.Nf), Out(kPositive, "初级线径", out.dp),
               Out(kPositive, "次级线径", out.ds), Out(kPositive, "初级峰值", out.Ipp),
               Out(kPositive, "次级峰值", out.Ips), Out(kPositive, "采样电阻", out.Rcs)});
    return t;
}

// A buck's output stays below its lowest input.
eng::DomainTable PeakBuckDomain(const PeakBuckInputs& in, const PeakBuckResults& out)
{
    // The two ordered rows chain three voltages, output, lowest input and highest input, for
    // example 36, 100 and 375. Output against highest input needs no row of its own, as it follows
    // from the other two.
    return {In(kPositive, "最低整流电压", in.Vmin), In(kPositive, "最高整流电压", in.Vmax),
            eng::InOrdered("最低整流电压", in.Vmin, "最高整流电压", in.Vmax),
            In(kPositive, "输出电压", in.Vo),        eng::InOrdered("输出电压", in.Vo, "最低整流电压", in.Vmin),
            In(kPositive, "输出电流", in.Io),        In(Domain::Percent, "转换效率", in.eff),
            In(kPositive, "最低频率", in.fmin),      In(kPositive, "磁芯AE", in.Ae),
            In(kPositive, "峰值磁密", in.Bpk),       In(kPositive, "反馈电压", in.Vfb),
            Out(kPositive, "主绕组感量", out.L),     Out(kTurns, "主绕组圈数", out.N),
            Out(kTurns, "反馈圈数", out.Nf),         Out(kPositive, "最高频率", out.fmax)};
}

} // namespace chips
