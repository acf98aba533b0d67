// Every calculator page of the tools sheet against reference_cases.tsv, the table that
// reference.py beside this file works out from the pages' written rules with its own code:
// the inputs as typed into the boxes, read the way the boxes read them, and the result texts as
// the boxes show them, compared character by character.

#include "cores/CoreSizing.h"
#include "tools/DmSaturation.h"
#include "tools/EmiChoke.h"
#include "tools/FirstOrder.h"
#include "tools/PfcInductor.h"
#include "tools/SkinDepth.h"
#include "tools/Wire.h"

#include "platform/numeric/NumberText.h"

#include "ReferenceTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using num::EditText;
using reftable::Texts;

float F(const std::string& text)
{
    float v = 0;
    EXPECT_TRUE(num::ParseEditFloat(text, v)) << text;
    return v;
}

double D(const std::string& text)
{
    double v = 0;
    EXPECT_TRUE(num::ParseEditDouble(text, v)) << text;
    return v;
}

// What each page shows for its inputs, in the order of the table.
const reftable::Checks kPages = {
    {"wire", [](const Texts& in) {
         tools::WireRecord r{F(in[0]), F(in[1]), F(in[2])};
         tools::ComputeWire(r);
         return Texts{EditText(r.N)};
     }},
    {"skin", [](const Texts& in) {
         tools::SkinDepthRecord r{F(in[0]), F(in[1])};
         tools::ComputeSkinDepth(r);
         return Texts{EditText(r.delta)};
     }},
    {"core1", [](const Texts& in) {
         cores::CoreAreaRecord r{F(in[0])};
         cores::ComputeCoreArea(r);
         return Texts{EditText(r.Ae)};
     }},
    {"core2", [](const Texts& in) {
         cores::FlybackVolumeRecord r{F(in[0]), F(in[1])};
         cores::ComputeFlybackVolume(r);
         return Texts{EditText(r.Ve)};
     }},
    {"core3", [](const Texts& in) {
         cores::ForwardVolumeRecord r{F(in[1]), F(in[2]), F(in[3])};
         cores::ComputeForwardVolume(r, static_cast<cores::ForwardTopology>(std::stoi(in[0])));
         return Texts{EditText(r.Ve)};
     }},
    {"emi", [](const Texts& in) {
         const auto type = static_cast<tools::ChokeType>(std::stoi(in[0]));
         tools::EmiChokeRecord r{F(in[1]), F(in[2]), F(in[3]), F(in[4])};
         tools::ComputeEmiChoke(r, type);
         // The page empties the capacitance box of a differential-mode choke.
         return Texts{EditText(r.fo), EditText(r.L),
                      type == tools::ChokeType::CommonMode ? EditText(r.C) : ""};
     }},
    {"emidm", [](const Texts& in) {
         tools::DmSaturationRecord r{D(in[0]), D(in[1]), D(in[2]), D(in[3])};
         const bool warned = tools::CapacitorTooSmall(r);
         tools::ComputeDmSaturation(r);
         return Texts{warned ? "1" : "0", EditText(r.Iavg), EditText(r.Irms), EditText(r.Ipk)};
     }},
    {"pfc", [](const Texts& in) {
         tools::PfcInductorRecord r{F(in[0]), F(in[1]), F(in[2]), F(in[3]), F(in[4])};
         tools::ComputePfcInductor(r);
         return Texts{EditText(r.Ipk), EditText(r.dI), EditText(r.L)};
     }},
    {"first_order", [](const Texts& in) {
         tools::FirstOrderRecord r{D(in[1]), D(in[2]), D(in[3]), D(in[4]), D(in[5]), D(in[6])};
         tools::ComputeFirstOrder(r, static_cast<tools::CircuitType>(std::stoi(in[0])));
         return Texts{EditText(r.x), EditText(r.tau)};
     }},
};

TEST(ToolReference, EveryPageShowsWhatTheIndependentWorkingGives)
{
    reftable::CheckTable(VOLCREST_SOURCE_DIR "/tests/tools/reference_cases.tsv", kPages);
}

} // namespace
