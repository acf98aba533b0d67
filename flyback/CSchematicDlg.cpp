#include "flyback/CSchematicDlg.h"

#include "flyback/CDesignCheckDlg.h"
#include "flyback/CDisplayFontDlg.h"
#include "flyback/CWaveformDlg.h"
#include "flyback/LossBudgetReport.h"
#include "flyback/FlybackReport.h"
#include "flyback/ReportSections.h"
#include "flyback/SavedDesign.h"
#include "flyback/SchematicLayout.h"
#include "flyback/SchematicParamDlgs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Painter.h"
#include "platform/ui/System.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPictureWidth = 1043;
constexpr int kPictureHeight = 507;

// Light and cyan picture numbers of each variant.
constexpr std::array<std::array<int, 2>, 3> kPictureNumbers{{{239, 268}, {255, 266}, {260, 267}}};

// The six backgrounds, rendered once for every designer of the process.
const std::array<ui::Picture, 6>& Pictures()
{
    static const std::array<ui::Picture, 6> pictures = [] {
        std::array<ui::Picture, 6> p;
        for (std::size_t v = 0; v < 3; ++v)
            for (std::size_t k = 0; k < 2; ++k)
                p[v * 2 + k] = ui::Picture(kPictureNumbers[v][k], kPictureWidth, kPictureHeight);
        return p;
    }();
    return pictures;
}

int BackgroundByte(FlybackVariant v)
{
    switch (v) {
    case FlybackVariant::RCC: return settings::kRccBackground;
    case FlybackVariant::PSR: return settings::kPsrBackground;
    default: return settings::kPwmBackground;
    }
}

ui::Rgb Colour(flyback::TextColour c)
{
    return {c.r, c.g, c.b};
}

constexpr ui::Rect kProgressBar{160, 396, 380, 412};
constexpr ui::Rect kProgressRepaint{159, 395, 381, 414};
constexpr ui::Rect kProgressReset{160, 396, 380, 413};

} // namespace

void KeepFiniteInputs(const FlybackDesign& before, FlybackDesign& after)
{
    // The inputs a run may overwrite: Vor or Dmax (by kind), Cin or PerVinpp (by the input-capacitor
    // setting), the auxiliary voltage from its whole turns, and the ESR.
    static constexpr float FlybackDesign::*kRewritten[] = {
        &FlybackDesign::Vor, &FlybackDesign::Dmax, &FlybackDesign::Cin, &FlybackDesign::PerVinpp,
        &FlybackDesign::Vf,  &FlybackDesign::ESR,
    };
    for (float FlybackDesign::*field : kRewritten)
        if (!std::isfinite(after.*field) && std::isfinite(before.*field))
            after.*field = before.*field;
}

const std::array<SchematicHit, 12>& SchematicHits()
{
    using flyback::IDD_AC_INPUT;
    static const std::array<SchematicHit, 12> hits{{
        {10, 46, 66, 86, flyback::IDD_AC_INPUT, CalcKind::VorGiven, false},
        {13, 30, 103, 122, flyback::IDD_EFFICIENCY, CalcKind::VorGiven, false},
        {235, 265, 166, 186, flyback::IDD_INPUT_CAP, CalcKind::DutyGiven, false},
        {358, 400, 252, 276, flyback::IDD_IC_OUTPUT, CalcKind::DutyGiven, false},
        {424, 460, 307, 324, flyback::IDD_SWITCH, CalcKind::VorGiven, false},
        {560, 590, 14, 32, flyback::IDD_LEAKAGE, CalcKind::VorGiven, false},
        {668, 783, 17, 34, flyback::IDD_TRANSFORMER, CalcKind::VorGiven, false},
        {805, 832, 16, 35, flyback::IDD_OUTPUT_DIODE, CalcKind::VorGiven, false},
        {940, 981, 60, 79, flyback::IDD_OUTPUT_CAP, CalcKind::VorGiven, false},
        {1003, 1043, 96, 120, flyback::IDD_OUTPUT, CalcKind::VorGiven, false},
        {605, 629, 314, 332, flyback::IDD_AUX_DIODE, CalcKind::VorGiven, true},
        {534, 560, 315, 333, flyback::IDD_AUX_VOLTAGE, CalcKind::VorGiven, true},
    }};
    return hits;
}

