// Currents near the largest float: the doubled and quadrupled output current is worked in double,
// like the rest of the formulas, so a result that fits a float is not lost to an overflow on the
// way. Expected figures: the formulas with every stored value rounded to a float (worked with a
// short script, float32 at each store).

#include "chips/LedDriverDesign.h"
#include "chips/PeakBuckDesign.h"
#include "chips/SingleStagePfcDesign.h"

#include <gtest/gtest.h>

using namespace chips;

TEST(ChipLargeInputs, MultiplesOfTheOutputCurrentDoNotOverflow)
{
    // Single-stage PFC: Ips = 2 Io / (kv F2) with kv = 1204.32, F2 = 0.00222494.
    PfcFlybackDesign pfc;
    pfc.in.Io = 2e38f;
    pfc.in.Vor = 0.1f;
    CalculatePfcFlyback(pfc);
    EXPECT_FLOAT_EQ(pfc.out.Ips, 1.49279488e38f);

    // LED scheme 1: Lp = η 1000 (Vpk - Vo) Vo² / (4 Io Vo Vpk fs), then Ipp = 4 Io / η.
    LedInputs led = LedSchemeDefaults(LedScheme::BuckPfc);
    led.Io = 1e38f;
    led.eff = 1000;
    const LedResults r = CalculateLedDriver(LedScheme::BuckPfc, led);
    EXPECT_FLOAT_EQ(r.Ipp, 3.99999972e37f);

    // Peak-limited buck: Ipk = 2 Io / √(eff 0.01).
    PeakBuckInputs buck;
    buck.Io = 2e38f;
    buck.eff = 400;
    EXPECT_FLOAT_EQ(CalculatePeakBuck(buck).Ipk, 1.99999994e38f);
}
