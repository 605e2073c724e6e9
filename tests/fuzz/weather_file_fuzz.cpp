/*
 * Parses the same bytes as a forecast into one list, then twice as observations into another, so
 * the last read meets what the second left there; all three share one TimeSteps.
 */
#include "data/weather_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes the three ways the program reads data files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TimeSteps steps;
    TobsList forecasts;
    ParseWeatherData(forecasts, bytes, QStringLiteral("fuzz.vhn"), 1, true, steps);
    TobsList observations;
    ParseWeatherData(observations, bytes, QStringLiteral("fuzz.aon"), kSlotCount, false, steps);
    ParseWeatherData(observations, bytes, QStringLiteral("fuzz.aok"), 17, false, steps);
    return 0;
}
