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

// Rows: name, edit box, label, label window, layout number, group, starts empty, result,
// optional.
constexpr FieldEntry<R> kEntries[] = {
    {{"VinMin", 1030, "最低输入电压(V)", 1265, 1, 1082, false, false, false}, &R::VinMin},
    {{"VinMax", 1040, "最高输入电压(V)", 1266, 2, 1082, false, false, false}, &R::VinMax},
    {{"Vo", 1047, "输出电压(V)", 1250, 3, 1082, false, false, false}, &R::Vo},
    {{"IoMax", 1041, "最大负载(A)", 1267, 4, 1082, false, false, false}, &R::IoMax},
    {{"Vsw", 1042, "开关管Vsw(V)", 1268, 5, 1082, false, false, false}, &R::Vsw},
    {{"Vdf", 1064, "二极管VD(V)", 1254, 6, 1082, false, false, false}, &R::Vdf},
    {{"f", 1044, "开关频率(kHz)", 1252, 7, 1082, false, false, false}, &R::f},
    {{"Ptd", 1046, "死区时间(T%)", 1215, 8, 1082, false, false, false}, &R::Ptd},
    {{"r", 1045, "纹波率(r)", 1216, 9, 1082, false, false, false}, &R::r},
    {{"Bpk", 1048, "峰值磁密(GS)", 1270, 10, 1082, false, false, false}, &R::Bpk},
    {{"Bsat", 1049, "饱和磁密(GS)", 1271, 11, 1082, false, false, false}, &R::Bsat},
    {{"Cmil", 1027, "电流密度(cmil/A)", 1257, 12, 1082, false, false, false}, &R::Cmil},
    {{"Vopp", 1056, "输出纹波电压(mV)  ", 1272, 13, 1082, false, false, false}, &R::Vopp},
    {{"Ae", 1057, "磁芯面积Ae(mm2)", 1258, 14, 1082, false, false, false}, &R::Ae},
    {{"L", 1031, "电感量(μH)", 1273, 15, 1088, true, true, false}, &R::L},
    {{"Ipk", 1032, "电流峰值(A)", 1274, 16, 1088, true, true, false}, &R::Ipk},
    {{"Irms", 1033, "电流有效值(A)", 1275, 17, 1088, true, true, false}, &R::Irms},
    {{"DL", 1034, "绕线线径(mm)", 1276, 18, 1088, true, true, false}, &R::DL},
    {{"NL", 1036, "绕线匝数(Ts)", 1277, 19, 1088, true, true, false}, &R::NL},
    {{"Ton", 1058, "导通时间(μS)", 1278, 20, 1087, true, true, false}, &R::Ton},
    {{"Duty", 1038, "占空比", 1279, 21, 1087, true, true, false}, &R::Duty},
    {{"Iswrms", 1061, "开关管有效电流(A)", 1280, 22, 1087, true, true, false}, &R::Iswrms},
    {{"Vswm", 1051, "开关管耐压>(V)", 1281, 23, 1087, true, true, false}, &R::Vswm},
    {{"Idrms", 1065, "二极管有效电流(A)", 1282, 24, 1087, true, true, false}, &R::Idrms},
    {{"Vdm", 1052, "二极管耐压>(V)", 1283, 25, 1087, true, true, false}, &R::Vdm},
    {{"Co", 1067, "输出电容估算值(uF)", 1284, 26, 1087, true, true, false}, &R::Co},
    {{"Vc", 1054, "输出电容耐压>(V)", 1285, 27, 1087, true, true, false}, &R::Vc},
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
    {3, "计算(&C)", {}, {}, kResults, {}, {}, {}, "请输入完整的设计条件！", {},
     AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kPictures[] = {
    {167, 225, 117, 369, 19, 1078, 0, 10},
    {168, 217, 115, 370, 19, 1078, 2, 10},
    {169, 208, 105, 370, 19, 1078, 2, 10},
};

const DesignerInfo kInfo{"CDcDcDlg", 165,      "DC-DC变换器", "DC-DC变换器", formula::CaptionStyle::Standard,
                         scripting::kDcDcLayout, kFields, kResults, kGroups, kHints, kActions,
                         kPictures, 3};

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
