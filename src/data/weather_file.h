#pragma once

#include "data/station.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Sizes of the records of the binary forecast and observation files.
constexpr int kHeaderSize = 44;
constexpr int kTimeRecordSize = 48;
constexpr int kElementRecordSize = 60;
constexpr int kWaveRecordSize = 48;

// Which records follow the time record in every time group of a block.
struct BlockLayout {
    bool element;
    bool wave;
    int GroupSize() const;
};
BlockLayout LayoutOfBlockType(int32_t blockType);

// Decodes the 6-byte real of the data files (exponent byte, then a 40-bit little-endian
// word holding the sign in its top bit and a 39-bit fraction).
double DecodeReal6(const unsigned char* bytes);

// Hours between time steps and the number of steps, as the last header read gave them.
struct TimeSteps {
    uint16_t hours = 6;
    uint16_t count = 12;
};

enum class ReadStatus { Complete, Missing, Unreadable, Truncated };

struct WeatherFileRead {
    int blocks = 0;  // station blocks read, the interrupted one included
    ReadStatus status = ReadStatus::Complete;
    QString message;  // the warning to show; empty when the file was read to its end
};

// Reads a data file into the list. `slot` 48 reads the newest observations, 1 to 47 updates
// the records already in the list with earlier observations; a forecast read ignores it.
// A forecast read and a read into slot 48 clear the list first.
WeatherFileRead ReadWeatherFile(TobsList& list, const QString& fileName, int slot, bool forecast,
                                TimeSteps& steps);

// The same from bytes already in memory; `fileName` only words the messages.
WeatherFileRead ParseWeatherData(TobsList& list, const QByteArray& data, const QString& fileName,
                                 int slot, bool forecast, TimeSteps& steps);
