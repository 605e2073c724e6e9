// The weather sequence's picture series against single chart pictures, on the demo forecast of
// MAREVA (48 steps), at 1024 x 768. Series: the data set loaded, the background drawn and the
// 24 pictures of the even steps written as bitmaps, as `mareva-cli render series` does. Render:
// the data set loaded, the background drawn and one chart picture of a step written as a bitmap,
// as `mareva-cli render chart` does for each picture. Cold: in a fresh process (files in the
// page cache); warm: repeated in one process. The goal is the series at most a quarter of 48
// renders.
#include "bench_support.h"
#include "chart/chart_area.h"
#include "chart/chart_background.h"
#include "chart/chart_data_set.h"
#include "chart/chart_layers.h"
#include "chart/chart_printout.h"
#include "chart/station_selection.h"
#include "chart/time_navigation.h"
#include "data/local_time.h"
#include "printing/bitmap_file.h"
#include "state/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize kPicture(1024, 768);
// The step a single render draws: one in the middle of the forecast.
constexpr int kRenderedStep = 24;

class QuietMessages : public MessageSink {
public:
    void Warning(const QString&) override {}
    bool Question(const QString&) override { return false; }
};

// The chart of the demo's forecast as the program shows it when it opens, set up for a
// picture; none when it cannot be.
struct LoadedChart {
    StartedState started;
    ChartTime time;
    ChartBackground background;
    ChartScene scene;
};

std::unique_ptr<LoadedChart> LoadChart(const QString& programDir)
{
    auto chart = std::make_unique<LoadedChart>();
    InitGlobalState(chart->started, Edition::MAREVA, {programDir + QStringLiteral("mareva"), false},
                    nullptr);
    QuietMessages messages;
    const std::optional<AreaChoice> choice =
        LoadChartDataSet(chart->started, messages, true, false);
    if (!choice)
        return nullptr;
    const AppState& state = chart->started.state;
    const Settings& settings = chart->started.settings;
    chart->time = SetUpChartTime(state, 1, {QTime::currentTime(), LocalUtcOffset()});
    GeoArea area = ChartAreaOf(settings);
    chart->background.Update(kPicture, MapSizeOf(kPicture, 0), kPicture.height(), area,
                             BackgroundStyleOf(settings, choice->baseName));
    chart->scene = ChartSceneOf(state, settings);
    chart->scene.shownStations =
        SelectStations(*chart->scene.stations, area, DensityAtStart(settings.Dichte, state.edition),
                       SeededRandomIndex(1));
    if (chart->time.StepCount < kRenderedStep || chart->scene.shownStations.empty())
        return nullptr;
    return chart;
}

// Seconds of the whole series written into the folder; negative when it failed.
double TimeSeries(const QString& programDir, const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<LoadedChart> chart = LoadChart(programDir);
    if (!chart)
        return -1.0;
    const ChartPicturesResult result =
        WriteChartPictures(folder, 0, chart->background.Picture(), chart->background.Projection(),
                           chart->scene, chart->time, chart->started.settings.Legende);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return result.failedFile.isEmpty() && result.written == 24 ? seconds : -1.0;
}

// Seconds of one chart picture of a step written into the folder; negative when it failed.
double TimeRender(const QString& programDir, const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<LoadedChart> chart = LoadChart(programDir);
    if (!chart)
        return -1.0;
    chart->scene.step = kRenderedStep;
    const QImage picture = ChartPrintPicture(chart->background.Picture(),
                                             chart->background.Projection(), chart->scene);
    const bool saved = WriteBitmapFile(picture, QDir(folder).filePath(QStringLiteral("chart.bmp")));
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return saved ? seconds : -1.0;
}

using Measure = double (*)(const QString& programDir, const QString& folder);

double InFreshProcess(Measure measure, const std::vector<std::string>& args)
{
    int argc = 1;
    char name[] = "picture_series_bench";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return measure(QString::fromStdString(args.at(0)), QString::fromStdString(args.at(1)));
}

// Each measurement writes into a folder of its own: bitmaps written over earlier ones cost the
// file system a flush of each on closing (ext4 does so for files truncated and written anew),
// which would be measured instead of the pictures.
void Cold(benchmark::State& state, const std::string& measurement)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir out;
        const double seconds =
            MeasureInFreshProcess(measurement, {dir.toStdString(), out.path().toStdString()});
        if (seconds < 0) {
            state.SkipWithError("the measuring process wrote no pictures");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void Warm(benchmark::State& state, Measure measure)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    {
        QTemporaryDir first;
        measure(dir, first.path());  // the first is the cold one
    }
    for (auto _ : state) {
        QTemporaryDir out;
        const double seconds = measure(dir, out.path());
        if (seconds < 0) {
            state.SkipWithError("no pictures were written");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void SeriesCold(benchmark::State& state)
{
    Cold(state, "series");
}

void RenderCold(benchmark::State& state)
{
    Cold(state, "render");
}

void SeriesWarm(benchmark::State& state)
{
    Warm(state, TimeSeries);
}

void RenderWarm(benchmark::State& state)
{
    Warm(state, TimeRender);
}

}  // namespace

#define MAREVA_COLD(name)               \
    BENCHMARK(name)                     \
        ->Unit(benchmark::kMillisecond) \
        ->UseManualTime()               \
        ->Iterations(1)                 \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly()
MAREVA_COLD(SeriesCold);
MAREVA_COLD(RenderCold);
BENCHMARK(SeriesWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(RenderWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    const auto series = [](const std::vector<std::string>& args) {
        return InFreshProcess(TimeSeries, args);
    };
    const auto render = [](const std::vector<std::string>& args) {
        return InFreshProcess(TimeRender, args);
    };
    if (RunFreshMeasurementIfAsked(argc, argv, {{"series", series}, {"render", render}}))
        return 0;
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(appArgc, appArgv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
