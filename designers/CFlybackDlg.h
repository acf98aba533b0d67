#pragma once
// CFlybackDlg (dialog 129): the edit-box flyback designer, CCM and DCM, with its core step,
// verification, RCD snubber and mode change.

#include "designers/DesignerFrame.h"
#include "designers/FlybackDesigner.h"

class CFlybackDlg : public CDesignerFrame {
    Q_OBJECT
public:
    static constexpr int IDD = 129;
    static constexpr int kCoreButton = 3;
    static constexpr int kVerifyButton = 4;
    static constexpr int kSnubberButton = 1047;
    static constexpr int kCoreGroup = 1051;
    static constexpr int kCoreLabel = 1052;
    static constexpr int kCoreNote = 1086;

    explicit CFlybackDlg(ui::Dialog* parent = nullptr);

    const designers::FlybackRecord& Record() const { return m_rec; }
    designers::FlybackMode Mode() const { return m_mode; }

protected:
    std::string FormulaFileName() const override;
    void SetupControls() override;
    void AfterLayout(bool custom) override;
    int DomainMode() const override { return static_cast<int>(m_mode); }
    void OnClicked(int id) override;
    void OnSelChange(int id) override;

private:
    void CoreStep();
    void Verify();
    void Snubber();
    void ChangeMode();
    // The core-estimate texts of the mode after a layout attempt.
    void SetCoreTexts(bool customLayout);

    designers::FlybackRecord m_rec;
    designers::FlybackMode m_mode = designers::FlybackMode::CCM;
};
