#pragma once
// CYIJIE (dialog 235, "一阶电路"): the step response of a first-order RC or RL circuit,
// f(t) = f(∞) + [f(0) − f(∞)]·e^(−t/τ): the time constant and the value at a time.

#include "window_bases/CalculatorPage.h"
#include "tools/FirstOrder.h"

class CYIJIE : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 235;
    static constexpr int kType = 1329;            // "RC电路" / "RL电路"
    static constexpr int kInitial = 1330;
    static constexpr int kFinal = 1331;
    static constexpr int kResistance = 1332;
    static constexpr int kCapacitance = 1032;
    static constexpr int kCapacitanceLabel = 1333;
    static constexpr int kInductance = 1031;
    static constexpr int kInductanceLabel = 1334;
    static constexpr int kTime = 1038;
    static constexpr int kTimeLabel = 1035;
    static constexpr int kValue = 1036;           // results
    static constexpr int kTimeConstant = 1037;
    static constexpr int kCalculate = 1328;

    CYIJIE();
    const tools::FirstOrderRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void OnFirstShow() override;
    void OnSelChange(int id) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    // Enables the component of the circuit type and disables the other one.
    void EnableComponents(bool rc);
    tools::FirstOrderRecord m_rec;
};
