// The point forecast table of the demo's largest forecast file (.vhs, 48 steps): from the
// window opened for a sea point of the loaded forecast to its table painted (the look-out bar
// filled, the table's lines made, the text laid out), at 1024 x 768. Cold: in a fresh process,
// the file read first (in the page cache), as the first table after the program's start.
// Warm: the window opened again and again in one process with the forecast loaded.
#include "bench_support.h"
#include "chart/point_table_window.h"
#include "data/weather_file.h"
#include "state/startup.h"
#include "window_bench_support.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class PointTable {
public:
    explicit PointTable(const QString& programDir)
    {
        InitGlobalState(started_, Edition::MAREVA, {programDir + QStringLiteral("mareva"), false},
                        nullptr);
        window_ = std::make_unique<Tfrmpkttxt>(started_);
        window_->resize(1024, 768);
        window_->TableBox()->viewport()->installEventFilter(&paints_);
    }

    // Reads the forecast file as the data set's loading does; false when it cannot be read.
    bool Load(const QString& path)
    {
        AppState& state = started_.state;
        if (ReadWeatherFile(state.ForecastList, path, 1, true, state.Steps).status !=
            ReadStatus::Complete)
            return false;
        state.ForecastMode = true;
        // The file's name is its data time, yymmddhh.
        state.ForecastBaseTime = QDateTime::fromString(
            QStringLiteral("20") + QFileInfo(path).baseName(), QStringLiteral("yyyyMMddhh"));
        state.ForecastBaseTime.setTimeSpec(Qt::UTC);
        for (int i = 0; i < state.ForecastList.Count() && point_ == nullptr; ++i)
            if (state.ForecastList.Get(i)->IsMarinePoint())
                point_ = state.ForecastList.Get(i);
        return point_ != nullptr;
    }

    // Seconds from opening the window to the table painted; negative when none was.
    double OpenTable()
    {
        paints_.count = 0;
        QElapsedTimer timer;
        timer.start();
        PointTableSources sources;
        sources.forecastList = &started_.state.ForecastList;
        sources.observationList = &started_.state.ObservationList;
        window_->Show(sources, *point_);
        ProcessEventsUntil([this] { return paints_.count > 0; }, timer);
        const double seconds = timer.nsecsElapsed() * 1e-9;
        // Title, position, headers, 48 steps and the sea state's 48.
        const bool whole = window_->TableBox()->document()->blockCount() > 100;
        return paints_.count > 0 && whole ? seconds : -1.0;
    }

    void Close()
    {
        window_->close();
        QCoreApplication::processEvents();
    }

private:
    StartedState started_;
    const TStation* point_ = nullptr;
    PaintCounter paints_;
    std::unique_ptr<Tfrmpkttxt> window_;
};

double TimeFirstTable(const std::vector<std::string>& args)
{
    std::unique_ptr<QApplication> app(StartBenchApplication("point_table_bench"));
    QElapsedTimer timer;
    timer.start();
    PointTable table(QString::fromStdString(args.at(0)));
    if (!table.Load(QString::fromStdString(args.at(1))))
        return -1.0;
    const double loading = timer.nsecsElapsed() * 1e-9;
    const double opening = table.OpenTable();
    return opening < 0 ? -1.0 : loading + opening;
}

void TableCold(benchmark::State& state)
{
    const QString& dir = DemoProgramDir();
    const QString file = LargestDemoForecastFile();
    if (dir.isEmpty() || file.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    for (auto _ : state) {
        const double seconds =
            MeasureInFreshProcess("table", {dir.toStdString(), file.toStdString()});
        if (seconds < 0) {
            state.SkipWithError("the measuring process showed no table");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void TableWarm(benchmark::State& state)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    // Kept to the end of the process: its windows must not outlive the application object.
    static PointTable* table = new PointTable(dir);
    static const bool loaded = table->Load(LargestDemoForecastFile());
    if (!loaded) {
        state.SkipWithError("the forecast file could not be read");
        return;
    }
    table->OpenTable();  // the first opening is the cold one
    table->Close();
    for (auto _ : state) {
        const double seconds = table->OpenTable();
        table->Close();
        if (seconds < 0) {
            state.SkipWithError("no table was shown");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(TableCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(TableWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    if (RunFreshMeasurementIfAsked(argc, argv, {{"table", TimeFirstTable}}))
        return 0;
    std::unique_ptr<QApplication> app(StartBenchApplication("point_table_bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
