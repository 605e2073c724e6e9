// One step of the chart: the layers of 800 station plots drawn over the cached background, as
// every step of the automatic run does; and a zoom in and out, which redraws the background
// from the shipped high-resolution map before the layers.
#include "chart/chart_layers.h"
#include "chart/coastlines.h"
#include "chart/station_selection.h"
#include "data/weather_file.h"
#include "data/weather_file_writer.h"
#include "sample_stations.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QString kMap = QStringLiteral(MAREVA_SOURCE_DIR "/resources/mapono");
const QSize kSurface(1024, 768);
const GeoArea kFullArea{66.0, 47.0, -15.0, 32.0};
const GeoArea kZoomedArea{58.0, 53.0, 3.0, 13.0};
constexpr int kStations = 800;
constexpr int kSteps = 12;

// 800 forecast points on a 40 x 20 grid over the full area, with values in every element,
// read from the bytes of a forecast file as the chart gets them.
TobsList GridOfStations()
{
    std::vector<std::unique_ptr<TStation>> made;
    std::vector<const TStation*> points;
    const QDateTime first(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < kStations; ++i) {
        std::unique_ptr<TStation> s = MakeSampleStation(i, kSteps, first, 6);
        s->Lat = 47.3 + (i / 40) * 0.9;
        s->Lon = -14.5 + (i % 40) * 1.15;
        for (int step = 1; step <= kSteps; ++step)
            s->Weather.Set(step, (i + step) % 100);
        points.push_back(s.get());
        made.push_back(std::move(s));
    }
    TobsList list;
    TimeSteps steps;
    ParseWeatherData(list, EncodeWeatherFile(points, 2, 6, kSteps), QStringLiteral("grid"), 1, true,
                     steps);
    return list;
}

struct Chart {
    TobsList stations = GridOfStations();
    ChartBackground background;
    BackgroundStyle style;
    ChartScene scene;
    QImage frame{kSurface, QImage::Format_RGB32};

    Chart()
    {
        style.mapBase = kMap;
        scene.stations = &stations;
        scene.plotCode = QStringLiteral("NFTPw");
    }

    void Select(const GeoArea& area)
    {
        scene.shownStations = SelectStations(stations, area, 10, SeededRandomIndex(1));
    }

    void Draw(int step)
    {
        scene.step = step;
        QPainter painter(&frame);
        DrawChart(painter, background.Picture(), background.Projection(), scene);
    }
};

void OneTimeStep(benchmark::State& state)
{
    if (CachedMapFiles(kMap) == nullptr) {
        state.SkipWithError("map files not found");
        return;
    }
    Chart chart;
    GeoArea area = kFullArea;
    chart.background.Update(kSurface, MapSizeOf(kSurface, 0), kSurface.height(), area, chart.style);
    chart.Select(area);
    int step = 0;
    for (auto _ : state) {
        chart.Draw(step % kSteps + 1);
        ++step;
    }
    state.counters["stations"] = static_cast<double>(chart.scene.shownStations.size());
}

// A change of area: the background redrawn from the map, the stations selected again and
// the layers drawn.
void ChangeArea(benchmark::State& state, const GeoArea& target)
{
    if (CachedMapFiles(kMap) == nullptr) {
        state.SkipWithError("map files not found");
        return;
    }
    Chart chart;
    for (auto _ : state) {
        GeoArea area = target;
        chart.background.MarkStale();
        chart.background.Update(kSurface, MapSizeOf(kSurface, 0), kSurface.height(), area,
                                chart.style);
        chart.Select(area);
        chart.Draw(1);
    }
    state.counters["stations"] = static_cast<double>(chart.scene.shownStations.size());
}

void ZoomIn(benchmark::State& state)
{
    ChangeArea(state, kZoomedArea);
}

void ZoomOut(benchmark::State& state)
{
    ChangeArea(state, kFullArea);
}

}  // namespace

BENCHMARK(OneTimeStep)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomIn)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomOut)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the plots' texts need fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
