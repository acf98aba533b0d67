#pragma once
// CVCtrl (dialog 107, "电压模式Ⅱ型补偿网络"): the Type II page of the loop sheet, in four steps:
// the power stage (step 1), its characteristic with "计算(&C)" (step 2), the crossover, R1 and
// either the phase margin (forward) or the compensator's pole and zero (DCM flyback) (step 3),
// and the network with "计算(&K)" (step 4). Hands point from step to step.

#include "loop/LoopPage.h"
#include "loop/TypeTwo.h"
#include "platform/ui/Picture.h"

#include <vector>

class CVCtrl : public CLoopPage {
    Q_OBJECT
public:
    static constexpr int IDD = 107;
    static constexpr int kStep2 = 1000, kStep4 = 1001;
    static constexpr int kModel = 1194;  // 0 "DCM反激", 1 "正激类"
    static constexpr int kOtherLink = 1207, kCriteriaLink = 1227;
    static constexpr int kInductorLabel = 1228, kPoleLabel = 1230;
    static constexpr int kFp1Label = 1211, kFz1Label = 1214, kPmLabel = 1217;
    static constexpr int kF1 = 1208, kFesr = 1209, kGesr = 1210;
    static constexpr int kFp1 = 1213, kFz1 = 1215, kFc = 1218, kPMset = 1219, kR1 = 1220;
    static constexpr int kC1 = 1221, kC2 = 1222, kR2 = 1223, kPM = 1224;
    static constexpr int kL = 1205;
    static constexpr int kStep1Group = 1231, kStep2Group = 1232, kStep3Group = 1233,
                         kStep4Group = 1234, kNetworkGroup = 1225, kSketchGroup = 1226;

    // What step 4 says when no spread factor meets the wanted phase margin.
    static constexpr const char* kNoFactorMessage =
        " 没有能满足期望相位裕量的零极点分离系数，请尝试降低相位裕量或改变穿越频率! ";

    CVCtrl();
    const loop::TypeTwoRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    // Step 2 ("计算(&C)").
    void Calculate() override;
    eng::DomainTable Domain() override;
    void OnFirstShow() override;
    void OnClicked(int id) override;
    void OnSelChange(int id) override;
    void OnPaint(ui::Painter& dc) override;
    loop::PageLoop BodeLoop() override;

private:
    loop::PowerStage Model();
    void Step4();
    // In the forward model fp1 and fz1 are results of step 4, in boxes the user cannot edit. One
    // that is not a number (a search that found no factor, a zero crossover) would stop every later
    // read there, so before a read it gets "0", as an empty step-2 box does; the ids it returns are
    // emptied after the step unless step 4 writes them anew.
    std::vector<int> ZeroUnreadableResults();

    loop::TypeTwoRecord m_rec;
    bool m_step4Shown = false;  // the red line is that of step 4 (else of step 2)
    ui::Picture m_down, m_right, m_up;   // 194, 195, 196
    ui::Picture m_network;               // 197
    ui::Picture m_singlePole, m_lcPole;  // 203, 204
};
