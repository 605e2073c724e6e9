#pragma once

#include "base/text_table.h"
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

// Hours between time steps and the number of steps, as the last header read gave them.
struct TimeSteps {
    uint16_t hours = 6;
    uint16_t count = 12;
};

// No real data file comes near these: a file beyond them is damaged or not a data file, and
// reading it on would only fill the memory.
constexpr qint64 kMaxWeatherFileBytes = 256 * 1024 * 1024;
constexpr int kMaxStationsPerFile = 30000;

// Too large: over the size limit, or holding more stations than a data file can; nothing is
// kept of it.
enum class ReadStatus { Complete, Missing, Unreadable, Truncated, TooLarge };

struct WeatherFileRead {
    int blocks = 0;  // station blocks read, the interrupted one included
    ReadStatus status = ReadStatus::Complete;
    // The warning to show, in English and in German; empty when the file was read to its end.
    QString message;
    QString germanMessage;

    QString Message(Language language) const
    {
        return language == Language::German ? germanMessage : message;
    }
};

// Reads a data file into the list. Values outside the physical range of their element (a
// wind of 10^30 knots, a temperature of 500 degrees) are damage and read as missing, and a
// station whose position is not on the globe is left out, so that no view is scaled by them. `slot`
// 48 reads the newest observations, 1 to 47 updates the records already in the list with earlier
// observations; a forecast read ignores it. A forecast read and a read into slot 48 clear the list
// first. Their new records keep a copy of the file's bytes and decode a value when it is asked
// for; a file cut short, written over, replaced or deleted meanwhile does not change them.
WeatherFileRead ReadWeatherFile(TobsList& list, const QString& fileName, int slot, bool forecast,
                                TimeSteps& steps);

// The same from bytes already in memory; `fileName` only words the messages.
WeatherFileRead ParseWeatherData(TobsList& list, const QByteArray& data, const QString& fileName,
                                 int slot, bool forecast, TimeSteps& steps);
