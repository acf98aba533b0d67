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

// Rows: name, edit box, label, label window, layout number, group, starts empty, result,
// optional.
constexpr FieldEntry<R> kEntries[] = {
    {{"Po", 1016, "输出功率(W)", 1296, 1, 1069, false, false, false}, &R::Po},
    {{"Vo", 1017, "输出电压(V)", 1250, 2, 1069, false, false, false}, &R::Vo},
    {{"Eff", 1019, "效率(%)", 1253, 3, 1069, false, false, false}, &R::Eff},
    {{"VacMin", 1020, "最低交流输入(V)", 1248, 4, 1069, false, false, false}, &R::VacMin},
    {{"VacMax", 1021, "最高交流输入(V)", 1249, 5, 1069, false, false, false}, &R::VacMax},
    {{"Vswm", 1023, "开关管耐压(V)", 1281, 6, 1069, false, false, false}, &R::Vswm},
    {{"Vswr", 1055, "耐压裕量>30(V)", 1290, 7, 1069, false, false, false}, &R::Vswr},
    {{"f", 1024, "开关频率(kHz)", 1252, 8, 1069, false, false, false}, &R::f},
    {{"Vdf", 1030, "输出整流管压降(V)", 1254, 9, 1069, false, false, false}, &R::Vdf},
    {{"r", 1025, "纹波率(仅CCM)", 1216, 10, 1069, false, false, false}, &R::r},
    {{"Ptd", 1026, "死区时间(T%)", 1215, 11, 1069, false, false, false}, &R::Ptd},
    {{"Cmil", 1027, "电流密度(cmil/A)", 1257, 12, 1069, false, false, false}, &R::Cmil},
    {{"Vopp", 1060, "输出纹波电压(mV)", 1272, 13, 1069, false, false, false}, &R::Vopp},
    {{"Ve", 1049, "磁芯体积Ve(mm3)", 1052, 14, 1051, true, false, true}, &R::Ve},
    {{"Lp", 1022, "初级电感量(μH)", 1291, 15, 1070, true, true, false}, &R::Lp},
    {{"Ls", 1028, "次级电感量(μH)", 1292, 16, 1070, true, true, false}, &R::Ls},
    {{"Np", 1034, "初级匝数NP(Ts)", 1259, 17, 1070, true, true, false}, &R::Np},
    {{"Ns", 1036, "次级匝数NS(Ts)", 1247, 18, 1070, true, true, false}, &R::Ns},
    {{"Dp", 1037, "初级线径(mm)", 1260, 19, 1070, true, true, false}, &R::Dp},
    {{"Ds", 1038, "次级线径(mm)", 1261, 20, 1070, true, true, false}, &R::Ds},
    {{"Zc", 1039, "气隙长度(mm)", 1297, 21, 1070, true, true, false}, &R::Zc},
    {{"Iin", 1040, "电流平均值(A)", 1298, 22, 1072, true, true, false}, &R::Iin},
    {{"Ipkp", 1041, "电流峰值(A)", 1293, 23, 1072, true, true, false}, &R::Ipkp},
    {{"Irmsp", 1042, "电流有效值(A)", 1262, 24, 1072, true, true, false}, &R::Irmsp},
    {{"Iswe", 1061, "Isw=10*Irms(A)", 1299, 25, 1072, true, true, false}, &R::Iswe},
    {{"Ton", 1058, "导通时间Max(uS)", 1278, 26, 1072, true, true, false}, &R::Ton},
    {{"Cin", 1059, "输入电容>(μF)", 1300, 27, 1072, true, true, false}, &R::Cin},
    {{"Ae", 1029, "Ae(mm2)", 1258, 28, 1071, true, false, true}, &R::Ae},
    {{"Le", 1031, "Le(mm)", 1066, 29, 1071, true, false, true}, &R::Le},
    {{"Bpk", 1033, "峰值磁密(GS)", 1270, 30, 1071, false, false, false}, &R::Bpk},
    {{"Bsat", 1032, "饱和磁密(GS)", 1271, 31, 1071, false, false, false}, &R::Bsat},
    {{"Irmss", 1062, "电流有效值(A)", 1263, 32, 1073, true, true, false}, &R::Irmss},
    {{"Ipks", 1063, "电流峰值(A)", 1294, 33, 1073, true, true, false}, &R::Ipks},
    {{"Vdm", 1064, "二极管耐压 >(V)", 1283, 34, 1073, true, true, false}, &R::Vdm},
    {{"Idm", 1065, "二极管电流 >(A)", 1301, 35, 1073, true, true, false}, &R::Idm},
    {{"Co", 1067, "输出电容>(μF)", 1284, 36, 1073, true, true, false}, &R::Co},
    {{"Vcm", 1068, "输出电容耐压>(V)", 1302, 37, 1073, true, true, false}, &R::Vcm},
    {{"Per", 1048, "漏感占一次百分比(%)", 1303, 38, 1074, false, false, false}, &R::Per},
    {{"Clk", 1056, "漏感吸收电容>(nF)", 1304, 39, 1074, true, true, false}, &R::Clk},
    {{"Rlk", 1057, "漏感吸收电阻(KΩ)", 1305, 40, 1074, true, true, false}, &R::Rlk},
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
    {3, "计算磁芯(&C)", {}, {}, kResults, kCoreOptional, kCoreRestore, kResults,
     "请输入完整的设计条件！！", kCoreHeld, AfterFormula::FinishOnSuccess},
    {4, "验证(&R)", kCoreData, "请先输入你选择的磁芯参数！", kResults, kVe, kVe, kClamp,
     "请输入完整的设计条件!", kVe, AfterFormula::FinishOnSuccess},
    {1047, "计算(&K)", {}, {}, kClamp, kVe, kVe, {}, " 请输入完整的设计条件!", {},
     AfterFormula::FinishAlways},
};

constexpr PictureInfo kPictures[] = {{166, 270, 154, 432, 20, 1078, 0, 10}};

const DesignerInfo kInfo{
    "CFlybackDlg",      129, "单端反激变换器  Flyback", "反激变换器 Flyback", formula::CaptionStyle::Standard,
    scripting::kFlybackLayout, kFields, kResults, kGroups, {}, kActions, kPictures, 0};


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
