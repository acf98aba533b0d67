// The four chip designers against cases.tsv, the table that cases.py beside this file works out
// from the designers' written rules with its own code: the inputs as typed into the boxes, read
// the way the boxes read them, and the texts the boxes (and the plot) show, compared character by
// character.

#include "chips/LedDriverDesign.h"
#include "chips/Mt7930Design.h"
#include "chips/PeakBuckDesign.h"
#include "chips/PfcFrequencyPlot.h"
#include "chips/SingleStagePfcDesign.h"

#include "platform/numeric/NumberText.h"

#include "ReferenceTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace chips;
using num::FormatSig7;
using reftable::Texts;

std::vector<float> Floats(const Texts& texts, std::size_t from = 0)
{
    std::vector<float> v;
    for (std::size_t i = from; i < texts.size(); ++i) {
        float f = 0;
        EXPECT_TRUE(num::ParseEditFloat(texts[i], f)) << texts[i];
        v.push_back(f);
    }
    return v;
}

Texts Mt7930(const Texts& t)
{
    const std::vector<float> v = Floats(t);
    const Mt7930Inputs in{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
    const Mt7930Results r = CalculateMt7930(in);
    Texts out;
    for (float x : {r.Lp, r.Np, r.Ns, r.Na, r.n, r.dp, r.ds, r.Ton, r.Tdm, r.Tid, r.fmin, r.fmax, r.Ipp, r.Ips,
                    r.Rcs, r.Rdsen})
        out.push_back(FormatSig7(x));
    out.push_back(CheckMt7930(in, r).tips);
    return out;
}

std::string Curve(const std::vector<std::vector<PixelPoint>>& runs)
{
    std::string s;
    for (const auto& run : runs) {
        if (!s.empty())
            s += ';';
        for (std::size_t i = 0; i < run.size(); ++i)
            s += (i ? " " : "") + std::to_string(run[i].x) + "," + std::to_string(run[i].y);
    }
    return s;
}

PfcFlybackDesign PfcDesign(const Texts& t)
{
    const std::vector<float> v = Floats(t);
    PfcFlybackDesign d;
    d.in = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15],
            v[16], v[17]};
    d.out.Vcs = CsVoltage(d.in);
    CalculatePfcFlyback(d);
    return d;
}

Texts PfcFine(const Texts& t)
{
    const PfcPlotData p = PlotData(PfcDesign(t));
    return {Curve(CurvePolylines(p, false, kFineStep)), Curve(CurvePolylines(p, true, kFineStep))};
}

Texts Pfc(const Texts& t)
{
    const PfcFlybackDesign d = PfcDesign(t);
    const PfcFlybackResults& r = d.out;
    Texts out;
    for (float x : {r.Vcs, r.Rs, r.PRs, r.Lp, r.Ipp, r.Irp, r.Ips, r.Irs, r.Np, r.dp, r.ds, r.Vrr, r.Id, r.Pd,
                    r.Co, r.Ns, r.Vmg, d.shapes.F1, d.shapes.F2, d.shapes.F3, d.shapes.H2})
        out.push_back(FormatSig7(x));
    const bool vmultOk = VmultInRange(d.in.Vmult);
    out.push_back(vmultOk ? FormatSig7(LowerResistor(d.in)) : "-");
    out.push_back(vmultOk ? FormatSig7(UpperResistor(d.in)) : "-");
    const PfcPlotData p = PlotData(d);
    for (const PlotLabel& l : FrequencyLabels(p))
        out.push_back(l.text + "@" + std::to_string(l.x) + "@" + std::to_string(l.y));
    out.push_back(Curve(CurvePolylines(p, false, kCoarseStep)));
    out.push_back(Curve(CurvePolylines(p, true, kCoarseStep)));
    return out;
}

Texts Led(const Texts& t)
{
    const auto scheme = static_cast<LedScheme>(std::stoi(t[0]));
    const std::vector<float> v = Floats(t, 1);
    const LedInputs in{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
    const LedResults r = CalculateLedDriver(scheme, in);
    Texts out;
    for (float x : {r.Np, r.Ns, r.dp, r.ds, r.Ipp, r.Ips, r.n, r.Vor, r.Lp, r.Nf, r.Rcs})
        out.push_back(LedResultText(x));
    if (scheme == LedScheme::BuckPfc) {
        for (int i : {1, 3, 6})
            out[static_cast<std::size_t>(i)] = kLedUnused11;
        for (int i : {5, 7})
            out[static_cast<std::size_t>(i)] = kLedUnused10;
    }
    return out;
}

Texts Buck(const Texts& t)
{
    const std::vector<float> v = Floats(t);
    const PeakBuckResults r = CalculatePeakBuck({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]}).out;
    return {num::EditText(r.L), num::EditText(r.N), num::EditText(r.Nf), num::EditText(r.fmax)};
}

TEST(ChipCases, EveryDesignerShowsWhatTheIndependentWorkingGives)
{
    reftable::CheckTable(VOLCREST_SOURCE_DIR "/tests/chips/cases.tsv",
                         {{"mt7930", Mt7930}, {"pfc", Pfc}, {"pfcfine", PfcFine}, {"led", Led}, {"buck", Buck}});
}

} // namespace
