#pragma once
// The three one-button transformer designers that share one layout: CHalfBridgeDlg (135),
// CFullBridgeDlg (136) and CPushPullDlg (137). "计算(&C)" (id 3) is the default push button.

#include "designers/DesignerFrame.h"
#include "designers/TransformerDesigners.h"

namespace designers {
// The shared layout: design conditions on the left, transformer and Other in the middle, the
// picture and the hint on the right.
ui::DialogTemplate TransformerTemplate(const DesignerInfo& info);
} // namespace designers

// One window for the three; the description says which designer it is.
class CTransformerDlg : public CDesignerFrame {
    Q_OBJECT
public:
    CTransformerDlg(const designers::TransformerDesigner& designer, ui::Dialog* parent);
    const designers::TransformerRecord& Record() const { return m_rec; }

protected:
    std::string FormulaFileName() const override;
    void OnClicked(int id) override;

private:
    const designers::TransformerDesigner& designer_;
    designers::TransformerRecord m_rec;
};

// The three designers by their names and dialog ids, as the main window opens them.
class CHalfBridgeDlg : public CTransformerDlg {
public:
    static constexpr int IDD = 135;
    explicit CHalfBridgeDlg(ui::Dialog* parent = nullptr)
        : CTransformerDlg(designers::HalfBridge(), parent)
    {
    }
};

class CFullBridgeDlg : public CTransformerDlg {
public:
    static constexpr int IDD = 136;
    explicit CFullBridgeDlg(ui::Dialog* parent = nullptr)
        : CTransformerDlg(designers::FullBridge(), parent)
    {
    }
};

class CPushPullDlg : public CTransformerDlg {
public:
    static constexpr int IDD = 137;
    explicit CPushPullDlg(ui::Dialog* parent = nullptr)
        : CTransformerDlg(designers::PushPull(), parent)
    {
    }
};
