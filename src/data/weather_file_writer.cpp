#include "weather_file_writer.h"

#include "data/weather_file.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

namespace {

// The six bytes of the format's real number; zero for values it cannot hold. Taken from the
// bits of the double: its 52 bits of fraction rounded to the format's 39, its exponent moved from
// a bias of 1023 to one of 129.
void Real6Bytes(double value, char bytes[6])
{
    std::fill(bytes, bytes + 6, '\0');
    if (value == 0.0 || !std::isfinite(value))
        return;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    int exponent = int((bits >> 52) & 0x7FF) - (1023 - 129);
    uint64_t fraction = ((bits & ((uint64_t(1) << 52) - 1)) + (uint64_t(1) << 12)) >> 13;
    if (fraction >> 39) {  // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    if (exponent < 1)
        return;  // too small for the format: zero
    if (exponent > 255) {
        exponent = 255;
        fraction = (uint64_t(1) << 39) - 1;
    }
    const uint64_t word = (value < 0 ? uint64_t(1) << 39 : 0) | fraction;
    bytes[0] = static_cast<char>(exponent);
    for (int i = 0; i < 5; ++i)
        bytes[1 + i] = static_cast<char>((word >> (8 * i)) & 0xFF);
}

// The date and hour of a record's time. The times of forecasts are in UTC, and for every slot of
// every station: those are worked out by arithmetic, where QDateTime would go through its
// calendar on every call.
struct CivilHour {
    int year = 0, month = 0, day = 0, hour = 0;
};

CivilHour CivilHourOf(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    if (t.timeSpec() != Qt::UTC) {
        const QDate date = t.date();
        return {date.year(), date.month(), date.day(), t.time().hour()};
    }
    using namespace std::chrono;
    const sys_seconds at{seconds{t.toSecsSinceEpoch()}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
            int(duration_cast<hours>(at - day).count())};
}

}  // namespace

QByteArray EncodeReal6(double value)
{
    char bytes[6];
    Real6Bytes(value, bytes);
    return QByteArray(bytes, 6);
}

namespace {

// Writes a block into bytes sized for it beforehand: a forecast file of ten thousand points
// holds millions of numbers, and growing a byte array for each costs more than encoding it.
class BlockWriter {
public:
    explicit BlockWriter(char* at) : at_(at) {}
    void Int32(int32_t value)
    {
        const uint32_t v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            *at_++ = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void ShortNumber(uint16_t value)  // 2 bytes of value, 2 bytes of 0
    {
        *at_++ = static_cast<char>(value & 0xFF);
        *at_++ = static_cast<char>(value >> 8);
        Zeros(2);
    }
    void Real6(double value)
    {
        Real6Bytes(value, at_);
        at_ += 6;
    }
    void ShortText(const QString& text, int capacity)
    {
        const QByteArray bytes = text.toLatin1().left(capacity);
        *at_++ = static_cast<char>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), at_);
        std::fill(at_ + bytes.size(), at_ + capacity, ' ');
        at_ += capacity;
    }
    void Zeros(int count)
    {
        std::fill(at_, at_ + count, '\0');
        at_ += count;
    }

    void TimeRecord(const TStation& s, int slot)
    {
        const CivilHour time = CivilHourOf(s.Time[slot]);
        ShortNumber(static_cast<uint16_t>(time.year));
        ShortNumber(static_cast<uint16_t>(time.month));
        ShortNumber(static_cast<uint16_t>(time.day));
        ShortNumber(static_cast<uint16_t>(time.hour));
        Real6(s.WindDir[slot]);
        Real6(s.WindSpeed[slot]);
        Real6(s.Pressure[slot]);
        Zeros(2);
        Int32(s.Gust[slot]);
        Int32(s.TendencyCode[slot]);
        Int32(s.TendencyAmount[slot]);
    }

    void ElementRecord(const TStation& s, int slot)
    {
        for (int v : {s.Visibility[slot], s.Weather[slot], s.Int3[slot], s.CloudTotal[slot],
                      s.CloudLow[slot], s.CloudMedium[slot], s.CloudHigh[slot]})
            Int32(v);
        Real6(s.AirTemp[slot]);
        Real6(s.DewPoint[slot]);
        Real6(s.SeaTemp[slot]);
        Zeros(2);
        Int32(s.Precip[slot]);
        Int32(s.Int11[slot]);
        Int32(s.PlotValueX[slot]);
    }

    void WaveRecord(const TStation& s, int slot)
    {
        for (int v : {s.WaveHeight[slot], s.WindSeaHeight[slot], s.WindSeaDir[slot],
                      s.WindSeaPeriod[slot], s.SwellHeight[slot], s.SwellDir[slot],
                      s.SwellPeriod[slot], s.WindSeaLength[slot], s.SwellLength[slot]})
            Int32(v);
        Real6(s.CurrentSpeed[slot]);
        Real6(s.CurrentDir[slot]);
    }

    const char* At() const { return at_; }

private:
    char* at_;
};

}  // namespace

QByteArray EncodeStationBlock(const TStation& s, int32_t blockType, uint16_t stepHours,
                              int firstSlot, int count)
{
    const BlockLayout layout = LayoutOfBlockType(blockType);
    QByteArray out(kHeaderSize + qsizetype(count) * layout.GroupSize(), Qt::Uninitialized);
    BlockWriter w(out.data());
    w.Int32(blockType);
    w.ShortNumber(stepHours);
    w.ShortNumber(static_cast<uint16_t>(count));
    w.ShortText(s.Id.ToString(), 6);
    w.ShortText(s.Name, 12);
    w.Real6(s.Lat);
    w.Real6(s.Lon);
    for (int slot = firstSlot; slot < firstSlot + count; ++slot) {
        w.TimeRecord(s, slot);
        if (layout.element)
            w.ElementRecord(s, slot);
        if (layout.wave)
            w.WaveRecord(s, slot);
    }
    Q_ASSERT(w.At() == out.constData() + out.size());
    return out;
}

QByteArray EncodeWeatherFile(const std::vector<const TStation*>& stations, int32_t blockType,
                             uint16_t stepHours, int steps, bool observation)
{
    QByteArray out;
    for (const TStation* s : stations)
        out.append(observation ? EncodeStationBlock(*s, blockType, stepHours, kSlotCount, 1)
                               : EncodeStationBlock(*s, blockType, stepHours, 1, steps));
    return out;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
