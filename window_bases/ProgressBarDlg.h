#pragma once
// CProgressBarDlg (IDD 236): the tool pages' short animation, a progress bar (id 2) that fills in
// steps of 4 every 10 ms; past 100 the window closes itself.

#include "platform/ui/Dialog.h"

class CProgressBarDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 236;
    static constexpr int kBarId = 2;
    explicit CProgressBarDlg(ui::Dialog* parent = nullptr);

    int Value() const { return m_value; }

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnTimer(int id) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    bool m_initDone = false;
    int m_value = 0;
};
