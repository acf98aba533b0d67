#pragma once
// "波形与损耗预算": the designer's calculated stage as it runs, opened by the schematic designer's
// "波形(&W)". Modal.
//
// Left, one panel per quantity over two switching periods at the line end chosen above them
// (VdcMin or VacMax · √2): the switch and clamp currents, the output rectifier's current, the
// drain-source voltage and the core's flux density, each curve's peak and rms in its legend; the
// operating point (input, mode, frequency, duty, output) over the panels. "导出SPICE(&N)" writes the
// stage at that line end as a netlist for ngspice.
//
// Right, the loss budget (LossBudget.h) with the switch's Rds(on) and Coss, its table and bar
// chart, and the efficiency it implies beside the assumed one. "确定" hands the switch's values
// back to the designer (its checks and report use them); "取消" forgets them.

#include "flyback/DesignChecks.h"
#include "flyback/FlybackDesign.h"
#include "flyback/LossBudget.h"
#include "flyback/Waveforms.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <string>
#include <vector>

class QChart;
class QChartView;

namespace flyback {

inline constexpr int IDD_WAVEFORMS = 272;
inline constexpr int IDC_WAVE_LOW = 1410;
inline constexpr int IDC_WAVE_HIGH = 1411;
inline constexpr int IDC_WAVE_POINT = 1412;
inline constexpr int IDC_WAVE_CHARTS = 1413;
inline constexpr int IDC_WAVE_SPICE = 1414;
inline constexpr int IDC_BUDGET_RDS = 1415;
inline constexpr int IDC_BUDGET_COSS = 1416;
inline constexpr int IDC_BUDGET_LIST = 1417;
inline constexpr int IDC_BUDGET_EFFICIENCY = 1418;
inline constexpr int IDC_BUDGET_CHART = 1419;

inline constexpr const char* kWaveformTitle = "波形与损耗预算";
inline constexpr const char* kMsgNoNetlist = "错误：此设计在这一输入电压下没有工作点，无法导出SPICE网表!";
inline constexpr const char* kMsgNetlistNotSaved = "错误：无法写入文件，SPICE网表没有保存!";
inline constexpr const char* kMsgNegativeSwitch = "错误：Rds(on)和Coss不能为负数!";

const ui::DialogTemplate& WaveformTemplate();

// The four panels, top to bottom.
enum class WavePanel { Primary, Secondary, Drain, Flux };
inline constexpr int kWavePanelCount = 4;

// "开关管电流 峰值2.971A 有效值1.505A": a curve's name with its peak and rms.
std::string CurveLegend(const char* name, const Curve& c, const char* unit);
// The operating point over the panels, or why the line end has none.
std::string OperatingPointText(const Waveforms& w, LineEnd end);
// "按损耗预算的效率76.91%，估计的效率80%" and what it leaves out.
std::string BudgetEfficiencyText(const LossBudget& b);

class CWaveformDlg : public ui::Dialog {
public:
    CWaveformDlg(ui::Dialog* parent, const FlybackDesign& design, const DesignCheckList& checks,
                 const SwitchParts& parts);

    LineEnd Shown() const { return shown_; }
    const WaveformSet& Waves() const { return waves_; }
    const LossBudget& Budget() const { return budget_; }
    // The switch's values as the window holds them (what "确定" hands back).
    const SwitchParts& Parts() const { return parts_; }
    // The legend texts of a panel, top to bottom within it.
    std::vector<std::string> Legends(WavePanel p) const;
    // "导出SPICE(&N)" to a path chosen already; false (after its message) when nothing was written.
    bool ExportNetlist(const std::string& path);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::Exchange& dx) override;
    void OnClicked(int id) override;
    void OnEditChange(int id) override;
    void OnOK() override;

private:
    void ShowLineEnd(LineEnd end);
    void ShowBudget();
    void ExportNetlist();

    FlybackDesign design_;
    DesignCheckList checks_;
    WaveformSet waves_;
    LossBudget budget_;
    SwitchParts parts_;
    double rds_ = 0, coss_ = 0;  // the boxes
    LineEnd shown_ = LineEnd::Low;
    std::array<QChartView*, kWavePanelCount> panels_{};
    QChartView* bars_ = nullptr;
};

} // namespace flyback
