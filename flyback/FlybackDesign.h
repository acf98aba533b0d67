#pragma once
// The record and the calculation of the schematic flyback designer.
//
// One flat record of 32-bit floats holds the design conditions and every result. The field names
// are the item keys of the spreadsheet report; the one key that is not a C++ name, "Td/T", is the
// field `TdT`. Formulas compute in double precision and every result is stored as a float, so a
// later formula that reads a result reads the stored float. Values that are not finite (a zero
// denominator, the root of a negative number) are stored as they come; nothing is validated.

#include <cstdint>
#include <string>

class MessageSink;

// Which of the two coupled quantities a run takes as known.
enum class CalcKind : int {
    DutyGiven = 1, // Dmax given: the turns ratio and Vor are computed
    VorGiven = 2,  // Vor given: the turns ratio and Dmax are computed
};

// The converter the designer was opened for; fixed for the life of the window.
enum class FlybackVariant : int {
    PWM = 0, // PWM flyback, CCM or DCM
    RCC = 1, // self-oscillating ringing-choke converter, boundary mode
    PSR = 2, // primary-side-regulated flyback
};

// Conduction mode of the PWM variant (one byte).
enum class FlybackMode : std::uint8_t { CCM = 0, DCM = 1 };

// What the input-capacitor dialog gave.
enum class CinSetting : int {
    RippleGiven = 0,      // PerVinpp given, Cin computed
    CapacitanceGiven = 1, // Cin given, VdcMin found by the valley search, PerVinpp computed
};

// Who opened the designer; decides the default set.
enum class FlybackOpener {
    FlybackButton, // main window's flyback button: set A
    RccButton,     // main window's RCC button: set B
    SchemeList,    // the scheme list's PSR entry: set B
};

// The text the core label holds until a core is picked from the core list.
inline constexpr const char* kUserCoreText = "磁芯:用户输入";

struct FlybackDesign {
    // Inputs.
    float VacMin = 0;     // lowest AC input, V rms
    float VacMax = 0;     // highest AC input, V rms
    float fLine = 0;      // mains frequency, Hz
    float Efficiency = 0; // estimated efficiency, %
    CinSetting CinMode = CinSetting::RippleGiven;
    float PerVinpp = 0;   // input ripple, % of the peak of VacMin (computed when Cin is given)
    float Cin = 0;        // input capacitance, µF (computed when the ripple is given)
    float fosc = 0;       // switching frequency, kHz (lowest for RCC, highest for PSR)
    float Dmax = 0;       // maximum duty ratio (computed by VorGiven)
    float TdT = 0;        // report key "Td/T": demagnetising time over the period
    float Vcs = 0;        // current-sense reference, V
    float VMos = 0;       // switch voltage rating, V
    float PerLLK = 0;     // leakage inductance, % of Lp
    float Vz = 0;         // average clamp voltage, V
    FlybackMode Mode = FlybackMode::CCM;
    float r = 0;          // current ripple ratio dI/IL in CCM
    float Tdie = 0;       // dead-time ratio, % (input for PWM DCM, computed for RCC and PSR)
    float Vor = 0;        // reflected voltage, V (computed by DutyGiven)
    float Ae = 0;         // core effective area, mm²
    float Le = 0;         // core effective path length, mm
    float Bpk = 0;        // working peak flux density, Gauss
    float Bsat = 0;       // saturation flux density, Gauss
    float Cmil = 0;       // current density, circular mil per ampere
    std::string CoreType = kUserCoreText; // UTF-8
    float Vdo = 0;        // output rectifier drop, V
    float Vo = 0;         // output voltage, V
    float Io = 0;         // output current, A
    float Vopp = 0;       // output ripple, mV
    float Vf = 0;         // auxiliary winding voltage, V (recomputed for PWM and PSR)
    float Vdf = 0;        // auxiliary rectifier drop, V
    float ESR = 0;        // output-capacitor ESR, Ω (replaced by its computed value)
    FlybackVariant Variant = FlybackVariant::PWM;

    // Results.
    float VdcMin = 0; // lowest rectified (valley) voltage, V
    float Vswy = 0;   // switch voltage margin, V
    float Iin = 0;    // average input current, A
    float Ipkp = 0;   // primary peak current, A
    float Irmsp = 0;  // primary rms current, A
    float Ipks = 0;   // secondary peak current, A
    float Irmss = 0;  // secondary rms current, A
    float Lp = 0;     // primary inductance, µH
    float Ls = 0;     // secondary inductance, µH
    float Np = 0;     // primary turns
    float Ns = 0;     // secondary turns
    float Nf = 0;     // auxiliary turns (PWM and PSR)
    float dp = 0;     // primary wire diameter, mm
    float ds = 0;     // secondary wire diameter, mm
    float Lgap = 0;   // air gap, mm
    float Rlk = 0;    // clamp resistor estimate, KΩ
    float Clk = 0;    // clamp capacitor estimate, nF
    float Isw = 0;    // recommended switch current, A
    float VDon = 0;   // output rectifier voltage requirement, V
    float IDout = 0;  // output rectifier current requirement, A
    float VCout = 0;  // output capacitor voltage requirement, V
    float Co = 0;     // output capacitance estimate, µF
    float Rsense = 0; // current-sense resistor, Ω (PSR)

    // Fills the inputs with the opener's default set (A for the flyback button, B otherwise), sets
    // CinMode to ripple given, CoreType to the user-core text and every result to 0, takes the
    // variant from `variantByte` (the settings byte the opener handed over: '0' PWM, '1' RCC,
    // '2' PSR), then runs Calculate(DutyGiven) and returns its result.
    bool Initialise(FlybackOpener opener, char variantByte, MessageSink& sink);

    // Only the default set of Initialise (Variant is kept), without a variant and without a run.
    void SetDefaults(FlybackOpener opener);

    // One run of the design steps of the record's variant. The clamp message and the two warnings
    // go to `sink`. False when the clamp check failed (Vor ≥ Vz), true otherwise; every result is
    // stored either way.
    bool Calculate(CalcKind kind, MessageSink& sink);
};
