#pragma once
// CJifu (dialog 234, "集肤效应"): the skin depth of copper at the working frequency and the highest
// winding temperature.

#include "window_bases/CalculatorPage.h"
#include "tools/SkinDepth.h"

class CJifu : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 234;
    static constexpr int kFrequency = 1030;
    static constexpr int kTemperature = 1031;
    static constexpr int kDepth = 1032;  // result
    static constexpr int kCalculate = 1000;

    CJifu();
    const tools::SkinDepthRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    tools::SkinDepthRecord m_rec;
};
