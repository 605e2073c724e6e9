#include "data/weather_file.h"

#include "data/regular_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>

BlockLayout LayoutOfBlockType(int32_t blockType)
{
    switch (blockType) {
        case 1:
            return {true, false};
        case 2:
            return {true, true};
        case 3:
            return {false, true};
        default:
            return {false, false};
    }
}

namespace {

// DecodeReal6 where the reader can inline it: ten and more of them in every time group.
inline double Real6(const unsigned char* b)
{
    const unsigned exponent = b[0];
    if (exponent == 0)
        return 0.0;
    const uint64_t word = uint64_t(b[1]) | uint64_t(b[2]) << 8 | uint64_t(b[3]) << 16 |
                          uint64_t(b[4]) << 24 | uint64_t(b[5]) << 32;
    const uint64_t sign = word >> 39;
    const uint64_t fraction = word & ((uint64_t(1) << 39) - 1);
    // (1 + f / 2^39) * 2^(e - 129) is exactly a normal double: place the bits directly.
    const uint64_t bits = sign << 63 | uint64_t(exponent - 129 + 1023) << 52 | fraction << 13;
    return std::bit_cast<double>(bits);
}

// BlockLayout::GroupSize where the reader can inline it.
int GroupBytes(BlockLayout layout)
{
    return kTimeRecordSize + (layout.element ? kElementRecordSize : 0) +
           (layout.wave ? kWaveRecordSize : 0);
}

}  // namespace

double DecodeReal6(const unsigned char* bytes)
{
    return Real6(bytes);
}

int BlockLayout::GroupSize() const
{
    return GroupBytes(*this);
}

