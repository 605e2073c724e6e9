// The voyage forecast page of the chart's route to a PDF file, the whole path as the command
// line takes it: the program directory's settings and newest MAREVA demo forecast read, the
// forecast points along an 8-point route found, the route computed, its picture drawn and
// written, the page drawn into the PDF. Measured as the wall time of `mareva-cli render voyage`
// in a fresh process, process start included.
#include "bench_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Across the Skagerrak, within the demo's forecast area.
const QString kPoints =
    QStringLiteral("57.6,9.9;57.7,9.3;57.8,8.7;57.9,8.1;58.0,7.6;58.05,7.2;58.1,7.0;58.14,8.0");

void RouteSheetToPdf(benchmark::State& state)
{
    const QString& programDir = DemoProgramDir();
    if (programDir.isEmpty()) {
        state.SkipWithError("demo data could not be made");
        return;
    }
    QTemporaryDir out;
    // An hour after now lies within the demo forecast, which starts at the latest six hours.
    const QDateTime departure = QDateTime::currentDateTimeUtc().addSecs(3600);
    const QStringList args{"render",        "voyage",
                           "--program-dir", programDir,
                           "--points",      kPoints,
                           "--departure",   departure.toString(QStringLiteral("yyyy-MM-ddTHH:00")),
                           "--out",         out.filePath(QStringLiteral("voyage.pdf"))};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess cli;
        cli.start(QStringLiteral(MAREVA_CLI), args);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            state.SkipWithError(cli.readAllStandardError().constData());
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

}  // namespace

BENCHMARK(RouteSheetToPdf)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
