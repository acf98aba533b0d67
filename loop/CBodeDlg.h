#pragma once
// CBodeDlg ("波特图 - <page>"): the window beside a loop page that shows, after each calculation,
// the Bode plot of the loop the page's components make, the achieved crossover, phase margin and
// gain margin as numbers, and in red what misses the page's request and why. It is modeless and
// owned by its page; "关闭" only hides it, the page's "波特图(&B)" and its next calculation show it
// again. The Type III page's window also asks for the power stage's LC pole and ESR zero, which
// that page does not know; editing them redraws the plot.

#include "loop/PageLoops.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>

class CBodePlot;

class CBodeDlg : public ui::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 6120;
    static constexpr int kPlot = 1400;
    static constexpr int kRequest = 1401, kPageLine = 1402, kFullerLine = 1403, kVerdict = 1404;
    static constexpr int kStageNote = 1405, kLcPole = 1406, kEsrZero = 1407;

    // `build` makes the page's loop from its record (and, for Type III, this window's Stage()).
    CBodeDlg(ui::Dialog* page, const std::string& pageCaption, bool stageInputs,
             std::function<loop::PageLoop()> build);

    // Builds the loop anew, evaluates and draws it, and shows the window on top.
    void Refresh();
    // After a calculation that failed or results that were emptied: nothing to show any more.
    void Clear();

    const loop::PageLoop& Loop() const { return loop_; }
    const loop::PageBode& Result() const { return bode_; }
    CBodePlot* Plot() const { return plot_; }
    // The Type III stage as its boxes hold it (the last good value of a box that does not parse).
    const loop::TypeThreeStage& Stage() const { return stage_; }

protected:
    bool OnInitDialog() override;
    void OnEditChange(int id) override;
    void PostNcDestroy() override {}

private:
    void Fill();

    std::function<loop::PageLoop()> build_;
    bool stageInputs_;
    bool ready_ = false;  // set up: edits are the user's
    loop::TypeThreeStage stage_;
    loop::PageLoop loop_;
    loop::PageBode bode_;
    CBodePlot* plot_ = nullptr;
};

// The texts of the window's number lines (Chinese).
namespace loop {
std::string RequestText(const PageLoop& p);
std::string MarginsText(const char* model, const Bode& b);
} // namespace loop
