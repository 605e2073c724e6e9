// Importing a GRIB 2 forecast shaped like a public model's North Atlantic run (81 steps of 3 hours
// to 240 h, 8 fields, 20 N - 60 N and 75 W - 3 W at 0.25 degrees: 46,529 nodes a field, 16-bit
// simple packing, about 60 MB), made by this program, as a forecast file. Its yardsticks are
// what no import can do without: ecCodes reading every message and decoding the values of the
// messages the import uses, and nothing else; and ecCodes' grib_copy, which reads and writes every
// message without decoding any. The import and the decoding are each measured in a process of
// their own, so that their peak memory (the high-water mark of the child's resident set) can be
// told too, and again repeated in this process.
#include "data/station.h"
#include "grib/grib_import.h"
#include "grib/grib_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <eccodes.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSteps = 81;
constexpr int kStepHours = 3;
constexpr int kRows = 161;  // 20 N .. 60 N
constexpr int kCols = 289;  // 75 W .. 3 W
constexpr double kSpacing = 0.25;
constexpr double kSouth = 20.0;
constexpr double kWest = -75.0;
constexpr double kHeight = (kRows - 1) * kSpacing;
constexpr double kWidth = (kCols - 1) * kSpacing;
constexpr int kNodes = kRows * kCols;

const QString kSeaMask = QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm");

// Smooth weather with a low moving east: enough structure that the packing is not trivial.
double Value(int field, double lat, double lon, int step)
{
    const double x = (lon - kWest) / kWidth, y = (lat - kSouth) / kHeight,
                 t = step / double(kSteps);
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
constexpr int kPrecipitation = 5;

// The step in hours of every message, in the order of the file: step by step, the fields in
// the order above, no precipitation at step 0 (nothing has accumulated yet).
const std::vector<int>& MessageSteps()
{
    static const std::vector<int> steps = [] {
        std::vector<int> s;
        for (int step = 0; step < kSteps; ++step)
            for (int field = 0; field < 8; ++field)
                if (field != kPrecipitation || step > 0)
                    s.push_back(step * kStepHours);
        return s;
    }();
    return steps;
}

const QDateTime kRun(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);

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
        f.reference = kRun;
        f.latFirst = kSouth + kHeight;  // rows from the north
        f.lonFirst = kWest;
        f.dLat = f.dLon = kSpacing;
        f.ni = kCols;
        f.nj = kRows;
        f.values.resize(size_t(kNodes));
        for (int step = 0; step < kSteps; ++step)
            for (int field = 0; field < 8; ++field) {
                f.shortName = QLatin1String(kFields[field]);
                f.accumulated = field == kPrecipitation;
                if (f.accumulated && step == 0)
                    continue;
                f.startStepHours = 0;
                f.endStepHours = long(step) * kStepHours;
                for (int row = 0; row < kRows; ++row)
                    for (int i = 0; i < kCols; ++i)
                        f.values[size_t(row) * kCols + i] =
                            Value(field, f.latFirst - row * kSpacing, kWest + i * kSpacing, step);
                const QByteArray message = EncodeGribMessage(f);
                if (message.isEmpty() || out.write(message) != message.size())
                    return QString();
            }
        return file;
    }();
    return path;
}

GribImportOptions ImportOptions()
{
    GribImportOptions options;
    options.seaMaskPath = kSeaMask;
    return options;
}

// The import as `mareva-cli import-grib` does it, into a data directory of its own; the
// forecast file is left there when `keep` is set.
int ImportOnce(const QString& grib, const QString& dataDir, bool keep)
{
    const GribImportResult result =
        ImportGribFiles({grib}, dataDir, QStringLiteral("vhn"), ImportOptions());
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n",
                     result.message.In(Language::English).toLocal8Bit().constData());
        return 1;
    }
    if (!keep)
        QFile::remove(result.writtenPath);
    return 0;
}

// The steps whose values the import uses: `count` steps `everyHours` apart from `firstHour`.
// A forecast file holds fewer steps than the run has, so the import decodes only some of the
// messages, and the decoding it is measured against decodes those same messages.
struct UsedSteps {
    int firstHour = 0;
    int everyHours = 1;
    int count = 0;
    bool Has(int hour) const
    {
        const int offset = hour - firstHour;
        return offset >= 0 && offset % everyHours == 0 && offset / everyHours < count;
    }
};

