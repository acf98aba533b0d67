#pragma once
// The design state of the PFC tool: one set of named values shared by every step panel, under the
// names the steps use. Everything starts at zero; units are given beside each value.

#include <array>

namespace pfc {

// How many numbers a project file holds, and how many of them carry the project.
inline constexpr int kProjectEntries = 100;
inline constexpr int kProjectCarried = 41;

struct Design {
    // Design requirements (main panel).
    double Vin_min = 0;    // minimum line voltage, V rms
    double Vin_max = 0;    // maximum line voltage, V rms
    double line_freq = 0;  // line frequency, Hz
    double Vout = 0;       // regulated output voltage, V
    double Pout = 0;       // output power, W
    double effic = 0;      // expected efficiency, %
    double pwm_freq = 0;   // minimum switching frequency, kHz
    double PFC = 0;        // expected power factor
    double Tmax = 0;       // maximum ambient temperature, degC

    // Currents.
    double Pin = 0;      // input power, W
    double Iout = 0;     // output current, mA
    double Iin_rms = 0;  // input rms current at minimum line, A
    double ILpk = 0;     // inductor peak current, A
    double ILrms = 0;    // inductor rms current, A
    double ILac = 0;     // rms of the inductor's high-frequency component, A
    double Isw_rms = 0;  // MOSFET rms current, A
    double Id_rms = 0;   // boost-diode rms current, A
    double Rout = 0;     // equivalent load resistance, ohm

    // Sense resistor.
    double Rparallele = 0;  // resistors in parallel
    double single = 0;      // one resistor, mohm
    double Rsx = 0;         // largest allowed sense resistance, mohm
    double Rsense = 0;      // resulting sense resistance, mohm
    double Ps = 0;          // dissipation, mW
    double maxIpk = 0;      // peak current at the sense-voltage limit, A

    // Boost inductor and its core.
    double trueL = 0;  // chosen inductance, mH
    double L = 0;      // largest inductance that keeps the minimum switching frequency, mH
    double L1 = 0, L2 = 0;  // that bound at maximum and at minimum line, mH
    double f = 0;      // lowest switching frequency with trueL, kHz
    double f1 = 0, f2 = 0;  // the frequency at maximum and at minimum line, kHz
    double ML = 0;     // effective magnetic length, mm
    double AE = 0;     // effective core area, cm2
    double gap = 0;    // air gap, mm
    double Vmin = 0;   // minimum core volume
    double Np = 0;     // turns

    // MOSFET.
    double Ron = 0;   // on-resistance, mohm
    double Tf = 0;    // current fall time, ns
    double Cd = 0;    // drain capacitance, pF
    int BRdss = 0;    // suggested breakdown voltage, V
    double Pmax = 0;  // largest total loss, W
    double Rthm = 0;  // largest junction-to-ambient thermal resistance, degC/W

    // Boost diode.
    double Vf = 0;     // forward voltage, V
    double Rd = 0;     // dynamic resistance, mohm
    double Vr = 0;     // suggested reverse-voltage rating, V
    double Id = 0;     // suggested current rating, mA
    double Pdiod = 0;  // diode loss, W
    double Rthd = 0;   // largest junction-to-ambient thermal resistance, degC/W

    // Input capacitor.
    double rip = 0;     // allowed high-frequency ripple, % of Vin_min
    double Cin = 0;     // minimum capacitance, nF
    double truCin = 0;  // chosen capacitance, nF

    // Output capacitor. The capacitances each requirement needs are the step's C1 and C2; they
    // are named for their requirement here, C1 and C2 being the compensation capacitors.
    double delta = 0;       // allowed low-frequency output ripple, V peak to peak
    double Thold = 0;       // hold-up time, ms
    double Vomin = 0;       // lowest output voltage at the end of the hold-up time, V
    double CoutRipple = 0;  // C1: the capacitance for the twice-line ripple, uF
    double CoutHold = 0;    // C2: the capacitance for the hold-up time, uF
    double Cout = 0;        // minimum capacitance, the larger of the two, uF
    double ICo = 0;         // capacitor rms current, A
    double truCout = 0;     // chosen capacitance, uF

    // Multiplier divider (resistances in kohm).
    double Vmult_max = 0;    // peak multiplier-pin voltage at maximum line, V
    double Kp = 0;           // required divider ratio
    double Rlwmult = 0;      // suggested lower resistor
    double Rupmult = 0;      // upper resistor that matches the lower one
    double Rlowmult = 0;     // chosen lower resistor
    double trueRupmult = 0;  // chosen upper resistor
    double effKp = 0;        // ratio of the chosen divider

    // Zero-current detection.
    double zcd = 0;   // circuit: 0 auxiliary winding, 1 RC network
    double naux = 0;  // largest turns ratio of boost winding to auxiliary winding
    double actR = 0;  // actual turns ratio
    double Rz1 = 0, Rz2 = 0;  // the two lower bounds of Rz, kohm
    double Rz = 0;    // smallest ZCD resistor, kohm
    double Rzcd = 0;  // chosen ZCD resistor, kohm

    // Feedback and overvoltage divider (resistances in kohm).
    double OVP = 0;      // overvoltage margin above Vout, V
    double Rh = 0;       // suggested upper resistor
    double RL = 0;       // suggested lower resistor
    double RHeff = 0;    // chosen upper resistor
    double RLeff = 0;    // chosen lower resistor
    double Voutnom = 0;  // output voltage of the chosen divider, V

    // Voltage loop.
    double VAC = 0;  // line voltage of the set point, V rms
    double Po = 0;   // output power of the set point, W
    int load = 0;    // load model, 0 or 1
    int top = 0;     // compensation topology, 0, 1 or 2
    double C1 = 0;   // compensation capacitor C1, uF
    double R1 = 0;   // compensation resistor R1, kohm
    double C2 = 0;   // compensation capacitor C2, uF
    double coff = 0;  // the multiplier's output the set point asks for
    double V2 = 0;    // operating point: error-amplifier output voltage, V
    double KM = 0;    // small-signal multiplier gain at V2, V/V

    // Whether the user committed a choice of their own on a step panel (at least 1 means yes).
    std::array<double, 7> ant{};

    // The last project file loaded since start: its entries past the carried ones are written
    // back unchanged by every save.
    std::array<double, kProjectEntries> project{};
};

} // namespace pfc
