#pragma once
// The MT7930 primary-side-regulated flyback (typically an LED driver): transformer, wire sizes,
// switching times, current-sense resistor and the ratio of the Dsen divider, from the design
// conditions. The controller's off-time in its switching cycle is fixed at 11 µs.
//
// Every value is a 32-bit float as its edit box holds it; the arithmetic is double and each
// stored intermediate is rounded to a float. √2 is the library's root here.

#include <array>
#include <string>

namespace chips {

struct Mt7930Inputs {
    float VacMin = 85;   // lowest input, V AC rms
    float VacMax = 280;  // highest input, V AC rms
    float Vout = 42;     // output voltage, V
    float Iout = 0.6f;   // output current, A
    float Vdd = 15;      // controller supply, V
    float Dmax = 0.38f;  // largest duty cycle, fraction
    float Vor = 100;     // reflected output voltage, V
    float Vrds = 5;      // switch on-state drop, V
    float Vd = 1;        // output rectifier drop, V
    float Vov = 50;      // output limit without load, V
    float eff = 90;      // efficiency, %
    float Ae = 105;      // core cross-section, mm²
    float Bpk = 0.25f;   // peak flux density, T
    float J = 400;       // current density, circular mils per ampere
};

struct Mt7930Results {
    float Lp = 0;     // primary inductance, µH
    float Np = 0;     // primary turns
    float Ns = 0;     // secondary turns
    float Na = 0;     // auxiliary (feedback) winding turns
    float n = 0;      // primary-to-secondary turns ratio
    float dp = 0;     // primary wire diameter, mm
    float ds = 0;     // secondary wire diameter, mm
    float Ton = 0;    // on-time at the highest input, µs
    float Tdm = 0;    // longest demagnetisation time, µs
    float Tid = 0;    // shortest idle time, µs
    float fmin = 0;   // lowest switching frequency, kHz
    float fmax = 0;   // highest switching frequency, kHz
    float Ipp = 0;    // primary peak current, A
    float Ips = 0;    // secondary peak current, A
    float Rcs = 0;    // current-sense resistor, Ω
    float Rdsen = 0;  // upper to lower resistor of the Dsen divider
};

// The warnings of one calculation; each colours its field red and keeps the focus hints away.
struct Mt7930Warnings {
    bool duty = false, flux = false, efficiency = false, idle = false, supply = false;
    bool Any() const { return duty || flux || efficiency || idle || supply; }
};

// The controller's fixed off-time in its switching cycle, µs.
inline constexpr double kMt7930OffTime = 11;

// Tips texts.
inline constexpr const char* kMt7930TipsStart = "o'My God!   ";
inline constexpr const char* kMt7930TipsOk = "OK !    Volcrest For MT7930!     GoodLuck!";
inline constexpr const char* kMt7930TipsError = "Error!输入的什么参数?无法识别!请检查!";
inline constexpr const char* kMt7930TipsWelcome =
    "欢迎使用MT7930原边反馈设计!修改左边任一设计条件，结果立即重新计算。";
inline constexpr const char* kMt7930MsgBadInput = "输入参数错误!";

// Every result from the inputs.
Mt7930Results CalculateMt7930(const Mt7930Inputs& in);

// Step 3: the warnings, and the Tips text they make ("o'My God!   " followed by each warning
// in the order of the checks).
struct Mt7930Verdict {
    Mt7930Warnings flags;
    std::string tips;
};
Mt7930Verdict CheckMt7930(const Mt7930Inputs& in, const Mt7930Results& out);

} // namespace chips
