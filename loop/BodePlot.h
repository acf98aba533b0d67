#pragma once
// CBodePlot: the Bode plot of a loop page's loop, drawn with Qt Charts: the gain (dB) above, the
// phase (degrees) below, over the same logarithmic frequency axis (kHz, as the pages give frequencies), with the curves of the power
// stage, the compensator and the loop (the current-mode page adds its fuller model's stage and loop,
// dashed), and each loop's crossover and margins marked: a dot at the crossover on both charts, the
// phase margin as a bar from −180° up to the phase there, the gain margin as a bar from the gain
// where the phase passes −180° up to 0 dB.

#include "loop/PageLoops.h"

#include <QWidget>

class QChart;
class QChartView;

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
    // Both plot areas start at the same x, so that a frequency lies at one x in both charts.
    void PlaceCharts();

    QChartView* gainView_ = nullptr;
    QChartView* phaseView_ = nullptr;
    QChart* gain_ = nullptr;
    QChart* phase_ = nullptr;
};
