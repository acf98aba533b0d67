#include "designers/TransformerDesigners.h"

#include "platform/engineering/FloatStore.h"
#include "platform/engineering/Turns.h"
#include "platform/engineering/WireGauge.h"
#include "scripting/DeliveredFiles.h"

#include <cmath>

namespace designers {

using eng::Set;
using eng::Store;

namespace {

using R = TransformerRecord;

// Rows: name, edit box, label, label window, layout number, group, starts empty, result,
// optional.
namespace half {
constexpr FieldEntry<R> kEntries[] = {
    {{"VinMin", 1143, "最低直流输入(V)", 1248, 1, 1161, false, false, false}, &R::VinMin},
    {{"VinMax", 1144, "最高直流输入(V)", 1249, 2, 1161, false, false, false}, &R::VinMax},
    {{"Vo", 1145, "输出电压(V)", 1250, 3, 1161, false, false, false}, &R::Vo},
    {{"Io", 1146, "输出电流(A)", 1251, 4, 1161, false, false, false}, &R::Io},
    {{"f", 1147, "开关频率(kHz)", 1252, 5, 1161, false, false, false}, &R::f},
    {{"Eff", 1148, "效率(%)", 1253, 6, 1161, false, false, false}, &R::Eff},
    {{"Vdf", 1149, "输出二极管≈(V)", 1254, 7, 1161, false, false, false}, &R::Vdf},
    {{"Dmax", 1150, "最大占空比(双管)", 1255, 8, 1161, false, false, false}, &R::Dmax},
    {{"DB", 1151, "1/2△B(GS)", 1256, 9, 1161, false, false, false}, &R::DB},
    {{"Cmil", 1152, "电流密度(cmil/A)", 1257, 10, 1161, false, false, false}, &R::Cmil},
    {{"Ae", 1153, "磁芯面积Ae(mm2)", 1258, 11, 1161, false, false, false}, &R::Ae},
    {{"Np", 1154, "初级匝数NP", 1259, 12, 1162, true, true, false}, &R::Np},
    {{"Ns", 1155, "次级匝数NS(1/2)", 1247, 13, 1162, true, true, false}, &R::Ns},
    {{"Dp", 1156, "初级线径(mm)", 1260, 14, 1162, true, true, false}, &R::Dp},
    {{"Ds", 1157, "次级线径(mm)", 1261, 15, 1162, true, true, false}, &R::Ds},
    {{"Irmsp", 1158, "初级电流有效值(A)", 1262, 16, 1162, true, true, false}, &R::Irmsp},
    {{"Irmss", 1159, "次级电流有效值(A)", 1263, 17, 1162, true, true, false}, &R::Irmss},
    {{"Lo", 1160, "输出电感(μH)", 1264, 18, 1087, true, true, false}, &R::Lo},
};
constexpr auto kFields = InfosOf(kEntries);
} // namespace half

namespace full {
constexpr FieldEntry<R> kEntries[] = {
    {{"VinMin", 1164, "最低直流输入(V)", 1248, 1, 1181, false, false, false}, &R::VinMin},
    {{"VinMax", 1165, "最高直流输入(V)", 1249, 2, 1181, false, false, false}, &R::VinMax},
    {{"Vo", 1166, "输出电压(V)", 1250, 3, 1181, false, false, false}, &R::Vo},
    {{"Io", 1167, "输出电流(A)", 1251, 4, 1181, false, false, false}, &R::Io},
    {{"f", 1168, "开关频率(kHz)", 1252, 5, 1181, false, false, false}, &R::f},
    {{"Eff", 1169, "效率(%)", 1253, 6, 1181, false, false, false}, &R::Eff},
    {{"Vdf", 1170, "输出二极管≈(V)", 1254, 7, 1181, false, false, false}, &R::Vdf},
    {{"Dmax", 1171, "最大占空比(2桥臂)", 1255, 8, 1181, false, false, false}, &R::Dmax},
    {{"DB", 1172, "1/2△B(GS)", 1256, 9, 1181, false, false, false}, &R::DB},
    {{"Cmil", 1173, "电流密度(cmil/A)", 1257, 10, 1181, false, false, false}, &R::Cmil},
    {{"Ae", 1174, "磁芯面积Ae(mm2)", 1258, 11, 1181, false, false, false}, &R::Ae},
    {{"Np", 1175, "初级匝数NP", 1259, 12, 1182, true, true, false}, &R::Np},
    {{"Ns", 1176, "次级匝数NS(1/2)", 1247, 13, 1182, true, true, false}, &R::Ns},
    {{"Dp", 1177, "初级线径(mm)", 1260, 14, 1182, true, true, false}, &R::Dp},
    {{"Ds", 1178, "次级线径(mm)", 1261, 15, 1182, true, true, false}, &R::Ds},
    {{"Irmsp", 1179, "初级电流有效值(A)", 1262, 16, 1182, true, true, false}, &R::Irmsp},
    {{"Irmss", 1180, "次级电流有效值(A)", 1263, 17, 1182, true, true, false}, &R::Irmss},
    {{"Lo", 1183, "输出电感(uH)", 1264, 18, 1087, true, true, false}, &R::Lo},
};
constexpr auto kFields = InfosOf(kEntries);
} // namespace full

namespace pushpull {
constexpr FieldEntry<R> kEntries[] = {
    {{"VinMin", 1116, "最低直流输入(V)", 1248, 1, 1140, false, false, false}, &R::VinMin},
    {{"VinMax", 1117, "最高直流输入(V)", 1249, 2, 1140, false, false, false}, &R::VinMax},
    {{"Vo", 1118, "输出电压(V)", 1250, 3, 1140, false, false, false}, &R::Vo},
    {{"Io", 1119, "输出电流(A)", 1251, 4, 1140, false, false, false}, &R::Io},
    {{"f", 1120, "开关频率(kHz)", 1252, 5, 1140, false, false, false}, &R::f},
    {{"Eff", 1121, "效率(%)", 1253, 6, 1140, false, false, false}, &R::Eff},
    {{"Vdf", 1122, "输出二极管≈(V)", 1254, 7, 1140, false, false, false}, &R::Vdf},
    {{"Dmax", 1123, "最大占空比(双管)", 1255, 8, 1140, false, false, false}, &R::Dmax},
    {{"DB", 1124, "1/2△B(GS)", 1256, 9, 1140, false, false, false}, &R::DB},
    {{"Cmil", 1125, "电流密度(cmil/A)", 1257, 10, 1140, false, false, false}, &R::Cmil},
    {{"Ae", 1126, "磁芯面积AE(mm2)", 1258, 11, 1140, false, false, false}, &R::Ae},
    {{"Np", 1127, "初级匝数NP(1/2)", 1259, 12, 1141, true, true, false}, &R::Np},
    {{"Ns", 1128, "次级匝数NS(1/2)", 1247, 13, 1141, true, true, false}, &R::Ns},
    {{"Dp", 1129, "初级线径(mm)", 1260, 14, 1141, true, true, false}, &R::Dp},
    {{"Ds", 1130, "次级线径(mm)", 1261, 15, 1141, true, true, false}, &R::Ds},
    {{"Irmsp", 1133, "初级电流有效值(A)", 1262, 16, 1141, true, true, false}, &R::Irmsp},
    {{"Irmss", 1135, "次级电流有效值(A)", 1263, 17, 1141, true, true, false}, &R::Irmss},
    {{"Lo", 1136, "输出电感(μH)", 1264, 18, 1087, true, true, false}, &R::Lo},
};
constexpr auto kFields = InfosOf(kEntries);
} // namespace pushpull

constexpr std::string_view kResults[] = {"Irmsp", "Irmss", "Dp", "Ds", "Np", "Ns", "Lo"};

constexpr GroupBoxInfo kHalfGroups[] = {
    {1161, "设计条件", GroupColour::Red},
    {1162, "变压器参数", GroupColour::Blue},
    {1087, "Other", GroupColour::Blue},
    {1086, "提示：", GroupColour::Purple},
    {1185, "", GroupColour::Default},
};
constexpr GroupBoxInfo kFullGroups[] = {
    {1181, "设计条件", GroupColour::Red},
    {1182, "变压器参数", GroupColour::Blue},
    {1087, "Other", GroupColour::Blue},
    {1086, "提示：", GroupColour::Purple},
    {1184, "", GroupColour::Default},
};

constexpr GroupBoxInfo kPushPullGroups[] = {
    {1140, "设计条件", GroupColour::Red},
    {1141, "变压器参数", GroupColour::Blue},
    {1087, "Other", GroupColour::Blue},
    {1036, "提示：", GroupColour::Purple},
    {1142, "", GroupColour::Default},
};

constexpr HintInfo kPushPullHints[] = {
    {1306,
     "假定最小负载为额定负载的1/10得出的输出电感值,请自行计算电感，可以利用buck模块来计算。对于电流有效值，"
     "均指的是1/2绕组上的有效值。如果带PFC请设置最低和最高输入相同。",
     ""},
};

constexpr HintInfo kBridgeHints[] = {
    {1306,
     "假定最小负载为额定负载的1/10计算得出的电感，请自行计算电感,可以利用buck模块进行计算。次级电流有效值"
     "是1/2绕组的有效值。如果带PFC请设置最低和最高输入相同。",
     ""},
};

constexpr ActionInfo kActions[] = {
    {3, "计算(&C)", {}, {}, kResults, {}, {}, {}, " 请输入完整的设计条件！！", {},
     AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kHalfPictures[] = {{175, 221, 180, 400, 20, 1185, 1, 11}};
constexpr PictureInfo kFullPictures[] = {{176, 218, 196, 396, 20, 1184, 1, 11}};
constexpr PictureInfo kPushPullPictures[] = {{174, 243, 196, 400, 19, 1142, 2, 9}};

const DesignerInfo kHalfInfo{"CHalfBridgeDlg", 135, "半桥变换器  Half Bridge", "半桥变换器 Half Bridge",
                             formula::CaptionStyle::Standard, scripting::kHalfBridgeLayout,
                             half::kFields, kResults, kHalfGroups, kBridgeHints, kActions,
                             kHalfPictures, 3};
const DesignerInfo kFullInfo{"CFullBridgeDlg", 136, "全桥变换器  Full Bridge", "全桥变换器 Full Bridge",
                             formula::CaptionStyle::Standard, scripting::kFullBridgeLayout,
                             full::kFields, kResults, kFullGroups, kBridgeHints, kActions,
                             kFullPictures, 3};
const DesignerInfo kPushPullInfo{"CPushPullDlg", 137, "推挽变换器  PUSH PULL", "推挽变换器 Push Pull",
                                 formula::CaptionStyle::Standard, scripting::kPushPullLayout,
                                 pushpull::kFields, kResults, kPushPullGroups, kPushPullHints,
                                 kActions, kPushPullPictures, 3};

// The conditions in double precision.
struct In {
    explicit In(const R& r)
        : VinMin(r.VinMin), Vo(r.Vo), Io(r.Io), f(r.f), Eff(r.Eff), Vdf(r.Vdf), Dmax(r.Dmax),
          DB(r.DB), Cmil(r.Cmil), Ae(r.Ae)
    {
    }
    double VinMin, Vo, Io, f, Eff, Vdf, Dmax, DB, Cmil, Ae;
};

// What the three share once the voltage across the primary (Vp) is known and the part of the
// period for which a primary winding carries current (Dp): the whole duty Dmax for the bridges,
// whose one primary conducts in both phases, half of it for each primary half of the push-pull.
void TransformerStage(R& r, const In& x, double Vp, double Dp)
{
    const double Ton = x.Dmax / 2 * 1000 / x.f;  // on-time of one switch phase, µs
    // Primary turns for a flux swing of 2·DB.
    const double N = Vp * 100 * Ton / (x.DB * 2 * x.Ae * 0.01);
    const double n = Vp * x.Dmax / (x.Vo + x.Vdf);  // turns ratio Np / Ns
    const double Ns = Set(r.Ns, eng::RoundUpTurns(N / n));
    r.Np = Store(eng::RoundHalfUp(n * Ns));
    const double Ip = x.Vo * 100 * x.Io / x.Eff / (Vp * x.Dmax);
    const double Irmsp = Set(r.Irmsp, std::sqrt(Dp) * Ip);
    r.Dp = Store(eng::WireDiameterMm(x.Cmil, Irmsp));
    const double Irmss = Set(r.Irmss, std::sqrt(x.Dmax / 2) * x.Io);
    r.Ds = Store(eng::WireDiameterMm(x.Cmil, Irmss));
    r.Lo = Store(0.001 / x.f * 1e6 * (x.Vo - x.Vo * x.Dmax) / (x.Io * 0.4));
}

bool CalculateFullBridge(R& r, MessageSink&)
{
    const In x(r);
    TransformerStage(r, x, x.VinMin, x.Dmax);
    return true;
}

// The half-bridge primary sees half the input: the split capacitors hold its other end at
// VinMin / 2. That half voltage sets both the volt-seconds on the core (the turns N for the flux
// swing) and the voltage the primary hands to the secondary, so the turns ratio is taken for
// VinMin / 2 as well: n = VinMin·0.5·Dmax / (Vo + Vdf). Then Np = n·Ns comes out close to N and
// the secondary still delivers Vo + Vdf at Dmax. (Taking n for the full VinMin with N for the half
// would give half the primary turns the flux swing needs, or a secondary voltage halved.)
bool CalculateHalfBridge(R& r, MessageSink&)
{
    const In x(r);
    TransformerStage(r, x, x.VinMin * 0.5, x.Dmax);
    return true;
}

// Each push-pull primary half carries the current during its own phase only. A duty above
// 0.8001 brings a hint; the calculation goes on.
bool CalculatePushPull(R& r, MessageSink& sink)
{
    const In x(r);
    if (x.Dmax > 0.8001)
        sink.show(" 建议留最大占空比设置为小于0.8，留0.2的余量！");
    TransformerStage(r, x, x.VinMin, x.Dmax / 2);
    return true;
}

const TransformerDesigner kHalfBridge{kHalfInfo, half::kEntries, R{.Io = 30, .Eff = 90},
                                      scripting::kHalfBridgeFormulas, CalculateHalfBridge};
const TransformerDesigner kFullBridge{kFullInfo, full::kEntries, R{.Io = 50, .Eff = 90},
                                      scripting::kFullBridgeFormulas, CalculateFullBridge};
const TransformerDesigner kPushPull{kPushPullInfo, pushpull::kEntries, R{.Io = 20, .Eff = 80},
                                    scripting::kPushPullFormulas, CalculatePushPull};

} // namespace

const TransformerDesigner& HalfBridge() { return kHalfBridge; }
const TransformerDesigner& FullBridge() { return kFullBridge; }
const TransformerDesigner& PushPull() { return kPushPull; }

std::vector<BoundField> Bind(const TransformerDesigner& d, TransformerRecord& r)
{
    std::vector<BoundField> out;
    out.reserve(d.entries.size());
    for (std::size_t i = 0; i < d.entries.size(); ++i)
        out.push_back({&d.info.fields[i], &(r.*(d.entries[i].member))});
    return out;
}

VariableTable Variables(const TransformerDesigner& d, TransformerRecord& r)
{
    return ToVariables(Bind(d, r));
}

std::vector<std::string> NonFiniteResults(const TransformerDesigner& d, const TransformerRecord& r)
{
    TransformerRecord copy = r;
    return NonFiniteOf(d.info, Bind(d, copy));
}

} // namespace designers
