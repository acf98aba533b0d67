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

namespace half {
constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::VinMin, .info = {.name = "VinMin", .editId = 1143, .label = "最低直流输入(V)", .labelId = 1248,
                                    .layoutNo = 1, .groupId = 1161}},
    {.member = &R::VinMax, .info = {.name = "VinMax", .editId = 1144, .label = "最高直流输入(V)", .labelId = 1249,
                                    .layoutNo = 2, .groupId = 1161}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1145, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 3, .groupId = 1161}},
    {.member = &R::Io, .info = {.name = "Io", .editId = 1146, .label = "输出电流(A)", .labelId = 1251,
                                .layoutNo = 4, .groupId = 1161}},
    {.member = &R::f, .info = {.name = "f", .editId = 1147, .label = "开关频率(kHz)", .labelId = 1252,
                               .layoutNo = 5, .groupId = 1161}},
    {.member = &R::Eff, .info = {.name = "Eff", .editId = 1148, .label = "效率(%)", .labelId = 1253,
                                 .layoutNo = 6, .groupId = 1161}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1149, .label = "输出二极管≈(V)", .labelId = 1254,
                                 .layoutNo = 7, .groupId = 1161}},
    {.member = &R::Dmax, .info = {.name = "Dmax", .editId = 1150, .label = "最大占空比(双管)", .labelId = 1255,
                                  .layoutNo = 8, .groupId = 1161}},
    {.member = &R::DB, .info = {.name = "DB", .editId = 1151, .label = "1/2△B(GS)", .labelId = 1256,
                                .layoutNo = 9, .groupId = 1161}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1152, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 10, .groupId = 1161}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1153, .label = "磁芯面积Ae(mm2)", .labelId = 1258,
                                .layoutNo = 11, .groupId = 1161}},
    {.member = &R::Np, .info = {.name = "Np", .editId = 1154, .label = "初级匝数NP", .labelId = 1259,
                                .layoutNo = 12, .groupId = 1162, .startsEmpty = true, .result = true}},
    {.member = &R::Ns, .info = {.name = "Ns", .editId = 1155, .label = "次级匝数NS(1/2)", .labelId = 1247,
                                .layoutNo = 13, .groupId = 1162, .startsEmpty = true, .result = true}},
    {.member = &R::Dp, .info = {.name = "Dp", .editId = 1156, .label = "初级线径(mm)", .labelId = 1260,
                                .layoutNo = 14, .groupId = 1162, .startsEmpty = true, .result = true}},
    {.member = &R::Ds, .info = {.name = "Ds", .editId = 1157, .label = "次级线径(mm)", .labelId = 1261,
                                .layoutNo = 15, .groupId = 1162, .startsEmpty = true, .result = true}},
    {.member = &R::Irmsp, .info = {.name = "Irmsp", .editId = 1158, .label = "初级电流有效值(A)", .labelId = 1262,
                                   .layoutNo = 16, .groupId = 1162, .startsEmpty = true, .result = true}},
    {.member = &R::Irmss, .info = {.name = "Irmss", .editId = 1159, .label = "次级电流有效值(A)", .labelId = 1263,
                                   .layoutNo = 17, .groupId = 1162, .startsEmpty = true, .result = true}},
    {.member = &R::Lo, .info = {.name = "Lo", .editId = 1160, .label = "输出电感(μH)", .labelId = 1264,
                                .layoutNo = 18, .groupId = 1087, .startsEmpty = true, .result = true}},
};
constexpr auto kFields = InfosOf(kEntries);
} // namespace half

