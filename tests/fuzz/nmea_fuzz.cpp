#include "gps/nmea_line_reader.h"
#include "gps/rmc_sentence.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as a receiver's stream, cut into two reads at a place the first byte
// chooses. The cut must not change the lines, no line may exceed the reader's limit, and every
// fix taken must lie on the globe with a real time, speed and course.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                                     static_cast<qsizetype>(size - 1));
    NmeaLineReader whole;
    const QByteArrayList expected = whole.Feed(bytes);

    const qsizetype cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    NmeaLineReader split;
    QByteArrayList got = split.Feed(bytes.left(cut));
    got += split.Feed(bytes.mid(cut));
    if (got != expected)
        __builtin_trap();
    for (const QByteArray& line : got) {
        if (line.size() > NmeaLineReader::kLongestLine)
            __builtin_trap();
        const RmcReading reading = ParseRmc(line);
        if (reading.outcome != RmcOutcome::Valid)
            continue;
        const GpsFix& fix = reading.fix;
        if (!fix.time.isValid() || !(std::fabs(fix.latitude) <= 90) ||
            !(std::fabs(fix.longitude) <= 180) || !(fix.speedKnots >= 0) ||
            !std::isfinite(fix.speedKnots) || !(fix.courseDegrees >= 0) ||
            !(fix.courseDegrees <= 360))
            __builtin_trap();
    }
    return 0;
}
