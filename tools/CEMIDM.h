#pragma once
// CEMIDM (dialog 261, "DM饱和电流计算"): the peak, average and RMS current of the charging pulses
// that a differential-mode choke before a rectifier with a reservoir capacitor must carry.
//
// After a failed Calculate the page keeps its exchange flag set: leaving the page (or the sheet's
// "确定") reads and validates the inputs again, so the page holds the user until the box is
// mended; the sheet's "取消" always ends it. That held read takes the inputs only, since the
// emptied result boxes are nothing the user could mend.

#include "window_bases/CalculatorPage.h"
#include "tools/DmSaturation.h"

class CEMIDM : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 261;
    static constexpr int kPower = 1325;
    static constexpr int kCapacitance = 1371;
    static constexpr int kLowestVoltage = 1030;
    static constexpr int kLineFrequency = 1033;
    static constexpr int kLineFrequencyLabel = 1326;
    static constexpr int kAverage = 1036;  // results
    static constexpr int kRms = 1035;
    static constexpr int kPeak = 1032;
    static constexpr int kCalculate = 1328;

    CEMIDM();
    const tools::DmSaturationRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    tools::DmSaturationRecord m_rec;
    bool m_calculating = false;
};
