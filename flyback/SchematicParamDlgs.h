#pragma once
// The parameter dialogs of the schematic designer (240 to 252): small modal children that read the
// designer's fields on their first data exchange and write them back on "确定".

#include "cores/CoreCaller.h"
#include "flyback/FlybackDesign.h"
#include "flyback/LossBudget.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <string>
#include <vector>

namespace flyback {

// Dialog ids.
inline constexpr int IDD_AC_INPUT = 240;
inline constexpr int IDD_EFFICIENCY = 241;
inline constexpr int IDD_INPUT_CAP = 242;
inline constexpr int IDD_IC_OUTPUT = 243;
inline constexpr int IDD_SWITCH = 244;
inline constexpr int IDD_LEAKAGE = 245;
inline constexpr int IDD_TRANSFORMER = 246;
inline constexpr int IDD_OUTPUT_DIODE = 247;
inline constexpr int IDD_OUTPUT_CAP = 248;
inline constexpr int IDD_OUTPUT = 250;
inline constexpr int IDD_AUX_DIODE = 251;
inline constexpr int IDD_AUX_VOLTAGE = 252;

// Control ids used by several dialogs.
inline constexpr int IDC_VALUE = 1030;        // the first (often only) value box
inline constexpr int IDC_VALUE2 = 1031;
// AC input.
inline constexpr int IDC_VAC_MIN = 1347;
inline constexpr int IDC_VAC_MAX = 1348;
inline constexpr int IDC_FLINE = 1349;
inline constexpr int IDC_AC_CONFIRM = 1346;
// Input capacitor.
inline constexpr int IDC_CIN_SETTING = 1329;
inline constexpr int IDC_CIN_LABEL = 1382;
inline constexpr int IDC_CIN_UNIT = 1383;
// IC output.
inline constexpr int IDC_FREQ_LABEL = 1356;
inline constexpr int IDC_TDT = 1368;
inline constexpr int IDC_VCS = 1033;
inline constexpr int IDC_TDT_LABEL = 1366;
inline constexpr int IDC_VCS_LABEL = 1367;
inline constexpr int IDC_TDT_UNIT = 1369;
inline constexpr int IDC_VCS_UNIT = 1370;
// Transformer.
inline constexpr int IDC_MODE_LABEL = 1357;
inline constexpr int IDC_MODE = 1350;
inline constexpr int IDC_MODE_NOTE = 1358;
inline constexpr int IDC_AE = 1029;
inline constexpr int IDC_LE = 1031;
inline constexpr int IDC_BPK = 1033;
inline constexpr int IDC_BSAT = 1037;
inline constexpr int IDC_RIPPLE = 1045;
inline constexpr int IDC_RIPPLE_LABEL = 1216;
inline constexpr int IDC_RIPPLE_UNIT = 1351;
inline constexpr int IDC_VOR = 1039;
inline constexpr int IDC_CMIL = 1027;
inline constexpr int IDC_PICK_CORE = 3;
inline constexpr int IDC_ADVISE_CORE = 4;
inline constexpr int IDC_CORE_LABEL = 1374;
// Output.
inline constexpr int IDC_VO = 1047;
inline constexpr int IDC_IO = 1041;
inline constexpr int IDC_VOPP = 1056;

// The IC-output dialog's note for the PSR variant, painted in red "楷体" 9 pt.
inline constexpr const char* kMaxFrequencyNote = "注意：最高频率不要超过IC限制频率";
inline constexpr int kNoteX = 23;
inline constexpr int kNoteY = 135;

const ui::DialogTemplate& ParamTemplate(int idd);

// A dialog of number boxes bound to fields of the design record.
class CParamDlg : public ui::Dialog {
public:
    struct Binding {
        int id;
        float FlybackDesign::*field;
        bool writeBack;  // false for a box that only shows a result
    };
    CParamDlg(const ui::DialogTemplate& tmpl, ui::Dialog* parent, FlybackDesign& design,
              std::vector<Binding> bindings);

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnOK() override;
    void OnClicked(int id) override;
    // Copies further values from the record on the first exchange, and stores them on "确定".
    virtual void Load() {}
    virtual void Store() {}

    FlybackDesign& design_;
    bool initialised_ = false;
    std::vector<Binding> bindings_;
    std::vector<float> values_;  // the boxes' values, in the order of the bindings
};

// Opens the dialog of `idd` for `design` modally; returns what it ended with. A transformer dialog
// confirmed after a core was picked from the list puts that core's row into `picked`; its core
// adviser checks the design with the switch `parts`.
int RunParamDialog(int idd, ui::Dialog* parent, FlybackDesign& design,
                   std::optional<cores::PickedCore>* picked = nullptr, const SwitchParts& parts = {});

// 242 "输入电容端电压": ripple percentage or capacitance.
class CInputCapDlg : public ui::Dialog {
public:
    CInputCapDlg(ui::Dialog* parent, FlybackDesign& design);

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnOK() override;
    void OnSelChange(int id) override;

private:
    void ShowSetting(int index);
    FlybackDesign& design_;
    bool initialised_ = false;
    int setting_ = 0;
    float value_ = 0;
};

// 243 "IC 输出": frequency, duty, Td/T and Vcs by variant.
class CIcOutputDlg : public CParamDlg {
public:
    CIcOutputDlg(ui::Dialog* parent, FlybackDesign& design);

protected:
    bool OnInitDialog() override;
    void Load() override;
    void OnPaint(ui::Painter& dc) override;
};

// 246 "变压器参数": mode, core data, the core picker and the core adviser.
class CTransformerDlg : public ui::Dialog, public cores::CoreCaller {
public:
    CTransformerDlg(ui::Dialog* parent, FlybackDesign& design, const SwitchParts& parts = {});

    // What the core picker hands over (caller code '1').
    void setCoreAe(float ae) override;
    void setCoreLe(float le) override;
    void setCoreLabel(const std::string& label) override;
    void setPickedCore(const cores::PickedCore& core) override;

    const std::string& CoreType() const { return coreType_; }
    // The row picked in this dialog, while its Ae and Le stand as picked.
    const std::optional<cores::PickedCore>& Picked() const { return picked_; }

protected:
    void DoDataExchange(ui::Exchange& dx) override;
    void OnOK() override;
    void OnClicked(int id) override;
    void OnSelChange(int id) override;
    void OnEditChange(int id) override;

private:
    void ShowRipple(int index);
    // What "确定" writes, into any record.
    void StoreInto(FlybackDesign& d);
    // After the picker or the adviser: the handed core's boxes and label.
    void ShowHandedCore();
    void AdviseCore();
    FlybackDesign& design_;
    SwitchParts parts_;
    bool initialised_ = false;
    bool coreOnly_ = false;   // an exchange that refreshes the picked core's boxes only
    bool coreHanded_ = false;
    float Ae_ = 0, Le_ = 0, Bpk_ = 0, Bsat_ = 0, Vor_ = 0, Cmil_ = 0, r_ = 0, Tdie_ = 0;
    float ripple_ = 0;        // box 1045: r or Tdie
    std::string coreType_;
    std::optional<cores::PickedCore> picked_;
};

} // namespace flyback