// Learnt once from a conversion of the file in this process.
const UsedSteps& ImportedSteps()
{
    static const UsedSteps used = [] {
        TobsList records;
        const GribDataSet data =
            ConvertGribFiles({BenchGribFile()}, ImportOptions(), records).dataSet;
        return UsedSteps{int(kRun.secsTo(data.baseTime) / 3600), std::max(1, data.stepHours),
                         data.stepCount};
    }();
    return used;
}

// ecCodes alone: every message read, the values of those at the used steps decoded into one
// buffer, nothing else asked. The number of messages decoded, -1 on a fault.
int DecodeOnce(const char* file, const UsedSteps& used)
{
    FILE* in = std::fopen(file, "rb");
    if (!in)
        return -1;
    std::vector<double> values(kNodes);
    int decoded = 0, error = 0;
    for (const int hour : MessageSteps()) {
        codes_handle* h = codes_handle_new_from_file(nullptr, in, PRODUCT_GRIB, &error);
        if (!h) {
            decoded = -1;
            break;
        }
        size_t length = values.size();
        if (used.Has(hour)) {
            if (codes_get_double_array(h, "values", values.data(), &length) != CODES_SUCCESS)
                decoded = -1;
            else
                ++decoded;
        }
        codes_handle_delete(h);
        if (decoded < 0)
            break;
    }
    std::fclose(in);
    return decoded;
}

// What ImportGribFile saw of the import in its fresh processes, for the comparison printed after
// the benchmarks.
struct ImportMemory {
    double peakMegabytes = 0.0;
    qint64 forecastBytes = 0;  // the forecast file written
};
ImportMemory importMemory;

// The mean seconds of each benchmark, for the ratios printed after them.
std::map<std::string, double> meanSeconds;

// A field as ecCodes hands out its decoded values: a double a node.
constexpr qint64 kDecodedFieldBytes = qint64(kNodes) * qint64(sizeof(double));

// Peak memory is told in megabytes of 2^20 bytes, as the kernel counts the resident set in
// kilobytes of 1024 bytes.
constexpr double kMegabyte = 1024.0 * 1024.0;

struct ChildRun {
    double seconds = -1.0;
    double peakMegabytes = 0.0;  // 0 when the child does not tell it
};

// The resident set's high-water mark of this process since its program was started, as its
// standard output's last line. The kernel's count for a child (wait4's ru_maxrss) would not do:
// posix_spawn starts the child in the parent's memory, whose peak then counts as the child's.
void PrintPeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("peak_kB %s\n", line.mid(6).trimmed().split(' ').front().constData());
}

// Runs the program with its standard output read; the wall time and the peak resident memory
// it printed.
ChildRun RunChild(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    timeval start{}, end{};
    gettimeofday(&start, nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    char buffer[4096];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0)
        printed.append(buffer, size_t(n));
    close(out[0]);
    ChildRun run;
    if (spawned != 0)
        return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    gettimeofday(&end, nullptr);
    run.seconds = double(end.tv_sec - start.tv_sec) + 1e-6 * double(end.tv_usec - start.tv_usec);
    const size_t peak = printed.rfind("peak_kB ");
    if (peak != std::string::npos)
        run.peakMegabytes = std::atof(printed.c_str() + peak + 8) / 1024.0;
    return run;
}

std::string SelfPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().toStdString();
}

