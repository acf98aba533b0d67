// The texts of the design checks: names, values with their units, limits, verdicts and advice.

#include "flyback/DesignChecks.h"
#include "flyback/LossBudget.h"

#include "platform/numeric/NumberText.h"

#include <cmath>

namespace flyback {

namespace {

// Four significant digits are what a check needs, in plain decimals down to 0.0001.
std::string N(double v)
{
    return num::ShortestG(v, 4);
}

std::string WithUnit(double v, const char* unit)
{
    if (!std::isfinite(v))
        return "—";
    return N(v) + unit;
}

struct CheckInfo {
    const char* key;
    const char* name;
    const char* unit;
};

constexpr CheckInfo kInfo[kCheckCount] = {
    {"Efficiency", "效率", "%"},
    {"Vo", "输出电压", "V"},
    {"Io", "输出电流", "A"},
    {"VacRange", "输入电压范围", "V"},
    {"Dmax", "最大占空比", ""},
    {"fosc", "开关频率", "KHz"},
    {"fLine", "电网频率", "Hz"},
    {"DutyWound", "按绕制匝数的占空比", ""},
    {"WindowFill", "窗口填充系数", "%"},
    {"SkinP", "初级线径与集肤深度", "mm"},
    {"SkinS", "次级线径与集肤深度", "mm"},
    {"CoreLoss", "磁芯损耗", "W"},
    {"CopperLoss", "铜损(估算)", "W"},
    {"TempRise", "温升(估算)", "°C"},
    {"ClampLoss", "钳位损耗占输出功率", "%"},
    {"VdsPeak", "开关管电压应力", "V"},
    {"Subharmonic", "次谐波振荡", ""},
    {"AirGap", "气隙与中柱尺寸", ""},
    {"EffBudget", "损耗预算效率", "%"},
};

const CheckInfo& Info(CheckId id)
{
    return kInfo[static_cast<int>(id)];
}

std::string WhyText(const DesignCheckList& list, const DesignCheck& c)
{
    switch (c.why) {
    case NotCheckedWhy::ImpossibleInputs: return "输入参数不能构成变换器";
    case NotCheckedWhy::NoCore: return "磁芯为用户输入，没有从磁芯表中选取";
    case NotCheckedWhy::NoCoreData: return "没有所选磁芯在磁芯表中的数据，请重新指定磁芯";
    case NotCheckedWhy::IncompleteCore:
        switch (c.id) {
        case CheckId::WindowFill: return "所选磁芯没有窗口面积AW";
        case CheckId::CoreLoss: return "所选磁芯没有有效体积Ve";
        default: return "所选磁芯的尺寸无法识别";
        }
    case NotCheckedWhy::NoLossData: return "没有材料" + list.material + "的损耗数据";
    case NotCheckedWhy::LossNotEstimated: return "磁芯损耗或铜损未能估算";
    case NotCheckedWhy::NotFinite: return "计算结果不是有限数";
    case NotCheckedWhy::None: break;
    }
    return "";
}

std::string LimitText(const DesignCheck& c)
{
    switch (c.id) {
    case CheckId::Efficiency: return "0 < η ≤ 100%";
    case CheckId::OutputVoltage: return "> 0V";
    case CheckId::OutputCurrent: return "> 0A";
    case CheckId::InputRange: return "0 < VacMin ≤ VacMax";
    case CheckId::DutyRange: return "0 < Dmax < 1";
    case CheckId::SwitchingFrequency: return "> 0KHz";
    case CheckId::LineFrequency: return "> 0Hz";
    case CheckId::DutyAsWound:
        return std::isfinite(c.limit) && c.verdict != Verdict::NotChecked ? "设计Dmax = " + N(c.limit) : "—";
    case CheckId::WindowFill: return "≤ " + N(kFillLimit * 100) + "%";
    case CheckId::SkinPrimary:
    case CheckId::SkinSecondary:
        return std::isfinite(c.limit) && c.verdict != Verdict::NotChecked ? "≤ 2δ = " + N(c.limit) + "mm"
                                                                           : "≤ 2δ";
    case CheckId::CoreLoss:
    case CheckId::CopperLoss: return "—";
    case CheckId::TemperatureRise: return "≤ " + N(kTempRiseLimit) + "°C";
    case CheckId::ClampLoss:
        return std::isfinite(c.limit) || c.verdict == Verdict::NotChecked ? "≤ " + N(kClampLossLimit) + "%"
                                                                         : "Vz > Vor";
    case CheckId::SwitchStress:
        return std::isfinite(c.limit) ? "≤ 90% VMos = " + N(c.limit) + "V" : "≤ 90% VMos";
    case CheckId::Subharmonic: return "CCM: Dmax ≤ " + N(kSubharmonicDuty);
    case CheckId::AirGap: return "0 ≤ Lgap/√Ae ≤ " + N(kFringingRatio);
    case CheckId::ImpliedEfficiency: return ImpliedEfficiencyLimit(c);
    }
    return "";
}

std::string AdviceText(const DesignCheckList& list, const DesignCheck& c)
{
    const CheckFigures& f = list.figures;
    const bool warn = c.verdict == Verdict::Warning;
    switch (c.id) {
    case CheckId::Efficiency:
        return warn ? "效率必须大于0%且不超过100%，请在效率对话框中改正。" : "效率在0%到100%之间。";
    case CheckId::OutputVoltage:
        return warn ? "输出电压必须大于0，请在输出对话框中改正。" : "输出电压大于0。";
    case CheckId::OutputCurrent:
        return warn ? "输出电流必须大于0，请在输出对话框中改正。" : "输出电流大于0。";
    case CheckId::InputRange:
        return warn ? "最低输入电压必须大于0且不高于最高输入电压，请在AC输入对话框中改正。"
                    : "最低输入电压不高于最高输入电压。";
    case CheckId::DutyRange:
        return warn ? "占空比必须在0和1之间，请修改最大占空比或次级折射电压。" : "占空比在0和1之间。";
    case CheckId::SwitchingFrequency:
        return warn ? "开关频率必须大于0，请在IC输出对话框中改正。" : "开关频率大于0。";
    case CheckId::LineFrequency:
        return warn ? "电网频率必须大于0，请在AC输入对话框中改正。" : "电网频率大于0。";
    case CheckId::DutyAsWound: {
        if (c.verdict == Verdict::NotChecked)
            return "没有有限的匝数或最低整流电压。";
        const std::string balance = "按绕制的匝比Np/Ns = " + N(f.woundRatio) + "，次级折射电压Vor = " +
                                    N(f.woundVorV) + "V，最低整流电压VdcMin = " + N(f.valleyV) +
                                    "V时由伏秒平衡得D = Vor/(Vor + VdcMin) = " + N(c.value);
        if (f.discontinuous)
            return balance + "，这是电流临界连续时的占空比：断续工作的导通占空比(设计的Dmax = " +
                   N(f.designDuty) + ")须小于它，关断期间才能去磁完毕。";
        return balance + "：设计的匝比计入了效率，绕好的变压器在最低输入、满载时按这个占空比工作(设计的Dmax = " +
               N(f.designDuty) + ")。";
    }
    case CheckId::WindowFill:
        if (c.verdict == Verdict::NotChecked)
            return "从磁芯表中选取磁芯后才能核对绕组是否绕得下。";
        return "各绕组铜面积(漆包线外径按裸线径的1.1倍，辅助绕组按φ0.2mm计)共" +
               N(f.copperAreaMm2) + "mm²，占窗口面积AW " + N(f.windowAreaMm2) + "mm²的" +
               N(c.value) + "%" +
               (warn ? "，超过40%绕不下：请换窗口更大的磁芯，或减少匝数、提高电流密度。"
                     : "，留有骨架、层间绝缘和挡墙的余地。");
    case CheckId::SkinPrimary:
    case CheckId::SkinSecondary: {
        if (c.verdict == Verdict::NotChecked)
            return "没有有限的线径或集肤深度。";
        const double strands =
            c.id == CheckId::SkinPrimary ? f.primaryStrands : f.secondaryStrands;
        const std::string depth = "100°C铜在开关频率下的集肤深度δ = " + N(f.skinDepthMm) + "mm";
        // ⌈d² / (2δ)²⌉ strands of 2δ: their copper is at least the single wire's.
        const double copper = strands * c.limit * c.limit / (c.value * c.value) * 100.0;
        if (warn)
            return depth + "，线径超过2δ，交流电阻远大于直流电阻：请改用" + N(strands) + "股φ" +
                   N(c.limit) + "mm的多股线并绕，总铜截面积为单根线的" + N(copper) + "%(不小于单根线)。";
        return depth + "，线径不超过2δ，交流电阻接近直流电阻。";
    }
    case CheckId::CoreLoss:
        if (c.verdict == Verdict::NotChecked)
            return "损耗需要磁芯材料和有效体积Ve。";
        return "材料" + list.material + "在100°C下按Steinmetz拟合：ΔB = " + N(f.fluxSwingMT) +
               "mT(峰峰值)，B̂ = ΔB/2时Pv = " + N(f.lossDensity) + "kW/m³，乘以Ve" +
               (f.lossExtrapolated ? "；频率或磁密超出拟合范围，为外推值。" : "。");
    case CheckId::CopperLoss:
        if (c.verdict == Verdict::NotChecked)
            return "铜损需要从磁芯尺寸估算平均匝长。";
        return "按100°C铜的直流电阻和由磁芯尺寸估算的平均匝长" + N(f.meanTurnMm) +
               "mm：初级" + N(f.primaryOhm) + "Ω，次级" + N(f.secondaryOhm) + "Ω(估算值)。";
    case CheckId::TemperatureRise:
        if (c.verdict == Verdict::NotChecked)
            return "温升需要磁芯损耗、铜损和磁芯尺寸。";
        return "磁芯损耗与铜损共" + N(f.coreLossW + f.copperLossW) + "W，分布在约" +
               N(f.surfaceCm2) + "cm²的磁芯表面，ΔT ≈ (P[mW]/S[cm²])^0.833" +
               (warn ? "，超过40°C：请降低磁密或频率、加粗导线，或换更大的磁芯。" : "。");
    case CheckId::ClampLoss: {
        if (c.verdict == Verdict::NotChecked)
            return "没有有限的漏感能量。";
        if (!std::isfinite(c.value))
            return "尖峰电压Vz不高于次级折射电压Vor，钳位会一直导通并吸收输出能量：Vz建议取Vor的1.4倍。";
        const std::string rating = "钳位电阻Rlk = " + N(f.rlkKOhm) + "KΩ的额定功率请取2倍以上。";
        return "漏感Llk = " + N(f.leakageUH) + "μH的能量及其放电期间输入送入的能量使钳位损耗" +
               N(f.clampPowerW) + "W，占输出功率" + N(f.outputPowerW) + "W的" + N(c.value) + "%" +
               (warn ? "，超过5%：请提高Vz、降低次级折射电压Vor或改善绕组耦合(减小漏感)；" : "；") + rating;
    }
    case CheckId::SwitchStress:
        if (c.verdict == Verdict::NotChecked)
            return "没有有限的电压应力。";
        return "最高直流输入" + N(f.inputPeakV) + "V + 钳位电压Vz + 过冲(按Vz的10%计)" +
               N(f.overshootV) + "V" +
               (warn ? "，超过开关管耐压的90%：请选耐压更高的开关管，或降低Vz和次级折射电压。"
                     : "，不超过开关管耐压的90%。");
    case CheckId::Subharmonic:
        if (warn)
            return "CCM下占空比超过0.5，峰值电流控制会出现次谐波振荡：请加斜坡补偿(斜率不小于电感电流下降斜率的一半)，或减小占空比。";
        return f.ccm ? "CCM下占空比不超过0.5，不加斜坡补偿也不会出现次谐波振荡。"
                     : "断续或临界模式下没有次谐波振荡问题。";
    case CheckId::AirGap:
        if (c.verdict == Verdict::NotChecked)
            return "没有有限的气隙或Ae。";
        if (c.value < 0)
            return "气隙为负：不开气隙的磁芯(μ = 2000)也达不到所需电感量，请增加匝数或换更大的磁芯。";
        return "中柱尺寸按√Ae = " + N(f.legSizeMm) + "mm计" +
               (warn ? "，气隙超过其1/10，边缘磁通会使电感量偏大并在气隙附近的绕组中产生涡流损耗：请分段开气隙、让绕组远离气隙，或换中柱更粗的磁芯。"
                     : "，气隙不超过其1/10，边缘磁通影响小。");
    case CheckId::ImpliedEfficiency: return ImpliedEfficiencyAdvice(list, c);
    }
    return "";
}

} // namespace

const char* CheckUnit(CheckId id)
{
    return Info(id).unit;
}

CheckText DescribeCheck(const DesignCheckList& list, CheckId id)
{
    const DesignCheck& c = list[id];
    CheckText t;
    t.key = Info(id).key;
    t.name = Info(id).name;
    t.value = WithUnit(c.value, Info(id).unit);
    t.limit = LimitText(c);
    switch (c.verdict) {
    case Verdict::Pass: t.verdict = "通过"; break;
    case Verdict::Warning: t.verdict = "警告"; break;
    case Verdict::NotChecked: t.verdict = "未检查：" + WhyText(list, c); break;
    case Verdict::NotApplicable: t.verdict = "不适用"; break;
    case Verdict::Info: t.verdict = "参考"; break;
    }
    t.advice = AdviceText(list, c);
    return t;
}

std::string CheckStatusText(const DesignCheckList& list)
{
    const int warnings = list.Warnings();
    const int notChecked = list.NotChecked();
    std::string text = "设计检查：" + (warnings > 0 ? std::to_string(warnings) + "项警告" : std::string("无警告"));
    if (notChecked > 0)
        text += "，" + std::to_string(notChecked) + "项未检查";
    return text;
}

} // namespace flyback
