#pragma once
// The three core sizing pages of the tools sheet: CCore (dialog 224, "磁芯计算1") the core
// cross-section from the power it carries, CCore2 (231, "磁芯计算2") the effective volume of a
// flyback core, CCore3 (233, "磁芯计算3") the effective volume for forward-type converters.

#include "cores/CoreSizing.h"
#include "window_bases/CalculatorPage.h"

class CCore : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 224;
    static constexpr int kPower = 1030;
    static constexpr int kArea = 1031;  // result
    static constexpr int kCalculate = 1000;

    CCore();
    const cores::CoreAreaRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    cores::CoreAreaRecord m_rec;
};

class CCore2 : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 231;
    static constexpr int kPower = 1030;
    static constexpr int kFrequency = 1031;
    static constexpr int kVolume = 1032;  // result
    static constexpr int kCalculate = 1000;

    CCore2();
    const cores::FlybackVolumeRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    cores::FlybackVolumeRecord m_rec;
};

class CCore3 : public CCalculatorPage {
    Q_OBJECT
public:
    static constexpr int IDD = 233;
    static constexpr int kTopology = 1324;  // "正激拓扑", "半桥/全桥", "全波中心抽头"
    static constexpr int kPower = 1325;
    static constexpr int kFluxSwing = 1200;
    static constexpr int kFrequency = 1326;
    static constexpr int kVolume = 1049;    // result
    static constexpr int kCalculate = 1000;

    CCore3();
    const cores::ForwardVolumeRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void OnFirstShow() override;
    void Calculate() override;
    eng::DomainTable Domain() override;

private:
    cores::ForwardVolumeRecord m_rec;
};
