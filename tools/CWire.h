#pragma once
// CWire (dialog 228, "导线计算"): how many strands of a wire carry an RMS current at a current
// density given in circular mils per ampere.

#include "window_bases/CalculatorPage.h"
#include "tools/Wire.h"

class CWire : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 228;
    static constexpr int kCurrent = 1030;
    static constexpr int kStrandDiameter = 1031;
    static constexpr int kDensity = 1032;
    static constexpr int kStrands = 1033;  // result
    static constexpr int kCalculate = 1000;

    CWire();
    const tools::WireRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    tools::WireRecord m_rec;
};
