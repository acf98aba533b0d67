#include "designers/DcDcDesigner.h"

#include "platform/engineering/Derating.h"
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

using R = DcDcRecord;

constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::VinMin, .info = {.name = "VinMin", .editId = 1030, .label = "最低输入电压(V)", .labelId = 1265,
                                    .layoutNo = 1, .groupId = 1082}},
    {.member = &R::VinMax, .info = {.name = "VinMax", .editId = 1040, .label = "最高输入电压(V)", .labelId = 1266,
                                    .layoutNo = 2, .groupId = 1082}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1047, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 3, .groupId = 1082}},
    {.member = &R::IoMax, .info = {.name = "IoMax", .editId = 1041, .label = "最大负载(A)", .labelId = 1267,
                                   .layoutNo = 4, .groupId = 1082}},
    {.member = &R::Vsw, .info = {.name = "Vsw", .editId = 1042, .label = "开关管Vsw(V)", .labelId = 1268,
                                 .layoutNo = 5, .groupId = 1082}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1064, .label = "二极管VD(V)", .labelId = 1254,
                                 .layoutNo = 6, .groupId = 1082}},
    {.member = &R::f, .info = {.name = "f", .editId = 1044, .label = "开关频率(kHz)", .labelId = 1252,
                               .layoutNo = 7, .groupId = 1082}},
    {.member = &R::Ptd, .info = {.name = "Ptd", .editId = 1046, .label = "死区时间(T%)", .labelId = 1215,
                                 .layoutNo = 8, .groupId = 1082}},
    {.member = &R::r, .info = {.name = "r", .editId = 1045, .label = "纹波率(r)", .labelId = 1216,
                               .layoutNo = 9, .groupId = 1082}},
    {.member = &R::Bpk, .info = {.name = "Bpk", .editId = 1048, .label = "峰值磁密(GS)", .labelId = 1270,
                                 .layoutNo = 10, .groupId = 1082}},
    {.member = &R::Bsat, .info = {.name = "Bsat", .editId = 1049, .label = "饱和磁密(GS)", .labelId = 1271,
                                  .layoutNo = 11, .groupId = 1082}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1027, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 12, .groupId = 1082}},
    {.member = &R::Vopp, .info = {.name = "Vopp", .editId = 1056, .label = "输出纹波电压(mV)  ", .labelId = 1272,
                                  .layoutNo = 13, .groupId = 1082}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1057, .label = "磁芯面积Ae(mm2)", .labelId = 1258,
                                .layoutNo = 14, .groupId = 1082}},
    {.member = &R::L, .info = {.name = "L", .editId = 1031, .label = "电感量(μH)", .labelId = 1273,
                               .layoutNo = 15, .groupId = 1088, .startsEmpty = true, .result = true}},
    {.member = &R::Ipk, .info = {.name = "Ipk", .editId = 1032, .label = "电流峰值(A)", .labelId = 1274,
                                 .layoutNo = 16, .groupId = 1088, .startsEmpty = true, .result = true}},
    {.member = &R::Irms, .info = {.name = "Irms", .editId = 1033, .label = "电流有效值(A)", .labelId = 1275,
                                  .layoutNo = 17, .groupId = 1088, .startsEmpty = true, .result = true}},
    {.member = &R::DL, .info = {.name = "DL", .editId = 1034, .label = "绕线线径(mm)", .labelId = 1276,
                                .layoutNo = 18, .groupId = 1088, .startsEmpty = true, .result = true}},
    {.member = &R::NL, .info = {.name = "NL", .editId = 1036, .label = "绕线匝数(Ts)", .labelId = 1277,
                                .layoutNo = 19, .groupId = 1088, .startsEmpty = true, .result = true}},
    {.member = &R::Ton, .info = {.name = "Ton", .editId = 1058, .label = "导通时间(μS)", .labelId = 1278,
                                 .layoutNo = 20, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Duty, .info = {.name = "Duty", .editId = 1038, .label = "占空比", .labelId = 1279,
                                  .layoutNo = 21, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Iswrms, .info = {.name = "Iswrms", .editId = 1061, .label = "开关管有效电流(A)", .labelId = 1280,
                                    .layoutNo = 22, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Vswm, .info = {.name = "Vswm", .editId = 1051, .label = "开关管耐压>(V)", .labelId = 1281,
                                  .layoutNo = 23, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Idrms, .info = {.name = "Idrms", .editId = 1065, .label = "二极管有效电流(A)", .labelId = 1282,
                                   .layoutNo = 24, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Vdm, .info = {.name = "Vdm", .editId = 1052, .label = "二极管耐压>(V)", .labelId = 1283,
                                 .layoutNo = 25, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Co, .info = {.name = "Co", .editId = 1067, .label = "输出电容估算值(uF)", .labelId = 1284,
                                .layoutNo = 26, .groupId = 1087, .startsEmpty = true, .result = true}},
    {.member = &R::Vc, .info = {.name = "Vc", .editId = 1054, .label = "输出电容耐压>(V)", .labelId = 1285,
                                .layoutNo = 27, .groupId = 1087, .startsEmpty = true, .result = true}},
};
constexpr auto kFields = InfosOf(kEntries);

constexpr std::string_view kResults[] = {"L",      "Ipk",  "Irms",  "DL",  "Ton", "Duty", "Iswrms",
                                         "Vswm",   "Idrms", "Vdm",  "Co",  "Vc",  "NL"};

constexpr GroupBoxInfo kGroups[] = {
    {1082, "设计条件", GroupColour::Red},
    {1088, "电感参数", GroupColour::Blue},
    {1087, "其他参数", GroupColour::Blue},
    {1089, "提示：", GroupColour::Purple},
    {1078, "", GroupColour::Default},
};

// Only the beginning of hint 1306 is known; the frame shows it as it stands.
constexpr HintInfo kHints[] = {
    {1306,
     "请先选择拓扑和工作模式然后输入设计条件进行计算，左边的参数纹波率是指  dI/IL，即：  电流纹波/电感斜坡中值，"
     " 定义在连续模式下,只要 r<2 即可以保证连续，推荐0.4,此时变换器的应力损耗等最小；死区时间是为了保证断续而设"
     "置的，推荐导通时间加上关断时间为0.8T，留0.2的余量。",
     ""},
    {1307, "    更多详情请阅读帮助文档!    ", ""},
};

constexpr ActionInfo kActions[] = {
    {.buttonId = 3, .buttonText = "计算(&C)", .zeroed = kResults, .incompleteMessage = "请输入完整的设计条件！",
     .afterFormula = AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kPictures[] = {
    {.resource = 167, .width = 225, .height = 117, .x = 369, .y = 19, .frameId = 1078,
     .extraWidth = 0, .extraHeight = 10},
    {.resource = 168, .width = 217, .height = 115, .x = 370, .y = 19, .frameId = 1078,
     .extraWidth = 2, .extraHeight = 10},
    {.resource = 169, .width = 208, .height = 105, .x = 370, .y = 19, .frameId = 1078,
     .extraWidth = 2, .extraHeight = 10},
};

const DesignerInfo kInfo{.className = "CDcDcDlg", .dialogId = 165, .resourceCaption = "DC-DC变换器",
                         .captionBase = "DC-DC变换器", .captionStyle = formula::CaptionStyle::Standard,
                         .layoutFile = scripting::kDcDcLayout, .fields = kFields, .results = kResults,
                         .groups = kGroups, .hints = kHints, .actions = kActions, .pictures = kPictures,
                         .defaultButton = 3};

struct In {
    explicit In(const R& r)
        : VinMin(r.VinMin), VinMax(r.VinMax), Vo(r.Vo), IoMax(r.IoMax), Vsw(r.Vsw), Vdf(r.Vdf),
          f(r.f), Ptd(r.Ptd), rr(r.r), Bpk(r.Bpk), Ae(r.Ae), Cmil(r.Cmil), Vopp(r.Vopp)
    {
    }
    double VinMin, VinMax, Vo, IoMax, Vsw, Vdf, f, Ptd, rr, Bpk, Ae, Cmil, Vopp;
};

// The switch and diode ratings of each topology.
double VoltageRating(const In& x, DcDcTopology t)
{
    switch (t) {
    case DcDcTopology::Buck: return eng::kVoltageRatingMargin * x.VinMax;
    case DcDcTopology::Boost: return eng::kVoltageRatingMargin * x.Vo;
    case DcDcTopology::BuckBoost: break;
    }
    return eng::kVoltageRatingMargin * (x.Vo + x.VinMax);
}

// Wire, output capacitor and its rating, the same in every variant.
void Common(R& r, const In& x, double T, double Irms, double Ton)
{
    r.DL = Store(eng::WireDiameterMm(x.Cmil, Irms));
    r.Co = Store((T - Ton) * x.IoMax / (x.Vopp * 0.001));
    r.Vc = Store(eng::kVoltageRatingMargin * x.Vo);
}

void Ccm(R& r, const In& x, DcDcTopology t)
{
    const double T = 1000 / x.f;  // period, µs
    double duty = 0, IL = 0, VL = 0;
    switch (t) {
    case DcDcTopology::Buck:
        duty = (x.Vo + x.Vdf) / (x.Vdf + x.VinMax - x.Vsw);
        break;
    case DcDcTopology::Boost:
        duty = (x.Vo - x.VinMin + x.Vdf) / (x.Vdf + x.Vo - x.Vsw);
        break;
    case DcDcTopology::BuckBoost:
        duty = (x.Vo + x.Vdf) / (x.Vdf + x.Vo + x.VinMin - x.Vsw);
        break;
    }
    const double Duty = Set(r.Duty, duty);
    const double Ton = Set(r.Ton, Duty * 1e6 / (x.f * eng::kHzPerKHz));
    if (t == DcDcTopology::Buck) {
        IL = x.IoMax;
        VL = x.VinMax - x.Vsw - x.Vo;
    } else {
        IL = x.IoMax / (1 - Duty);
        VL = x.VinMin - x.Vsw;
    }
    const double L = Set(r.L, VL * Ton / (x.rr * IL));
    const double Ipk = Set(r.Ipk, (x.rr / 2 + 1) * IL);
    const double Irms = Set(r.Irms, std::sqrt(x.rr * x.rr / 12 + 1) * IL);
    const double dB = x.rr * 2 * x.Bpk / (x.rr + 2);  // flux swing for the ripple r
    r.NL = Store(eng::RoundHalfDown(VL * 10000 * Ton / (dB * x.Ae)));
    if (t == DcDcTopology::Buck) {
        // Switch current at the lowest input, where its duty is longest.
        const double m = (x.Vo + x.Vdf) / (x.Vdf + x.VinMin - x.Vsw);
        const double o = (x.VinMin - x.Vsw - x.Vo) * (m * 1000 / x.f) / (L * x.IoMax);
        r.Iswrms = Store(std::sqrt(m * (o * o / 12 + 1)) * x.IoMax);
    } else {
        r.Iswrms = Store(std::sqrt((x.rr * x.rr / 12 + 1) * Duty) * IL);
    }
    r.Vswm = Store(VoltageRating(x, t));
    r.Idrms = Store(std::sqrt(1 - Duty) * Ipk / (x.rr / 2 + 1));
    r.Vdm = Store(VoltageRating(x, t));
    Common(r, x, T, Irms, Ton);
}

void Dcm(R& r, const In& x, DcDcTopology t)
{
    const double T = 1000 / x.f;  // period, µs
    const double live = 1 - x.Ptd * 0.01;  // the part of the period not left idle
    double ton = 0;
    switch (t) {
    case DcDcTopology::Buck:
        ton = live * T * (x.Vo + x.Vdf) / (x.Vdf + x.VinMax - x.Vsw);
        break;
    case DcDcTopology::Boost:
        ton = live * T * (x.Vo - x.VinMin + x.Vdf) / (x.Vdf + x.Vo - x.Vsw);
        break;
    case DcDcTopology::BuckBoost:
        ton = live * T * (x.Vo + x.Vdf) / (x.Vdf + x.Vo + x.VinMin - x.Vsw);
        break;
    }
    const double Ton = Set(r.Ton, ton);
    const double D = Set(r.Duty, Ton / T);
    double l = 0, VL = 0;
    switch (t) {
    case DcDcTopology::Buck:
        l = D * D * 1e6 * (x.VinMax - x.Vsw - x.Vo) * (x.VinMax - x.Vsw + x.Vdf) /
            (x.IoMax * 2 * x.f * eng::kHzPerKHz * (x.Vo + x.Vdf));
        VL = x.VinMax - x.Vo - x.Vsw;
        break;
    case DcDcTopology::Boost:
        l = D * D * 1e6 * ((x.VinMin - x.Vsw) * (x.VinMin - x.Vsw)) /
            (x.IoMax * 2 * eng::kHzPerKHz * x.f * (x.Vo + x.Vdf - x.VinMin));
        VL = x.VinMin - x.Vsw;
        break;
    case DcDcTopology::BuckBoost:
        l = D * D * 1e6 * ((x.VinMin - x.Vsw) * (x.VinMin - x.Vsw)) /
            (x.IoMax * 2 * x.f * eng::kHzPerKHz * (x.Vo + x.Vdf));
        VL = x.VinMin - x.Vsw;
        break;
    }
    const double L = Set(r.L, l);
    const double Ipk = Set(r.Ipk, VL * Ton / L);
    const double d1 = Ton * x.f / 1000;  // on part of the period
    // Off part while the inductor still carries current.
    const double d2 = t == DcDcTopology::Buck ? 2 * x.IoMax / Ipk - d1 : 2 * x.IoMax / Ipk;
    const double Irms = Set(r.Irms, std::sqrt(d2 / 3 + d1 / 3) * Ipk);
    r.NL = Store(eng::RoundHalfDown(VL * 10000 * Ton / (x.Bpk * x.Ae)));
    r.Iswrms = Store(std::sqrt(d1 / 3) * Ipk);
    r.Idrms = Store(std::sqrt(d2 / 3) * Ipk);
    r.Vswm = Store(VoltageRating(x, t));
    r.Vdm = Store(VoltageRating(x, t));
    Common(r, x, T, Irms, Ton);
}

} // namespace

const DesignerInfo& DcDcInfo() { return kInfo; }
std::vector<BoundField> Bind(DcDcRecord& r) { return BindEntries(kEntries, kFields, r); }
VariableTable Variables(DcDcRecord& r) { return ToVariables(Bind(r)); }
std::vector<std::string> NonFiniteResults(const DcDcRecord& r)
{
    DcDcRecord copy = r;
    return NonFiniteOf(kInfo, Bind(copy));
}

std::string_view FormulaFile(DcDcTopology t, DcDcMode mode)
{
    static constexpr std::string_view kFiles[2][3] = {
        {scripting::kCcmBuckFormulas, scripting::kCcmBoostFormulas,
         scripting::kCcmBuckBoostFormulas},
        {scripting::kDcmBuckFormulas, scripting::kDcmBoostFormulas,
         scripting::kDcmBuckBoostFormulas},
    };
    return kFiles[static_cast<int>(mode)][static_cast<int>(t)];
}

int DcDcEnabledBox(DcDcMode mode) { return mode == DcDcMode::CCM ? 1045 : 1046; }
int DcDcDisabledBox(DcDcMode mode) { return mode == DcDcMode::CCM ? 1046 : 1045; }

bool Calculate(DcDcRecord& r, DcDcTopology t, DcDcMode mode, MessageSink& sink)
{
    const bool suits = t == DcDcTopology::Buck    ? r.VinMin > r.Vo
                       : t == DcDcTopology::Boost ? r.Vo > r.VinMax
                                                  : true;
    if (!suits) {
        sink.show("设计条件不正确，请检查！");
        return false;
    }
    const In x(r);
    if (mode == DcDcMode::CCM)
        Ccm(r, x, t);
    else
        Dcm(r, x, t);
    if (r.Bpk > r.Bsat) {
        sink.show("磁芯峰值磁通密度超过饱和磁通密度！");
        return false;
    }
    return true;
}

} // namespace designers
