#pragma once
// The guidance dialogs the loop pages open from their underlined links: plain modal dialogs with
// one OK button and no state. 200 (topology note) and 201 (stability criteria) belong to the
// Type II page, 202 (ESR hint) to the current-mode page, 208 (placing the poles and zeros) to the
// Type III page. Their texts are in 11-point 宋体.

#include "platform/ui/Dialog.h"

class CTopologyNoteDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 200;
    explicit CTopologyNoteDlg(ui::Dialog* parent = nullptr);
};

class CGainCriteriaDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 201;
    explicit CGainCriteriaDlg(ui::Dialog* parent = nullptr);
};

class CEsrTipDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 202;
    explicit CEsrTipDlg(ui::Dialog* parent = nullptr);
};

class CType3TipDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 208;
    explicit CType3TipDlg(ui::Dialog* parent = nullptr);
};

namespace loop {

// The static texts of each guidance dialog, in dialog order (the group box captions excluded).
const ui::DialogTemplate& TopologyNoteTemplate();
const ui::DialogTemplate& GainCriteriaTemplate();
const ui::DialogTemplate& EsrTipTemplate();
const ui::DialogTemplate& Type3TipTemplate();

} // namespace loop
