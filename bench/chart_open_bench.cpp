// From the main menu's "Stationsvorhersagen" to the first painted chart: the data set loaded,
// the map read, the window shown and its canvas painted at 1024 x 768, on the demo data of
// MAREVA. Measured through the chart window the menu opens, with the calls the menu makes.
// Cold: the first opening in a fresh process (the menu shown first, as the user sees it), with
// the files in the page cache and with them dropped from it. Warm: opened again and again in
// one process, closed in between.
#include "app/main_menu_window.h"
#include "bench_support.h"
#include "chart/chart_data_set.h"
#include "chart/chart_window.h"
#include "window_bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Warnings would open message boxes; the measurement only keeps them.
class QuietMessages : public MessageSink {
public:
    void Warning(const QString&) override {}
    bool Question(const QString&) override { return true; }
};

// The program as it stands after its start: main menu shown, chart window made.
class Program {
public:
    explicit Program(const QString& programDir)
    {
        InitGlobalState(started_, Edition::MAREVA, {programDir + QStringLiteral("mareva"), false},
                        nullptr);
        menu_ = std::make_unique<MainMenuWindow>(started_, messages_);
        ApplyEditionToMainWindow(*menu_);
        chart_ = std::make_unique<TFKarte>(started_, messages_, menu_.get());
        chart_->resize(1024, 768);
        menu_->SetChartWindow(chart_.get());
        chart_->Canvas()->installEventFilter(&paints_);
        menu_->show();
        menu_->Activate();
        QElapsedTimer timer;
        timer.start();
        ProcessEventsUntil([this] { return menu_->windowHandle()->isExposed(); }, timer);
        QCoreApplication::processEvents();
    }

    // What the menu's entry does, up to the end of the chart's first paint; seconds, or a
    // negative value when no chart was painted.
    double ClickToChart()
    {
        paints_.count = 0;
        QElapsedTimer timer;
        timer.start();
        const std::optional<AreaChoice> area = LoadChartDataSet(started_, messages_, true, false);
        if (!area || area->endProgram)
            return -1.0;
        chart_->Show(*area);
        ProcessEventsUntil([this] { return paints_.count > 0; }, timer);
        const double seconds = timer.nsecsElapsed() * 1e-9;
        return paints_.count > 0 && !chart_->ShownStations().empty() ? seconds : -1.0;
    }

    void CloseChart()
    {
        chart_->close();
        QCoreApplication::processEvents();
    }

private:
    StartedState started_;
    QuietMessages messages_;
    PaintCounter paints_;
    std::unique_ptr<MainMenuWindow> menu_;
    std::unique_ptr<TFKarte> chart_;
};

double TimeFirstClick(const std::vector<std::string>& args)
{
    std::unique_ptr<QApplication> app(StartBenchApplication("chart_open_bench"));
    Program program(QString::fromStdString(args.at(0)));
    return program.ClickToChart();
}

void Cold(benchmark::State& state, bool dropped)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    for (auto _ : state) {
        if (dropped)
            DropDirectoryFromPageCache(dir);
        const double seconds = MeasureInFreshProcess("click", {dir.toStdString()});
        if (seconds < 0) {
            state.SkipWithError("the measuring process painted no chart");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void ClickToChartCold(benchmark::State& state)
{
    Cold(state, false);
}

void ClickToChartColdDisk(benchmark::State& state)
{
    Cold(state, true);
}

void ClickToChartWarm(benchmark::State& state)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    // Kept to the end of the process: its windows must not outlive the application object.
    static Program* program = new Program(dir);
    program->ClickToChart();  // the first opening is the cold one
    program->CloseChart();
    for (auto _ : state) {
        const double seconds = program->ClickToChart();
        program->CloseChart();
        if (seconds < 0) {
            state.SkipWithError("no chart was painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(ClickToChartCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(ClickToChartColdDisk)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(ClickToChartWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    if (RunFreshMeasurementIfAsked(argc, argv, {{"click", TimeFirstClick}}))
        return 0;
    std::unique_ptr<QApplication> app(StartBenchApplication("chart_open_bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
