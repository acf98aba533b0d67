#pragma once
// CPFC (dialog 229, "PFC电感"): first estimate of the boost inductor of a continuous-conduction
// PFC stage.

#include "window_bases/CalculatorPage.h"
#include "tools/PfcInductor.h"

class CPFC : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 229;
    static constexpr int kPower = 1030;
    static constexpr int kEfficiency = 1031;
    static constexpr int kOutputVoltage = 1032;
    static constexpr int kFrequency = 1033;
    static constexpr int kLowestInput = 1034;
    static constexpr int kPeakCurrent = 1035;  // results
    static constexpr int kRipple = 1036;
    static constexpr int kInductance = 1037;
    static constexpr int kCalculate = 1000;

    CPFC();
    const tools::PfcInductorRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    tools::PfcInductorRecord m_rec;
};
