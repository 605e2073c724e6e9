#pragma once

// What the benchmarks of windows share: the application they run in, and waiting for a
// widget's paint, which is when the user sees what was asked for.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QApplication;

// A widget application on the off-screen platform, with the program's drawing font, as the
// program's main sets it up. `name` is the program name it reports.
QApplication* StartBenchApplication(const char* name);

// Counts the paint events of a widget; the paint is done when the event loop returns.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Handles events until `done` holds, for at most 20 s counted by the timer.
void ProcessEventsUntil(const std::function<bool()>& done, QElapsedTimer& timer);
