/*
 * Starts an off-screen Qt application for window benchmarks and runs its event loop until a
 * condition holds, for instance that PaintCounter has seen a paint.
 */
#include "window_bench_support.h"

#include "data/drawing_font.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>

QApplication* StartBenchApplication(const char* name)
{
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char program[64];
    std::snprintf(program, sizeof program, "%s", name);
    static char* argv[] = {program, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    UseDrawingFontByDefault();  // as the program's main does
    return app;
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++count;
    return QObject::eventFilter(watched, event);
}

void ProcessEventsUntil(const std::function<bool()>& done, QElapsedTimer& timer)
{
    while (!done() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
