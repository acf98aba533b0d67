#pragma once
// CEditPage (dialog 220, "公式界面编辑"): opens a topology's formula file or layout file in the
// desktop's program for text files, together with the topology's reference picture (minimised),
// so that formulas and labels can be written with the circuit beside them. The files are the live
// ones: a designer reads them again at its next calculation or opening.

#include "platform/ui/PropertySheet.h"

class CEditPage : public ui::PropertyPage {
    Q_OBJECT
public:
    static constexpr int IDD = 220;
    static constexpr int kFormulaGroup = 1315;
    static constexpr int kFormulaList = 1314;
    static constexpr int kOpenFormula = 1000;  // "打开(&O)"
    static constexpr int kLayoutGroup = 1317;
    static constexpr int kLayoutList = 1316;
    static constexpr int kOpenLayout = 1001;   // "打开(&E)"
    static constexpr int kTitle = 1313;        // "Volcrest编辑器"

    CEditPage();

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnClicked(int id) override;

private:
    bool m_filled = false;
};
