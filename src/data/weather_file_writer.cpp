#include "weather_file_writer.h"

#include "data/weather_file.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// The six bytes of the format's real number; zero for values it cannot hold.
void Real6Bytes(double value, char bytes[6])
{
    std::fill(bytes, bytes + 6, '\0');
    if (value == 0.0 || !std::isfinite(value))
        return;
    int exp2 = 0;
    const double mantissa = std::frexp(std::fabs(value), &exp2);  // in [0.5, 1)
    int exponent = exp2 + 128;                                    // value = 1.f * 2^(e - 129)
    constexpr double kTwoTo39 = 549755813888.0;
    uint64_t fraction = static_cast<uint64_t>(std::llround((mantissa * 2.0 - 1.0) * kTwoTo39));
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

}  // namespace

QByteArray EncodeReal6(double value)
{
    char bytes[6];
    Real6Bytes(value, bytes);
    return QByteArray(bytes, 6);
}

// Into the block as it grows: a forecast file of ten thousand points holds millions of them.
void AppendReal6(QByteArray& out, double value)
{
    char bytes[6];
    Real6Bytes(value, bytes);
    out.append(bytes, 6);
}

void AppendInt32(QByteArray& out, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const char bytes[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF),
                           char(v >> 24 & 0xFF)};
    out.append(bytes, 4);
}

void AppendShortNumber(QByteArray& out, uint16_t value)
{
    const char bytes[4] = {char(value & 0xFF), char(value >> 8), '\0', '\0'};
    out.append(bytes, 4);
}

void AppendShortText(QByteArray& out, const QString& text, int capacity)
{
    const QByteArray bytes = text.toLatin1().left(capacity);
    out.append(static_cast<char>(bytes.size()));
    out.append(bytes);
    out.append(capacity - bytes.size(), ' ');
}

namespace {

void AppendTimeRecord(QByteArray& out, const TStation& s, int slot)
{
    // The date and time once each: a file of ten thousand points asks for them half a million
    // times.
    const QDateTime t = s.Time[slot];
    const QDate date = t.isValid() ? t.date() : QDate();
    const int hour = t.isValid() ? t.time().hour() : 0;
    AppendShortNumber(out, static_cast<uint16_t>(date.isValid() ? date.year() : 0));
    AppendShortNumber(out, static_cast<uint16_t>(date.isValid() ? date.month() : 0));
    AppendShortNumber(out, static_cast<uint16_t>(date.isValid() ? date.day() : 0));
    AppendShortNumber(out, static_cast<uint16_t>(hour));
    AppendReal6(out, s.WindDir[slot]);
    AppendReal6(out, s.WindSpeed[slot]);
    AppendReal6(out, s.Pressure[slot]);
    out.append(2, '\0');
    AppendInt32(out, s.Gust[slot]);
    AppendInt32(out, s.TendencyCode[slot]);
    AppendInt32(out, s.TendencyAmount[slot]);
}

void AppendElementRecord(QByteArray& out, const TStation& s, int slot)
{
    for (int v : {s.Visibility[slot], s.Weather[slot], s.Int3[slot], s.CloudTotal[slot],
                  s.CloudLow[slot], s.CloudMedium[slot], s.CloudHigh[slot]})
        AppendInt32(out, v);
    AppendReal6(out, s.AirTemp[slot]);
    AppendReal6(out, s.DewPoint[slot]);
    AppendReal6(out, s.SeaTemp[slot]);
    out.append(2, '\0');
    AppendInt32(out, s.Precip[slot]);
    AppendInt32(out, s.Int11[slot]);
    AppendInt32(out, s.PlotValueX[slot]);
}

void AppendWaveRecord(QByteArray& out, const TStation& s, int slot)
{
    for (int v : {s.WaveHeight[slot], s.WindSeaHeight[slot], s.WindSeaDir[slot],
                  s.WindSeaPeriod[slot], s.SwellHeight[slot], s.SwellDir[slot], s.SwellPeriod[slot],
                  s.WindSeaLength[slot], s.SwellLength[slot]})
        AppendInt32(out, v);
    AppendReal6(out, s.CurrentSpeed[slot]);
    AppendReal6(out, s.CurrentDir[slot]);
}

}  // namespace

QByteArray EncodeStationBlock(const TStation& s, int32_t blockType, uint16_t stepHours,
                              int firstSlot, int count)
{
    const BlockLayout layout = LayoutOfBlockType(blockType);
    QByteArray out;
    // The header and the slots' records, so that appending never moves the block.
    out.reserve(64 + qsizetype(count) * layout.GroupSize());
    AppendInt32(out, blockType);
    AppendShortNumber(out, stepHours);
    AppendShortNumber(out, static_cast<uint16_t>(count));
    AppendShortText(out, s.Id.ToString(), 6);
    AppendShortText(out, s.Name, 12);
    AppendReal6(out, s.Lat);
    AppendReal6(out, s.Lon);
    for (int slot = firstSlot; slot < firstSlot + count; ++slot) {
        AppendTimeRecord(out, s, slot);
        if (layout.element)
            AppendElementRecord(out, s, slot);
        if (layout.wave)
            AppendWaveRecord(out, s, slot);
    }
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
