// Drawing the chart background from the shipped high-resolution map: the whole northern area
// and a 1 x 1 degree area near Kiel, where the block filter must skip nearly everything.
#include "chart/chart_background.h"
#include "chart/coastlines.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QString kMap = QStringLiteral(MAREVA_SOURCE_DIR "/resources/mapono");

void DrawArea(benchmark::State& state, GeoArea area)
{
    BackgroundStyle style;
    style.mapBase = kMap;
    if (CachedMapFiles(kMap) == nullptr) {
        state.SkipWithError("map files not found");
        return;
    }
    QImage image(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        GeoArea shown = area;
        const MapProjection p = DrawBackground(painter, image.size(), 768, shown, style);
        benchmark::DoNotOptimize(p.Scale);
    }
}

void FullNorthernArea(benchmark::State& state)
{
    DrawArea(state, {66.0, 47.0, -15.0, 32.0});
}

void KielOneDegree(benchmark::State& state)
{
    DrawArea(state, {54.8, 53.8, 9.7, 10.7});
}

}  // namespace

BENCHMARK(FullNorthernArea)->Unit(benchmark::kMillisecond);
BENCHMARK(KielOneDegree)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // text of the grid labels needs fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
