// Importing a large GRIB 2 forecast (120 steps of 3 hours, 8 fields, a 60 x 60 degree window at
// 0.25 degrees: 57,600 nodes a field), made by this program, as a forecast file; against
// ecCodes' own grib_get_data dumping the same file as text. Each is measured in a process of
// its own, so that its peak memory (the child's maximum resident set) can be told too. The
// import's peak is set against what decoding one message at a time allows: the forecast file it
// writes plus four decoded fields.
#include "grib/grib_import.h"
#include "grib/grib_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

extern char** environ;

namespace {

constexpr int kSteps = 120;
constexpr int kStepHours = 3;
constexpr int kSide = 240;  // nodes along each edge
constexpr double kSpacing = 0.25;
constexpr double kSouth = 10.0;  // 10 N .. 69.75 N
constexpr double kWest = -30.0;  // 30 W .. 29.75 E

const QString kSeaMask = QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm");

// Smooth weather with a low moving east: enough structure that the packing is not trivial.
double Value(int field, double lat, double lon, int step)
{
    const double x = (lon - kWest) / 60.0, y = (lat - kSouth) / 60.0, t = step / double(kSteps);
    const double low = std::exp(-(std::pow(x - 0.2 - 0.6 * t, 2) + std::pow(y - 0.7, 2)) / 0.02);
    switch (field) {
        case 0:  // 10u
            return 8.0 * std::sin(6.0 * y) + 12.0 * low;
        case 1:  // 10v
            return 5.0 * std::cos(5.0 * x) - 6.0 * low;
        case 2:  // i10fg
            return 10.0 + 9.0 * low + 2.0 * std::sin(9.0 * x);
        case 3:  // msl
            return 101500.0 - 3500.0 * low + 600.0 * std::sin(3.0 * x + t);
        case 4:  // 2t
            return 300.0 - 35.0 * y + 3.0 * std::sin(2.0 * M_PI * step * kStepHours / 24.0);
        case 5:  // tp, accumulated
            return step * kStepHours * (0.1 + 0.8 * low);
        case 6:  // swh; "land" in the south-east missing
            return (x > 0.8 && y < 0.4) ? std::nan("") : 1.0 + 5.0 * low;
        default:  // tcc, percent
            return std::min(100.0, 20.0 + 80.0 * low + 30.0 * std::fabs(std::sin(7.0 * y)));
    }
}

const char* const kFields[] = {"10u", "10v", "i10fg", "msl", "2t", "tp", "swh", "tcc"};

// The file, made once per process.
const QString& BenchGribFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("run.grib2"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        GribFieldToWrite f;
        f.reference = QDateTime(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);
        f.latFirst = kSouth + (kSide - 1) * kSpacing;  // rows from the north
        f.lonFirst = kWest;
        f.dLat = f.dLon = kSpacing;
        f.ni = f.nj = kSide;
        f.values.resize(size_t(kSide) * kSide);
        for (int step = 0; step < kSteps; ++step)
            for (int field = 0; field < 8; ++field) {
                f.shortName = QLatin1String(kFields[field]);
                f.accumulated = field == 5;
                if (f.accumulated && step == 0)
                    continue;
                f.startStepHours = 0;
                f.endStepHours = long(step) * kStepHours;
                for (int row = 0; row < kSide; ++row)
                    for (int i = 0; i < kSide; ++i)
                        f.values[size_t(row) * kSide + i] =
                            Value(field, f.latFirst - row * kSpacing, kWest + i * kSpacing, step);
                const QByteArray message = EncodeGribMessage(f);
                if (message.isEmpty() || out.write(message) != message.size())
                    return QString();
            }
        return file;
    }();
    return path;
}

// The import as `mareva-cli import-grib` does it, into a data directory of its own; the
// forecast file is left there when `keep` is set.
int ImportOnce(const QString& grib, const QString& dataDir, bool keep)
{
    GribImportOptions options;
    options.seaMaskPath = kSeaMask;
    const GribImportResult result =
        ImportGribFiles({grib}, dataDir, QStringLiteral("vhn"), options);
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n",
                     result.message.In(Language::English).toLocal8Bit().constData());
        return 1;
    }
    if (!keep)
        QFile::remove(result.writtenPath);
    return 0;
}

