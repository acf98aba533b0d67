// The flyback design engine: the worked design after opening, figures computed independently by
// reference.py (kept beside this file; its printed rows are the expected values below), messages,
// turn rounding and the valley search.

#include "flyback/FlybackDesign.h"
#include "platform/common/MessageSink.h"
#include "platform/numeric/NumberText.h"

#include "FloatAgreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using D = FlybackDesign;
using Field = float FlybackDesign::*;

// Infinity equals itself, so a result divided by zero can be checked against this with EXPECT_EQ.
// NaN is unequal even to itself, which is why the non-finite cases below use std::isnan for it.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Texts are compared byte for byte. This one and the next differ only in their last character, so
// merging them into one constant would break the checks of PWM or those of RCC and PSR.
const std::string kClampPwm = "错误：漏感尖峰电压小于了次级折射电压！";
const std::string kClampBoundary = "错误：漏感尖峰电压小于了次级折射电压!";
const std::string kDmaxRange = "Error:Dmax超过范围!";
const std::string kFlux = "注意：实际磁通密度峰值已经超过最大值！";

// Reduces the recorded messages to their texts, in the order they were sent, so a test can compare
// one vector and check content, count and order together. On the way it checks that no message
// carries a title or an icon.
std::vector<std::string> Texts(const RecordingSink& sink)
{
    std::vector<std::string> out;
    for (const Message& m : sink.messages) {
        // EXPECT rather than ASSERT: a wrong title or icon is reported with the text it belongs
        // to, and the remaining messages are still collected. ASSERT would not compile here,
        // because it returns void from a function that returns a vector.
        EXPECT_EQ(m.title, "") << m.text;
        EXPECT_EQ(m.icon, MsgIcon::None) << m.text;
        out.push_back(m.text);
    }
    return out;
}

// A record as the designer opens it: byte 5 handed over, defaults, the first run.
FlybackDesign Opened(FlybackOpener opener, char variantByte, RecordingSink& sink,
                     bool* result = nullptr)
{
    FlybackDesign d;
    // Initialise loads the defaults and makes the first calculation, so the returned record
    // already holds results, and sink holds whatever that run reported. Tests about a later run
    // therefore pass a second sink to that run.
    const bool ok = d.Initialise(opener, variantByte, sink);
    if (result)
        *result = ok;
    return d;
}

// Unlike Opened, this makes no calculation and takes the default set and the variant separately.
// That allows pairs such as set A with RCC, and the results compared afterwards come from the
// test's own Calculate call.
FlybackDesign Defaults(FlybackOpener opener, FlybackVariant variant)
{
    FlybackDesign d;
    d.SetDefaults(opener);
    // Assigned after SetDefaults, so that the variant asked for holds whatever the defaults put
    // there.
    d.Variant = variant;
    return d;
}

// A float result against its worked figure (FloatAgreement.h).
void ExpectFloat(float actual, float expected, const char* what)
{
    // The permitted difference is defined in FloatAgreement.h, in one place for all reference
    // figures. EXPECT_TRUE alone would print only false, so the field name is streamed in to make
    // a failure readable.
    EXPECT_TRUE(floatcmp::AgreesAsFloat(actual, expected)) << what;
}

// Turns a member pointer back into a name for failure messages. Member pointers can be compared
// for equality but have no ordering, so the table is searched from the start instead of being a
// sorted map.
const char* FieldName(Field f)
{
    struct Named { Field field; const char* name; };
    // A field added to the expected figures should be added here too. Without an entry it is still
    // compared correctly, but a failure is reported under the name "?".
    static const Named names[] = {
        {&D::VdcMin, "VdcMin"}, {&D::Cin, "Cin"}, {&D::PerVinpp, "PerVinpp"}, {&D::Vor, "Vor"},
        {&D::Dmax, "Dmax"}, {&D::Vswy, "Vswy"}, {&D::Iin, "Iin"}, {&D::Ipkp, "Ipkp"},
        {&D::Irmsp, "Irmsp"}, {&D::Ipks, "Ipks"}, {&D::Irmss, "Irmss"}, {&D::Lp, "Lp"},
        {&D::Ls, "Ls"}, {&D::Np, "Np"}, {&D::Ns, "Ns"}, {&D::Nf, "Nf"}, {&D::dp, "dp"},
        {&D::ds, "ds"}, {&D::Lgap, "Lgap"}, {&D::Rlk, "Rlk"}, {&D::Clk, "Clk"}, {&D::Isw, "Isw"},
        {&D::VDon, "VDon"}, {&D::IDout, "IDout"}, {&D::VCout, "VCout"}, {&D::Co, "Co"},
        {&D::ESR, "ESR"}, {&D::Vf, "Vf"}, {&D::Tdie, "Tdie"}, {&D::Rsense, "Rsense"},
    };
    for (const Named& n : names) {
        if (n.field == f)
            return n.name;
    }
    return "?";
}

struct Expected {
    Field field;
    // The reference rows give up to nine significant digits, which is enough to identify one
    // particular float, so the decimal notation adds no error of its own to the comparison.
    float value;
};

// ---------------------------------------------------------------------------------------------
// The design right after the designer opens from the flyback button (set A, DutyGiven, CCM), with
// the figures the design notes give for it; the clamp from its energy balance, worked by hand:
// Llk = 5 % of 265.617 µH, Ipkp = 2.97049 A, 100 kHz: P = ½ · 13.281e-6 · 2.97049² · 1e5 · 105 /
// (105 − 44.886) = 10.234 W, Rlk = 105² / P = 1.0772 KΩ, Clk = 1e9 / (0.03 · 1077.2 · 1e5) nF.

