#include "designers/RccDesigner.h"

#include "platform/engineering/Constants.h"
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

using R = RccRecord;

constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::VacMin, .info = {.name = "VacMin", .editId = 1027, .label = "最低交流输入(V)", .labelId = 1248,
                                    .layoutNo = 1, .groupId = 1090}},
    {.member = &R::VacMax, .info = {.name = "VacMax", .editId = 1028, .label = "最高交流输入(V)", .labelId = 1249,
                                    .layoutNo = 2, .groupId = 1090}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1029, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 3, .groupId = 1090}},
    {.member = &R::IoMax, .info = {.name = "IoMax", .editId = 1030, .label = "最大负载电流(A)", .labelId = 1267,
                                   .layoutNo = 4, .groupId = 1090}},
    {.member = &R::IoMin, .info = {.name = "IoMin", .editId = 1052, .label = "最小负载电流(A)", .labelId = 1287,
                                   .layoutNo = 5, .groupId = 1090}},
    {.member = &R::fMin, .info = {.name = "fMin", .editId = 1031, .label = "最低频率(KHz)", .labelId = 1288,
                                  .layoutNo = 6, .groupId = 1090}},
    {.member = &R::Eff, .info = {.name = "Eff", .editId = 1032, .label = "效率(%)", .labelId = 1253,
                                 .layoutNo = 7, .groupId = 1090}},
    {.member = &R::Vswm, .info = {.name = "Vswm", .editId = 1033, .label = "开关管耐压(V)", .labelId = 1281,
                                  .layoutNo = 8, .groupId = 1090}},
    {.member = &R::Vswr, .info = {.name = "Vswr", .editId = 1034, .label = "耐压余量(V)", .labelId = 1290,
                                  .layoutNo = 9, .groupId = 1090}},
    {.member = &R::Vsw, .info = {.name = "Vsw", .editId = 1043, .label = "开关管压降(V)", .labelId = 1268,
                                 .layoutNo = 10, .groupId = 1090}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1044, .label = "二极管压降(V)", .labelId = 1254,
                                 .layoutNo = 11, .groupId = 1090}},
    {.member = &R::Bpk, .info = {.name = "Bpk", .editId = 1045, .label = "峰值磁密(GS)", .labelId = 1270,
                                 .layoutNo = 12, .groupId = 1090}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1046, .label = "磁芯面积Ae(mm2)", .labelId = 1258,
                                .layoutNo = 13, .groupId = 1090}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1047, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 14, .groupId = 1090}},
    {.member = &R::Lp, .info = {.name = "Lp", .editId = 1091, .label = "初级电感量(μH)", .labelId = 1291,
                                .layoutNo = 15, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Ls, .info = {.name = "Ls", .editId = 1035, .label = "次级电感量(μH)", .labelId = 1292,
                                .layoutNo = 16, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Ipkp, .info = {.name = "Ipkp", .editId = 1036, .label = "初级电流峰值(A)", .labelId = 1293,
                                  .layoutNo = 17, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Ipks, .info = {.name = "Ipks", .editId = 1037, .label = "次级电流峰值(A)", .labelId = 1294,
                                  .layoutNo = 18, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Irmsp, .info = {.name = "Irmsp", .editId = 1038, .label = "初级电流有效值(A)", .labelId = 1262,
                                   .layoutNo = 19, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Irmss, .info = {.name = "Irmss", .editId = 1039, .label = "次级电流有效值(A)", .labelId = 1263,
                                   .layoutNo = 20, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Np, .info = {.name = "Np", .editId = 1040, .label = "初级匝数NP(Ts)", .labelId = 1259,
                                .layoutNo = 21, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Ns, .info = {.name = "Ns", .editId = 1041, .label = "次级匝数NS(Ts)", .labelId = 1247,
                                .layoutNo = 22, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Dp, .info = {.name = "Dp", .editId = 1042, .label = "初级线径(mm)", .labelId = 1260,
                                .layoutNo = 23, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::Ds, .info = {.name = "Ds", .editId = 1048, .label = "次级线径(mm)", .labelId = 1261,
                                .layoutNo = 24, .groupId = 1092, .startsEmpty = true, .result = true}},
    {.member = &R::fMax, .info = {.name = "fMax", .editId = 1049, .label = "Imin处最大频率(KHz)", .labelId = 1295,
                                  .layoutNo = 25, .groupId = 1092, .startsEmpty = true, .result = true}},
};
constexpr auto kFields = InfosOf(kEntries);

constexpr std::string_view kResults[] = {"Lp",    "Ls", "Ipkp", "Ipks", "Irmsp", "Irmss",
                                         "Np",    "Ns", "Dp",   "Ds",   "fMax"};

constexpr GroupBoxInfo kGroups[] = {
    {1090, "设计条件", GroupColour::Red},
    {1092, " 变压器参数", GroupColour::Blue},
    {1093, "", GroupColour::Default},
};

constexpr ActionInfo kActions[] = {
    {.buttonId = 3, .buttonText = "计算(&C)", .zeroed = kResults, .incompleteMessage = " 请输入完整的设计条件！",
     .afterFormula = AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kPictures[] = {
    {.resource = 209, .width = 234, .height = 129, .x = 254, .y = 19, .frameId = 1093,
     .extraWidth = 1, .extraHeight = 10},
};


const DesignerInfo kInfo{.className = "CRccDlg", .dialogId = 134, .resourceCaption = "Ringing choke converter",
                         .captionBase = "Ringing Choke Converter", .captionStyle = formula::CaptionStyle::Rcc,
                         .layoutFile = scripting::kRccLayout, .fields = kFields, .results = kResults,
                         .groups = kGroups, .actions = kActions, .pictures = kPictures, .defaultButton = 3};



} // namespace

const DesignerInfo& RccInfo() { return kInfo; }
std::vector<BoundField> Bind(RccRecord& r) { return BindEntries(kEntries, kFields, r); }
VariableTable Variables(RccRecord& r) { return ToVariables(Bind(r)); }
std::vector<std::string> NonFiniteResults(const RccRecord& r)
{
    RccRecord copy = r;
    return NonFiniteOf(kInfo, Bind(copy));
}
std::string_view FormulaFile(const RccRecord&) { return scripting::kRccFormulas; }

bool Calculate(RccRecord& r)
{
    const double VacMin = r.VacMin, VacMax = r.VacMax, Vo = r.Vo, IoMax = r.IoMax,
                 IoMin = r.IoMin, fMin = r.fMin, Eff = r.Eff, Vswm = r.Vswm, Vswr = r.Vswr,
                 Vsw = r.Vsw, Vdf = r.Vdf, Bpk = r.Bpk, Ae = r.Ae, Cmil = r.Cmil;
    const double eta = Eff / 100;
    const double Vr = (Vswm - Vswr - eng::kSqrt2Written * VacMax) / 1.4;
    const double n = Vr / (Vo + Vdf);
    // Duty ratio at the boundary of conduction.
    const double s = std::sqrt(eta);
    const double D = s * Vo * n / (s * Vo * n + eng::kSqrt2Written * VacMin * 0.01 * Eff);
    r.Ipks = Store(2 * IoMax / (1 - D));
    const double Ipkp = Set(r.Ipkp, Vo * 2 * IoMax / (Eff * 0.01 * eng::kSqrt2Written * VacMin * D));
    const double Lp =
        Set(r.Lp, Vo * 2 * 1e6 * IoMax / (Ipkp * Ipkp * 0.01 * Eff * fMin * eng::kHzPerKHz));
    r.Ls = Store(Lp / (n * n));
    // Boundary conduction: both currents are triangles that start at zero.
    const double Irmss = Set(r.Irmss, r.Ipks * std::sqrt((1 - D) / 3));
    const double Irmsp = Set(r.Irmsp, Ipkp * std::sqrt(D / 3));
    r.Dp = Store(eng::WireDiameterMm(Cmil, Irmsp));
    r.Ds = Store(eng::WireDiameterMm(Cmil, Irmss));
    const double N = eng::kSqrt2Written * VacMin * 1e4 * (D * 1000 / fMin) / (Bpk * Ae);
    const double Ns = Set(r.Ns, eng::RoundUpTurns(N / n));
    r.Np = Store(eng::RoundHalfDown(n * Ns));
    // Lightest load at the highest input.
    const double Imin = Vo * IoMin * 100 / Eff / (eng::kSqrt2Written * VacMax);
    const double Dmin = Imin / (Imin + IoMin / n);
    const double V = eng::kSqrt2Written * VacMax - Vsw;
    r.fMax = Store(Eff * 0.001 * 0.01 * Dmin * Dmin * V * V / (Lp * 2 * 1e-6 * Vo * IoMin));
    return true;
}

} // namespace designers