// What ImportGribFile saw of the import in its fresh processes, for the comparison printed after
// the benchmarks.
struct ImportMemory {
    double peakMegabytes = 0.0;
    qint64 forecastBytes = 0;  // the forecast file written
};
ImportMemory importMemory;

// A field as ecCodes hands out its decoded values: a double a node.
constexpr qint64 kDecodedFieldBytes = qint64(kSide) * kSide * qint64(sizeof(double));

// Peak memory is told in megabytes of 2^20 bytes, as the kernel counts the resident set in
// kilobytes of 1024 bytes.
constexpr double kMegabyte = 1024.0 * 1024.0;

struct ChildRun {
    double seconds = -1.0;
    double peakMegabytes = 0.0;
};

// Runs the program with its standard output thrown away; the wall time and the child's peak
// resident memory.
ChildRun RunChild(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    timeval start{}, end{};
    gettimeofday(&start, nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ChildRun run;
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    gettimeofday(&end, nullptr);
    run.seconds = double(end.tv_sec - start.tv_sec) + 1e-6 * double(end.tv_usec - start.tv_usec);
    run.peakMegabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    return run;
}

std::string SelfPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().toStdString();
}

// The child run once an iteration; `afterRun` clears up behind it. The largest peak.
double Measure(benchmark::State& state, const std::vector<std::string>& argv,
               const std::function<void()>& afterRun = {})
{
    double peak = 0.0;
    for (auto _ : state) {
        const ChildRun run = RunChild(argv);
        if (run.seconds < 0) {
            state.SkipWithError("the child failed");
            return peak;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
        if (afterRun)
            afterRun();
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = QFileInfo(BenchGribFile()).size() / 1e6;
    return peak;
}

// The import in a fresh process: read, converted (48 of the 120 steps fit a forecast) and
// written as a forecast file of the 0.5 x 0.75 degree points at sea.
void ImportGribFile(benchmark::State& state)
{
    if (BenchGribFile().isEmpty()) {
        state.SkipWithError("the GRIB file cannot be made");
        return;
    }
    QTemporaryDir data;
    // The child leaves its forecast file for its size to be taken.
    const double peak = Measure(
        state, {SelfPath(), "--import", BenchGribFile().toStdString(), data.path().toStdString()},
        [&] {
            const QDir dir(data.path());
            for (const QFileInfo& written : dir.entryInfoList(QDir::Files)) {
                importMemory.forecastBytes = written.size();
                QFile::remove(written.filePath());
            }
        });
    importMemory.peakMegabytes = peak;
    const double bound = double(importMemory.forecastBytes + 4 * kDecodedFieldBytes) / kMegabyte;
    state.counters["forecast_MB"] = double(importMemory.forecastBytes) / kMegabyte;
    state.counters["bound_MB"] = bound;
}

// The import's peak against its bound, in words.
void PrintMemoryComparison()
{
    if (importMemory.forecastBytes == 0)
        return;
    const double file = double(importMemory.forecastBytes) / kMegabyte;
    const double fields = double(4 * kDecodedFieldBytes) / kMegabyte;
    const double bound = file + fields;
    std::printf(
        "Import peak memory %.1f MB; forecast file written %.1f MB + four decoded fields %.1f MB "
        "= %.1f MB: %s by %.1f MB\n",
        importMemory.peakMegabytes, file, fields, bound,
        importMemory.peakMegabytes <= bound ? "below" : "above",
        std::fabs(bound - importMemory.peakMegabytes));
}

// ecCodes' grib_get_data: every value of every message as text (latitude, longitude, value).
void GribGetDataDump(benchmark::State& state)
{
    if (BenchGribFile().isEmpty()) {
        state.SkipWithError("the GRIB file cannot be made");
        return;
    }
    Measure(state, {"grib_get_data", BenchGribFile().toStdString()});
}

// The import repeated in this process, without the start of a process.
void ImportGribWarm(benchmark::State& state)
{
    QTemporaryDir data;
    for (auto _ : state)
        if (ImportOnce(BenchGribFile(), data.path(), false) != 0)
            state.SkipWithError("the import failed");
}

BENCHMARK(ImportGribFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GribGetDataDump)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportGribWarm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // The child of ImportGribFile.
    if (argc == 4 && std::strcmp(argv[1], "--import") == 0)
        return ImportOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintMemoryComparison();
    return 0;
}