TEST(FlybackWorkedCase, OpeningFromTheFlybackButton)
{
    RecordingSink sink;
    bool ok = false;
    const FlybackDesign d = Opened(FlybackOpener::FlybackButton, '0', sink, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(sink.messages.empty()); // no clamp message, no flux warning (Bact ≈ 2388 < 3000)
    EXPECT_EQ(d.Variant, FlybackVariant::PWM);

    // Each figure has its own absolute tolerance, matched to the digits its source gives: 0.05 for
    // a Cin quoted as 107.2, for example. A tolerance of 0 asks for the exact value, which is
    // right for turns because they are whole numbers.
    const struct { Field field; double value; double tol; } figures[] = {
        {&D::VdcMin, 90 * 1.414 * 0.62, 1e-4},
        {&D::Cin, 107.2, 0.05},
        {&D::Iin, 0.9506, 5e-5},
        {&D::Vor, 44.89, 0.005},
        {&D::Vswy, 600 - 381.78 - 105, 1e-4},
        {&D::Ipkp, 2.971, 1e-3}, // 2.97049
        {&D::Lp, 265.6, 0.05},
        {&D::Ipks, 10.42, 0.005},
        {&D::Ns, 8, 0},
        {&D::Np, 28, 0},
        {&D::Lgap, 0.41, 0.005},
        {&D::Rlk, 1.0772, 5e-5},
        {&D::Clk, 309.43, 0.005},
        {&D::Nf, 4, 0},
        {&D::Vf, 6.0, 1e-6},
    };
    // Member access with a dot binds tighter than the pointer-to-member operator, so this reads as
    // d.*(f.field) and needs no parentheses.
    for (const auto& f : figures)
        EXPECT_NEAR(d.*f.field, f.value, f.tol) << FieldName(f.field);
    // The ratio has no field in this table, so it is rebuilt from the reflected voltage: 44.886 /
    // (12 + 0.8) = 3.507. The whole turns above follow from it: 8 × 3.507 = 28.05, stored as 28.
    EXPECT_NEAR(d.Vor / (d.Vo + d.Vdo), 3.507, 5e-4); // the turns ratio n
}

// ---------------------------------------------------------------------------------------------
// Every variant, mode and kind against figures computed independently (tests/flyback/reference.py).

struct FigureCase {
    const char* name;
    FlybackOpener opener; // the default set: A for the flyback button, B otherwise
    FlybackVariant variant;
    CalcKind kind;
    // Applied after the defaults and before the calculation, so each row states only the inputs in
    // which it differs from its default set.
    std::function<void(FlybackDesign&)> change;
    // The return value expected from Calculate. It is false in the one row whose Vor ends above
    // Vz; a field may be negative or odd without affecting it.
    bool result;
    // Only the fields listed are compared. The PWM rows leave out Tdie and Rsense, and the RCC
    // rows leave out Nf, Vf and Rsense, because those variants do not produce them.
    std::vector<Expected> expected;
};

// The opener selects the default set here and nothing else, since Defaults overwrites the variant.
// RccButton stands for set B; SchemeList loads the same one.
const auto kA = FlybackOpener::FlybackButton;
const auto kB = FlybackOpener::RccButton;
const auto kPwm = FlybackVariant::PWM;
const auto kRcc = FlybackVariant::RCC;
const auto kPsr = FlybackVariant::PSR;
const auto kDuty = CalcKind::DutyGiven;
const auto kVor = CalcKind::VorGiven;

// The table is a local static, built on the first call and then shared by reference, so the rows
// and their std::function members are not rebuilt or copied for the loop that reads them.
const std::vector<FigureCase>& FigureCases()
{
    // The peak secondary current shows how the variants part. PWM in CCM gives Io / (1 − Dmax) ·
    // (1 + r / 2) = 5 / 0.6 · 1.25 = 10.4167 A, RCC gives 2 · Io / (1 − Dmax) = 2 / 0.6 = 3.3333
    // A, and PSR gives 2 · Io / TdT = 2 / 0.45 = 4.4444 A. A change to one variant's formula
    // should therefore move only that variant's rows.
    static const std::vector<FigureCase> cases = {
        {"PwmCcmDutyGiven", kA, kPwm, kDuty, [](D&) {},
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 107.2024f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 44.8860168f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.950555921f}, {&D::Ipkp, 2.97048712f}, {&D::Irmsp, 1.5029608f},
                {&D::Ipks, 10.416667f}, {&D::Irmss, 6.45497227f}, {&D::Lp, 265.617035f},
                {&D::Ls, 21.6000004f}, {&D::Np, 28.0f}, {&D::Ns, 8.0f},
                {&D::dp, 0.622785389f}, {&D::ds, 1.29065979f}, {&D::Lgap, 0.40967527f},
                {&D::Rlk, 1.07724261f}, {&D::Clk, 309.432007f}, {&D::Isw, 15.0296078f},
                {&D::VDon, 145.045166f}, {&D::IDout, 12.9099445f}, {&D::VCout, 14.3999996f},
                {&D::Co, 2708.3335f}, {&D::ESR, 0.0184615366f}, {&D::Nf, 4.0f},
                {&D::Vf, 6.0f},
            }},
        {"PwmCcmVorGiven", kA, kPwm, kVor, [](D& d) { d.Vor = 60; d.r = 0.8f; },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 107.2024f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 60.0f}, {&D::Dmax, 0.471220136f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.950555921f}, {&D::Ipkp, 2.8241117f}, {&D::Irmsp, 1.38473213f},
                {&D::Ipks, 13.2380228f}, {&D::Irmss, 6.87594748f}, {&D::Lp, 230.389999f},
                {&D::Ls, 10.4853048f}, {&D::Np, 23.0f}, {&D::Ns, 5.0f},
                {&D::dp, 0.597788393f}, {&D::ds, 1.33208168f}, {&D::Lgap, 0.312473983f},
                {&D::Rlk, 1.02857137f}, {&D::Clk, 324.074097f}, {&D::Isw, 13.8473215f},
                {&D::VDon, 112.135681f}, {&D::IDout, 13.751895f}, {&D::VCout, 14.3999996f},
                {&D::Co, 4119.01123f}, {&D::ESR, 0.0121388352f}, {&D::Nf, 3.0f},
                {&D::Vf, 7.19999981f},
            }},
        {"PwmDcmDutyGiven", kA, kPwm, kDuty, [](D& d) { d.Mode = FlybackMode::DCM; },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 107.2024f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 75.2761383f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.950555921f}, {&D::Ipkp, 4.75277948f}, {&D::Irmsp, 1.7354697f},
                {&D::Ipks, 25.0f}, {&D::Irmss, 9.12870884f}, {&D::Lp, 66.4042587f},
                {&D::Ls, 1.91999996f}, {&D::Np, 12.0f}, {&D::Ns, 2.0f},
                {&D::dp, 0.669226468f}, {&D::ds, 1.53486168f}, {&D::Lgap, 0.293557346f},
                {&D::Rlk, 0.832268119f}, {&D::Clk, 400.511963f}, {&D::Isw, 17.3546963f},
                {&D::VDon, 92.3017273f}, {&D::IDout, 18.2574177f}, {&D::VCout, 14.3999996f},
                {&D::Co, 10000.0f}, {&D::ESR, 0.00499999989f}, {&D::Nf, 1.0f},
                {&D::Vf, 6.0f},
            }},
        {"PwmDcmVorGiven", kA, kPwm, kVor,
         [](D& d) {
             d.Mode = FlybackMode::DCM;
             // Vor close to Vz makes the clamp work hard: Vz / (Vz − Vor) = 105 / 15 = 7, so the
             // 3.75 W of leakage energy becomes 26.25 W and Rlk = 105² / 26.25 = 420 Ω, stored as
             // 0.42 KΩ.
             d.Vor = 90;
             // In PWM DCM the dead time is an input in percent, while RCC and PSR compute it. Here
             // the secondary conducts for 1 − 0.46286 − 0.15 = 0.38714 of the period, which gives
             // Ipks = 2 · 5 / 0.38714 = 25.83 A.
             d.Tdie = 15;
             d.fosc = 65;
         },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 107.2024f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 90.0f}, {&D::Dmax, 0.462861747f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.950555921f}, {&D::Ipkp, 4.10729933f}, {&D::Irmsp, 1.61332321f},
                {&D::Ipks, 25.8305664f}, {&D::Irmss, 9.27911091f}, {&D::Lp, 136.793411f},
                {&D::Ls, 2.76694226f}, {&D::Np, 21.0f}, {&D::Ns, 3.0f},
                {&D::dp, 0.64524591f}, {&D::ds, 1.547454f}, {&D::Lgap, 0.450041145f},
                {&D::Rlk, 0.420000017f}, {&D::Clk, 1221.00122f}, {&D::Isw, 16.1332321f},
                {&D::VDon, 79.5571213f}, {&D::IDout, 18.5582218f}, {&D::VCout, 14.3999996f},
                {&D::Co, 10415.2832f}, {&D::ESR, 0.00480063772f}, {&D::Nf, 2.0f},
                {&D::Vf, 8.0f},
            }},
        {"RccDutyGiven", kB, kRcc, kDuty, [](D&) {},
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 10.2097521f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 51.0504227f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.0905291364f}, {&D::Ipkp, 0.452645659f}, {&D::Irmsp, 0.165282831f},
                {&D::Ipks, 3.33333325f}, {&D::Irmss, 1.49071193f}, {&D::Lp, 996.063904f},
                {&D::Ls, 12.8571434f}, {&D::Np, 114.0f}, {&D::Ns, 13.0f},
                {&D::dp, 0.20652777f}, {&D::ds, 0.620242417f}, {&D::Lgap, 0.261228442f},
                {&D::Rlk, 15.8611755f}, {&D::Clk, 9.00671864f}, {&D::Isw, 1.65282834f},
                {&D::VDon, 58.0502777f}, {&D::IDout, 2.98142385f}, {&D::VCout, 6.0f},
                {&D::Co, 1166.66663f}, {&D::ESR, 0.042857144f}, {&D::Tdie, 15.000001f},
            }},
        {"RccVorGiven", kB, kRcc, kVor, [](D& d) { d.Vor = 60; d.Vz = 90; },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 10.2097521f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 60.0f}, {&D::Dmax, 0.439317018f}, {&D::Vswy, 128.220001f},
                {&D::Iin, 0.0905291364f}, {&D::Ipkp, 0.41213578f}, {&D::Irmsp, 0.157713443f},
                {&D::Ipks, 3.56707811f}, {&D::Irmss, 1.5420934f}, {&D::Lp, 1201.49866f},
                {&D::Ls, 11.2273378f}, {&D::Np, 124.0f}, {&D::Ns, 12.0f},
                {&D::dp, 0.201743215f}, {&D::ds, 0.630841017f}, {&D::Lgap, 0.255887628f},
                {&D::Rlk, 7.55999994f}, {&D::Clk, 18.8964481f}, {&D::Isw, 1.57713437f},
                {&D::VDon, 50.2864799f}, {&D::IDout, 3.08418679f}, {&D::VCout, 6.0f},
                {&D::Co, 1283.53906f}, {&D::ESR, 0.0389547944f}, {&D::Tdie, 11.0682993f},
            }},
        {"PsrDutyGiven", kB, kPsr, kDuty, [](D&) {},
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 10.2097521f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 68.0672379f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.0561280623f}, {&D::Ipkp, 0.452645659f}, {&D::Irmsp, 0.165282831f},
                {&D::Ipks, 4.44444466f}, {&D::Irmss, 1.72132599f}, {&D::Lp, 1606.55469f},
                {&D::Ls, 11.6647453f}, {&D::Np, 176.0f}, {&D::Ns, 15.0f},
                {&D::dp, 0.20652777f}, {&D::ds, 0.666493833f}, {&D::Lgap, 0.394396961f},
                {&D::Rlk, 6.73210382f}, {&D::Clk, 21.2202816f}, {&D::Isw, 1.65282834f},
                {&D::VDon, 45.0377083f}, {&D::IDout, 3.44265199f}, {&D::VCout, 6.0f},
                {&D::Co, 1722.22229f}, {&D::ESR, 0.0290322565f}, {&D::Tdie, 15.000001f},
                {&D::Nf, 17.0f}, {&D::Vf, 5.66666651f}, {&D::Rsense, 1.10461676f},
            }},
        {"PsrVorGiven", kB, kPsr, kVor, [](D& d) { d.Vor = 70; d.TdT = 0.5f; d.Vcs = 0.6f; },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 10.2097521f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 70.0f}, {&D::Dmax, 0.45706442f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.0561280623f}, {&D::Ipkp, 0.396132916f}, {&D::Irmsp, 0.154621184f},
                {&D::Ipks, 4.0f}, {&D::Irmss, 1.63299322f}, {&D::Lp, 2097.63721f},
                {&D::Ls, 14.4009218f}, {&D::Np, 205.0f}, {&D::Ns, 17.0f},
                {&D::dp, 0.199755654f}, {&D::ds, 0.649167478f}, {&D::Lgap, 0.41049245f},
                {&D::Rlk, 6.37979984f}, {&D::Clk, 22.3921051f}, {&D::Isw, 1.54621184f},
                {&D::VDon, 43.9598389f}, {&D::IDout, 3.26598644f}, {&D::VCout, 6.0f},
                {&D::Co, 1499.99988f}, {&D::ESR, 0.0333333351f}, {&D::Tdie, 4.29355812f},
                {&D::Nf, 19.0f}, {&D::Vf, 5.58823538f}, {&D::Rsense, 1.51464319f},
            }},
        // Cin given: the valley search.
        {"PwmCinGiven", kA, kPwm, kDuty,
         [](D& d) {
             // This setting swaps inputs and results: Cin is now read and kept, while VdcMin and
             // PerVinpp are computed. The search settles on 98.4 V below a peak of 90 · 1.414 =
             // 127.26 V, so the ripple is (127.26 − 98.4) / 127.26 = 22.678 %.
             d.CinMode = CinSetting::CapacitanceGiven;
             d.Cin = 150;
             d.fLine = 60;
         },
            true,
            {
                {&D::VdcMin, 98.4000015f}, {&D::Cin, 150.0f}, {&D::PerVinpp, 22.6779804f},
                {&D::Vor, 55.9786682f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.76219511f}, {&D::Ipkp, 2.38185978f}, {&D::Irmsp, 1.2051363f},
                {&D::Ipks, 10.416667f}, {&D::Irmss, 6.45497227f}, {&D::Lp, 413.122589f},
                {&D::Ls, 21.6000004f}, {&D::Np, 35.0f}, {&D::Ns, 8.0f},
                {&D::dp, 0.557676911f}, {&D::ds, 1.29065979f}, {&D::Lgap, 0.411692441f},
                {&D::Rlk, 0.878462195f}, {&D::Clk, 379.450958f}, {&D::Isw, 12.051363f},
                {&D::VDon, 119.1567f}, {&D::IDout, 12.9099445f}, {&D::VCout, 14.3999996f},
                {&D::Co, 2708.3335f}, {&D::ESR, 0.0184615366f}, {&D::Nf, 4.0f},
                {&D::Vf, 6.0f},
            }},
        // Dmax 0.6 with Td/T 0.45: the dead time is -5 % (and Vor ends above Vz).
        {"RccDeadTimeBelowZero", kB, kRcc, kDuty, [](D& d) { d.Dmax = 0.6f; },
            false,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 10.2097521f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 114.863464f}, {&D::Dmax, 0.600000024f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.0905291364f}, {&D::Ipkp, 0.301763773f}, {&D::Irmsp, 0.134952858f},
                {&D::Ipks, 5.00000048f}, {&D::Irmss, 1.82574201f}, {&D::Lp, 2241.1438f},
                {&D::Ls, 5.7142849f}, {&D::Np, 178.0f}, {&D::Ns, 9.0f},
                {&D::dp, 0.186618894f}, {&D::ds, 0.686411083f}, {&D::Lgap, 0.284515381f},
                {&D::Rlk, -2.89985847f}, {&D::Clk, -49.2634888f}, {&D::Isw, 1.34952855f},
                {&D::VDon, 29.1334553f}, {&D::IDout, 3.65148401f}, {&D::VCout, 6.0f},
                {&D::Co, 2000.00024f}, {&D::ESR, 0.0249999966f}, {&D::Tdie, -5.00000095f},
            }},
        // A peak above 500 V: the search stops at the table's last entry, 499.9 V.
        {"RccCinGivenHighMains", kB, kRcc, kVor, [](D& d) {
             d.CinMode = CinSetting::CapacitanceGiven;
             d.Cin = 47;
             // The peak is 400 · 1.414 = 565.6 V, beyond the end of the table. The ripple is still
             // taken from that peak: (565.6 − 499.9) / 565.6 = 11.616 %.
             d.VacMin = 400;
             d.VacMax = 440;
             // Vswy is VMos − 1.414 · VacMax − Vz = 1200 − 622.16 − 200 = 377.84 V. With the
             // default 600 V it would come out at −222.16 V.
             d.VMos = 1200;
             d.Vz = 200;
         },
            true,
            {
                {&D::VdcMin, 499.899994f}, {&D::Cin, 47.0f}, {&D::PerVinpp, 11.615984f},
                {&D::Vor, 75.0f}, {&D::Dmax, 0.133888945f}, {&D::Vswy, 377.839996f},
                {&D::Iin, 0.0142885726f}, {&D::Ipkp, 0.213439167f}, {&D::Irmsp, 0.0450905822f},
                {&D::Ipks, 2.30917263f}, {&D::Irmss, 1.24074507f}, {&D::Lp, 4479.76953f},
                {&D::Ls, 26.7910137f}, {&D::Np, 233.0f}, {&D::Ns, 18.0f},
                {&D::dp, 0.107871696f}, {&D::ds, 0.56585592f}, {&D::Lgap, 0.241389811f},
                {&D::Rlk, 70.0f}, {&D::Clk, 2.04081631f}, {&D::Isw, 1.0f},
                {&D::VDon, 63.7364464f}, {&D::IDout, 2.48149014f}, {&D::VCout, 6.0f},
                {&D::Co, 654.586304f}, {&D::ESR, 0.0763841197f}, {&D::Tdie, 41.6111069f},
            }},
        // Turn rounding on decimal ratios: Ns = Np / n and Np = n × Ns are stored before they are
        // rounded, so a ratio that is 22.5 or 3 in decimal is not moved by a double's last bits.
        // n = 30 / 12 = 2.5 and Ns = 9: n × Ns is 22.5, which rounds down.
        {"PwmCcmHalfTurnRoundsDown", kA, kPwm, kVor,
         [](D& d) { d.Vo = 11.2f; d.Vdo = 0.8f; d.Vor = 30; },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 100.055573f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 30.0f}, {&D::Dmax, 0.307283878f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.887185514f}, {&D::Ipkp, 3.60898185f}, {&D::Irmsp, 1.6004591f},
                {&D::Ipks, 9.02245522f}, {&D::Irmss, 6.00748014f}, {&D::Lp, 167.949493f},
                {&D::Ls, 26.8719177f}, {&D::Np, 22.0f}, {&D::Ns, 9.0f},
                {&D::dp, 0.642668307f}, {&D::ds, 1.24511874f}, {&D::Lgap, 0.399325222f},
                {&D::Rlk, 1.43999994f}, {&D::Clk, 231.481491f}, {&D::Isw, 16.004591f},
                {&D::VDon, 196.694397f}, {&D::IDout, 12.0149603f}, {&D::VCout, 13.4399996f},
                {&D::Co, 2011.22766f}, {&D::ESR, 0.024860438f}, {&D::Nf, 5.0f},
                {&D::Vf, 6.22222233f},
            }},
        // Ns = 10: Nf = 6.6 × 10 / 12 is 5.5, which rounds down.
        {"PwmCcmAuxiliaryHalfTurn", kA, kPwm, kVor,
         [](D& d) { d.Vo = 11.2f; d.Vdo = 0.8f; d.Vor = 30; d.Ae = 100; },
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 100.055573f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 30.0f}, {&D::Dmax, 0.307283878f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.887185514f}, {&D::Ipkp, 3.60898185f}, {&D::Irmsp, 1.6004591f},
                {&D::Ipks, 9.02245522f}, {&D::Irmss, 6.00748014f}, {&D::Lp, 167.949493f},
                {&D::Ls, 26.8719177f}, {&D::Np, 25.0f}, {&D::Ns, 10.0f},
                {&D::dp, 0.642668307f}, {&D::ds, 1.24511874f}, {&D::Lgap, 0.439639479f},
                {&D::Rlk, 1.43999994f}, {&D::Clk, 231.481491f}, {&D::Isw, 16.004591f},
                {&D::VDon, 196.694397f}, {&D::IDout, 12.0149603f}, {&D::VCout, 13.4399996f},
                {&D::Co, 2011.22766f}, {&D::ESR, 0.024860438f}, {&D::Nf, 5.0f},
                {&D::Vf, 5.5999999f},
            }},
        // Np = 200 and n = 200 / 3: Np / n is 3, so Ns stays 3.
        {"PsrWholeTurnRatio", kB, kPsr, kDuty,
         [](D& d) {
             // These inputs are chosen together so that the turns come out whole before any
             // rounding; changing one of them usually loses the exact ratio the row is about. The
             // mains peak is 100 · 1.414 = 141.4 V.
             d.VacMin = 100;
             // No ripple makes the valley equal to the peak, so VdcMin is the full 141.4 V.
             d.PerVinpp = 0;
             // With no loss in the sum, Iin = 2.121 · 1 / 141.4 = 0.015 A, and Ipkp = 2 · 0.015 /
             // 0.5 = 0.06 A.
             d.Efficiency = 100;
             // Np before rounding is Lp · Ipkp / (Ae · Bpk) = 11783.33 µH · 0.06 A / (14.14 mm² ·
             // 0.25 T) = 200. Ns is rounded up, as the half-turn row above shows with 20.55 / 2.5
             // = 8.22 becoming 9, so a quotient a hair above 3 would give 4 turns here.
             d.Ae = 14.14f;
             // Together with Dmax 0.5 this fills the whole period, so the dead time is exactly 0.
             // It also gives Ipks = 2 · 1 / 0.5 = 4 A, and 4 / 0.06 is the ratio 200 / 3.
             d.TdT = 0.5f;
             d.Dmax = 0.5f;
             d.fosc = 100;
             d.Vo = 2.121f;
             // Has to exceed the Vor of 194.73 V, or the clamp check would fail and the run would
             // return false. The default of 105 V is too low for this ratio.
             d.Vz = 300;
             // Raised along with Vz to keep Vswy positive: 1000 − 381.78 − 300 = 318.22 V.
             d.VMos = 1000;
         },
            true,
            {
                {&D::VdcMin, 141.399994f}, {&D::Cin, 7020.51562f}, {&D::PerVinpp, 0.0f},
                {&D::Vor, 194.733337f}, {&D::Dmax, 0.5f}, {&D::Vswy, 318.220001f},
                {&D::Iin, 0.0150000006f}, {&D::Ipkp, 0.0600000024f}, {&D::Irmsp, 0.0244948976f},
                {&D::Ipks, 4.0f}, {&D::Irmss, 1.63299322f}, {&D::Lp, 11783.333f},
                {&D::Ls, 2.65125012f}, {&D::Np, 200.0f}, {&D::Ns, 3.0f},
                {&D::dp, 0.0795064569f}, {&D::ds, 0.649167478f}, {&D::Lgap, 0.0428185798f},
                {&D::Rlk, 297.784027f}, {&D::Clk, 0.33581385f}, {&D::Isw, 1.0f},
                {&D::VDon, 9.41724014f}, {&D::IDout, 3.26598644f}, {&D::VCout, 2.54520011f},
                {&D::Co, 1499.99988f}, {&D::ESR, 0.0333333351f}, {&D::Tdie, 0.0f},
                {&D::Nf, 7.0f}, {&D::Vf, 4.94900036f}, {&D::Rsense, 8.33333302f},
            }},
        // Set A in the boundary-mode variants, beside the worked clamp figures. RCC's currents are
        // triangles from zero: Irmsp = 4.75278 · √(0.4 / 3) = 1.7355 A, Irmss = 16.6667 · √(0.6 / 3)
        // = 7.4536 A.
        {"RccSetA", kA, kRcc, kDuty, [](D&) {},
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 107.2024f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 50.1840897f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.950555921f}, {&D::Ipkp, 4.75277948f}, {&D::Irmsp, 1.7354697f},
                {&D::Ipks, 16.666666f}, {&D::Irmss, 7.4535594f}, {&D::Lp, 66.4042587f},
                {&D::Ls, 4.32000017f}, {&D::Np, 12.0f}, {&D::Ns, 3.0f},
                {&D::dp, 0.669226468f}, {&D::ds, 1.38690412f}, {&D::Lgap, 0.293557346f},
                {&D::Rlk, 1.53484547f}, {&D::Clk, 65.1531372f}, {&D::Isw, 17.3546963f},
                {&D::VDon, 131.252594f}, {&D::IDout, 14.9071188f}, {&D::VCout, 14.3999996f},
                {&D::Co, 5833.33301f}, {&D::ESR, 0.00857142918f}, {&D::Tdie, 15.000001f},
            }},
        {"PsrSetA", kA, kPsr, kDuty, [](D&) {},
            true,
            {
                {&D::VdcMin, 78.9011993f}, {&D::Cin, 107.2024f}, {&D::PerVinpp, 38.0f},
                {&D::Vor, 66.9121246f}, {&D::Dmax, 0.400000006f}, {&D::Vswy, 113.220001f},
                {&D::Iin, 0.589344621f}, {&D::Ipkp, 4.75277948f}, {&D::Irmsp, 1.7354697f},
                {&D::Ipks, 22.2222233f}, {&D::Irmss, 8.60663033f}, {&D::Lp, 107.103645f},
                {&D::Ls, 3.91935468f}, {&D::Np, 21.0f}, {&D::Ns, 4.0f},
                {&D::dp, 0.669226468f}, {&D::ds, 1.49032557f}, {&D::Lgap, 0.582556963f},
                {&D::Rlk, 0.661205471f}, {&D::Clk, 151.238922f}, {&D::Isw, 17.3546963f},
                {&D::VDon, 102.039436f}, {&D::IDout, 17.2132607f}, {&D::VCout, 14.3999996f},
                {&D::Co, 8611.11133f}, {&D::ESR, 0.0058064512f}, {&D::Tdie, 15.000001f},
                {&D::Nf, 2.0f}, {&D::Vf, 6.0f}, {&D::Rsense, 0.0f},
            }},
    };
    return cases;
}