namespace {

int32_t Int32At(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

// A short number: the first two bytes of a 4-byte slot.
uint16_t ShortNumberAt(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A short text: a length byte and `capacity` character bytes, of which `length` count.
QString ShortTextAt(const unsigned char* p, int capacity, int keep)
{
    const int length = std::min<int>({p[0], capacity, keep});
    return QString::fromLatin1(reinterpret_cast<const char*>(p + 1), length);
}

// Names repeat from station to station, as the points of one sea area follow each other: a
// name like the one before shares that one's text instead of holding a copy of its own.
class RepeatedName {
public:
    QString Get(const unsigned char* p, int capacity)
    {
        const QByteArrayView bytes(p + 1, std::min<int>(p[0], capacity));
        if (!filled_ || bytes != lastBytes_) {
            lastBytes_ = bytes.toByteArray();
            last_ = ShortTextAt(p, capacity, capacity);
            filled_ = true;
        }
        return last_;
    }

private:
    bool filled_ = false;
    QByteArray lastBytes_;
    QString last_;
};

// Valid times repeat from station to station; building a QDateTime once per distinct
// value keeps the reader fast on large files.
class TimeCache {
public:
    const QDateTime& Get(int slot, uint16_t year, uint16_t month, uint16_t day, uint16_t hour)
    {
        const uint64_t key =
            uint64_t(year) << 48 | uint64_t(month) << 32 | uint64_t(day) << 16 | hour;
        Entry& e = entries_[slot - 1];
        if (!e.filled || e.key != key) {
            e.key = key;
            e.filled = true;
            e.time = QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC);
        }
        return e.time;
    }

private:
    struct Entry {
        uint64_t key = 0;
        bool filled = false;
        QDateTime time;
    };
    std::array<Entry, kSlotCount> entries_;
};

// Reads records from the bytes of a file, keeping the position at the end of the last
// record read completely. The bytes are either all in memory already, or read from the file
// piece by piece into one small buffer: a buffer of the whole file would be fresh memory,
// and touching it for the first time costs more than reading the file.
class BlockReader {
public:
    explicit BlockReader(const QByteArray& data)
        : data_(reinterpret_cast<const unsigned char*>(data.constData())), end_(data.size())
    {
    }

    // Reads at most `limit` bytes of the open file.
    BlockReader(QFile& file, qint64 limit) : file_(&file), fileLeft_(limit)
    {
        buffer_.resize(std::min<qint64>(kPieceBytes, limit));
        data_ = reinterpret_cast<const unsigned char*>(buffer_.constData());
    }

    qint64 Position() const { return consumed_ + position_; }
    // The bytes there are; for a file, those read so far (all of them once Take has failed).
    qint64 Size() const { return consumed_ + end_; }
    bool ReadFailed() const { return readFailed_; }

    bool AtEnd() { return end_ - position_ == 0 && !Fill(1); }

    // The next `length` bytes, or nullptr when the file ends before them.
    const unsigned char* Take(int length)
    {
        if (end_ - position_ < length && !Fill(length))
            return nullptr;
        const unsigned char* p = data_ + position_;
        position_ += length;
        return p;
    }

    // After Take failed at the end of the file: moves past those of the records of the given
    // sizes, in order, that are there completely.
    void SkipWholeRecords(std::initializer_list<int> sizes)
    {
        for (int size : sizes) {
            if (end_ - position_ < size)
                return;
            position_ += size;
        }
    }

private:
    static constexpr qint64 kPieceBytes = 256 * 1024;

    // Makes at least `length` bytes (at most a piece) available from the position on; false
    // when the file ends or fails before.
    bool Fill(int length)
    {
        if (file_ == nullptr || readFailed_)
            return false;
        auto* buffer = reinterpret_cast<unsigned char*>(buffer_.data());
        const qint64 kept = end_ - position_;
        std::memmove(buffer, buffer + position_, size_t(kept));
        consumed_ += position_;
        position_ = 0;
        end_ = kept;
        while (end_ < length && fileLeft_ > 0) {
            const qint64 wanted = std::min<qint64>(buffer_.size() - end_, fileLeft_);
            const qint64 got = file_->read(reinterpret_cast<char*>(buffer) + end_, wanted);
            if (got < 0 || file_->error() != QFileDevice::NoError) {
                readFailed_ = true;
                return false;
            }
            if (got == 0)
                fileLeft_ = 0;  // the file is shorter than it was when opened
            end_ += got;
            fileLeft_ -= got;
        }
        return end_ >= length;
    }

    QFile* file_ = nullptr;
    qint64 fileLeft_ = 0;
    QByteArray buffer_;
    bool readFailed_ = false;
    const unsigned char* data_ = nullptr;
    qint64 consumed_ = 0;  // bytes of the file before the buffer's first
    qint64 position_ = 0;  // in the buffer
    qint64 end_ = 0;       // bytes in the buffer
};

// The value when it lies within what the element can physically be, else the missing marker.
// The limits are generous: they only catch damage, never rare weather.
template <typename T>
T Plausible(T value, T low, T high)
{
    return value >= low && value <= high ? value : T(kMissingInt);
}

// Directions are angles, but views use values of 361 and more as marks of their own.
constexpr int kMaxDirection = 999;

double RealAt(const unsigned char* p, double low, double high)
{
    return Plausible(Real6(p), low, high);
}

int IntAt(const unsigned char* p, int low, int high)
{
    return Plausible(Int32At(p), low, high);
}

bool OnTheGlobe(double lat, double lon)
{
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 360;
}

// Codes (weather, visibility, cloud, tendency) are kept as they are: every view looks them
// up in its own table. Amounts that are drawn to scale are checked.
void StoreTimeRecord(TStation& s, int slot, const unsigned char* p, TimeCache& times)
{
    s.Time[slot] = times.Get(slot, ShortNumberAt(p), ShortNumberAt(p + 4), ShortNumberAt(p + 8),
                             ShortNumberAt(p + 12));
    s.WindDir[slot] = RealAt(p + 16, 0, kMaxDirection);
    s.WindSpeed[slot] = RealAt(p + 22, 0, 300);
    s.Pressure[slot] = RealAt(p + 28, 800, 1100);
    s.Gust[slot] = IntAt(p + 36, 0, 300);
    s.TendencyCode[slot] = Int32At(p + 40);
    s.TendencyAmount[slot] = Int32At(p + 44);
}

void StoreElementRecord(TStation& s, int slot, const unsigned char* p)
{
    s.Visibility[slot] = Int32At(p);
    s.Weather[slot] = Int32At(p + 4);
    s.Int3[slot] = Int32At(p + 8);
    s.CloudTotal[slot] = Int32At(p + 12);
    s.CloudLow[slot] = Int32At(p + 16);
    s.CloudMedium[slot] = Int32At(p + 20);
    s.CloudHigh[slot] = Int32At(p + 24);
    s.AirTemp[slot] = RealAt(p + 28, -90, 70);
    s.DewPoint[slot] = RealAt(p + 34, -90, 70);
    s.SeaTemp[slot] = RealAt(p + 40, -5, 45);
    s.Precip[slot] = IntAt(p + 48, 0, 10000);  // tenths of a millimetre in one step
    s.Int11[slot] = Int32At(p + 52);
    s.PlotValueX[slot] = Int32At(p + 56);
}

void StoreWaveRecord(TStation& s, int slot, const unsigned char* p)
{
    // Heights in decimetres, periods in seconds, lengths in metres.
    s.WaveHeight[slot] = IntAt(p, 0, 400);
    s.WindSeaHeight[slot] = IntAt(p + 4, 0, 400);
    s.WindSeaDir[slot] = IntAt(p + 8, 0, kMaxDirection);
    s.WindSeaPeriod[slot] = IntAt(p + 12, 0, 99);
    s.SwellHeight[slot] = IntAt(p + 16, 0, 400);
    s.SwellDir[slot] = IntAt(p + 20, 0, kMaxDirection);
    s.SwellPeriod[slot] = IntAt(p + 24, 0, 99);
    s.WindSeaLength[slot] = IntAt(p + 28, 0, 5000);
    s.SwellLength[slot] = IntAt(p + 32, 0, 5000);
    s.CurrentSpeed[slot] = RealAt(p + 36, 0, 20);
    s.CurrentDir[slot] = RealAt(p + 42, 0, kMaxDirection);
}

// Reads one time group into the slot. The slot is left as it was when the group is cut
// off: the records are checked for completeness before any is stored.
bool ReadTimeGroup(BlockReader& in, BlockLayout layout, TStation& s, int slot, TimeCache& times)
{
    const unsigned char* time = in.Take(GroupBytes(layout));
    if (time == nullptr) {
        // The position names the end of the last record that is there completely.
        in.SkipWholeRecords({kTimeRecordSize, layout.element ? kElementRecordSize : 0,
                             layout.wave ? kWaveRecordSize : 0});
        return false;
    }
    StoreTimeRecord(s, slot, time, times);
    const unsigned char* next = time + kTimeRecordSize;
    if (layout.element) {
        StoreElementRecord(s, slot, next);
        next += kElementRecordSize;
    }
    if (layout.wave)
        StoreWaveRecord(s, slot, next);
    return true;
}

// Whether a read fills one slot of the records already in the list.
bool IsUpdate(int slot, bool forecast)
{
    return !forecast && slot >= 1 && slot < kSlotCount;
}

WeatherFileRead Unreadable()
{
    WeatherFileRead result;
    result.status = ReadStatus::Unreadable;
    result.message = QStringLiteral("Error with file /Datei defekt");
    return result;
}

WeatherFileRead TooLarge(const QString& fileName)
{
    WeatherFileRead result;
    result.status = ReadStatus::TooLarge;
    result.message =
        QStringLiteral("%1: not a data file, too large/keine Datendatei, zu groß").arg(fileName);
    return result;
}

// The reading of ParseWeatherData from any reader; the list is cleared first unless the read
// updates slots of the records there.
WeatherFileRead ParseBlocks(TobsList& list, BlockReader& in, const QString& fileName, int slot,
                            bool forecast, TimeSteps& steps)
{
    WeatherFileRead result;
    const bool update = IsUpdate(slot, forecast);
    if (!update)
        list.Clear();

    TimeCache times;
    RepeatedName names;
    // An empty file is one cut before its first station.
    bool truncated = in.AtEnd();
    int blocksLeftOut = 0;
    while (!in.AtEnd() && !truncated) {
        if (!update && result.blocks >= kMaxStationsPerFile) {
            list.Clear();
            return TooLarge(fileName);
        }
        const unsigned char* header = in.Take(kHeaderSize);
        if (header == nullptr) {
            truncated = true;
            break;
        }
        const BlockLayout layout = LayoutOfBlockType(Int32At(header));
        const int groups = ShortNumberAt(header + 8);
        steps.hours = ShortNumberAt(header + 4);
        // Views index slots by step number: a count above the 48 slots is not passed on.
        steps.count = static_cast<uint16_t>(std::min(groups, kSlotCount));

        if (update) {
            if (result.blocks >= list.Count())
                return result;  // more stations than the list holds: stop quietly
            truncated = !ReadTimeGroup(in, layout, *list.Get(result.blocks), slot, times);
        } else {
            auto station = std::make_unique<TStation>();
            station->Id = ShortTextAt(header + 12, 6, 6);
            station->Name = names.Get(header + 19, 12);
            station->Lat = Real6(header + 32);
            station->Lon = Real6(header + 38);
            // Slots above 48 do not exist: their groups are read past and dropped.
            for (int k = 1; k <= groups && !truncated; ++k) {
                const int target = forecast ? k : kSlotCount;
                if (forecast && k > kSlotCount) {
                    truncated = in.Take(GroupBytes(layout)) == nullptr;
                    continue;
                }
                truncated = !ReadTimeGroup(in, layout, *station, target, times);
            }
            if (OnTheGlobe(station->Lat, station->Lon))
                list.Add(std::move(station));
            else
                ++blocksLeftOut;
        }
        ++result.blocks;
    }

    if (truncated) {
        result.status = ReadStatus::Truncated;
        result.message = QStringLiteral("Error reading %1 at position: %2 of  %3")
                             .arg(fileName)
                             .arg(in.Position())
                             .arg(in.Size());
    } else if (blocksLeftOut > 0) {
        result.message = QStringLiteral(
                             "%1: %2 stations without a valid position left out/"
                             "%2 Stationen ohne gültige Position übergangen")
                             .arg(fileName)
                             .arg(blocksLeftOut);
    }
    return result;
}

}  // namespace

WeatherFileRead ParseWeatherData(TobsList& list, const QByteArray& data, const QString& fileName,
                                 int slot, bool forecast, TimeSteps& steps)
{
    BlockReader in(data);
    return ParseBlocks(list, in, fileName, slot, forecast, steps);
}

WeatherFileRead ReadWeatherFile(TobsList& list, const QString& fileName, int slot, bool forecast,
                                TimeSteps& steps)
{
    WeatherFileRead result;
    if (!QFileInfo::exists(fileName)) {
        result.status = ReadStatus::Missing;
        result.message = forecast
                             ? QStringLiteral("No forecasts found/keine Vorhersagedaten gefunden")
                             : QStringLiteral("No actuals found/Keine Aktuellen Daten gefunden");
        return result;
    }
    QFile file(fileName);
    if (!OpenRegularFile(file))
        return Unreadable();
    if (file.size() > kMaxWeatherFileBytes)
        return TooLarge(fileName);
    if (IsUpdate(slot, forecast)) {
        // Updates change the records in place: the file must be read completely first.
        const QByteArray data = file.read(file.size());
        if (file.error() != QFileDevice::NoError)
            return Unreadable();
        return ParseWeatherData(list, data, fileName, slot, forecast, steps);
    }
    // Read while decoding, into a list of its own: a file that fails to read leaves the list
    // as it was.
    BlockReader in(file, file.size());
    TobsList read;
    TimeSteps readSteps = steps;
    const WeatherFileRead parsed = ParseBlocks(read, in, fileName, slot, forecast, readSteps);
    if (in.ReadFailed())
        return Unreadable();
    list = std::move(read);
    steps = readSteps;
    return parsed;
}
