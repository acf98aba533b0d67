#include "cores/FerriteLoss.h"

#include <array>
#include <cctype>
#include <cmath>

namespace cores {

namespace {

// Fitted by scripts/fit-steinmetz.py (least squares of ln Pv over ln f and ln B̂) to the loss
// densities the makers publish at 100 °C: the typical values of the data sheets' tables where
// they give one, the others read from the data sheets' curves of loss density over peak flux
// density and frequency. The script lists every point beside its fit.
constexpr std::array<FerriteLoss, 7> kFerrites = {{
    // Ferroxcube, Soft Ferrites and Accessories data handbook, 3C90 material specification: the
    // Pv table (100 kHz, 200 mT: ≈ 450 kW/m³) and the Pv–B̂ curves at 100 °C, 25 to 200 kHz.
    {"3C90", 68.06, 1.4177, 2.6863, 25, 200, 200},
    // Ferroxcube, Soft Ferrites and Accessories data handbook, 3F3 material specification: the
    // Pv–B̂ curves at 100 °C, 100 to 400 kHz (the table's ≤ 80 at 100 kHz, 100 mT and ≤ 150 at
    // 400 kHz, 50 mT bound them).
    {"3F3", 67.92, 1.6950, 2.3858, 100, 400, 200},
    // TDK ferrite technical data, PC40 material characteristics: the core-loss table (100 kHz,
    // 200 mT, 100 °C: 410 kW/m³) and the Pcv–Bm and Pcv–f curves at 100 °C, 25 to 200 kHz.
    {"PC40", 75.11, 1.3040, 2.4928, 25, 200, 300},
    // TDK ferrite technical data, PC95 material characteristics: the core-loss table (100 kHz,
    // 200 mT, 100 °C: 290 kW/m³) and the Pcv–Bm and Pcv–f curves at 100 °C, 25 to 200 kHz.
    {"PC95", 55.72, 1.3063, 2.4574, 25, 200, 300},
    // EPCOS (TDK) SIFERRIT material N87 data sheet: the relative core losses table (25 kHz,
    // 200 mT, 100 °C: 57 kW/m³; 100 kHz, 200 mT, 100 °C: 375 kW/m³) and the PV(B̂) curves at
    // 100 °C, 25 to 300 kHz.
    {"N87", 68.37, 1.4241, 2.5491, 25, 300, 200},
    // EPCOS (TDK) SIFERRIT material N97 data sheet: the relative core losses table (100 kHz,
    // 200 mT, 100 °C: 300 kW/m³) and the PV(B̂) curves at 100 °C, 25 to 300 kHz.
    {"N97", 54.01, 1.4552, 2.5687, 25, 300, 200},
    // EPCOS (TDK) SIFERRIT material N27 data sheet: the PV(B̂) curves at 100 °C, 25 to 200 kHz.
    {"N27", 80.84, 1.4483, 2.4875, 25, 200, 200},
}};

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

const FerriteLoss* FindFerriteLoss(std::string_view material)
{
    material = Trimmed(material);
    for (const FerriteLoss& m : kFerrites) {
        if (SameName(material, m.material))
            return &m;
    }
    return nullptr;
}

double LossDensity(const FerriteLoss& m, double fKHz, double bPeakMT)
{
    return m.k * std::pow(fKHz / 100.0, m.alpha) * std::pow(bPeakMT / 100.0, m.beta);
}

} // namespace cores