TEST(FlybackFigures, MatchTheIndependentComputation)
{
    for (const FigureCase& c : FigureCases()) {
        SCOPED_TRACE(c.name);
        FlybackDesign d = Defaults(c.opener, c.variant);
        c.change(d);
        // Messages are dropped here because this test is about figures; the return value still
        // tells whether the clamp check passed. The texts are covered by the message tests.
        NullSink sink;
        EXPECT_EQ(d.Calculate(c.kind, sink), c.result);
        for (const Expected& e : c.expected)
            ExpectFloat(d.*e.field, e.value, FieldName(e.field));
    }
}

// The clamp resistor holds Vz while it takes the leakage energy and what the input adds while the
// leakage current falls: Vz² / Rlk = ½ · Llk · Ipkp² · fosc · Vz / (Vz − Vor) in every variant, with
// the capacitor's ripple 3 % of Vz (PWM) or 10 % (RCC, PSR). Set A in all three variants; the
// figures are worked from that balance by hand.
TEST(FlybackFigures, ClampFromTheEnergyBalance)
{
    // The worked values have five significant digits, so they are compared with a relative
    // tolerance of 5e-5. The ripple is a fraction of Vz and is used only for the capacitor.
    const struct { const char* name; FlybackVariant variant; double rlk; double clk; double ripple; } cases[] = {
        {"PWM", kPwm, 1.0772, 309.43, 0.03},
        {"RCC", kRcc, 1.5348, 65.153, 0.1},
        {"PSR", kPsr, 0.66121, 151.24, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlybackDesign d = Defaults(kA, c.variant);
        NullSink sink;
        EXPECT_TRUE(d.Calculate(CalcKind::DutyGiven, sink));
        // The resistor must match the hand-worked figure here and the balance below. The second
        // check uses the engine's own Lp, Ipkp and Vor, so a failure of the first alone points to
        // those inputs and not to the clamp formula.
        EXPECT_NEAR(d.Rlk, c.rlk, c.rlk * 5e-5);
        EXPECT_NEAR(d.Clk, c.clk, c.clk * 5e-5);
        // The fields carry practical units: PerLLK in percent, Lp in µH, fosc in kHz, Rlk in KΩ
        // and Clk in nF. The factors 0.01, 1e-6, 1000 and 1e9 bring them to SI units. For PWM, 5 %
        // of 265.617 µH is 13.281 µH.
        const double llk = d.PerLLK * 0.01 * d.Lp * 1e-6;
        const double power = 0.5 * llk * d.Ipkp * d.Ipkp * d.fosc * 1000.0 * d.Vz / (d.Vz - d.Vor);
        EXPECT_NEAR(d.Vz * d.Vz / (d.Rlk * 1000.0), power, power * 1e-6);
        // The allowed ripple fixes the RC product: Clk = 1 / (ripple · Rlk · fosc). For RCC that
        // is 1e9 / (0.1 · 1534.85 · 1e5) = 65.15 nF.
        EXPECT_NEAR(d.Clk, 1e9 / (c.ripple * d.Rlk * 1000.0 * d.fosc * 1000.0), d.Clk * 1e-6);
    }
}

// Running the other kind on a finished design gives back the given quantity: Dmax from the Vor
// that Dmax produced, in every variant and mode.
TEST(FlybackFigures, VorGivenUndoesDutyGiven)
{
    // The mode matters only in the two PWM rows; RCC and PSR ignore it, so CCM there merely fills
    // the field.
    const struct { const char* name; FlybackOpener opener; FlybackVariant variant; FlybackMode mode; } cases[] = {
        {"PWM CCM", kA, kPwm, FlybackMode::CCM},
        {"PWM DCM", kA, kPwm, FlybackMode::DCM},
        {"RCC", kB, kRcc, FlybackMode::CCM},
        {"PSR", kB, kPsr, FlybackMode::CCM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlybackDesign d = Defaults(c.opener, c.variant);
        d.Mode = c.mode;
        // Differs from the default of 0.4, so a run that ignored the field and used the default
        // would not pass.
        d.Dmax = 0.37f;
        NullSink sink;
        d.Calculate(CalcKind::DutyGiven, sink);
        const float vor = d.Vor;
        // A full copy, because the second run overwrites the results it is compared with.
        const FlybackDesign first = d;
        // Cleared so that the second run has to work Dmax out from Vor. If it left the field
        // alone, the old 0.37 would otherwise pass the check.
        d.Dmax = 0;
        d.Calculate(CalcKind::VorGiven, sink);
        // Exact equality: in this kind Vor is an input and must come through the run untouched.
        // Dmax and Lp are recomputed through float storage, so they get a small tolerance.
        EXPECT_EQ(d.Vor, vor);
        EXPECT_NEAR(d.Dmax, 0.37f, 1e-6);
        EXPECT_NEAR(d.Lp, first.Lp, first.Lp * 1e-5);
        EXPECT_EQ(d.Np, first.Np);
        EXPECT_EQ(d.Ns, first.Ns);
    }
}

// ---------------------------------------------------------------------------------------------
// Messages: the clamp check of each variant (full-width or ASCII exclamation mark), the flux and
// dead-time warnings, and what each run returns.

TEST(FlybackMessages, ByVariantAndCase)
{
    const struct {
        const char* name;
        FlybackOpener opener;
        FlybackVariant variant;
        CalcKind kind;
        std::function<void(FlybackDesign&)> change;
        // The expected texts in the order they are sent. The clamp message comes before the flux
        // or dead-time warning when a run produces both.
        std::vector<std::string> messages;
        bool result;
    } cases[] = {
        {"PWM CCM clean", kA, kPwm, kDuty, [](D&) {}, {}, true},
        {"PWM CCM Vor equal to Vz", kA, kPwm, kVor, [](D& d) { d.Vor = d.Vz = 90; }, {kClampPwm}, false},
        {"PWM CCM Vor just below Vz", kA, kPwm, kVor, [](D& d) { d.Vor = 89.99f; d.Vz = 90; }, {}, true},
        {"PWM CCM flux above Bsat", kA, kPwm, kDuty, [](D& d) { d.Bsat = 2000; }, {kFlux}, true},
        {"PWM CCM clamp and flux", kA, kPwm, kDuty, [](D& d) { d.Bsat = 2000; d.Vz = 40; },
         {kClampPwm, kFlux}, false},
        {"PWM DCM clamp", kA, kPwm, kDuty, [](D& d) { d.Mode = FlybackMode::DCM; d.Vz = 70; }, {kClampPwm}, false},
        {"PWM DCM has no flux check", kA, kPwm, kDuty,
         [](D& d) { d.Mode = FlybackMode::DCM; d.Bsat = 1; }, {}, true},
        {"RCC clamp", kB, kRcc, kVor, [](D& d) { d.Vor = 110; d.TdT = 0.3f; }, {kClampBoundary}, false},
        {"RCC dead time below zero", kB, kRcc, kDuty, [](D& d) { d.Dmax = 0.6f; },
         {kClampBoundary, kDmaxRange}, false},
        {"RCC dead time below zero only", kB, kRcc, kDuty, [](D& d) { d.Dmax = 0.6f; d.Vz = 150; },
         {kDmaxRange}, true},
        {"RCC has no flux check", kB, kRcc, kDuty, [](D& d) { d.Bsat = 1; }, {}, true},
        {"PSR clamp", kB, kPsr, kDuty, [](D& d) { d.Vz = 60; }, {kClampBoundary}, false},
        {"PSR dead time below zero", kB, kPsr, kDuty, [](D& d) { d.TdT = 0.7f; }, {kDmaxRange}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows depend on where the defaults put Vor. Set A gives 44.89 V in CCM and 75.28
        // V in DCM, so a Vz of 40 or 70 fails the clamp check, while PSR on set B gives 68.07 V
        // against a Vz of 60.
        FlybackDesign d = Defaults(c.opener, c.variant);
        c.change(d);
        RecordingSink sink;
        // Only the clamp check makes the result false. The flux and dead-time messages are
        // warnings, and a run that reports just those still returns true.
        EXPECT_EQ(d.Calculate(c.kind, sink), c.result);
        // Comparing whole vectors also catches an extra or repeated message, and an empty list
        // asserts silence. The RCC clamp row needs TdT 0.3 for that reason: Vor 110 V leads to a
        // Dmax near 0.59, and with the default 0.45 the dead time would fall below zero and add a
        // second message.
        EXPECT_EQ(Texts(sink), c.messages);
    }
}

// From the opened design, the leakage dialog confirmed with Vz = 40 V: Vor stays, the clamp
// message comes once, and the results are still those of the new Vz.
TEST(FlybackMessages, ClampFailureStillStoresEveryResult)
{
    RecordingSink opening;
    FlybackDesign d = Opened(FlybackOpener::FlybackButton, '0', opening);
    // Kept because the next run overwrites the record, and the new Rlk is derived from the old one
    // below.
    const FlybackDesign before = d;
    d.Vz = 40;
    RecordingSink sink;
    EXPECT_FALSE(d.Calculate(CalcKind::VorGiven, sink));
    EXPECT_EQ(Texts(sink), std::vector<std::string>{kClampPwm});
    EXPECT_EQ(d.Vor, before.Vor);
    EXPECT_NEAR(d.Vor, 44.89, 0.005);
    EXPECT_NEAR(d.Vswy, 600 - 381.78 - 40, 1e-4);
    EXPECT_NEAR(d.Dmax, 0.4, 1e-6);
    // The clamp resistor follows Vz - Vor, which is now negative.
    EXPECT_LT(d.Rlk, 0);
    // Lp and Ipkp do not depend on Vz, so they cancel and Rlk scales with Vz · (Vz − Vor). That is
    // 40 · (−4.886) / (105 · 60.114) = −0.03096 times the old value, or about −0.0334 KΩ.
    const double rlk = before.Rlk * (40.0 * (40.0 - d.Vor)) / (105.0 * (105.0 - d.Vor));
    // The tolerance needs the absolute value: rlk is negative, and no difference can be within a
    // negative limit.
    EXPECT_NEAR(d.Rlk, rlk, std::fabs(rlk) * 1e-5);
}

// RCC opened from its button, then Dmax 0.6 with Td/T 0.45.
TEST(FlybackMessages, RccDeadTimeOfMinusFivePercent)
{
    RecordingSink opening;
    // The byte '1' selects RCC and the button loads set B. The empty opening sink shows that the
    // defaults alone give no warning, so what follows comes from the changed Dmax.
    FlybackDesign d = Opened(FlybackOpener::RccButton, '1', opening);
    EXPECT_TRUE(opening.messages.empty());
    d.Dmax = 0.6f;
    RecordingSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    // Tdie is 100 · (1 − Dmax − TdT) = 100 · (1 − 0.6 − 0.45) = −5 %. It is stored with its sign
    // and not cut off at zero.
    EXPECT_NEAR(d.Tdie, -5, 1e-5);
    const std::vector<std::string> texts = Texts(sink);
    // ASSERT stops the test here if nothing was reported, because calling back() on an empty
    // vector is undefined.
    ASSERT_FALSE(texts.empty());
    // Only the last text is checked, since this Dmax also lifts Vor to 114.86 V, above the 105 V
    // of Vz, and the clamp message comes first.
    EXPECT_EQ(texts.back(), kDmaxRange);
    EXPECT_GT(d.Lp, 0);
    EXPECT_GT(d.Np, 0);
    EXPECT_GT(d.Lgap, 0);
}

// ---------------------------------------------------------------------------------------------
// The valley search of a given capacitance.

// The capacitance the opened design computed leads back to its valley voltage, to the table's
// 0.1 V step.
TEST(FlybackValley, GivenCapacitanceFindsTheValleyAgain)
{
    RecordingSink sink;
    FlybackDesign d = Opened(FlybackOpener::FlybackButton, '0', sink);
    // Saved before the next run to show that a given capacitance is used as it stands and not
    // replaced by a recomputed one.
    const float cin = d.Cin;
    d.CinMode = CinSetting::CapacitanceGiven;
    EXPECT_TRUE(d.Calculate(CalcKind::DutyGiven, sink));
    // The first run had the valley at 78.9012 V, and the search answers with the nearest table
    // voltage. The comparison is exact, so the table must yield the float nearest to 78.9; a sum
    // of many float steps of 0.1 can drift away from it.
    EXPECT_EQ(d.VdcMin, 78.9f);
    EXPECT_EQ(d.Cin, cin);
    EXPECT_NEAR(d.PerVinpp, (127.26 - 78.9) * 100 / 127.26, 1e-4);
}

TEST(FlybackValley, EdgesOfTheTable)
{
    const struct { const char* name; float vacMin; float cin; float vdcMin; } cases[] = {
        // No candidate below the peak: every entry keeps 1000 and the first one wins.
        {"no mains", 0, 100, 0.1f},
        {"peak below the first step", 0.05f, 100, 0.1f},
        // A capacitance far too large keeps every computed entry above 1000: the first entry
        // past the peak (1000) is the smallest.
        {"huge capacitance", 90, 1e9f, 127.2f},
        // A peak above 500 V: the search stops at the last entry.
        {"high mains", 400, 1e5f, 499.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlybackDesign d = Defaults(kA, kPwm);
        d.CinMode = CinSetting::CapacitanceGiven;
        d.VacMin = c.vacMin;
        d.Cin = c.cin;
        NullSink sink;
        // The result is deliberately not checked, since these inputs lie far outside a workable
        // design. At 499.9 V, for instance, Vor scales up to about 284 V, well above Vz, and the
        // clamp check fails.
        d.Calculate(CalcKind::DutyGiven, sink);
        EXPECT_EQ(d.VdcMin, c.vdcMin);
    }
}

// ---------------------------------------------------------------------------------------------
// Initialise: the opener's default set and the variant handed over in byte 5.

TEST(FlybackInitialise, DefaultSetAndVariant)
{
    // The bytes '0', '1' and '2' choose PWM, RCC and PSR. Another value, such as '*' or a zero
    // byte, falls back to the variant that belongs to the opener.
    const struct {
        const char* name;
        FlybackOpener opener;
        char byte;
        FlybackVariant variant;
        bool setA;
    } cases[] = {
        {"flyback button", FlybackOpener::FlybackButton, '0', kPwm, true},
        {"RCC button", FlybackOpener::RccButton, '1', kRcc, false},
        {"scheme list", FlybackOpener::SchemeList, '2', kPsr, false},
        // The variant comes from the byte, the set from the opener.
        {"flyback button, byte 2", FlybackOpener::FlybackButton, '2', kPsr, true},
        // Nothing handed over (last window closed, empty file): the opener's own variant.
        {"RCC button, byte *", FlybackOpener::RccButton, '*', kRcc, false},
        {"scheme list, byte 0 missing", FlybackOpener::SchemeList, '\0', kPsr, false},
        {"flyback button, byte *", FlybackOpener::FlybackButton, '*', kPwm, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        const FlybackDesign d = Opened(c.opener, c.byte, sink);
        EXPECT_EQ(d.Variant, c.variant);
        // Fields in which the two sets differ. They are exact whole numbers, or 0.5 for Vcs, so
        // plain equality works.
        EXPECT_EQ(d.Efficiency, c.setA ? 80 : 70);
        EXPECT_EQ(d.fosc, c.setA ? 100 : 70);
        EXPECT_EQ(d.Vcs, c.setA ? 0.0f : 0.5f);
        EXPECT_EQ(d.Ae, c.setA ? 118 : 17);
        EXPECT_EQ(d.Le, c.setA ? 56 : 35);
        EXPECT_EQ(d.Vo, c.setA ? 12 : 5);
        EXPECT_EQ(d.Io, c.setA ? 5 : 1);
        EXPECT_EQ(d.CinMode, CinSetting::RippleGiven);
        EXPECT_EQ(d.CoreType, "磁芯:用户输入");
        EXPECT_EQ(d.Mode, FlybackMode::CCM);
        // Inputs the first run leaves alone.
        const struct { Field field; float value; } same[] = {
                {&D::VacMin, 90}, {&D::VacMax, 270}, {&D::fLine, 50},
                {&D::PerVinpp, 38}, {&D::Dmax, 0.4f}, {&D::TdT, 0.45f},
                {&D::VMos, 600}, {&D::PerLLK, 5}, {&D::Vz, 105},
                {&D::r, 0.5f}, {&D::Bpk, 2500}, {&D::Bsat, 3000},
                {&D::Cmil, 400}, {&D::Vdo, 0.8f}, {&D::Vopp, 50},
                {&D::Vdf, 0.6f},
        };
        for (const auto& s : same)
            EXPECT_EQ(d.*s.field, s.value);
        EXPECT_GT(d.Lp, 0); // the first run has been made
    }
}

// Each variant writes only its own results: no auxiliary winding for RCC, a sense resistor only
// for PSR; RCC and PSR do not look at the mode.
TEST(FlybackVariants, WriteOnlyTheirOwnResults)
{
    const struct { FlybackOpener opener; FlybackVariant variant; bool auxiliary; bool sense; } cases[] = {
        {kA, kPwm, true, false},
        {kB, kRcc, false, false},
        {kB, kPsr, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        FlybackDesign d = Defaults(c.opener, c.variant);
        // Marker values that no run here produces, so a changed field proves a write. Vf 7 works
        // because Nf is rounded to whole turns before Vf is recomputed: for PWM 7.6 · 8 / 12.8 =
        // 4.75 becomes 5, and 5 · 12 / 8 = 7.5. For PSR the new value is 20 · 5 / 15 = 6.67.
        d.Nf = -1;
        d.Vf = 7;
        d.Rsense = -1;
        NullSink sink;
        d.Calculate(CalcKind::DutyGiven, sink);
        EXPECT_EQ(d.Nf != -1, c.auxiliary);
        EXPECT_EQ(d.Vf != 7, c.auxiliary);
        EXPECT_EQ(d.Rsense != -1, c.sense);
        // PWM does depend on the mode, so the comparison of DCM with CCM below would fail for it.
        if (c.variant == kPwm)
            continue;
        FlybackDesign dcm = Defaults(c.opener, c.variant);
        dcm.Mode = FlybackMode::DCM;
        FlybackDesign ccm = Defaults(c.opener, c.variant);
        dcm.Calculate(CalcKind::DutyGiven, sink);
        ccm.Calculate(CalcKind::DutyGiven, sink);
        // Exact equality is intended: if the mode is not read, both runs do the same arithmetic
        // and give the same bits.
        for (Field f : {&D::Lp, &D::Ipkp, &D::Ipks, &D::Np, &D::Ns, &D::Rlk, &D::Tdie})
            EXPECT_EQ(dcm.*f, ccm.*f) << FieldName(f);
    }
}

// ---------------------------------------------------------------------------------------------
// Values that are not finite are stored as they come and the run goes on.

TEST(FlybackNonFinite, StoredAsTheyCome)
{
    {
        SCOPED_TRACE("Dmax 1 in CCM");
        FlybackDesign d = Defaults(kA, kPwm);
        // Leaves no time for the secondary to conduct, so terms divided by 1 − Dmax become
        // infinite.
        d.Dmax = 1;
        RecordingSink sink;
        EXPECT_FALSE(d.Calculate(CalcKind::DutyGiven, sink)); // Vor = inf is not below Vz
        // Only the clamp message appears. A comparison with NaN is false, so a flux value that has
        // become NaN does not count as exceeding Bsat.
        EXPECT_EQ(Texts(sink), std::vector<std::string>{kClampPwm});
        EXPECT_EQ(d.Vor, kInf);
        EXPECT_EQ(num::NonFiniteText(d.Vor), "inf");
        EXPECT_TRUE(std::isnan(d.Ipkp));
        EXPECT_EQ(d.Ns, 0);               // Np / inf
        EXPECT_TRUE(std::isnan(d.Np));    // inf × 0
        EXPECT_EQ(d.Nf, 0);
        EXPECT_TRUE(std::isnan(d.Vf));    // 0 / 0
        // Vswy depends only on VMos, VacMax and Vz, so it stays finite while the results around it
        // do not.
        EXPECT_NEAR(d.Vswy, 113.22, 1e-4);
    }
    {
        SCOPED_TRACE("Io 0 in CCM");
        FlybackDesign d = Defaults(kA, kPwm);
        d.Io = 0;
        RecordingSink sink;
        // Vor is given and stays below Vz, so the clamp check passes and the run returns true
        // although Dmax is NaN. A true result does not mean that the figures are finite.
        EXPECT_TRUE(d.Calculate(CalcKind::VorGiven, sink));
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_EQ(d.Iin, 0);
        EXPECT_TRUE(std::isnan(d.Dmax));
        // The minimum must be applied with a comparison that NaN fails, such as raising Isw when
        // it is less than 1. std::fmax in its place would turn the NaN into 1 and hide it.
        EXPECT_TRUE(std::isnan(d.Isw)); // not raised to the minimum of 1
        EXPECT_EQ(num::NonFiniteText(d.Isw), "nan");
    }
    {
        SCOPED_TRACE("Ipks equal to Io");
        FlybackDesign d = Defaults(kB, kPsr);
        d.TdT = 2; // Ipks = 2 Io / 2 = Io
        NullSink sink;
        d.Calculate(CalcKind::DutyGiven, sink);
        EXPECT_EQ(d.Ipks, d.Io);
        // The finite rows fit ESR = 2 · Vopp / (Ipks − Io), with Vopp in mV: 0.1 / (4.4444 − 1) =
        // 0.02903 for PSR on set B. With equal currents this divides by zero. Co varies as the
        // inverse of ESR, which is why it becomes 0 and not NaN.
        EXPECT_EQ(d.ESR, kInf);
        EXPECT_EQ(d.Co, 0);
    }
}

} // namespace
