// The red line of each step panel: what its values leave impossible or unbuildable, from the
// design state after every action (see pfc_tool/calc/StepDomain.h); blank while everything holds.

#include "pfc_tool/calc/StepDomain.h"
#include "pfc_tool/panels/Corvane.h"
#include "pfc_tool/panels/PanelIo.h"
#include "pfc_tool/panels/PanelNames.h"
#include "pfc_tool/panels/Steps.h"

namespace corvane {

namespace {

struct PanelDomain {
    int panel;
    int line;
    eng::DomainTable (*table)(const pfc::Design&);
};

constexpr PanelDomain kDomains[] = {
    {CURRENTS, CURRENTS_DOMAIN, pfc::CurrentsDomain}, {SENSE, SENSE_DOMAIN, pfc::SenseDomain},
    {INDUCTOR, INDUCTOR_DOMAIN, pfc::InductorDomain}, {CORE, CORE_DOMAIN, pfc::CoreDomain},
    {MOSFET, MOSFET_DOMAIN, pfc::MosfetDomain},       {DIODE, DIODE_DOMAIN, pfc::DiodeDomain},
    {INCAP, INCAP_DOMAIN, pfc::InputCapDomain},       {OUTCAP, OUTCAP_DOMAIN, pfc::OutputCapDomain},
    {MULT, MULT_DOMAIN, pfc::MultiplierDomain},       {ZCD, ZCD_DOMAIN, pfc::ZcdDomain},
    {FEED, FEED_DOMAIN, pfc::FeedbackDomain},
};

} // namespace

void showDomainLines()
{
    for (const PanelDomain& p : kDomains)
        panels::SetCtrlVal(H(p.panel), p.line, eng::DomainLine(p.table(S().d), eng::Language::English, 3));
}

} // namespace corvane
