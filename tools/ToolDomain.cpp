/*
 * Builds the rule table for each tool record, pairing every checked value with a domain and a
 * label, inputs through In and results through Out. The functions only read the record, so the
 * calculation has to run first for the result rows to mean anything. Where a circuit or choke type
 * is passed, it must be the one the calculation used, because it selects the rows.
 */
#include "tools/ToolDomain.h"

namespace tools {

using eng::Domain;
using eng::In;
using eng::Out;

eng::DomainTable WireDomain(const WireRecord& r)
{
    return {In(Domain::Positive, "有效电流", r.I), In(Domain::Positive, "导线直径", r.d),
            In(Domain::Positive, "电流密度", r.J), Out(Domain::Positive, "导线根数", r.N)};
}

// The temperature may be below 0 °C; how far the skin depth allows, its result says.
eng::DomainTable SkinDepthDomain(const SkinDepthRecord& r)
{
    return {In(Domain::Positive, "工作频率", r.f), In(Domain::Finite, "最大温度", r.T),
            Out(Domain::Positive, "集肤深度", r.delta)};
}

eng::DomainTable PfcInductorDomain(const PfcInductorRecord& r)
{
    // Efficiency is checked as a percentage, such as 92, because ComputePfcInductor applies the
    // factor 0.01 itself.
    return {In(Domain::Positive, "输出功率", r.Po),     In(Domain::Percent, "效率", r.eff),
            In(Domain::Positive, "输出电压", r.Vo),     In(Domain::Positive, "开关频率", r.fs),
            In(Domain::Positive, "最低交流输入", r.Vac), Out(Domain::Positive, "电感峰值电流", r.Ipk),
            Out(Domain::Positive, "电感电流纹波", r.dI), Out(Domain::Positive, "电感量", r.L)};
}

// The attenuation is negative for a filter that attenuates: any finite value is computed.
eng::DomainTable EmiChokeDomain(const EmiChokeRecord& r, ChokeType type)
{
    eng::DomainTable t = {In(Domain::Positive, "开关频率", r.fs), In(Domain::Finite, "衰减", r.A),
                          In(Domain::Positive, "测试阻抗", r.Z),  In(Domain::Positive, "阻尼因数", r.zeta),
                          Out(Domain::Positive, "转折频率", r.fo), Out(Domain::Positive, "电感", r.L)};
    // Differential mode leaves C untouched, so a rule here would judge the initial 0 or an earlier
    // result.
    if (type == ChokeType::CommonMode)
        t.push_back(Out(Domain::Positive, "电容", r.C));
    return t;
}

eng::DomainTable DmSaturationDomain(const DmSaturationRecord& r)
{
    return {In(Domain::Positive, "输入功率", r.Pin),   In(Domain::Positive, "输入电容", r.Cin),
            In(Domain::Positive, "最低电压", r.Vmin),  In(Domain::Positive, "电网频率", r.fL),
            Out(Domain::Positive, "电流均值", r.Iavg), Out(Domain::Positive, "电流有效值", r.Irms),
            Out(Domain::Positive, "电流峰值", r.Ipk)};
}

eng::DomainTable FirstOrderDomain(const FirstOrderRecord& r, CircuitType type)
{
    // Start and final values may be zero or negative, as in a discharge to 0 V, so they need only
    // be finite.
    eng::DomainTable t = {In(Domain::Finite, "初始值", r.x0), In(Domain::Finite, "稳态值", r.xinf),
                          In(Domain::Positive, "电阻", r.R)};
    t.push_back(type == CircuitType::RC ? In(Domain::Positive, "电容", r.C) : In(Domain::Positive, "电感", r.L));
    // Time zero is valid: the exponent becomes 0 and the result is the initial value.
    t.push_back(In(Domain::NonNegative, "时间", r.t));
    t.push_back(Out(Domain::Finite, "瞬时值", r.x));
    t.push_back(Out(Domain::Positive, "时间常数τ", r.tau));
    return t;
}

} // namespace tools
