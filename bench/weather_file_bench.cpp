// Reading the largest forecast file of the demo data into station records, against a plain
// read of the same bytes into a buffer that is there already: warm (repeated in one process)
// and cold (the first read of a fresh process; with the file's pages dropped from the page
// cache too).
#include "bench_support.h"
#include "data/weather_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// The plain read: open, read the whole file into `buffer`, close.
qint64 ReadInto(const QString& path, QByteArray& buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.read(buffer.data(), buffer.size());
}

// A buffer of the file's size that has been read into before, so that reading into it
// measures the read and not the first touch of fresh memory: neither the page faults of the
// program's first write, nor the kernel's first write to each page, which on virtual machines
// costs as much again.
QByteArray BufferFor(const QString& path)
{
    // Not zeros: a zero fill may come as untouched pages.
    QByteArray buffer(QFileInfo(path).size(), '\x55');
    QFile zeros(QStringLiteral("/dev/zero"));
    if (zeros.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        zeros.read(buffer.data(), buffer.size());
    return buffer;
}

double TimePlainRead(const std::vector<std::string>& args)
{
    const QString path = QString::fromStdString(args.at(0));
    QByteArray buffer = BufferFor(path);
    QElapsedTimer timer;
    timer.start();
    const qint64 read = ReadInto(path, buffer);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return read == buffer.size() ? seconds : -1.0;
}

double TimeForecastRead(const std::vector<std::string>& args)
{
    const QString path = QString::fromStdString(args.at(0));
    TobsList list;
    TimeSteps steps;
    QElapsedTimer timer;
    timer.start();
    const WeatherFileRead read = ReadWeatherFile(list, path, 1, true, steps);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return read.status == ReadStatus::Complete && list.Count() > 0 ? seconds : -1.0;
}

bool HaveFile(benchmark::State& state, const QString& path)
{
    if (path.isEmpty())
        state.SkipWithError("the demo data could not be written");
    return !path.isEmpty();
}

void PlainRead(benchmark::State& state)
{
    const QString path = LargestDemoForecastFile();
    if (!HaveFile(state, path))
        return;
    QByteArray buffer = BufferFor(path);
    for (auto _ : state) {
        const qint64 read = ReadInto(path, buffer);
        benchmark::DoNotOptimize(buffer.data());
        if (read != buffer.size())
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(buffer.size() * state.iterations());
}

void ReadForecastFile(benchmark::State& state)
{
    const QString path = LargestDemoForecastFile();
    if (!HaveFile(state, path))
        return;
    TobsList list;
    TimeSteps steps;
    for (auto _ : state) {
        const WeatherFileRead read = ReadWeatherFile(list, path, 1, true, steps);
        benchmark::DoNotOptimize(read.blocks);
    }
    state.SetBytesProcessed(QFileInfo(path).size() * state.iterations());
    state.counters["stations"] = list.Count();
}

// One read in a fresh process per iteration; `dropped`: the file's pages are evicted first.
void Cold(benchmark::State& state, const std::string& measurement, bool dropped)
{
    const QString path = LargestDemoForecastFile();
    if (!HaveFile(state, path))
        return;
    for (auto _ : state) {
        if (dropped)
            DropFromPageCache(path);
        const double seconds = MeasureInFreshProcess(measurement, {path.toStdString()});
        if (seconds < 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(QFileInfo(path).size() * state.iterations());
}

void PlainReadCold(benchmark::State& state)
{
    Cold(state, "plain", false);
}

void ReadForecastFileCold(benchmark::State& state)
{
    Cold(state, "forecast", false);
}

void PlainReadColdDisk(benchmark::State& state)
{
    Cold(state, "plain", true);
}

void ReadForecastFileColdDisk(benchmark::State& state)
{
    Cold(state, "forecast", true);
}

}  // namespace

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(ReadForecastFile)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
#define MAREVA_COLD(name)                                                                         \
    BENCHMARK(name)                                                                               \
        ->Unit(benchmark::kMillisecond)                                                           \
        ->UseManualTime()                                                                         \
        ->Iterations(1)                                                                           \
        ->Repetitions(10)                                                                         \
        ->ReportAggregatesOnly()
MAREVA_COLD(PlainReadCold);
MAREVA_COLD(ReadForecastFileCold);
MAREVA_COLD(PlainReadColdDisk);
MAREVA_COLD(ReadForecastFileColdDisk);

int main(int argc, char** argv)
{
    if (RunFreshMeasurementIfAsked(argc, argv,
                                   {{"plain", TimePlainRead}, {"forecast", TimeForecastRead}}))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
