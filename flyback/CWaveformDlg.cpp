#include "flyback/CWaveformDlg.h"

#include "flyback/SpiceNetlist.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/System.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace flyback {

namespace {

std::string N(double v)
{
    return num::ShortestG(v, 4);
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// What each panel shows: its axis title and its curves with their names, units and colours.
struct PanelCurve {
    const char* name;
    const Curve Waveforms::*curve;
    QColor colour;
};
struct PanelInfo {
    const char* axis;
    const char* unit;
    std::vector<PanelCurve> curves;
};

const std::array<PanelInfo, kWavePanelCount>& Panels()
{
    static const std::array<PanelInfo, kWavePanelCount> panels = {{
        {"初级 (A)", "A", {{"开关管电流", &Waveforms::primary, QColor(200, 0, 0)},
                           {"钳位电流", &Waveforms::clamp, QColor(230, 140, 0)}}},
        {"次级 (A)", "A", {{"输出整流管电流", &Waveforms::secondary, QColor(0, 90, 200)}}},
        {"漏源 (V)", "V", {{"漏源电压", &Waveforms::drain, QColor(120, 0, 160)}}},
        {"磁通 (mT)", "mT", {{"磁通密度", &Waveforms::flux, QColor(0, 130, 60)}}},
    }};
    return panels;
}

QFont ChartFont(int tenths)
{
    return ui::PointFont(tenths, "宋体");
}

QChart* NewChart()
{
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 0, 4, 0));
    chart->legend()->setFont(ChartFont(90));
    chart->legend()->setAlignment(Qt::AlignTop);
    return chart;
}

void ClearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
}

// 1, 2 or 5 times a power of ten, at least `step`.
double RoundStep(double step)
{
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= step)
            return m * decade;
    return 10 * decade;
}

QValueAxis* Axis(const QString& title, double lo, double hi)
{
    auto* a = new QValueAxis();
    a->setRange(lo, hi);
    a->setTitleText(title);
    a->setTitleFont(ChartFont(90));
    a->setLabelsFont(ChartFont(80));
    a->setLabelFormat("%.4g");
    a->applyNiceNumbers();
    return a;
}

// Puts a chart over a frame of the template, at its pixel rectangle.
QChartView* ViewOver(ui::Dialog& dlg, const ui::Rect& r)
{
    auto* view = new QChartView(NewChart(), &dlg);
    view->setRenderHint(QPainter::Antialiasing);
    view->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    view->show();
    return view;
}

ui::Rect FramePixels(ui::Dialog& dlg, int id)
{
    const ui::ControlDef* c = dlg.Template().Find(id);
    return c ? dlg.Template().ToPixels(c->x, c->y, c->w, c->h) : ui::Rect{};
}

} // namespace

const ui::DialogTemplate& WaveformTemplate()
{
    static const ui::DialogTemplate t{
        IDD_WAVEFORMS, kWaveformTitle, 780, 470, "宋体", 9, ui::kCaption | ui::kSysMenu,
        {{IDC_WAVE_LOW, ui::Ctl::Radio, "低压端(VdcMin)", 8, 6, 76, 12, ui::kGroup},
         {IDC_WAVE_HIGH, ui::Ctl::Radio, "高压端(VacMax×√2)", 88, 6, 96, 12},
         {IDC_WAVE_POINT, ui::Ctl::Static, "", 190, 8, 318, 10},
         {IDC_WAVE_CHARTS, ui::Ctl::Frame, "", 8, 22, 500, 420},
         {-1, ui::Ctl::GroupBox, "损耗预算(最低输入电压，按设计的电流)", 516, 18, 256, 424},
         {-1, ui::Ctl::Static, "Rds(on)", 524, 34, 34, 10},
         {IDC_BUDGET_RDS, ui::Ctl::Edit, "", 560, 32, 50, 13},
         {-1, ui::Ctl::Static, "Ω", 613, 34, 10, 10},
         {-1, ui::Ctl::Static, "Coss", 640, 34, 22, 10},
         {IDC_BUDGET_COSS, ui::Ctl::Edit, "", 664, 32, 50, 13},
         {-1, ui::Ctl::Static, "pF", 717, 34, 14, 10},
         {IDC_BUDGET_LIST, ui::Ctl::ListView, "", 524, 52, 240, 122},
         {IDC_BUDGET_EFFICIENCY, ui::Ctl::Static, "", 524, 178, 240, 20},
         {IDC_BUDGET_CHART, ui::Ctl::Frame, "", 524, 200, 240, 236},
         {IDC_WAVE_SPICE, ui::Ctl::Button, "导出SPICE(&N)", 8, 450, 70, 14},
         {ui::IDOK, ui::Ctl::DefButton, "确定", 658, 450, 50, 14},
         {ui::IDCANCEL, ui::Ctl::Button, "取消", 718, 450, 50, 14}}};
    return t;
}

