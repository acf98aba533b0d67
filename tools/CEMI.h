#pragma once
// CEMI (dialog 222, "EMI参数计算"): the corner frequency of a second-order mains filter from the
// attenuation wanted at the switching frequency, and the inductance (and for a common-mode choke
// the capacitance) that realise it.

#include "window_bases/CalculatorPage.h"
#include "tools/EmiChoke.h"

class CEMI : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 222;
    static constexpr int kType = 1318;           // "共模扼流圈" / "差模扼流圈"
    static constexpr int kFrequency = 1034;
    static constexpr int kAttenuation = 1035;
    static constexpr int kImpedance = 1036;
    static constexpr int kDamping = 1033;
    static constexpr int kCorner = 1030;         // results
    static constexpr int kInductance = 1031;
    static constexpr int kCapacitance = 1032;
    static constexpr int kCapacitanceLabel = 1320;
    static constexpr int kCalculate = 1000;

    CEMI();
    const tools::EmiChokeRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void OnFirstShow() override;
    void OnSelChange(int id) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    tools::ChokeType Type();
    tools::EmiChokeRecord m_rec;  // all zero until the first Calculate reads the boxes
};