const SchematicHit* HitAt(int x, int y, FlybackVariant variant)
{
    for (const SchematicHit& h : SchematicHits()) {
        if (h.notForRcc && variant == FlybackVariant::RCC)
            continue;
        if (h.left < x && x < h.right && h.top < y && y < h.bottom)
            return &h;
    }
    return nullptr;
}

const char* SchematicCaption(FlybackVariant v)
{
    switch (v) {
    case FlybackVariant::RCC: return "RCC自激式反激变换器 Ringing choke converter";
    case FlybackVariant::PSR: return "PSR Flyback 原边反馈型IC";
    default: return "PWM单端反激变换器 Flyback";
    }
}

const ui::DialogTemplate& SchematicTemplate()
{
    static const ui::DialogTemplate t{
        IDD_SCHEMATIC, "原理图设计", 700, 320, "宋体", 9,
        ui::kCaption | ui::kSysMenu | ui::kMinimizeBox,
        {{IDC_SCHEMATIC_WAVES, ui::Ctl::Button, "波形(&W)", 165, 290, 50, 14},
         {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 220, 290, 50, 14},
         {IDC_SCHEMATIC_SAVE, ui::Ctl::Button, "保存(&S)", 325, 290, 50, 14},
         {IDC_SCHEMATIC_CHECK, ui::Ctl::Button, "检查(&K)", 380, 290, 50, 14},
         {IDC_SCHEMATIC_OPEN, ui::Ctl::Button, "打开(&O)", 435, 290, 50, 14},
         {IDC_SCHEMATIC_FONT, ui::Ctl::Button, "字体(&T)", 537, 290, 50, 14},
         {IDC_SCHEMATIC_BACKGROUND, ui::Ctl::Button, "背景(&C)", 634, 290, 50, 14}}};
    return t;
}

CSchematicDlg::CSchematicDlg(ui::Dialog* parent, FlybackOpener opener)
    : ui::Dialog(SchematicTemplate(), parent), opener_(opener), pictures_(Pictures())
{
}

bool CSchematicDlg::OnInitDialog()
{
    if (!initDone_) {
        initDone_ = true;
        // Defaults of the opener, the variant from byte 5 and the first run (Dmax given).
        ui::BoxSink sink(this);
        const bool ok = design_.Initialise(opener_, settings::ReadByte(settings::kSchematicVariant), sink);
        // The first run started from the opener's defaults.
        lastInputs_.Variant = design_.Variant;
        lastInputs_.SetDefaults(opener_);
        lastKind_ = CalcKind::DutyGiven;
        UpdateChecks();
        CreateProgressBar(IDC_SCHEMATIC_PROGRESS, kProgressBar);
        SetWindowText(SchematicCaption(design_.Variant));
        if (ok && !animating_) {
            animating_ = true;
            SetTimer(kProgressTimer, kProgressPeriod);
        }
    }
    return ui::Dialog::OnInitDialog();
}

bool CSchematicDlg::Recalculate(CalcKind kind)
{
    ui::BoxSink sink(this);
    const FlybackDesign before = design_;
    lastInputs_ = before;
    lastKind_ = kind;
    const bool ok = design_.Calculate(kind, sink);
    KeepFiniteInputs(before, design_);
    UpdateChecks();
    if (ok && !animating_) {
        animating_ = true;
        SetTimer(kProgressTimer, kProgressPeriod);
    }
    return ok;
}

void CSchematicDlg::OnLButtonDown(int x, int y)
{
    const SchematicHit* hit = HitAt(x, y, design_.Variant);
    if (hit) {
        flyback::RunParamDialog(hit->dialog, this, design_, &core_, switchParts_);
        // Confirmed or cancelled, the design is run again.
        Recalculate(hit->kind);
    }
    status_ = flyback::StatusText(x, y);
    if (hit)
        RepaintAll();
    else
        Repaint(kStatusRect);
}