namespace full {
constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::VinMin, .info = {.name = "VinMin", .editId = 1164, .label = "最低直流输入(V)", .labelId = 1248,
                                    .layoutNo = 1, .groupId = 1181}},
    {.member = &R::VinMax, .info = {.name = "VinMax", .editId = 1165, .label = "最高直流输入(V)", .labelId = 1249,
                                    .layoutNo = 2, .groupId = 1181}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1166, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 3, .groupId = 1181}},
    {.member = &R::Io, .info = {.name = "Io", .editId = 1167, .label = "输出电流(A)", .labelId = 1251,
                                .layoutNo = 4, .groupId = 1181}},
    {.member = &R::f, .info = {.name = "f", .editId = 1168, .label = "开关频率(kHz)", .labelId = 1252,
                               .layoutNo = 5, .groupId = 1181}},
    {.member = &R::Eff, .info = {.name = "Eff", .editId = 1169, .label = "效率(%)", .labelId = 1253,
                                 .layoutNo = 6, .groupId = 1181}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1170, .label = "输出二极管≈(V)", .labelId = 1254,
                                 .layoutNo = 7, .groupId = 1181}},
    {.member = &R::Dmax, .info = {.name = "Dmax", .editId = 1171, .label = "最大占空比(2桥臂)", .labelId = 1255,
                                  .layoutNo = 8, .groupId = 1181}},
    {.member = &R::DB, .info = {.name = "DB", .editId = 1172, .label = "1/2△B(GS)", .labelId = 1256,
                                .layoutNo = 9, .groupId = 1181}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1173, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 10, .groupId = 1181}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1174, .label = "磁芯面积Ae(mm2)", .labelId = 1258,
                                .layoutNo = 11, .groupId = 1181}},
    {.member = &R::Np, .info = {.name = "Np", .editId = 1175, .label = "初级匝数NP", .labelId = 1259,
                                .layoutNo = 12, .groupId = 1182, .startsEmpty = true, .result = true}},
    {.member = &R::Ns, .info = {.name = "Ns", .editId = 1176, .label = "次级匝数NS(1/2)", .labelId = 1247,
                                .layoutNo = 13, .groupId = 1182, .startsEmpty = true, .result = true}},
    {.member = &R::Dp, .info = {.name = "Dp", .editId = 1177, .label = "初级线径(mm)", .labelId = 1260,
                                .layoutNo = 14, .groupId = 1182, .startsEmpty = true, .result = true}},
    {.member = &R::Ds, .info = {.name = "Ds", .editId = 1178, .label = "次级线径(mm)", .labelId = 1261,
                                .layoutNo = 15, .groupId = 1182, .startsEmpty = true, .result = true}},
    {.member = &R::Irmsp, .info = {.name = "Irmsp", .editId = 1179, .label = "初级电流有效值(A)", .labelId = 1262,
                                   .layoutNo = 16, .groupId = 1182, .startsEmpty = true, .result = true}},
    {.member = &R::Irmss, .info = {.name = "Irmss", .editId = 1180, .label = "次级电流有效值(A)", .labelId = 1263,
                                   .layoutNo = 17, .groupId = 1182, .startsEmpty = true, .result = true}},
    {.member = &R::Lo, .info = {.name = "Lo", .editId = 1183, .label = "输出电感(uH)", .labelId = 1264,
                                .layoutNo = 18, .groupId = 1087, .startsEmpty = true, .result = true}},
};
constexpr auto kFields = InfosOf(kEntries);
} // namespace full

