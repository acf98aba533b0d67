#pragma once
// CICtrl (dialog 106, "电流模式控制环路补偿"): the current-mode page of the loop sheet. The
// power stage and amplifier go into the group "控制到输出参数"; "计算(&C)" fills "确定补偿元件参数"
// for the amplifier chosen under "补偿器类型" (a transconductance amplifier or an ordinary op-amp),
// whose network is pictured beside the slope-compensation waveforms.

#include "loop/LoopPage.h"
#include "loop/CurrentMode.h"
#include "platform/ui/Picture.h"

class CICtrl : public CLoopPage {
    Q_OBJECT
public:
    static constexpr int IDD = 106;
    // Controls.
    static constexpr int kCalculate = 1000;
    static constexpr int kAmplifier = 1189;  // 0 "跨导运放", 1 "普通运放"
    static constexpr int kGm = 1050;
    static constexpr int kEsrLink = 1229;
    static constexpr int kInputGroup = 1192, kResultGroup = 1193;
    static constexpr int kNetworkGroup = 1190, kSlopeGroup = 1191;
    static constexpr int kGdB = 1044, kC1 = 1045, kR2 = 1046, kC2 = 1047, kFp = 1048, kFz = 1049,
                         kFI = 1051;

    CICtrl();
    const loop::CurrentModeRecord& Record() const { return m_rec; }

protected:
    void ExchangeFields(ui::Exchange& dx) override;
    void Calculate() override;
    eng::DomainTable Domain() override;
    void OnFirstShow() override;
    void OnClicked(int id) override;
    void OnSelChange(int id) override;
    void OnPaint(ui::Painter& dc) override;
    loop::PageLoop BodeLoop() override;

private:
    loop::Amplifier Chosen();

    loop::CurrentModeRecord m_rec;
    ui::Picture m_transconductance;  // 192
    ui::Picture m_opAmp;             // 191
    ui::Picture m_slope;             // 190
};
