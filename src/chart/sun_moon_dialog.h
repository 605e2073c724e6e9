#pragma once

#include "chart/sun_moon_input.h"
#include "widgets/window_texts.h"

#include <QDialog>

class QLabel;

// The sun and moon table of the chart (TFSrSSMoon): a small borderless dialog with the day's
// rising and setting times, the length of daylight, the moon's phase and the full and new moons
// of the lunation, all in UTC. A click anywhere on it closes it; a click on the red UTC line
// computes it again.
class TFSrSSMoon : public QDialog {
    Q_OBJECT

public:
    explicit TFSrSSMoon(const SunMoonInput& input, QWidget* parent = nullptr);

    // Shows the table until it is closed.
    void Open();
    // Fills the values from the input in the current language.
    void Compute();

    // A value label by its name (LBSRise, LbMPhase, ...).
    QLabel* Value(const QString& objectName) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddValue(const char* name);

    SunMoonInput input_;
    WindowTexts texts_;
    QLabel* utcLine_;
};
