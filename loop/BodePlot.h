#pragma once
// CBodePlot: the Bode plot of a loop page's loop, drawn with Qt Charts: the gain (dB) above, the
// phase (degrees) below, over the same logarithmic frequency axis (kHz, as the pages give
// frequencies), with the curves of the power stage, the compensator and the loop (the current-mode
// page adds its fuller model's stage and loop, dashed), and each loop's crossover and margins
// marked: a dot at the crossover on both charts, the phase margin as a bar from −180° up to the
// phase there, the gain margin as a bar from the gain where the phase passes −180° up to 0 dB.
//
// The series are made once; a new loop only replaces their points, so a redraw costs little.

#include "loop/PageLoops.h"

#include <QWidget>

#include <array>

class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;

class CBodePlot : public QWidget {
    Q_OBJECT
public:
    explicit CBodePlot(QWidget* parent = nullptr);

    // Draws a page's loop; an unbuildable one leaves the charts empty.
    void Draw(const loop::PageLoop& loop, const loop::PageBode& bode);
    QChart* GainChart() const { return gain_; }
    QChart* PhaseChart() const { return phase_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The curves of one chart: the reference line (0 dB, −180°), then stage, compensator, loop,
    // and the fuller model's stage and loop.
    struct Curves {
        QLineSeries* reference;
        std::array<QLineSeries*, 5> curve;
    };
    // The marks of one model's loop.
    struct Marks {
        QScatterSeries* gainDot;    // at the crossover, 0 dB
        QLineSeries* gainMargin;    // the gain margin's bar
        QScatterSeries* phaseDot;   // at the crossover's phase
        QLineSeries* phaseMargin;   // the phase margin's bar
        QScatterSeries* phaseCrossing;  // where the phase passes −180°
    };

    Curves MakeCurves(QChart* chart);
    Marks MakeMarks(const QColor& colour);
    void Mark(const Marks& m, const loop::Bode* b);
    // Both plot areas start at the same x, so that a frequency lies at one x in both charts.
    void PlaceCharts();

    QChartView* gainView_ = nullptr;
    QChartView* phaseView_ = nullptr;
    QChart* gain_ = nullptr;
    QChart* phase_ = nullptr;
    Curves gainCurves_{}, phaseCurves_{};
    std::array<Marks, 2> marks_{};  // the page's model, the fuller one
};
