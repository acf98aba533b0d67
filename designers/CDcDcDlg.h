#pragma once
// CDcDcDlg (dialog 165): the non-isolated DC-DC designer, buck, boost and buck-boost in CCM and
// DCM, chosen by two combo boxes; each variant has its own formula file and picture.

#include "designers/DcDcDesigner.h"
#include "designers/DesignerFrame.h"

class CDcDcDlg : public CDesignerFrame {
    Q_OBJECT
public:
    static constexpr int IDD = 165;
    explicit CDcDcDlg(ui::Dialog* parent = nullptr);
    const designers::DcDcRecord& Record() const { return m_rec; }
    designers::DcDcTopology Topology() const;
    designers::DcDcMode Mode() const;

protected:
    std::string FormulaFileName() const override;
    void SetupControls() override;
    int PictureIndex() const override;
    int DomainMode() const override { return static_cast<int>(Mode()); }
    void OnClicked(int id) override;
    void OnSelChange(int id) override;

private:
    designers::DcDcRecord m_rec;
};