namespace pushpull {
constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::VinMin, .info = {.name = "VinMin", .editId = 1116, .label = "最低直流输入(V)", .labelId = 1248,
                                    .layoutNo = 1, .groupId = 1140}},
    {.member = &R::VinMax, .info = {.name = "VinMax", .editId = 1117, .label = "最高直流输入(V)", .labelId = 1249,
                                    .layoutNo = 2, .groupId = 1140}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1118, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 3, .groupId = 1140}},
    {.member = &R::Io, .info = {.name = "Io", .editId = 1119, .label = "输出电流(A)", .labelId = 1251,
                                .layoutNo = 4, .groupId = 1140}},
    {.member = &R::f, .info = {.name = "f", .editId = 1120, .label = "开关频率(kHz)", .labelId = 1252,
                               .layoutNo = 5, .groupId = 1140}},
    {.member = &R::Eff, .info = {.name = "Eff", .editId = 1121, .label = "效率(%)", .labelId = 1253,
                                 .layoutNo = 6, .groupId = 1140}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1122, .label = "输出二极管≈(V)", .labelId = 1254,
                                 .layoutNo = 7, .groupId = 1140}},
    {.member = &R::Dmax, .info = {.name = "Dmax", .editId = 1123, .label = "最大占空比(双管)", .labelId = 1255,
                                  .layoutNo = 8, .groupId = 1140}},
    {.member = &R::DB, .info = {.name = "DB", .editId = 1124, .label = "1/2△B(GS)", .labelId = 1256,
                                .layoutNo = 9, .groupId = 1140}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1125, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 10, .groupId = 1140}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1126, .label = "磁芯面积AE(mm2)", .labelId = 1258,
                                .layoutNo = 11, .groupId = 1140}},
    {.member = &R::Np, .info = {.name = "Np", .editId = 1127, .label = "初级匝数NP(1/2)", .labelId = 1259,
                                .layoutNo = 12, .groupId = 1141, .startsEmpty = true, .result = true}},
    {.member = &R::Ns, .info = {.name = "Ns", .editId = 1128, .label = "次级匝数NS(1/2)", .labelId = 1247,
                                .layoutNo = 13, .groupId = 1141, .startsEmpty = true, .result = true}},
    {.member = &R::Dp, .info = {.name = "Dp", .editId = 1129, .label = "初级线径(mm)", .labelId = 1260,
                                .layoutNo = 14, .groupId = 1141, .startsEmpty = true, .result = true}},
    {.member = &R::Ds, .info = {.name = "Ds", .editId = 1130, .label = "次级线径(mm)", .labelId = 1261,
                                .layoutNo = 15, .groupId = 1141, .startsEmpty = true, .result = true}},
    {.member = &R::Irmsp, .info = {.name = "Irmsp", .editId = 1133, .label = "初级电流有效值(A)", .labelId = 1262,
                                   .layoutNo = 16, .groupId = 1141, .startsEmpty = true, .result = true}},
    {.member = &R::Irmss, .info = {.name = "Irmss", .editId = 1135, .label = "次级电流有效值(A)", .labelId = 1263,
                                   .layoutNo = 17, .groupId = 1141, .startsEmpty = true, .result = true}},
    {.member = &R::Lo, .info = {.name = "Lo", .editId = 1136, .label = "输出电感(μH)", .labelId = 1264,
                                .layoutNo = 18, .groupId = 1087, .startsEmpty = true, .result = true}},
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
    {.buttonId = 3, .buttonText = "计算(&C)", .zeroed = kResults, .incompleteMessage = " 请输入完整的设计条件！！",
     .afterFormula = AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kHalfPictures[] = {
    {.resource = 175, .width = 221, .height = 180, .x = 400, .y = 20, .frameId = 1185,
     .extraWidth = 1, .extraHeight = 11},
};
constexpr PictureInfo kFullPictures[] = {
    {.resource = 176, .width = 218, .height = 196, .x = 396, .y = 20, .frameId = 1184,
     .extraWidth = 1, .extraHeight = 11},
};
constexpr PictureInfo kPushPullPictures[] = {
    {.resource = 174, .width = 243, .height = 196, .x = 400, .y = 19, .frameId = 1142,
     .extraWidth = 2, .extraHeight = 9},
};

const DesignerInfo kHalfInfo{.className = "CHalfBridgeDlg", .dialogId = 135,
                             .resourceCaption = "半桥变换器  Half Bridge", .captionBase = "半桥变换器 Half Bridge",
                             .captionStyle = formula::CaptionStyle::Standard,
                             .layoutFile = scripting::kHalfBridgeLayout, .fields = half::kFields,
                             .results = kResults, .groups = kHalfGroups, .hints = kBridgeHints,
                             .actions = kActions, .pictures = kHalfPictures, .defaultButton = 3};
const DesignerInfo kFullInfo{.className = "CFullBridgeDlg", .dialogId = 136,
                             .resourceCaption = "全桥变换器  Full Bridge", .captionBase = "全桥变换器 Full Bridge",
                             .captionStyle = formula::CaptionStyle::Standard,
                             .layoutFile = scripting::kFullBridgeLayout, .fields = full::kFields,
                             .results = kResults, .groups = kFullGroups, .hints = kBridgeHints,
                             .actions = kActions, .pictures = kFullPictures, .defaultButton = 3};
const DesignerInfo kPushPullInfo{.className = "CPushPullDlg", .dialogId = 137,
                                 .resourceCaption = "推挽变换器  PUSH PULL", .captionBase = "推挽变换器 Push Pull",
                                 .captionStyle = formula::CaptionStyle::Standard,
                                 .layoutFile = scripting::kPushPullLayout, .fields = pushpull::kFields,
                                 .results = kResults, .groups = kPushPullGroups, .hints = kPushPullHints,
                                 .actions = kActions, .pictures = kPushPullPictures, .defaultButton = 3};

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
