// Reading the largest forecast file of the demo data through the program's reader, against a
// plainly written reader doing the same work: warm (repeated in one process) and cold (the
// first read of a fresh process; with the file's pages dropped from the page cache too).
//
// The same work on both sides: the file read into a buffer of fresh memory with plain reads,
// every station's header walked, and the values the chart's first step needs decoded: the
// station's place, id and name (the search list), and the time, wind direction and wind speed
// of the first step (the plot "F"). The program's reader does it by reading the file into
// records and asking each record for those values.
#include "bench_support.h"
#include "data/weather_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the values of every station add up to, so that neither side can skip decoding and
// both can be checked to have decoded the same.
struct FirstStepValues {
    int stations = 0;
    int marinePoints = 0;  // the id's first letter marks them
    qint64 textBytes = 0;
    double sum = 0.0;

    void Add(char idFirst, const QString& name, double lat, double lon, const QDateTime& time,
             double windDir, double windSpeed)
    {
        ++stations;
        textBytes += name.size();
        marinePoints += idFirst == 'D' || idFirst == 'E' || idFirst == 'S' || idFirst == 'W';
        const double hours = time.isValid() ? double(time.toSecsSinceEpoch() / 3600) : 0.0;
        sum += lat + lon + hours + windDir + windSpeed;
    }

    bool operator==(const FirstStepValues&) const = default;
};

// The whole file read with plain reads into a buffer of its size.
std::optional<QByteArray> PlainRead(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    QByteArray buffer(status.st_size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + done, std::size_t(buffer.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    if (done != buffer.size())
        return std::nullopt;
    return buffer;
}

// A checked real of the time record, as the chart reads it: out of range is missing.
double CheckedReal(const unsigned char* p, double low, double high)
{
    const double value = Real6At(p);
    return value >= low && value <= high ? value : kMissingReal;
}

// The plainly written reader: the file into a buffer, then station by station the header and
// the first time group decoded from it.
std::optional<FirstStepValues> DecodePlainly(const QString& path)
{
    const std::optional<QByteArray> bytes = PlainRead(path);
    if (!bytes)
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->constData());
    const qint64 size = bytes->size();
    FirstStepValues values;
    for (qint64 at = 0; size - at >= kHeaderSize;) {
        const unsigned char* header = data + at;
        const int32_t blockType = Int32At(header);
        const int groups = ShortNumberAt(header + 8);
        const int groupBytes = kTimeRecordSize +
                               (blockType == 1 || blockType == 2 ? kElementRecordSize : 0) +
                               (blockType == 2 || blockType == 3 ? kWaveRecordSize : 0);
        const char idFirst = header[12] > 0 ? char(header[13]) : '\0';
        const QString name = QString::fromLatin1(reinterpret_cast<const char*>(header + 20),
                                                 std::min<int>(header[19], 12));
        QDateTime time;
        double windDir = kMissingReal;
        double windSpeed = kMissingReal;
        if (groups > 0 && size - at - kHeaderSize >= groupBytes) {
            const unsigned char* group = header + kHeaderSize;
            const QDate date(ShortNumberAt(group), ShortNumberAt(group + 4),
                             ShortNumberAt(group + 8));
            const int hour = ShortNumberAt(group + 12);
            if (date.isValid() && hour <= 23)
                time = QDateTime(date, QTime(hour, 0), Qt::UTC);
            windDir = CheckedReal(group + 16, 0, 999);
            windSpeed = CheckedReal(group + 22, 0, 300);
        }
        values.Add(idFirst, name, Real6At(header + 32), Real6At(header + 38), time, windDir,
                   windSpeed);
        at += kHeaderSize + qint64(groups) * groupBytes;
    }
    return values;
}

// The program's reader: the file read into records, each asked for the same values.
std::optional<FirstStepValues> DecodeThroughRecords(const QString& path)
{
    TobsList list;
    TimeSteps steps;
    if (ReadWeatherFile(list, path, 1, true, steps).status != ReadStatus::Complete)
        return std::nullopt;
    FirstStepValues values;
    for (int i = 0; i < list.Count(); ++i) {
        const TStation& s = *list.Get(i);
        values.Add(s.Id.First(), s.Name, s.Lat, s.Lon, s.Time[1], s.WindDir[1], s.WindSpeed[1]);
    }
    return values;
}

using Reader = std::optional<FirstStepValues> (*)(const QString&);

// Seconds of one read by `reader` in this process, or a negative value when it failed.
double TimeOneRead(Reader reader, const std::vector<std::string>& args)
{
    const QString path = QString::fromStdString(args.at(0));
    QElapsedTimer timer;
    timer.start();
    const std::optional<FirstStepValues> values = reader(path);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return values && values->stations > 0 ? seconds : -1.0;
}

// The file, or an error when the demo data could not be written or the two readers disagree.
QString CheckedFile(benchmark::State& state)
{
    const QString path = LargestDemoForecastFile();
    if (path.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return {};
    }
    const std::optional<FirstStepValues> plain = DecodePlainly(path);
    if (!plain || plain->stations == 0 || plain != DecodeThroughRecords(path)) {
        state.SkipWithError("the two readers do not decode the same values");
        return {};
    }
    return path;
}

void Warm(benchmark::State& state, Reader reader)
{
    const QString path = CheckedFile(state);
    if (path.isEmpty())
        return;
    int stations = 0;
    for (auto _ : state) {
        const std::optional<FirstStepValues> values = reader(path);
        benchmark::DoNotOptimize(values);
        stations = values ? values->stations : 0;
    }
    state.SetBytesProcessed(QFileInfo(path).size() * state.iterations());
    state.counters["stations"] = stations;
}

void PlainReadAndDecode(benchmark::State& state)
{
    Warm(state, DecodePlainly);
}

void ReadForecastFile(benchmark::State& state)
{
    Warm(state, DecodeThroughRecords);
}

// One read in a fresh process per iteration; `dropped`: the file's pages are evicted first.
void Cold(benchmark::State& state, const std::string& measurement, bool dropped)
{
    const QString path = CheckedFile(state);
    if (path.isEmpty())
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

void PlainReadAndDecodeCold(benchmark::State& state)
{
    Cold(state, "plain", false);
}

void ReadForecastFileCold(benchmark::State& state)
{
    Cold(state, "forecast", false);
}

void PlainReadAndDecodeColdDisk(benchmark::State& state)
{
    Cold(state, "plain", true);
}

void ReadForecastFileColdDisk(benchmark::State& state)
{
    Cold(state, "forecast", true);
}

}  // namespace

BENCHMARK(PlainReadAndDecode)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(ReadForecastFile)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
#define MAREVA_COLD(name)               \
    BENCHMARK(name)                     \
        ->Unit(benchmark::kMillisecond) \
        ->UseManualTime()               \
        ->Iterations(1)                 \
        ->Repetitions(10)               \
        ->ReportAggregatesOnly()
MAREVA_COLD(PlainReadAndDecodeCold);
MAREVA_COLD(ReadForecastFileCold);
MAREVA_COLD(PlainReadAndDecodeColdDisk);
MAREVA_COLD(ReadForecastFileColdDisk);

int main(int argc, char** argv)
{
    const auto plain = [](const std::vector<std::string>& args) {
        return TimeOneRead(DecodePlainly, args);
    };
    const auto forecast = [](const std::vector<std::string>& args) {
        return TimeOneRead(DecodeThroughRecords, args);
    };
    if (RunFreshMeasurementIfAsked(argc, argv, {{"plain", plain}, {"forecast", forecast}}))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
