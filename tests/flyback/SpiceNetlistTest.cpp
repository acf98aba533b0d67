// The exported netlist run by a circuit simulator no one here wrote (Debian's ngspice, in batch
// mode): in steady state its peak primary and secondary currents, the drain's clamp plateau and the
// output voltage agree with the waveforms within 5 %. And a text of the record cannot change the
// netlist's structure.

#include "flyback/SpiceNetlist.h"
#include "platform/common/MessageSink.h"

#include "PeerPython.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

using namespace flyback;

// The vectors of an ngspice raw file (binary, real), by name.
std::map<std::string, std::vector<double>> ReadRaw(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t body = data.find("Binary:\n");
    if (body == std::string::npos)
        return {};
    std::istringstream header(data.substr(0, body));
    std::vector<std::string> names;
    std::size_t variables = 0, points = 0;
    std::string line;
    while (std::getline(header, line)) {
        if (line.rfind("No. Variables:", 0) == 0)
            variables = std::stoul(line.substr(14));
        else if (line.rfind("No. Points:", 0) == 0)
            points = std::stoul(line.substr(11));
        else if (line.rfind("Variables:", 0) == 0) {
            for (std::size_t i = 0; i < variables && std::getline(header, line); ++i) {
                std::istringstream fields(line);
                std::string index, name;
                fields >> index >> name;
                names.push_back(name);
            }
        }
    }
    std::map<std::string, std::vector<double>> out;
    const char* p = data.data() + body + 8;
    if (data.size() < body + 8 + points * variables * sizeof(double))
        return {};
    for (std::size_t k = 0; k < points; ++k)
        for (std::size_t j = 0; j < variables; ++j) {
            double v;
            std::memcpy(&v, p + (k * variables + j) * sizeof(double), sizeof v);
            out[names[j]].push_back(v);
        }
    return out;
}

// The time-weighted mean of `v` over the samples where `keep` holds.
template <class Keep>
double Mean(const std::vector<double>& t, const std::vector<double>& v, Keep keep)
{
    double sum = 0, span = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (!keep(i) || !keep(i + 1))
            continue;
        const double dt = t[i + 1] - t[i];
        sum += (v[i] + v[i + 1]) / 2 * dt;
        span += dt;
    }
    return span > 0 ? sum / span : NAN;
}

FlybackDesign Designed(FlybackMode mode)
{
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::FlybackButton);
    d.Mode = mode;
    NullSink sink;
    d.Calculate(CalcKind::DutyGiven, sink);
    // The clamp resistor that holds Vz against the leakage energy with the magnetizing share,
    // Vz² / Rlk = ½ · Llk · Ipkp² · fosc · Vz / (Vz − Vor), and the capacitor from it.
    const double llk = d.PerLLK * 0.01 * d.Lp * 1e-6;
    d.Rlk = static_cast<float>(2.0 * d.Vz * (d.Vz - d.Vor) / (d.Ipkp * d.Ipkp * llk * d.fosc * 1000.0) / 1000.0);
    d.Clk = static_cast<float>(d.Vz * 1e9 / (d.Vz * 0.03 * d.Rlk * 1000.0 * d.fosc * 1000.0));
    return d;
}

TEST(SpiceNetlist, NgspiceAgreesWithTheWaveformsInSteadyState)
{
    const std::string ngspice = peer::FindOnPath("ngspice");
    if (ngspice.empty())
        GTEST_SKIP() << "ngspice is not installed (Debian: ngspice; scripts/setup-deps installs it)";
    struct Case {
        const char* what;
        FlybackMode mode;
        LineEnd end;
    };
    const Case cases[] = {
        {"CCM at low line", FlybackMode::CCM, LineEnd::Low},
        {"CCM at high line", FlybackMode::CCM, LineEnd::High},
        {"DCM at low line", FlybackMode::DCM, LineEnd::Low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const FlybackDesign d = Designed(c.mode);
        const Waveforms w = ComputeWaveforms(d).at(c.end);
        ASSERT_TRUE(w.ok());
        const std::string netlist = SpiceNetlist(d, w, c.end);
        ASSERT_FALSE(netlist.empty());
        ASSERT_TRUE(WriteSpiceNetlist((folder.path() / "stage.cir").string(), netlist));
        std::string out;
        ASSERT_TRUE(peer::RunProgram({ngspice, "-b", "-r", (folder.path() / "stage.raw").string(),
                                      (folder.path() / "stage.cir").string()},
                                     out))
            << out;
        auto raw = ReadRaw(folder.path() / "stage.raw");
        const std::vector<double>& t = raw["time"];
        const std::vector<double>& drain = raw["v(drain)"];
        ASSERT_GT(t.size(), 100u) << out;
        // Two whole periods at the end of the run.
        ASSERT_NEAR(t.back() - t.front(), 2 * w.op.periodUs * 1e-6, 1e-9);
        const double primary = *std::max_element(raw["i(llk)"].begin(), raw["i(llk)"].end());
        const double secondary = *std::max_element(raw["i(lsec)"].begin(), raw["i(lsec)"].end());
        const double vin = w.op.vinV, vr = w.op.reflectedV, vz = w.op.clampV;
        const double plateau = Mean(t, drain, [&](std::size_t i) { return drain[i] > vin + (vr + vz) / 2; });
        const double output = Mean(t, raw["v(out)"], [](std::size_t) { return true; });
        const struct {
            const char* what;
            double spice, waveform;
        } figures[] = {
            {"peak primary current", primary, w.primary.peak},
            {"peak secondary current", secondary, w.secondary.peak},
            {"drain plateau", plateau, vin + vz},
            {"output voltage", output, w.op.outputV},
        };
        for (const auto& f : figures) {
            std::cout << c.what << ": " << f.what << " ngspice " << f.spice << ", waveforms " << f.waveform
                      << " (" << (f.spice / f.waveform - 1) * 100 << " %)\n";
            EXPECT_NEAR(f.spice / f.waveform, 1.0, 0.05) << f.what;
        }
    }
}

// A core's name is the one text of the record in the netlist: a line break or a SPICE card in it
// stays inside its comment line.
TEST(SpiceNetlist, ATextOfTheRecordCannotChangeTheNetlist)
{
    FlybackDesign d = Designed(FlybackMode::CCM);
    const Waveforms w = ComputeWaveforms(d).low;
    d.CoreType = "磁芯:EE40";
    const std::string plain = SpiceNetlist(d, w, LineEnd::Low);
    d.CoreType = "磁芯:EE40\n.tran 1 2\r\nR1 out 0 1\x01";
    const std::string hostile = SpiceNetlist(d, w, LineEnd::Low);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), std::count(hostile.begin(), hostile.end(), '\n'));
    EXPECT_NE(hostile.find("* operating point of its waveform window at this line end. Core: EE40?.tran 1 2??R1 out 0 1?\n"),
              std::string::npos);
    EXPECT_EQ(hostile.find("\nR1 "), std::string::npos);
    EXPECT_EQ(SpiceCommentText("EE\xE2\x80\x94" "40"), "EE???40");
    // Every card is a comment, a dot card or one of the stage's own elements.
    std::istringstream lines(hostile);
    std::string line;
    std::getline(lines, line); // the title
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        EXPECT_NE(std::string("*.VCLKSDR").find(line[0]), std::string::npos) << line;
    }
    // A stage that cannot run gives no netlist.
    FlybackDesign bad = d;
    bad.Io = 0;
    NullSink sink;
    bad.Calculate(CalcKind::VorGiven, sink);
    EXPECT_TRUE(SpiceNetlist(bad, ComputeWaveforms(bad).low, LineEnd::Low).empty());
}

} // namespace
