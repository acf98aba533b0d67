#pragma once
// CType3 (dialog 205, "电压模式Ⅲ型补偿网络 "): the Type III page of the loop sheet. The user places
// the network's two poles and two zeros, enters the crossover, the power stage's DC gain and R1;
// "计算(&C)" returns C1, C2, C3, R2, R3 and the integrator's crossover.

#include "loop/LoopPage.h"
#include "loop/TypeThree.h"
#include "platform/ui/Picture.h"

class CType3 : public CLoopPage {
    Q_OBJECT
public:
    static constexpr int IDD = 205;
    static constexpr int kCalculate = 1235;
    static constexpr int kHintLink = 1236;
    static constexpr int kFp1 = 1211, kFp2 = 1196, kFz1 = 1214, kFz2 = 1198, kFc = 1199, kGdB = 1200,
                         kR1 = 1206;
    static constexpr int kC1 = 1201, kC2 = 1202, kC3 = 1203, kR2 = 1204, kR3 = 1205, kF0 = 1207;
    static constexpr int kInputGroup = 1237, kResultGroup = 1238, kNetworkGroup = 1239,
                         kSketchGroup = 1240;

    CType3();
    const loop::TypeThreeRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;
    void OnFirstShow() override;
    void OnClicked(int id) override;
    void OnPaint(ui::Painter& dc) override;
    loop::PageLoop BodeLoop() override;
    bool BodeAsksForStage() const override { return true; }

private:

    loop::TypeThreeRecord m_rec;
    ui::Picture m_network;  // 207
    ui::Picture m_sketch;   // 206
};
