#pragma once
// Comparing two flyback design records field by field, every float by its bits.

#include "flyback/FlybackDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace recordbits {

using Field = float FlybackDesign::*;

// Every float of the record, inputs and results.
inline constexpr Field kFloats[] = {
    &FlybackDesign::VacMin, &FlybackDesign::VacMax, &FlybackDesign::fLine,
    &FlybackDesign::Efficiency, &FlybackDesign::PerVinpp, &FlybackDesign::Cin,
    &FlybackDesign::fosc, &FlybackDesign::Dmax, &FlybackDesign::TdT, &FlybackDesign::Vcs,
    &FlybackDesign::VMos, &FlybackDesign::PerLLK, &FlybackDesign::Vz, &FlybackDesign::r,
    &FlybackDesign::Tdie, &FlybackDesign::Vor, &FlybackDesign::Ae, &FlybackDesign::Le,
    &FlybackDesign::Bpk, &FlybackDesign::Bsat, &FlybackDesign::Cmil, &FlybackDesign::Vdo,
    &FlybackDesign::Vo, &FlybackDesign::Io, &FlybackDesign::Vopp, &FlybackDesign::Vf,
    &FlybackDesign::Vdf, &FlybackDesign::ESR, &FlybackDesign::VdcMin, &FlybackDesign::Vswy,
    &FlybackDesign::Iin, &FlybackDesign::Ipkp, &FlybackDesign::Irmsp, &FlybackDesign::Ipks,
    &FlybackDesign::Irmss, &FlybackDesign::Lp, &FlybackDesign::Ls, &FlybackDesign::Np,
    &FlybackDesign::Ns, &FlybackDesign::Nf, &FlybackDesign::dp, &FlybackDesign::ds,
    &FlybackDesign::Lgap, &FlybackDesign::Rlk, &FlybackDesign::Clk, &FlybackDesign::Isw,
    &FlybackDesign::VDon, &FlybackDesign::IDout, &FlybackDesign::VCout, &FlybackDesign::Co,
    &FlybackDesign::Rsense,
};

inline std::uint32_t Bits(float v)
{
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A value that is not a number is written to a report as "nan": it comes back as one, not with
// its bits, so two NaNs count as the same.
inline void ExpectSameRecord(const FlybackDesign& a, const FlybackDesign& b, const std::string& what)
{
    for (Field f : kFloats) {
        if (std::isnan(a.*f) && std::isnan(b.*f))
            continue;
        EXPECT_EQ(Bits(a.*f), Bits(b.*f)) << what << ": " << a.*f << " / " << b.*f;
    }
    EXPECT_EQ(a.CinMode, b.CinMode) << what;
    EXPECT_EQ(a.Mode, b.Mode) << what;
    EXPECT_EQ(a.Variant, b.Variant) << what;
    EXPECT_EQ(a.CoreType, b.CoreType) << what;
}

} // namespace recordbits
