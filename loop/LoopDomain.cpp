/*
 * Turns a calculated record into a list of rules, each tying a label and a value to the domain it
 * must lie in. In marks what the calculation read and Out what it produced, so the same field can
 * change sides between steps. Each function starts with the rows common to its page, appends those
 * of the chosen amplifier or power stage, and ends with the results. The tables only describe the
 * values; nothing is judged or changed here.
 */
#include "loop/LoopDomain.h"

namespace loop {

using eng::Append;
using eng::Domain;
using eng::In;
using eng::Out;

// Call it after the calculation, with the same amplifier: the results are read from the record,
// and the choice decides which inputs count.
eng::DomainTable CurrentModeDomain(const CurrentModeRecord& r, Amplifier amplifier)
{
    // The compensation ramp may be zero, which means no slope compensation; the other entries
    // divide, scale or set a corner and must be above zero.
    eng::DomainTable t = {
        In(Domain::Positive, "输出电压", r.Vo),      In(Domain::Positive, "负载电流", r.Io),
        In(Domain::Positive, "输出电容", r.Co),      In(Domain::Positive, "电容ESR", r.ESR),
        In(Domain::Fraction, "占空比", r.D),         In(Domain::Positive, "最低输入电压", r.Vin),
        In(Domain::Positive, "电感", r.L),           In(Domain::NonNegative, "斜率补偿电压", r.Vs),
        In(Domain::Positive, "电流传递电阻", r.Ri),  In(Domain::Positive, "工作频率", r.fs),
        In(Domain::Positive, "穿越频率", r.fc)};
    // Only the entries the chosen amplifier uses are listed, so a bad value in an unused box
    // raises no complaint.
    if (amplifier == Amplifier::Transconductance)
        Append(t, {In(Domain::Positive, "跨导gm", r.gm), In(Domain::Positive, "运放参考电压", r.Vref)});
    else
        Append(t, {In(Domain::Positive, "取样电阻R1", r.R1)});
    // The gain is in dB and may be zero or negative (a ratio of 0.5 is about -6 dB), so it need
    // only be finite. Parts and frequencies must be positive to exist.
    Append(t, {Out(Domain::Finite, "调节器直流增益", r.GdB), Out(Domain::Positive, "C1", r.C1),
               Out(Domain::Positive, "R2", r.R2), Out(Domain::Positive, "C2", r.C2),
               Out(Domain::Positive, "输出极点", r.fp), Out(Domain::Positive, "ESR零点", r.fz),
               Out(Domain::Positive, "运放穿越频率", r.fI)});
    return t;
}

// The lowest DC input is read by neither model: it is not checked.
eng::DomainTable TypeTwoStep2Domain(const TypeTwoRecord& r, PowerStage stage)
{
    eng::DomainTable t = {In(Domain::Positive, "输出电压", r.Vo), In(Domain::Positive, "输出电容", r.Co),
                          In(Domain::Positive, "电容ESR", r.ESR), In(Domain::Positive, "三角波电压", r.Vramp)};
    // The forward stage has an LC double pole and takes the inductor, Vref and duty cycle. The
    // other stage has a single pole that depends on load, input and switching frequency, and its
    // minimum load is also checked against the rated one.
    if (stage == PowerStage::Forward)
        Append(t, {In(Domain::Positive, "输出电感", r.L), In(Domain::Positive, "运放参考电压", r.Vref),
                   In(Domain::Fraction, "最大占空比", r.D), Out(Domain::Positive, "LC双重极点", r.f1)});
    else
        Append(t, {In(Domain::Positive, "一次电感", r.L), In(Domain::Positive, "额定负载电流", r.Io),
                   In(Domain::Positive, "最小负载电流", r.Iomin),
                   eng::InOrdered("最小负载电流", r.Iomin, "额定负载电流", r.Io),
                   In(Domain::Positive, "最高直流输入", r.Vinmax), In(Domain::Positive, "开关频率", r.fs),
                   Out(Domain::Positive, "极点频率", r.f1)});
    Append(t, {Out(Domain::Positive, "ESR零点", r.fesr), Out(Domain::Finite, "增益", r.Gesr)});
    return t;
}

// Step 4 reads the characteristic from the step-2 boxes: they are its inputs here.
eng::DomainTable TypeTwoStep4Domain(const TypeTwoRecord& r, PowerStage stage)
{
    eng::DomainTable t = {In(Domain::Positive, "环路穿越频率", r.fc), In(Domain::Positive, "R1", r.R1),
                          In(Domain::Positive, "ESR零点", r.fesr), In(Domain::Finite, "增益", r.Gesr)};
    // For the forward stage fz1 and fp1 are results derived from the wanted phase margin; for the
    // other stage the user places them, so they are inputs and the pole f1 is needed too.
    if (stage == PowerStage::Forward)
        Append(t, {In(Domain::Positive, "期望相位裕量", r.PMset), Out(Domain::Positive, "fz1", r.fz1),
                   Out(Domain::Positive, "fp1", r.fp1)});
    else
        Append(t, {In(Domain::Positive, "极点频率", r.f1), In(Domain::Positive, "fp1", r.fp1),
                   In(Domain::Positive, "fz1", r.fz1)});
    // The phase margin may come out zero or negative and still be a valid number, hence only
    // finite.
    Append(t, {Out(Domain::Positive, "C1", r.C1), Out(Domain::Positive, "C2", r.C2),
               Out(Domain::Positive, "R2", r.R2), Out(Domain::Finite, "相位裕量", r.PM)});
    return t;
}

// R3 = R1·fz2 / (fp1 − fz2) and C2 ∝ 1/fz2 − 1/fp1 need the zero below the pole.
eng::DomainTable TypeThreeDomain(const TypeThreeRecord& r)
{
    // With fp1 = 30 and fz2 = 40 the formula gives R3 = R1·40/(30 − 40) = −4·R1, and equal values
    // divide by zero. The ordered row names that cause beside the results it spoils.
    return {In(Domain::Positive, "极点fp1", r.fp1),      In(Domain::Positive, "极点fp2", r.fp2),
            In(Domain::Positive, "零点fz1", r.fz1),      In(Domain::Positive, "零点fz2", r.fz2),
            eng::InOrdered("零点fz2", r.fz2, "极点fp1", r.fp1),
            In(Domain::Positive, "开环穿越频率", r.fc),  In(Domain::Finite, "调节器直流增益", r.GdB),
            In(Domain::Positive, "R1", r.R1),            Out(Domain::Positive, "C1", r.C1),
            Out(Domain::Positive, "C2", r.C2),           Out(Domain::Positive, "C3", r.C3),
            Out(Domain::Positive, "R2", r.R2),           Out(Domain::Positive, "R3", r.R3),
            Out(Domain::Positive, "运放穿越频率", r.f0)};
}

} // namespace loop