std::string CurveLegend(const char* name, const Curve& c, const char* unit)
{
    return std::string(name) + " 峰值" + N(c.peak) + unit + " 有效值" + N(c.rms) + unit;
}

std::string OperatingPointText(const Waveforms& w, LineEnd end)
{
    const std::string where = end == LineEnd::Low ? "低压端" : "高压端";
    if (!w.ok())
        return where + "：" + WaveformFaultText(w.op.fault);
    const OperatingPoint& o = w.op;
    return where + "：输入" + N(o.vinV) + "V，" + ConductionName(o.mode) + "，" + N(o.fKHz) + "KHz，占空比" +
           num::ShortestG(o.duty, 3) + "，输出" + N(o.outputV) + "V/" + N(o.outputA) + "A(负载" +
           N(o.loadOhm) + "Ω)";
}

std::string BudgetEfficiencyText(const LossBudget& b)
{
    if (!std::isfinite(b.impliedEfficiency))
        return "没有损耗预算：钳位电压Vz须高于次级折射电压";
    std::string text = "按损耗预算的效率" + N(b.impliedEfficiency) + "%，估计的效率" + N(b.assumedEfficiency) + "%";
    if (!b.complete)
        text += "(未计磁芯损耗和铜损)";
    return text;
}

CWaveformDlg::CWaveformDlg(ui::Dialog* parent, const FlybackDesign& design, const DesignCheckList& checks,
                           const SwitchParts& parts)
    : ui::Dialog(WaveformTemplate(), parent), design_(design), checks_(checks),
      waves_(ComputeWaveforms(design)), parts_(parts), rds_(parts.rdsOnOhm), coss_(parts.cossPF)
{
}

bool CWaveformDlg::OnInitDialog()
{
    const bool r = ui::Dialog::OnInitDialog();
    const ui::Rect frame = FramePixels(*this, IDC_WAVE_CHARTS);
    const int height = (frame.bottom - frame.top) / kWavePanelCount;
    for (int i = 0; i < kWavePanelCount; ++i) {
        const int top = frame.top + i * height;
        panels_[static_cast<std::size_t>(i)] = ViewOver(*this, {frame.left, top, frame.right, top + height});
    }
    bars_ = ViewOver(*this, FramePixels(*this, IDC_BUDGET_CHART));
    bars_->chart()->legend()->hide();

    ui::Control list = GetDlgItem(IDC_BUDGET_LIST);
    list.SetListStyle(true, true);
    list.InsertColumn(0, "损耗项", 166);
    list.InsertColumn(1, "功率(W)", 100);
    list.InsertColumn(2, "占比", 86);
    CheckRadioButton(IDC_WAVE_LOW, IDC_WAVE_HIGH, IDC_WAVE_LOW);
    ShowLineEnd(LineEnd::Low);
    ShowBudget();
    return r;
}

void CWaveformDlg::DoDataExchange(ui::Exchange& dx)
{
    dx.ddx(IDC_BUDGET_RDS, rds_);
    dx.ddx(IDC_BUDGET_COSS, coss_);
}

void CWaveformDlg::ShowLineEnd(LineEnd end)
{
    shown_ = end;
    const Waveforms& w = waves_.at(end);
    SetDlgItemText(IDC_WAVE_POINT, OperatingPointText(w, end));
    GetDlgItem(IDC_WAVE_POINT).SetTextColor(w.ok() ? ui::Rgb{0, 0, 0} : ui::Rgb{220, 0, 0});
    GetDlgItem(IDC_WAVE_SPICE).Enable(w.ok());
    for (int i = 0; i < kWavePanelCount; ++i) {
        const PanelInfo& info = Panels()[static_cast<std::size_t>(i)];
        QChart* chart = panels_[static_cast<std::size_t>(i)]->chart();
        ClearChart(chart);
        if (!w.ok())
            continue;
        double lo = 0, hi = 0;
        const double span = 2 * w.op.periodUs;
        auto* x = Axis(i + 1 == kWavePanelCount ? "时间 (µs)" : "", 0, span);
        // Two periods exactly, ticks at round times from the turn-on.
        x->setRange(0, span);
        x->setTickType(QValueAxis::TicksDynamic);
        x->setTickAnchor(0);
        x->setTickInterval(RoundStep(span / 6));
        std::vector<QLineSeries*> series;
        for (const PanelCurve& pc : info.curves) {
            const Curve& c = w.*(pc.curve);
            auto* s = new QLineSeries();
            s->setName(Q(CurveLegend(pc.name, c, info.unit)));
            QPen pen(pc.colour);
            pen.setWidthF(1.6);
            s->setPen(pen);
            for (std::size_t k = 0; k < c.t.size(); ++k) {
                s->append(c.t[k], c.v[k]);
                lo = std::min(lo, c.v[k]);
                hi = std::max(hi, c.v[k]);
            }
            chart->addSeries(s);
            series.push_back(s);
        }
        auto* y = Axis(Q(info.axis), lo, hi > lo ? hi * 1.08 : lo + 1);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QLineSeries* s : series) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
    }
}

