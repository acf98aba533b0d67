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

constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::VinMin, .info = {.name = "VinMin", .editId = 1097, .label = "最低直流输入(V)", .labelId = 1248,
                                    .layoutNo = 1, .groupId = 1109}},
    {.member = &R::VinMax, .info = {.name = "VinMax", .editId = 1098, .label = "最高直流输入(V)", .labelId = 1249,
                                    .layoutNo = 2, .groupId = 1109}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1031, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 3, .groupId = 1109}},
    {.member = &R::Io, .info = {.name = "Io", .editId = 1099, .label = "输出电流(A)", .labelId = 1251,
                                .layoutNo = 4, .groupId = 1109}},
    {.member = &R::f, .info = {.name = "f", .editId = 1032, .label = "开关频率(kHz)", .labelId = 1252,
                               .layoutNo = 5, .groupId = 1109}},
    {.member = &R::Eff, .info = {.name = "Eff", .editId = 1033, .label = "效率(%)", .labelId = 1253,
                                 .layoutNo = 6, .groupId = 1109}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1035, .label = "输出二极管≈(V)", .labelId = 1254,
                                 .layoutNo = 7, .groupId = 1109}},
    {.member = &R::Dmax, .info = {.name = "Dmax", .editId = 1100, .label = "最大占空比", .labelId = 1255,
                                  .layoutNo = 8, .groupId = 1109}},
    {.member = &R::Bpk, .info = {.name = "Bpk", .editId = 1101, .label = "峰值磁密(GS)", .labelId = 1270,
                                 .layoutNo = 9, .groupId = 1109}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1102, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 10, .groupId = 1109}},
    {.member = &R::Kw, .info = {.name = "Kw", .editId = 1061, .label = "窗口面积利用系数", .labelId = 1286,
                                .layoutNo = 11, .groupId = 1109}},
    {.member = &R::Ap, .info = {.name = "Ap", .editId = 1094, .label = "",
                                .groupId = 1112, .startsEmpty = true, .optional = true}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1046, .label = "Ae(mm2)", .labelId = 1258,
                                .layoutNo = 19, .groupId = 1071, .startsEmpty = true, .optional = true}},
    {.member = &R::Np, .info = {.name = "Np", .editId = 1103, .label = "初级匝数NP(Ts)", .labelId = 1259,
                                .layoutNo = 12, .groupId = 1110, .startsEmpty = true, .result = true}},
    {.member = &R::Ns, .info = {.name = "Ns", .editId = 1104, .label = "次级匝数NS(Ts)", .labelId = 1247,
                                .layoutNo = 13, .groupId = 1110, .startsEmpty = true, .result = true}},
    {.member = &R::Dp, .info = {.name = "Dp", .editId = 1105, .label = "初级线径(mm)", .labelId = 1260,
                                .layoutNo = 14, .groupId = 1110, .startsEmpty = true, .result = true}},
    {.member = &R::Ds, .info = {.name = "Ds", .editId = 1038, .label = "次级线径(mm)", .labelId = 1261,
                                .layoutNo = 15, .groupId = 1110, .startsEmpty = true, .result = true}},
    {.member = &R::Irmsp, .info = {.name = "Irmsp", .editId = 1108, .label = "初级电流有效值(A)", .labelId = 1262,
                                   .layoutNo = 16, .groupId = 1110, .startsEmpty = true, .result = true}},
    {.member = &R::Irmss, .info = {.name = "Irmss", .editId = 1044, .label = "次级电流有效值(A)", .labelId = 1263,
                                   .layoutNo = 17, .groupId = 1110, .startsEmpty = true, .result = true}},
    {.member = &R::Lo, .info = {.name = "Lo", .editId = 1045, .label = "输出电感(μH)", .labelId = 1264,
                                .layoutNo = 18, .groupId = 1139, .startsEmpty = true, .result = true}},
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
    {.buttonId = 1096, .buttonText = "计算磁芯(&C)", .zeroed = kResults, .optional = kCoreOptional,
     .restoreEmpty = kAe, .emptiedAtEnd = kResults, .incompleteMessage = "请输入完整的设计条件！！", .held = kAe,
     .afterFormula = AfterFormula::WriteBackAlways},
    {.buttonId = 1095, .buttonText = "验证(&R)", .requiredTexts = kAe, .requiredMessage = "请先输入你选择的磁芯参数！",
     .zeroed = kResults, .optional = kAp, .restoreEmpty = kAp, .incompleteMessage = "请输入完整的设计条件!", .held = kAp,
     .afterFormula = AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kPictures[] = {
    {.resource = 173, .width = 229, .height = 204, .x = 405, .y = 19, .frameId = 1114,
     .extraWidth = 1, .extraHeight = 11},
};

const DesignerInfo kInfo{.className = "CForwardDlg", .dialogId = 130, .resourceCaption = "单管正激变换器  Forward",
                         .captionBase = "正激变换器 Forward", .captionStyle = formula::CaptionStyle::Standard,
                         .layoutFile = scripting::kForwardLayout, .fields = kFields, .results = kResults,
                         .groups = kGroups, .hints = kHints, .actions = kActions, .pictures = kPictures,
                         .defaultButton = 0};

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
