#pragma once
// "PWM单端反激变换器 Flyback" and its RCC and PSR variants (dialog 238): the schematic-driven
// flyback designer. The picture shows the converter with every input and result written next to
// its part; a click on a part opens its parameter dialog, after which the engine runs again.
//
// Modeless and owned by its opener, which writes the variant into byte 5 of "System.cfg" just
// before it creates the window:
//
//   settings::WriteByte(settings::kSchematicVariant, '1');
//   auto* dlg = new CSchematicDlg(&owner, FlybackOpener::RccButton);
//   dlg->Create();                       // frees itself when its window is destroyed

#include "cores/PickedCore.h"
#include "flyback/DesignChecks.h"
#include "flyback/FlybackDesign.h"
#include "flyback/LossBudget.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Picture.h"

#include <array>
#include <optional>
#include <string>

inline constexpr int IDD_SCHEMATIC = 238;
inline constexpr int IDC_SCHEMATIC_SAVE = 1346;
inline constexpr int IDC_SCHEMATIC_BACKGROUND = 1347;
inline constexpr int IDC_SCHEMATIC_FONT = 1348;
inline constexpr int IDC_SCHEMATIC_PROGRESS = 124;
inline constexpr int IDC_SCHEMATIC_CHECK = 1351;
inline constexpr int IDC_SCHEMATIC_OPEN = 1352;
inline constexpr int IDC_SCHEMATIC_WAVES = 1353;

// The open-file dialog of "打开(&O)".
inline constexpr const char* kOpenReportTitle = "打开设计报告";

// Where the count of the design checks' warnings stands, under the progress bar.
inline constexpr int kCheckStatusX = 160;
inline constexpr int kCheckStatusY = 418;

// The animation timers and what they do.
inline constexpr int kProgressTimer = 1;     // every 10 ms: progress + 10
inline constexpr int kProgressPeriod = 10;
inline constexpr int kResetTimer = 2;        // once, 1500 ms after the bar is full: back to 0
inline constexpr int kResetDelay = 1500;

// The rectangle the status text is repainted in after a click that opened nothing.
inline constexpr ui::Rect kStatusRect{0, 0, 150, 30};

// A part of the picture that opens a dialog: the bounds are strict.
struct SchematicHit {
    int left, right, top, bottom;  // left < x < right, top < y < bottom
    int dialog;
    CalcKind kind;
    bool notForRcc;
};
const std::array<SchematicHit, 12>& SchematicHits();
// The part under a client point for a variant, or nullptr.
const SchematicHit* HitAt(int x, int y, FlybackVariant variant);

// After a run: every input that the engine rewrites from its results (Vor, Dmax, Cin, PerVinpp, Vf,
// ESR) and that the run left without a finite value gets back the value it had before the run. An
// impossible entry elsewhere (Io = 0, say) then shows its not-finite results, but the user's own
// entries survive it and the design comes back once the entry is mended.
void KeepFiniteInputs(const FlybackDesign& before, FlybackDesign& after);

// The caption of a variant.
const char* SchematicCaption(FlybackVariant v);

const ui::DialogTemplate& SchematicTemplate();

class CSchematicDlg : public ui::Dialog {
public:
    explicit CSchematicDlg(ui::Dialog* parent = nullptr,
                           FlybackOpener opener = FlybackOpener::FlybackButton);

    const FlybackDesign& Design() const { return design_; }
    FlybackDesign& Design() { return design_; }
    const std::string& Status() const { return status_; }
    int Progress() const { return progress_; }
    bool Animating() const { return animating_; }
    // The number of the background picture drawn now, 0 for none.
    int BackgroundPicture() const;
    // The last area the window asked to repaint (the whole client area for a full repaint).
    const ui::Rect& LastRepaint() const { return lastRepaint_; }

    // Everything the window paints under its controls, onto any painter (the benchmark paints into
    // an image this way).
    void PaintSchematic(ui::Painter& dc);
    // Runs the engine, and the completion animation when the run succeeded.
    bool Recalculate(CalcKind kind);
    // "保存(&S)": the save-file dialog, then the report.
    void SaveReport();
    // "打开(&O)": the open-file dialog, then the design of the report. False when nothing changed
    // (cancelled, or a file that is not a report of this designer).
    bool OpenReport();
    // Reads a report of this designer: its variant and inputs, the core picked for it, and the
    // calculation that made it. A refused file is named in a message and changes nothing.
    bool OpenReport(const std::string& path);

    // The checks of the last calculation and the core they were made with (none when the core was
    // typed in).
    const flyback::DesignCheckList& Checks() const { return checks_; }
    const std::optional<cores::PickedCore>& PickedCore() const { return core_; }
    // The count of their warnings as the status area shows it.
    std::string CheckStatus() const { return flyback::CheckStatusText(checks_); }
    // The record as the last calculation started from, and its kind: what the report saves.
    const FlybackDesign& LastInputs() const { return lastInputs_; }
    CalcKind LastKind() const { return lastKind_; }
    // The switch's Rds(on) and Coss of the loss budget (the waveform window sets them, a report
    // brings them back), and the budget of the last calculation.
    const flyback::SwitchParts& SwitchParts() const { return switchParts_; }
    void SetSwitchParts(const flyback::SwitchParts& parts);
    flyback::LossBudget Budget() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClicked(int id) override;
    void OnPaint(ui::Painter& dc) override;
    void OnTimer(int id) override;
    void OnLButtonDown(int x, int y) override;
    void OnDestroy() override;

private:
    void ToggleBackground();
    void Repaint(const ui::Rect& r);
    void RepaintAll();
    const ui::Picture* Background() const;
    void UpdateChecks();

    FlybackDesign design_;
    FlybackDesign lastInputs_;
    CalcKind lastKind_ = CalcKind::DutyGiven;
    std::optional<cores::PickedCore> core_;
    flyback::DesignCheckList checks_;
    flyback::SwitchParts switchParts_;
    FlybackOpener opener_;
    // Light and cyan picture of each variant.
    std::array<ui::Picture, 6> pictures_;
    std::string status_;
    int progress_ = 0;
    bool animating_ = false;
    bool initDone_ = false;
    ui::Rect lastRepaint_{};
};

// Opens a designer owned by `owner` for the variant in byte 5 (the opener has just written it):
// '1' is the RCC button and '2' the scheme list (default set B); '0', and any byte that names no
// variant, the flyback button (set A, PWM).
CSchematicDlg* OpenSchematicDesigner(ui::Dialog& owner);