void CSchematicDlg::OnTimer(int id)
{
    // "System.cfg" and "CoreList.xls" are found in the working folder (the program's own folder
    // when that is writable).
    ui::SetCurrentFolder(ui::WorkingFolder());
    if (id == kProgressTimer) {
        progress_ += 10;
        if (progress_ <= 100) {
            GetDlgItem(IDC_SCHEMATIC_PROGRESS).SetPos(progress_);
            Repaint(kProgressRepaint);
        } else {
            KillTimer(kProgressTimer);
            animating_ = false;
            SetTimer(kResetTimer, kResetDelay);
        }
    } else if (id == kResetTimer) {
        progress_ = 0;
        GetDlgItem(IDC_SCHEMATIC_PROGRESS).SetPos(0);
        Repaint(kProgressReset);
        KillTimer(kResetTimer);
    }
}

void CSchematicDlg::OnClicked(int id)
{
    switch (id) {
    case IDC_SCHEMATIC_SAVE: SaveReport(); break;
    case IDC_SCHEMATIC_CHECK: {
        flyback::CDesignCheckDlg dlg(this, checks_);
        dlg.DoModal();
        break;
    }
    case IDC_SCHEMATIC_OPEN: OpenReport(); break;
    case IDC_SCHEMATIC_WAVES: {
        flyback::CWaveformDlg dlg(this, design_, checks_, switchParts_);
        if (dlg.DoModal() == ui::IDOK)
            SetSwitchParts(dlg.Parts());
        break;
    }
    case IDC_SCHEMATIC_BACKGROUND: ToggleBackground(); break;
    case IDC_SCHEMATIC_FONT: {
        // A confirmed font dialog has asked for a complete repaint.
        CDisplayFontDlg dlg(this);
        if (dlg.DoModal() == ui::IDOK)
            lastRepaint_ = {0, 0, Template().PixelWidth(), Template().PixelHeight()};
        break;
    }
    default: ui::Dialog::OnClicked(id); break;
    }
}

void CSchematicDlg::OnOK()
{
    // The Enter key saves the report.
    SaveReport();
}

void CSchematicDlg::OnCancel()
{
    DestroyWindow();
}

void CSchematicDlg::OnDestroy()
{
    settings::WriteByte(settings::kSchematicVariant, '*');
}

void CSchematicDlg::SaveReport()
{
    const std::optional<std::string> path =
        ui::SaveFileDialog(this, flyback::kReportDialogTitle, flyback::kReportInitialName,
                           flyback::kReportExtension, flyback::kReportFilter);
    if (!path)
        return;
    const flyback::SavedDesign saved{lastInputs_, lastKind_, core_};
    const flyback::LossBudget budget = Budget();
    const flyback::ReportSections sections{&checks_, &saved, &budget};
    const bool ok = flyback::WriteReport(design_, flyback::LocalTimeNow(), *path, &sections);
    ui::SetCurrentFolder(ui::WorkingFolder());
    if (!ok)
        ui::MessageBox(this, flyback::kMsgReportNotSaved);
}

bool CSchematicDlg::OpenReport()
{
    const std::optional<std::string> path =
        ui::OpenFileDialog(this, kOpenReportTitle, flyback::kReportFilter);
    if (!path)
        return false;
    const bool ok = OpenReport(*path);
    ui::SetCurrentFolder(ui::WorkingFolder());
    return ok;
}

bool CSchematicDlg::OpenReport(const std::string& path)
{
    const flyback::ReportReadResult r = flyback::ReadReport(path);
    if (!r.ok()) {
        ui::MessageBox(this, flyback::ReportReadMessage(r, path));
        return false;
    }
    // The report's variant and inputs on a fresh record, then its calculation again.
    design_ = flyback::StartingRecord(r.design);
    core_ = r.design.core;
    switchParts_ = flyback::ReadSwitchParts(path).value_or(flyback::SwitchParts{});
    SetWindowText(SchematicCaption(design_.Variant));
    Recalculate(r.design.kind);
    RepaintAll();
    return true;
}

void CSchematicDlg::UpdateChecks()
{
    // A core typed in (or a label reset by the picker) is no longer the picked one.
    if (design_.CoreType == kUserCoreText)
        core_.reset();
    checks_ = flyback::CheckDesign(design_, core_ ? &*core_ : nullptr, switchParts_);
}