// The child run once an iteration, its mean kept under `key`; `afterRun` clears up behind it.
// The largest peak.
double Measure(benchmark::State& state, const std::string& key,
               const std::vector<std::string>& argv, const std::function<void()>& afterRun = {})
{
    double peak = 0.0, total = 0.0;
    for (auto _ : state) {
        const ChildRun run = RunChild(argv);
        if (run.seconds < 0) {
            state.SkipWithError("the child failed");
            return peak;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        peak = std::max(peak, run.peakMegabytes);
        if (afterRun)
            afterRun();
    }
    meanSeconds[key] = total / double(state.iterations());
    if (peak > 0)
        state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = QFileInfo(BenchGribFile()).size() / 1e6;
    return peak;
}

// Repeats `run` in this process, its mean kept under `key`.
void MeasureWarm(benchmark::State& state, const std::string& key, const std::function<bool()>& run)
{
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!run()) {
            state.SkipWithError("the run failed");
            return;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    meanSeconds[key] = total / double(state.iterations());
}

bool HaveFile(benchmark::State& state)
{
    if (!BenchGribFile().isEmpty())
        return true;
    state.SkipWithError("the GRIB file cannot be made");
    return false;
}

std::vector<std::string> DecodeChildArgs()
{
    const UsedSteps& used = ImportedSteps();
    return {SelfPath(),
            "--decode",
            BenchGribFile().toStdString(),
            std::to_string(used.firstHour),
            std::to_string(used.everyHours),
            std::to_string(used.count)};
}

// The import in a fresh process: read, converted and written as a forecast file of the
// 0.5 x 0.75 degree points at sea, as many steps as a forecast file holds.
void ImportGribFile(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    QTemporaryDir data;
    // The child leaves its forecast file for its size to be taken.
    const double peak = Measure(
        state, "import",
        {SelfPath(), "--import", BenchGribFile().toStdString(), data.path().toStdString()}, [&] {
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

// ecCodes decoding the messages the import uses, in a fresh process of this program.
void DecodeOnlyFile(benchmark::State& state)
{
    if (HaveFile(state))
        Measure(state, "decode", DecodeChildArgs());
}

// ecCodes' grib_copy of the whole file, every message read and written, none decoded.
void GribCopyFile(benchmark::State& state)
{
    if (HaveFile(state))
        Measure(state, "grib_copy", {"grib_copy", BenchGribFile().toStdString(), "/dev/null"});
}

// The import repeated in this process, without the start of a process.
void ImportGribWarm(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    QTemporaryDir data;
    MeasureWarm(state, "import warm",
                [&] { return ImportOnce(BenchGribFile(), data.path(), false) == 0; });
}

// The decoding repeated in this process.
void DecodeOnlyWarm(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    const QByteArray file = BenchGribFile().toLocal8Bit();
    MeasureWarm(state, "decode warm",
                [&] { return DecodeOnce(file.constData(), ImportedSteps()) > 0; });
}

BENCHMARK(ImportGribFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DecodeOnlyFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GribCopyFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportGribWarm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DecodeOnlyWarm)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The import's time against its yardsticks, for those that ran.
void PrintRatios()
{
    auto ratio = [](const char* label, const char* import, const char* reference) {
        const auto a = meanSeconds.find(import), b = meanSeconds.find(reference);
        if (a != meanSeconds.end() && b != meanSeconds.end() && b->second > 0)
            std::printf("%s: %.3f s / %.3f s = %.2f\n", label, a->second, b->second,
                        a->second / b->second);
    };
    if (meanSeconds.count("decode") || meanSeconds.count("decode warm")) {
        const UsedSteps& used = ImportedSteps();
        int decoded = 0;
        for (const int hour : MessageSteps())
            decoded += used.Has(hour) ? 1 : 0;
        std::printf(
            "Decode-only: all %zu messages read, the %d messages of the %d steps (of %d) "
            "the import uses decoded\n",
            MessageSteps().size(), decoded, used.count, kSteps);
    }
    ratio("Import / decode-only, fresh processes (goal: at most 1.5)", "import", "decode");
    ratio("Import / decode-only, warm", "import warm", "decode warm");
    ratio("Import / grib_copy, fresh processes", "import", "grib_copy");
}

}  // namespace

int main(int argc, char** argv)
{
    // The children of ImportGribFile and DecodeOnlyFile.
    if (argc == 4 && std::strcmp(argv[1], "--import") == 0) {
        const int status =
            ImportOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), true);
        PrintPeakMemory();
        return status;
    }
    if (argc == 6 && std::strcmp(argv[1], "--decode") == 0) {
        const UsedSteps used{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        const int decoded = DecodeOnce(argv[2], used);
        PrintPeakMemory();
        return decoded > 0 ? 0 : 1;
    }
    // The file for other yardsticks (bench/grib_viewer_yardstick).
    if (argc == 3 && std::strcmp(argv[1], "--write-grib") == 0)
        return !BenchGribFile().isEmpty() &&
                       QFile::copy(BenchGribFile(), QString::fromLocal8Bit(argv[2]))
                   ? 0
                   : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintMemoryComparison();
    PrintRatios();
    return 0;
}
