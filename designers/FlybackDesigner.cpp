#include "designers/FlybackDesigner.h"

#include "platform/engineering/Constants.h"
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

using R = FlybackRecord;

constexpr FieldEntry<R> kEntries[] = {
    {.member = &R::Po, .info = {.name = "Po", .editId = 1016, .label = "输出功率(W)", .labelId = 1296,
                                .layoutNo = 1, .groupId = 1069}},
    {.member = &R::Vo, .info = {.name = "Vo", .editId = 1017, .label = "输出电压(V)", .labelId = 1250,
                                .layoutNo = 2, .groupId = 1069}},
    {.member = &R::Eff, .info = {.name = "Eff", .editId = 1019, .label = "效率(%)", .labelId = 1253,
                                 .layoutNo = 3, .groupId = 1069}},
    {.member = &R::VacMin, .info = {.name = "VacMin", .editId = 1020, .label = "最低交流输入(V)", .labelId = 1248,
                                    .layoutNo = 4, .groupId = 1069}},
    {.member = &R::VacMax, .info = {.name = "VacMax", .editId = 1021, .label = "最高交流输入(V)", .labelId = 1249,
                                    .layoutNo = 5, .groupId = 1069}},
    {.member = &R::Vswm, .info = {.name = "Vswm", .editId = 1023, .label = "开关管耐压(V)", .labelId = 1281,
                                  .layoutNo = 6, .groupId = 1069}},
    {.member = &R::Vswr, .info = {.name = "Vswr", .editId = 1055, .label = "耐压裕量>30(V)", .labelId = 1290,
                                  .layoutNo = 7, .groupId = 1069}},
    {.member = &R::f, .info = {.name = "f", .editId = 1024, .label = "开关频率(kHz)", .labelId = 1252,
                               .layoutNo = 8, .groupId = 1069}},
    {.member = &R::Vdf, .info = {.name = "Vdf", .editId = 1030, .label = "输出整流管压降(V)", .labelId = 1254,
                                 .layoutNo = 9, .groupId = 1069}},
    {.member = &R::r, .info = {.name = "r", .editId = 1025, .label = "纹波率(仅CCM)", .labelId = 1216,
                               .layoutNo = 10, .groupId = 1069}},
    {.member = &R::Ptd, .info = {.name = "Ptd", .editId = 1026, .label = "死区时间(T%)", .labelId = 1215,
                                 .layoutNo = 11, .groupId = 1069}},
    {.member = &R::Cmil, .info = {.name = "Cmil", .editId = 1027, .label = "电流密度(cmil/A)", .labelId = 1257,
                                  .layoutNo = 12, .groupId = 1069}},
    {.member = &R::Vopp, .info = {.name = "Vopp", .editId = 1060, .label = "输出纹波电压(mV)", .labelId = 1272,
                                  .layoutNo = 13, .groupId = 1069}},
    {.member = &R::Ve, .info = {.name = "Ve", .editId = 1049, .label = "磁芯体积Ve(mm3)", .labelId = 1052,
                                .layoutNo = 14, .groupId = 1051, .startsEmpty = true, .optional = true}},
    {.member = &R::Lp, .info = {.name = "Lp", .editId = 1022, .label = "初级电感量(μH)", .labelId = 1291,
                                .layoutNo = 15, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Ls, .info = {.name = "Ls", .editId = 1028, .label = "次级电感量(μH)", .labelId = 1292,
                                .layoutNo = 16, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Np, .info = {.name = "Np", .editId = 1034, .label = "初级匝数NP(Ts)", .labelId = 1259,
                                .layoutNo = 17, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Ns, .info = {.name = "Ns", .editId = 1036, .label = "次级匝数NS(Ts)", .labelId = 1247,
                                .layoutNo = 18, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Dp, .info = {.name = "Dp", .editId = 1037, .label = "初级线径(mm)", .labelId = 1260,
                                .layoutNo = 19, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Ds, .info = {.name = "Ds", .editId = 1038, .label = "次级线径(mm)", .labelId = 1261,
                                .layoutNo = 20, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Zc, .info = {.name = "Zc", .editId = 1039, .label = "气隙长度(mm)", .labelId = 1297,
                                .layoutNo = 21, .groupId = 1070, .startsEmpty = true, .result = true}},
    {.member = &R::Iin, .info = {.name = "Iin", .editId = 1040, .label = "电流平均值(A)", .labelId = 1298,
                                 .layoutNo = 22, .groupId = 1072, .startsEmpty = true, .result = true}},
    {.member = &R::Ipkp, .info = {.name = "Ipkp", .editId = 1041, .label = "电流峰值(A)", .labelId = 1293,
                                  .layoutNo = 23, .groupId = 1072, .startsEmpty = true, .result = true}},
    {.member = &R::Irmsp, .info = {.name = "Irmsp", .editId = 1042, .label = "电流有效值(A)", .labelId = 1262,
                                   .layoutNo = 24, .groupId = 1072, .startsEmpty = true, .result = true}},
    {.member = &R::Iswe, .info = {.name = "Iswe", .editId = 1061, .label = "Isw=10*Irms(A)", .labelId = 1299,
                                  .layoutNo = 25, .groupId = 1072, .startsEmpty = true, .result = true}},
    {.member = &R::Ton, .info = {.name = "Ton", .editId = 1058, .label = "导通时间Max(uS)", .labelId = 1278,
                                 .layoutNo = 26, .groupId = 1072, .startsEmpty = true, .result = true}},
    {.member = &R::Cin, .info = {.name = "Cin", .editId = 1059, .label = "输入电容>(μF)", .labelId = 1300,
                                 .layoutNo = 27, .groupId = 1072, .startsEmpty = true, .result = true}},
    {.member = &R::Ae, .info = {.name = "Ae", .editId = 1029, .label = "Ae(mm2)", .labelId = 1258,
                                .layoutNo = 28, .groupId = 1071, .startsEmpty = true, .optional = true}},
    {.member = &R::Le, .info = {.name = "Le", .editId = 1031, .label = "Le(mm)", .labelId = 1066,
                                .layoutNo = 29, .groupId = 1071, .startsEmpty = true, .optional = true}},
    {.member = &R::Bpk, .info = {.name = "Bpk", .editId = 1033, .label = "峰值磁密(GS)", .labelId = 1270,
                                 .layoutNo = 30, .groupId = 1071}},
    {.member = &R::Bsat, .info = {.name = "Bsat", .editId = 1032, .label = "饱和磁密(GS)", .labelId = 1271,
                                  .layoutNo = 31, .groupId = 1071}},
    {.member = &R::Irmss, .info = {.name = "Irmss", .editId = 1062, .label = "电流有效值(A)", .labelId = 1263,
                                   .layoutNo = 32, .groupId = 1073, .startsEmpty = true, .result = true}},
    {.member = &R::Ipks, .info = {.name = "Ipks", .editId = 1063, .label = "电流峰值(A)", .labelId = 1294,
                                  .layoutNo = 33, .groupId = 1073, .startsEmpty = true, .result = true}},
    {.member = &R::Vdm, .info = {.name = "Vdm", .editId = 1064, .label = "二极管耐压 >(V)", .labelId = 1283,
                                 .layoutNo = 34, .groupId = 1073, .startsEmpty = true, .result = true}},
    {.member = &R::Idm, .info = {.name = "Idm", .editId = 1065, .label = "二极管电流 >(A)", .labelId = 1301,
                                 .layoutNo = 35, .groupId = 1073, .startsEmpty = true, .result = true}},
    {.member = &R::Co, .info = {.name = "Co", .editId = 1067, .label = "输出电容>(μF)", .labelId = 1284,
                                .layoutNo = 36, .groupId = 1073, .startsEmpty = true, .result = true}},
    {.member = &R::Vcm, .info = {.name = "Vcm", .editId = 1068, .label = "输出电容耐压>(V)", .labelId = 1302,
                                 .layoutNo = 37, .groupId = 1073, .startsEmpty = true, .result = true}},
    {.member = &R::Per, .info = {.name = "Per", .editId = 1048, .label = "漏感占一次百分比(%)", .labelId = 1303,
                                 .layoutNo = 38, .groupId = 1074}},
    {.member = &R::Clk, .info = {.name = "Clk", .editId = 1056, .label = "漏感吸收电容>(nF)", .labelId = 1304,
                                 .layoutNo = 39, .groupId = 1074, .startsEmpty = true, .result = true}},
    {.member = &R::Rlk, .info = {.name = "Rlk", .editId = 1057, .label = "漏感吸收电阻(KΩ)", .labelId = 1305,
                                 .layoutNo = 40, .groupId = 1074, .startsEmpty = true, .result = true}},
};
constexpr auto kFields = InfosOf(kEntries);

constexpr std::string_view kResults[] = {"Lp",  "Ls",  "Np",  "Ns",   "Dp",  "Ds",  "Zc",
                                         "Ipkp", "Irmsp", "Iin", "Iswe", "Ton", "Ipks", "Irmss",
                                         "Vdm", "Idm", "Co",  "Vcm",  "Rlk", "Clk", "Cin"};

constexpr GroupBoxInfo kGroups[] = {
    {1069, "设计条件", GroupColour::Red},
    {1070, "变压器参数", GroupColour::Blue},
    {1072, "初级参数", GroupColour::Blue},
    {1073, "次级参数", GroupColour::Blue},
    {1071, " 请输入磁芯参数再继续验证", GroupColour::Red},
    {1074, "漏感吸收(RCD)", GroupColour::Red},
    {1051, "估算所需磁芯体积Ve=Ae*Le", GroupColour::Blue},
    {1078, "", GroupColour::Default},
};

constexpr std::string_view kCoreOptional[] = {"Ve", "Ae", "Le"};
constexpr std::string_view kCoreRestore[] = {"Ae", "Le"};
constexpr std::string_view kCoreHeld[] = {"Ae", "Le"};
constexpr std::string_view kCoreData[] = {"Ae", "Le"};
constexpr std::string_view kVe[] = {"Ve"};
constexpr std::string_view kClamp[] = {"Rlk", "Clk"};

constexpr ActionInfo kActions[] = {
    {.buttonId = 3, .buttonText = "计算磁芯(&C)", .zeroed = kResults, .optional = kCoreOptional,
     .restoreEmpty = kCoreRestore, .emptiedAtEnd = kResults, .incompleteMessage = "请输入完整的设计条件！！",
     .held = kCoreHeld, .afterFormula = AfterFormula::FinishOnSuccess},
    {.buttonId = 4, .buttonText = "验证(&R)", .requiredTexts = kCoreData, .requiredMessage = "请先输入你选择的磁芯参数！",
     .zeroed = kResults, .optional = kVe, .restoreEmpty = kVe, .emptiedAtEnd = kClamp,
     .incompleteMessage = "请输入完整的设计条件!", .held = kVe, .afterFormula = AfterFormula::FinishOnSuccess},
    {.buttonId = 1047, .buttonText = "计算(&K)", .zeroed = kClamp, .optional = kVe, .restoreEmpty = kVe,
     .incompleteMessage = " 请输入完整的设计条件!", .afterFormula = AfterFormula::FinishAlways},
};

constexpr PictureInfo kPictures[] = {
    {.resource = 166, .width = 270, .height = 154, .x = 432, .y = 20, .frameId = 1078,
     .extraWidth = 0, .extraHeight = 10},
};

const DesignerInfo kInfo{.className = "CFlybackDlg", .dialogId = 129, .resourceCaption = "单端反激变换器  Flyback",
                         .captionBase = "反激变换器 Flyback", .captionStyle = formula::CaptionStyle::Standard,
                         .layoutFile = scripting::kFlybackLayout, .fields = kFields, .results = kResults,
                         .groups = kGroups, .actions = kActions, .pictures = kPictures, .defaultButton = 0};


// The conditions in double precision; every formula works on these.
struct In {
    explicit In(const R& r)
        : Po(r.Po), Vo(r.Vo), Eff(r.Eff), VacMin(r.VacMin), VacMax(r.VacMax), Vswm(r.Vswm),
          Vswr(r.Vswr), f(r.f), Vdf(r.Vdf), rr(r.r), Ptd(r.Ptd), Cmil(r.Cmil), Vopp(r.Vopp),
          Ae(r.Ae), Le(r.Le), Bpk(r.Bpk), Bsat(r.Bsat), Per(r.Per)
    {
    }
    double Po, Vo, Eff, VacMin, VacMax, Vswm, Vswr, f, Vdf, rr, Ptd, Cmil, Vopp, Ae, Le, Bpk,
        Bsat, Per;
};

// Reflected voltage the switch rating leaves: (Vswm − Vswr − √2·VacMax) / 1.4.
double ReflectedVoltage(const In& x) { return (x.Vswm - x.Vswr - eng::kSqrt2Written * x.VacMax) / 1.4; }


// Input capacitor in µF for the lowest input, the same in both modes.
double InputCapacitor(const In& x)
{
    const double vpk = eng::kSqrt2Written * x.VacMin;
    return (x.Po * 0.3 * 100 / x.Eff * 1e6) / (50 * (vpk * vpk * vpk) * 0.05 * 0.05);
}

// Air gap in mm from the turns, the inductance and the core: 0.0251327408 is 8π·10⁻³, the
// permeability of free space with the unit factors of the formula.
double AirGap(const In& x, double Np, double Lp)
{
    const double J = x.Le / 10;
    const double X = Np * (eng::Cm2FromMm2(x.Ae) * 0.0251327408 * 0.001 * Np) / (J * Lp * 0.1 * 0.00001);
    return (J * X - J) * 10 / 2000;
}

// Output capacitor for the ripple of the secondary peak current, and its voltage rating.
void OutputCapacitor(R& r, const In& x, double Ipks)
{
    r.Co = Store(50 / (x.Vopp * 2 * 0.001 / (Ipks - x.Po / x.Vo)));
    r.Vcm = Store(eng::kVoltageRatingMargin * x.Vo);
}

// Secondary turns up to the next whole number, then the primary turns n·Ns to the nearest
// whole number with an exact 0.5 going down. Gives back Np.
double Turns(R& r, double N, double n)
{
    const double Ns = Set(r.Ns, eng::RoundUpTurns(N / n));
    return Set(r.Np, eng::RoundHalfDown(n * Ns));
}

void VerifyCcm(R& r, MessageSink& sink)
{
    const In x(r);
    const double Iin = Set(r.Iin, x.Po * 100 / x.Eff / (eng::kSqrt2Written * x.VacMin));
    const double n = ReflectedVoltage(x) / (x.Vo + x.Vdf);
    const double Io = x.Po / x.Vo;
    const double D = Iin / (Iin + Io / n);
    const double Ipkp = Set(r.Ipkp, (1 + x.rr / 2) * Io / (1 - D) / n);
    const double Irmsp = Set(r.Irmsp, std::sqrt(D) * Ipkp / (1 + x.rr / 2));
    r.Iswe = Store(10 * Irmsp);
    const double Ton = Set(r.Ton, D / (x.f * eng::kHzPerKHz) * 1e6);
    r.Cin = Store(InputCapacitor(x));
    const double W = eng::kSqrt2Written * x.VacMin * Ton;  // volt-microseconds
    const double Ia = Io / (1 - D);
    const double Lp = Set(r.Lp, W / ((Ia / n) * x.rr));
    r.Ls = Store(Lp / (n * n));
    const double Irmss = Set(r.Irmss, std::sqrt(1 - D) * Ia);
    const double Ipks = Set(r.Ipks, Ia * (x.rr / 2 + 1));
    r.Dp = Store(eng::WireDiameterMm(x.Cmil, Irmsp));
    r.Ds = Store(eng::WireDiameterMm(x.Cmil, Irmss));
    r.Vdm = Store((eng::kSqrt2Written * x.VacMax / n + x.Vo) * eng::kVoltageRatingMargin);
    r.Idm = Store(2 * Irmss);
    const double N = (2 / x.rr + 1) * (W * 1e-6) / (2 * x.Bpk * eng::Cm2FromMm2(x.Ae) * 1e-8);
    const double Np = Turns(r, N, n);
    const double B = (2 / x.rr + 1) * (W * 1e-6) / (Np * 2 * eng::Cm2FromMm2(x.Ae) * 1e-8);
    if (B > x.Bsat)
        sink.show("注意：实际磁通密度峰值已经超过最大值！");
    r.Zc = Store(AirGap(x, Np, Lp));
    OutputCapacitor(r, x, Ipks);
}

void VerifyDcm(R& r)
{
    const In x(r);
    const double eta = x.Eff / 100;
    const double n = ReflectedVoltage(x) / (x.Vo + x.Vdf);
    const double Io = x.Po / x.Vo;
    const double s = std::sqrt(eta);
    const double D = (1 - x.Ptd * 0.01) * s * x.Vo * n / (s * x.Vo * n + eng::kSqrt2Written * x.VacMin * eta);
    const double Ipks = Set(r.Ipks, 2 * Io / ((1 - D) - x.Ptd * 0.01));
    const double Ipkp = Set(r.Ipkp, 2 * x.Po / (eta * eng::kSqrt2Written * x.VacMin * D));
    const double Ton = Set(r.Ton, D * 1e6 / (x.f * eng::kHzPerKHz));
    const double Lp = Set(r.Lp, (eng::kSqrt2Written * x.VacMin * 1e6 * D / (x.f * eng::kHzPerKHz)) / Ipkp);
    r.Iin = Store((x.Po * 100 / x.Eff) / (eng::kSqrt2Written * x.VacMin));
    const double Irmsp = Set(r.Irmsp, std::sqrt(D) * Ipkp / std::sqrt(3.0));
    r.Dp = Store(eng::WireDiameterMm(x.Cmil, Irmsp));
    r.Iswe = Store(10 * Irmsp);
    r.Cin = Store(InputCapacitor(x));
    const double Irmss = Set(r.Irmss, std::sqrt((1 - D) - x.Ptd * 0.01) * Ipks / std::sqrt(3.0));
    r.Ds = Store(eng::WireDiameterMm(x.Cmil, Irmss));
    r.Vdm = Store((eng::kSqrt2Written * x.VacMax / n + x.Vo) * eng::kVoltageRatingMargin);
    r.Idm = Store(2 * Irmss);
    OutputCapacitor(r, x, Ipks);
    r.Ls = Store(Lp / (n * n));
    const double N = eng::kSqrt2Written * x.VacMin * 10000 * Ton / (x.Bpk * x.Ae);
    const double Np = Turns(r, N, n);
    r.Zc = Store(AirGap(x, Np, Lp));
}

} // namespace

const DesignerInfo& FlybackInfo() { return kInfo; }

std::vector<BoundField> Bind(FlybackRecord& r) { return BindEntries(kEntries, kFields, r); }
VariableTable Variables(FlybackRecord& r) { return ToVariables(Bind(r)); }

std::vector<std::string> NonFiniteResults(const FlybackRecord& r)
{
    FlybackRecord copy = r;
    return NonFiniteOf(kInfo, Bind(copy));
}

std::string_view FormulaFile(FlybackMode mode)
{
    return mode == FlybackMode::CCM ? scripting::kCcmFlybackFormulas : scripting::kDcmFlybackFormulas;
}

FlybackModeTexts FlybackSystemTexts(FlybackMode mode)
{
    if (mode == FlybackMode::CCM)
        return {"估算所需磁芯体积Ve=Ae*Le", "磁芯体积Ve(mm2)", "(铁氧体)经验公式"};
    return {"估算所需磁芯面积乘积Ae*Aw", "磁芯面积乘积(mm4)", "(铁氧体)经验公式"};
}

int FlybackEnabledBox(FlybackMode mode) { return mode == FlybackMode::CCM ? 1025 : 1026; }
int FlybackDisabledBox(FlybackMode mode) { return mode == FlybackMode::CCM ? 1026 : 1025; }

bool CoreStep(FlybackRecord& r, FlybackMode mode, MessageSink& sink)
{
    const In x(r);
    if (mode == FlybackMode::CCM) {
        r.Ve = Store((x.rr + 2) * (x.rr + 2) / x.rr * 0.7 * (x.Po * 100 / x.Eff / x.f) * 1000);
        return true;
    }
    const double Vr = ReflectedVoltage(x);
    const double D = Vr * (1 - x.Ptd * 0.01) / (eng::kSqrt2Written * x.VacMin + Vr);
    if (x.Ptd < 20)
        sink.show("提示：死区时间建议设置大于工作周期的20%，以保证工作于断续模式 ！");
    r.Ve = Store(x.Po * 1e6 /
                 (std::sqrt(3 / D) * (x.Eff * 0.01 * 1500 * 0.0001) * x.f * (197353 / x.Cmil)));
    return true;
}

bool Verify(FlybackRecord& r, FlybackMode mode, MessageSink& sink)
{
    if (mode == FlybackMode::CCM)
        VerifyCcm(r, sink);
    else
        VerifyDcm(r);
    return true;
}

bool SnubberHasInductance(const FlybackRecord& r, MessageSink& sink)
{
    if (r.Lp != 0)
        return true;
    sink.show("没有足够的信息，请先计算电感量！");
    return false;
}

// The clamp resistor from its energy balance. The clamp sits at Vc and the turns ratio was chosen
// for the reflected voltage Vr = Vc / 1.4, so it takes P = ½ · Llk · Ipkp² · f · Vc / (Vc − Vr)
// and Rlk = Vc² / P = 2 · Vc · (Vc − Vr) / (Llk · Ipkp² · f) = Vc² · 2 · (1 − 1/1.4) / (Llk ·
// Ipkp² · f); the constant below is that 2 · (1 − 1/1.4), with kΩ's 1/1000.
bool Snubber(FlybackRecord& r)
{
    const In x(r);
    const double Ipkp = r.Ipkp;
    const double Lp = r.Lp;
    const double Vc = x.Vswm - x.Vswr - eng::kSqrt2Written * x.VacMax;  // clamp voltage
    const double Rlk = Set(r.Rlk, Vc * Vc * 0.0005714285714285714 /
                                      (Ipkp * Ipkp * Lp * 1e-6 * x.Per * 0.01 * x.f * eng::kHzPerKHz));
    r.Clk = Store(Vc * 1e9 / (Vc * 0.1 * Rlk * 1000 * x.f * eng::kHzPerKHz));
    return true;
}

void ChangeMode(FlybackRecord& r)
{
    for (float R::*m : {&R::Ae,   &R::Clk,  &R::Co,  &R::Iin,   &R::Idm, &R::Ipkp,
                        &R::Irmsp, &R::Ipks, &R::Iswe, &R::Irmss, &R::Le,  &R::Lp,
                        &R::Ls,   &R::Np,   &R::Ns,  &R::Zc,    &R::Rlk, &R::Dp,
                        &R::Ds,   &R::Ton,  &R::Ve,  &R::Vcm,   &R::Vdm, &R::Cin})
        r.*m = 0;
}

} // namespace designers
