#include "designers/ForwardDesigner.h"

#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Turns.h"
#include "platform/engineering/Units.h"
#include "platform/engineering/WireGauge.h"
#include "scripting/DeliveredFiles.h"

#include <cmath>

namespace designers {

using eng::Set;
using eng::Store;

namespace {

using R = ForwardRecord;

// Rows: name, edit box, label, label window, layout number, group, starts empty, result,
// optional.
constexpr FieldEntry<R> kEntries[] = {
    {{"VinMin", 1097, "最低直流输入(V)", 1248, 1, 1109, false, false, false}, &R::VinMin},
    {{"VinMax", 1098, "最高直流输入(V)", 1249, 2, 1109, false, false, false}, &R::VinMax},
    {{"Vo", 1031, "输出电压(V)", 1250, 3, 1109, false, false, false}, &R::Vo},
    {{"Io", 1099, "输出电流(A)", 1251, 4, 1109, false, false, false}, &R::Io},
    {{"f", 1032, "开关频率(kHz)", 1252, 5, 1109, false, false, false}, &R::f},
    {{"Eff", 1033, "效率(%)", 1253, 6, 1109, false, false, false}, &R::Eff},
    {{"Vdf", 1035, "输出二极管≈(V)", 1254, 7, 1109, false, false, false}, &R::Vdf},
    {{"Dmax", 1100, "最大占空比", 1255, 8, 1109, false, false, false}, &R::Dmax},
    {{"Bpk", 1101, "峰值磁密(GS)", 1270, 9, 1109, false, false, false}, &R::Bpk},
    {{"Cmil", 1102, "电流密度(cmil/A)", 1257, 10, 1109, false, false, false}, &R::Cmil},
    {{"Kw", 1061, "窗口面积利用系数", 1286, 11, 1109, false, false, false}, &R::Kw},
    {{"Ap", 1094, "", 0, 0, 1112, true, false, true}, &R::Ap},
    {{"Ae", 1046, "Ae(mm2)", 1258, 19, 1071, true, false, true}, &R::Ae},
    {{"Np", 1103, "初级匝数NP(Ts)", 1259, 12, 1110, true, true, false}, &R::Np},
    {{"Ns", 1104, "次级匝数NS(Ts)", 1247, 13, 1110, true, true, false}, &R::Ns},
    {{"Dp", 1105, "初级线径(mm)", 1260, 14, 1110, true, true, false}, &R::Dp},
    {{"Ds", 1038, "次级线径(mm)", 1261, 15, 1110, true, true, false}, &R::Ds},
    {{"Irmsp", 1108, "初级电流有效值(A)", 1262, 16, 1110, true, true, false}, &R::Irmsp},
    {{"Irmss", 1044, "次级电流有效值(A)", 1263, 17, 1110, true, true, false}, &R::Irmss},
    {{"Lo", 1045, "输出电感(μH)", 1264, 18, 1139, true, true, false}, &R::Lo},
};
constexpr auto kFields = InfosOf(kEntries);

constexpr std::string_view kResults[] = {"Irmsp", "Irmss", "Dp", "Ds", "Np", "Ns", "Lo"};

constexpr GroupBoxInfo kGroups[] = {
    {1109, "设计条件", GroupColour::Red},
    {1110, "变压器参数", GroupColour::Blue},
    {1112, "估算磁芯面积乘积AP", GroupColour::Blue},
    {1071, "实际所选的磁芯参数", GroupColour::Red},
    {1139, "Other", GroupColour::Blue},
    {1113, "注意：", GroupColour::Purple},
    {1114, "", GroupColour::Default},
};

constexpr HintInfo kHints[] = {
    {1306,
     "电流值都是基于buck最坏工作条件-VinMax下的值，其他参数可以利用其他拓扑的计算方法，比如后级等效为"
     "buck，所以在此只给出变压器和电感的计算结果,电感是基于其电流纹波率0.4的值计算的。复位绕组匝数一般"
     "等于初级绕组，由于励磁电流很小，所以线径用<30AWG即可。如果带PFC请设置最低和最高输入相同。",
     "更多详情请阅读帮助文档！"},
};

constexpr std::string_view kCoreOptional[] = {"Ap", "Ae"};
constexpr std::string_view kAe[] = {"Ae"};
constexpr std::string_view kAp[] = {"Ap"};

constexpr ActionInfo kActions[] = {
    {1096, "计算磁芯(&C)", {}, {}, kResults, kCoreOptional, kAe, kResults,
     "请输入完整的设计条件！！", kAe, AfterFormula::WriteBackAlways},
    {1095, "验证(&R)", kAe, "请先输入你选择的磁芯参数！", kResults, kAp, kAp, {},
     "请输入完整的设计条件!", kAp, AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kPictures[] = {{173, 229, 204, 405, 19, 1114, 1, 11}};

const DesignerInfo kInfo{"CForwardDlg",   130,     "单管正激变换器  Forward", "正激变换器 Forward",
                         formula::CaptionStyle::Standard, scripting::kForwardLayout, kFields, kResults,
                         kGroups,         kHints,   kActions,  kPictures, 0};

void DutyHint(double Dmax, MessageSink& sink)
{
    if (Dmax >= 0.5)
        sink.show("提示：如果复位绕组和初级匝数相等，请设置最大占空比小于0.5！");
}


} // namespace

const DesignerInfo& ForwardInfo() { return kInfo; }
std::vector<BoundField> Bind(ForwardRecord& r) { return BindEntries(kEntries, kFields, r); }
VariableTable Variables(ForwardRecord& r) { return ToVariables(Bind(r)); }
std::vector<std::string> NonFiniteResults(const ForwardRecord& r)
{
    ForwardRecord copy = r;
    return NonFiniteOf(kInfo, Bind(copy));
}
std::string_view FormulaFile(const ForwardRecord&) { return scripting::kForwardFormulas; }

bool CoreStep(ForwardRecord& r, MessageSink& sink)
{
    const double Vo = r.Vo, Io = r.Io, Eff = r.Eff, Cmil = r.Cmil, Kw = r.Kw, f = r.f,
                 Bpk = r.Bpk;
    DutyHint(r.Dmax, sink);
    const double Pin = Vo * 100 * Io / Eff;
    r.Ap = Store(Pin * 506.7 * Cmil / (Kw * eng::kHzPerKHz * f * Bpk));
    return true;
}

bool Verify(ForwardRecord& r, MessageSink& sink)
{
    const double VinMin = r.VinMin, VinMax = r.VinMax, Vo = r.Vo, Io = r.Io, f = r.f,
                 Eff = r.Eff, Vdf = r.Vdf, Dmax = r.Dmax, Bpk = r.Bpk, Cmil = r.Cmil, Ae = r.Ae;
    DutyHint(Dmax, sink);
    // Primary turns for the flux swing Bpk over the longest on-time at the lowest input.
    const double N = (VinMin * 1e6 * Dmax / (f * eng::kHzPerKHz)) * 100 / (Bpk * Ae * 0.01);
    const double n = VinMin / ((Vo + Vdf) / Dmax);
    const double Ns = Set(r.Ns, eng::RoundHalfDown(N / n));
    r.Np = Store(eng::RoundHalfDown(n * Ns));
    const double Irmsp = Set(r.Irmsp, std::sqrt(Dmax) * Vo * Io / (VinMin * Dmax * Eff * 0.01));
    r.Dp = Store(eng::WireDiameterMm(Cmil, Irmsp));
    const double Irmss = Set(r.Irmss, std::sqrt(Dmax) * Io);
    r.Ds = Store(eng::WireDiameterMm(Cmil, Irmss));
    // Output inductor: the on-time at VinMax times the inductor voltage, over a ripple of 0.4·Io.
    const double Vs = VinMax / n;
    r.Lo = Store((Vs - Vdf - Vo) * (((Vdf + Vo) / Vs) * 1000 / f) / (Io * 0.4));
    return true;
}

} // namespace designers