std::vector<std::string> CWaveformDlg::Legends(WavePanel p) const
{
    std::vector<std::string> out;
    for (QAbstractSeries* s : panels_[static_cast<std::size_t>(p)]->chart()->series())
        out.push_back(s->name().toStdString());
    return out;
}

void CWaveformDlg::ShowBudget()
{
    budget_ = BudgetLosses(design_, checks_, parts_);
    ui::Control list = GetDlgItem(IDC_BUDGET_LIST);
    list.DeleteAllItems();
    QChart* chart = bars_->chart();
    ClearChart(chart);
    auto* set = new QBarSet("损耗");
    set->setColor(QColor(200, 60, 40));
    set->setLabelColor(QColor(0, 0, 0));
    set->setLabelFont(ChartFont(80));
    QStringList names;
    double most = 0;
    // Top to bottom in the chart as in the table: the horizontal bars start at the bottom.
    for (int i = kLossItemCount - 1; i >= 0; --i) {
        const Loss& l = budget_.losses[static_cast<std::size_t>(i)];
        set->append(l.known ? l.watts : 0.0);
        names << Q(std::string(LossName(l.item)) + (l.known ? "" : "(未估算)"));
        if (l.known)
            most = std::max(most, l.watts);
    }
    for (const Loss& l : budget_.losses) {
        const int row = list.InsertItem(list.GetItemCount(), LossName(l.item));
        list.SetItemText(row, 1, l.known ? N(l.watts) : "未估算");
        list.SetItemText(row, 2, l.known && budget_.totalW > 0 ? num::ShortestG(100 * l.watts / budget_.totalW, 3) + "%" : "—");
    }
    const int total = list.InsertItem(list.GetItemCount(), budget_.complete ? "合计" : "合计(已估算的各项)");
    list.SetItemText(total, 1, N(budget_.totalW));
    list.SetItemText(total, 2, "100%");
    const int out = list.InsertItem(list.GetItemCount(), "输出功率");
    list.SetItemText(out, 1, N(budget_.outputW));

    auto* series = new QHorizontalBarSeries();
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat("@value W");
    series->setLabelsPrecision(4);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis();
    categories->append(names);
    categories->setLabelsFont(ChartFont(90));
    auto* watts = Axis("功率 (W)", 0, most > 0 ? most * 1.35 : 1);
    chart->addAxis(categories, Qt::AlignLeft);
    chart->addAxis(watts, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(watts);

    SetDlgItemText(IDC_BUDGET_EFFICIENCY, BudgetEfficiencyText(budget_));
    const bool falls = std::isfinite(budget_.impliedEfficiency) &&
                       budget_.impliedEfficiency < budget_.assumedEfficiency - kEfficiencyShortfall;
    GetDlgItem(IDC_BUDGET_EFFICIENCY).SetTextColor(falls ? ui::Rgb{220, 0, 0} : ui::Rgb{0, 0, 0});
}

void CWaveformDlg::OnClicked(int id)
{
    switch (id) {
    case IDC_WAVE_LOW: ShowLineEnd(LineEnd::Low); break;
    case IDC_WAVE_HIGH: ShowLineEnd(LineEnd::High); break;
    case IDC_WAVE_SPICE: ExportNetlist(); break;
    default: ui::Dialog::OnClicked(id); break;
    }
}

void CWaveformDlg::OnEditChange(int id)
{
    if (id != IDC_BUDGET_RDS && id != IDC_BUDGET_COSS)
        return;
    // While the user types, the budget follows every text that reads as a number a switch can have.
    double v = 0;
    if (!num::ParseEditDouble(GetDlgItemText(id), v) || !(v >= 0) || !std::isfinite(v))
        return;
    (id == IDC_BUDGET_RDS ? parts_.rdsOnOhm : parts_.cossPF) = v;
    ShowBudget();
}

void CWaveformDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!(rds_ >= 0) || !(coss_ >= 0) || !std::isfinite(rds_) || !std::isfinite(coss_)) {
        ui::MessageBox(this, kMsgNegativeSwitch);
        return;
    }
    parts_ = {rds_, coss_};
    EndDialog(ui::IDOK);
}

void CWaveformDlg::ExportNetlist()
{
    const std::optional<std::string> path =
        ui::SaveFileDialog(this, kSpiceDialogTitle, kSpiceInitialName, kSpiceExtension, kSpiceFilter);
    if (!path)
        return;
    ExportNetlist(*path);
    ui::SetCurrentFolder(ui::WorkingFolder());
}

bool CWaveformDlg::ExportNetlist(const std::string& path)
{
    const std::string netlist = SpiceNetlist(design_, waves_.at(shown_), shown_);
    if (netlist.empty()) {
        ui::MessageBox(this, kMsgNoNetlist);
        return false;
    }
    if (!WriteSpiceNetlist(path, netlist)) {
        ui::MessageBox(this, kMsgNetlistNotSaved);
        return false;
    }
    return true;
}

} // namespace flyback