void CSchematicDlg::SetSwitchParts(const flyback::SwitchParts& parts)
{
    if (parts == switchParts_)
        return;
    switchParts_ = parts;
    // The efficiency row of the checks follows; the count of warnings may change.
    UpdateChecks();
    RepaintAll();
}

flyback::LossBudget CSchematicDlg::Budget() const
{
    return flyback::BudgetLosses(design_, checks_, switchParts_);
}

void CSchematicDlg::ToggleBackground()
{
    const int pos = BackgroundByte(design_.Variant);
    const char b = settings::ReadByte(pos);
    if (b == '0')
        settings::WriteByte(pos, '1');
    else if (b == '1')
        settings::WriteByte(pos, '0');
    RepaintAll();
}

void CSchematicDlg::Repaint(const ui::Rect& r)
{
    lastRepaint_ = r;
    InvalidateRect(r);
}

void CSchematicDlg::RepaintAll()
{
    lastRepaint_ = {0, 0, Template().PixelWidth(), Template().PixelHeight()};
    Invalidate();
}

int CSchematicDlg::BackgroundPicture() const
{
    const ui::Picture* pic = Background();
    return pic ? pic->Number() : 0;
}

const ui::Picture* CSchematicDlg::Background() const
{
    const char b = settings::ReadByte(BackgroundByte(design_.Variant));
    if (b != '0' && b != '1')
        return nullptr;
    const auto v = static_cast<std::size_t>(design_.Variant);
    if (v > 2)
        return nullptr;
    return &pictures_[v * 2 + (b == '1' ? 1 : 0)];
}

void CSchematicDlg::OnPaint(ui::Painter& dc)
{
    PaintSchematic(dc);
}

void CSchematicDlg::PaintSchematic(ui::Painter& dc)
{
    const ui::DialogTemplate& t = Template();
    if (const ui::Picture* pic = Background()) {
        // The stretch leaves the last rows of the window below the picture: they take its backdrop.
        dc.FillRect({0, 0, t.PixelWidth(), t.PixelHeight()}, pic->Backdrop());
        dc.DrawPicture(*pic, {0, 0, t.PixelWidth(), t.PixelHeight()},
                       {0, 0, pic->Width(), pic->Height() + 10});
    }

    dc.SetTransparent(true);
    dc.SelectDefaultFont();
    dc.SetTextColor({0, 255, 0});
    dc.TextOut(12, 5, status_);

    dc.SetTextColor({255, 128, 64});
    dc.TextOut(21, 396, flyback::kAutoProcessing);
    dc.SetTextColor({0, 255, 0});
    dc.TextOut(21, 416, flyback::kInitComplete);
    dc.TextOut(21, 436, flyback::kProgramLine);
    dc.TextOut(21, 456, flyback::kEnjoyLine);
    // The design checks of the last calculation, under the progress bar.
    const int warnings = checks_.Warnings();
    dc.SetTextColor(warnings > 0 ? ui::Rgb{255, 0, 0} : ui::Rgb{0, 128, 0});
    dc.TextOut(kCheckStatusX, kCheckStatusY, CheckStatus());

    dc.SelectPointFont(settings::ReadFontSize(), settings::ReadFontFace());
    for (const flyback::PlacedText& p : flyback::ValueTexts(design_)) {
        dc.SetTextColor(Colour(p.colour));
        dc.TextOut(p.x, p.y, p.text);
    }

    dc.SelectPointFont(160, "黑体");
    for (const flyback::PlacedText& p : flyback::PartLabels()) {
        dc.SetTextColor(Colour(p.colour));
        dc.TextOut(p.x, p.y, p.text);
    }
    dc.SelectDefaultFont();

    GetDlgItem(IDC_SCHEMATIC_PROGRESS).SetPos(std::min(progress_, 100));
}

CSchematicDlg* OpenSchematicDesigner(ui::Dialog& owner)
{
    const char b = settings::ReadByte(settings::kSchematicVariant);
    const FlybackOpener opener = b == '1'   ? FlybackOpener::RccButton
                                 : b == '2' ? FlybackOpener::SchemeList
                                            : FlybackOpener::FlybackButton;
    auto* dlg = new CSchematicDlg(&owner, opener);
    dlg->Create();
    return dlg;
}
