#pragma once
// CProcessingDlg (IDD 217): the short animation a designer or loop page runs modally right before
// it shows results. The value grows by 3 every 10 ms; at 100 or more the window closes itself
// (about a third of a second). It takes no input and returns nothing.

#include "platform/ui/Dialog.h"

class CProcessingDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 217;
    explicit CProcessingDlg(ui::Dialog* parent = nullptr);

    int Value() const { return m_value; }

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnTimer(int id) override;
    void OnPaint(ui::Painter& dc) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    bool m_initDone = false;
    int m_value = 0;
};
