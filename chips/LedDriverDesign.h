#pragma once
// The magnetics of an offline LED constant-current driver, for one of three schemes:
//   0  primary-side-regulated flyback without PFC,
//   1  non-isolated buck with PFC (one winding),
//   2  isolated flyback with PFC in transition mode with valley switching.
// Three input boxes mean different things in different schemes (see the fields). Every value is a
// 32-bit float as its box holds it; η = eff · 0.01; Lp, Np, Ns and Nf are whole numbers, the
// nearest with a half going up.

#include <array>
#include <string>

namespace chips {

enum class LedScheme { Psr = 0, BuckPfc = 1, IsolatedPfc = 2 };
inline constexpr int kLedSchemeCount = 3;

struct LedInputs {
    float VacMin = 90;      // lowest input, V rms
    float VacMax = 280;     // highest input, V rms
    float fLine = 50;       // line frequency, Hz (used by no formula)
    float eff = 90;         // transformer or conversion efficiency, %
    float Vo = 25;          // output voltage, V
    float Io = 0.33f;       // output current, A
    float Vfb = 12;         // auxiliary winding voltage, V
    float DmaxOrVmos = 42;  // scheme 0: largest duty Dmax, %; scheme 2: switch rating Vmos, V
    float fs = 52;          // switching frequency (schemes 1, 2: the lowest), kHz
    float DoutOrCoss = 50;  // scheme 0: demagnetisation share Dout, %; scheme 2: switch Coss, nF
    float VdcOrVf = 80;     // scheme 0: lowest rectified voltage Vdc, V; scheme 2: rectifier drop Vf, V
    float Ae = 19;          // core cross-section, mm²
    float Bpk = 2600;       // peak flux density, gauss
    float J = 10;           // current density, A/mm²
};

struct LedResults {
    float Lp = 0;   // primary (main winding) inductance, µH, whole
    float Np = 0;   // primary (main winding) turns, whole
    float Ns = 0;   // secondary turns, whole
    float n = 0;    // primary-to-secondary turns ratio
    float Vor = 0;  // reflected voltage, V
    float Nf = 0;   // auxiliary winding turns, whole
    float dp = 0;   // primary wire diameter, mm
    float ds = 0;   // secondary wire diameter, mm
    float Ipp = 0;  // primary (inductor) peak current, A
    float Ips = 0;  // secondary peak current, A
    float Rcs = 0;  // current-sense resistor, Ω
};

// The inputs a scheme starts from (results all 0). Scheme 0's are the defaults at opening.
LedInputs LedSchemeDefaults(LedScheme s);

// The results of a scheme, Lp, Np, Ns and Nf made whole. Scheme 1 computes no Ns, n, Vor, ds and
// Ips: they keep the values of `previous`.
LedResults CalculateLedDriver(LedScheme s, const LedInputs& in, const LedResults& previous = {});

// A result as its box shows it: FormatSig7, then a fixed-notation text cut after at most four
// digits behind the point (never rounded, never longer); exponent forms and non-finite texts stay.
std::string LedResultText(double v);

// What the boxes of results a scheme does not compute show.
inline constexpr const char* kLedUnused11 = "-----------";
inline constexpr const char* kLedUnused10 = "----------";

inline constexpr const char* kLedMsgBadInput = "输入参数错误!";

} // namespace chips
