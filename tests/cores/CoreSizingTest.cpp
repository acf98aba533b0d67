// The three core sizing rules with their worked numbers, as the pages show them (6 digits).

#include "cores/CoreSizing.h"

#include "platform/numeric/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using num::EditText;

TEST(CoreSizing, CrossSectionAndFlybackVolume)
{
    cores::CoreAreaRecord a;  // 80 W: √80 × 15
    cores::ComputeCoreArea(a);
    EXPECT_EQ(EditText(a.Ae), "134.164");

    cores::FlybackVolumeRecord v;  // 30 W at 100 kHz: P × 10⁴ / f
    cores::ComputeFlybackVolume(v);
    EXPECT_EQ(v.Ve, 3000.0f);
    v.f = 0;
    cores::ComputeFlybackVolume(v);
    EXPECT_TRUE(std::isinf(v.Ve));
}

TEST(CoreSizing, ForwardTypeVolumeByTopology)
{
    struct Case {
        cores::ForwardTopology topology;
        float P, dB, f;
        const char* shown;
    };
    // Ve = 29.3 × P^0.9 / (k × ΔB × f × 1000)^0.68 × 1000, k = 0.141 or 0.165 (bridges).
    const Case cases[] = {
        {cores::ForwardTopology::Forward, 250, 0.15f, 100, "23110.1"},
        {cores::ForwardTopology::Bridge, 250, 0.15f, 100, "20767.4"},
        {cores::ForwardTopology::CentreTap, 250, 0.15f, 100, "23110.1"},
        {cores::ForwardTopology::Forward, 250, 0.3f, 100, "14424.5"},  // twice the flux swing
    };
    for (const auto& c : cases) {
        cores::ForwardVolumeRecord r;
        r.P = c.P;
        r.dB = c.dB;
        r.f = c.f;
        cores::ComputeForwardVolume(r, c.topology);
        EXPECT_EQ(EditText(r.Ve), c.shown) << static_cast<int>(c.topology) << " ΔB " << c.dB;
    }
}

} // namespace
