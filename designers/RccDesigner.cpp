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

// Rows: name, edit box, label, label window, layout number, group, starts empty, result,
// optional.
constexpr FieldEntry<R> kEntries[] = {
    {{"VacMin", 1027, "最低交流输入(V)", 1248, 1, 1090, false, false, false}, &R::VacMin},
    {{"VacMax", 1028, "最高交流输入(V)", 1249, 2, 1090, false, false, false}, &R::VacMax},
    {{"Vo", 1029, "输出电压(V)", 1250, 3, 1090, false, false, false}, &R::Vo},
    {{"IoMax", 1030, "最大负载电流(A)", 1267, 4, 1090, false, false, false}, &R::IoMax},
    {{"IoMin", 1052, "最小负载电流(A)", 1287, 5, 1090, false, false, false}, &R::IoMin},
    {{"fMin", 1031, "最低频率(KHz)", 1288, 6, 1090, false, false, false}, &R::fMin},
    {{"Eff", 1032, "效率(%)", 1253, 7, 1090, false, false, false}, &R::Eff},
    {{"Vswm", 1033, "开关管耐压(V)", 1281, 8, 1090, false, false, false}, &R::Vswm},
    {{"Vswr", 1034, "耐压余量(V)", 1290, 9, 1090, false, false, false}, &R::Vswr},
    {{"Vsw", 1043, "开关管压降(V)", 1268, 10, 1090, false, false, false}, &R::Vsw},
    {{"Vdf", 1044, "二极管压降(V)", 1254, 11, 1090, false, false, false}, &R::Vdf},
    {{"Bpk", 1045, "峰值磁密(GS)", 1270, 12, 1090, false, false, false}, &R::Bpk},
    {{"Ae", 1046, "磁芯面积Ae(mm2)", 1258, 13, 1090, false, false, false}, &R::Ae},
    {{"Cmil", 1047, "电流密度(cmil/A)", 1257, 14, 1090, false, false, false}, &R::Cmil},
    {{"Lp", 1091, "初级电感量(μH)", 1291, 15, 1092, true, true, false}, &R::Lp},
    {{"Ls", 1035, "次级电感量(μH)", 1292, 16, 1092, true, true, false}, &R::Ls},
    {{"Ipkp", 1036, "初级电流峰值(A)", 1293, 17, 1092, true, true, false}, &R::Ipkp},
    {{"Ipks", 1037, "次级电流峰值(A)", 1294, 18, 1092, true, true, false}, &R::Ipks},
    {{"Irmsp", 1038, "初级电流有效值(A)", 1262, 19, 1092, true, true, false}, &R::Irmsp},
    {{"Irmss", 1039, "次级电流有效值(A)", 1263, 20, 1092, true, true, false}, &R::Irmss},
    {{"Np", 1040, "初级匝数NP(Ts)", 1259, 21, 1092, true, true, false}, &R::Np},
    {{"Ns", 1041, "次级匝数NS(Ts)", 1247, 22, 1092, true, true, false}, &R::Ns},
    {{"Dp", 1042, "初级线径(mm)", 1260, 23, 1092, true, true, false}, &R::Dp},
    {{"Ds", 1048, "次级线径(mm)", 1261, 24, 1092, true, true, false}, &R::Ds},
    {{"fMax", 1049, "Imin处最大频率(KHz)", 1295, 25, 1092, true, true, false}, &R::fMax},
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
    {3, "计算(&C)", {}, {}, kResults, {}, {}, {}, " 请输入完整的设计条件！", {},
     AfterFormula::FinishOnSuccess},
};

constexpr PictureInfo kPictures[] = {{209, 234, 129, 254, 19, 1093, 1, 10}};


const DesignerInfo kInfo{"CRccDlg", 134,      "Ringing choke converter", "Ringing Choke Converter",
                         formula::CaptionStyle::Rcc, scripting::kRccLayout, kFields, kResults, kGroups,
                         {},        kActions, kPictures, 3};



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
