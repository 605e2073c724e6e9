// Reading a large forecast file against a plain read of the same bytes.
#include "data/weather_file.h"
#include "sample_stations.h"
#include "weather_file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 5000;
constexpr int kSteps = 48;

// A type-2 forecast file of 5000 points x 48 steps, written once for all benchmarks.
const QString& ForecastFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("24120306.vhn");
        const QDateTime first(QDate(2024, 12, 3), QTime(6, 0), Qt::UTC);
        QByteArray bytes;
        for (int i = 0; i < kPoints; ++i)
            bytes.append(
                EncodeStationBlock(*MakeSampleStation(i, kSteps, first, 3), 2, 3, 1, kSteps));
        WriteFileBytes(file, bytes);
        return file;
    }();
    return path;
}

void PlainRead(benchmark::State& state)
{
    const QString& path = ForecastFile();
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray data = file.readAll();
        benchmark::DoNotOptimize(data.constData());
        bytes += data.size();
    }
    state.SetBytesProcessed(bytes);
}

void ReadForecastFile(benchmark::State& state)
{
    const QString& path = ForecastFile();
    const qint64 size = QFileInfo(path).size();
    TobsList list;
    TimeSteps steps;
    for (auto _ : state) {
        const WeatherFileRead read = ReadWeatherFile(list, path, 1, true, steps);
        benchmark::DoNotOptimize(read.blocks);
    }
    state.SetBytesProcessed(size * state.iterations());
    state.counters["stations"] = list.Count();
}

}  // namespace

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadForecastFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
