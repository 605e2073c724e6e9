#pragma once

#include "grib/grib_texts.h"

#include <QDateTime>
#include <QString>

#include <cstdio>
#include <vector>

// Reading GRIB edition 1 and 2 files through ecCodes, one message at a time: a message's keys
// are read without its values, and the values are decoded only when asked for, so a file of any
// size needs the memory of one field.

// A regular latitude/longitude grid as the values are handed out: rows from south to north,
// columns from west to east, whatever the file's scanning mode.
struct GribGrid {
    int ni = 0;          // columns
    int nj = 0;          // rows
    double south = 0.0;  // latitude of the first row
    double west = 0.0;   // longitude of the first column as the file gives it (0..360 or ±180)
    double dLat = 0.0;   // degrees between rows, above 0
    double dLon = 0.0;   // degrees between columns, above 0
    bool wraps = false;  // the columns go round the globe: the last one neighbours the first

    long NodeCount() const { return long(ni) * long(nj); }
    double LatOf(int j) const { return south + j * dLat; }
    // Longitude of column i in -180..180.
    double LonOf(int i) const;
    // The node nearest to the position (any longitude form), or -1 when the position lies more
    // than half a cell beyond the grid's edges.
    long NearestNode(double lat, double lon) const;
    bool operator==(const GribGrid&) const = default;
};

// The keys of one message that the import needs.
struct GribMessageInfo {
    int edition = 0;
    QString shortName;        // ecCodes' short name of the parameter ("10u", "msl", "tp")
    QString gridType;         // "regular_ll" for the grids we read
    QString units;            // as the parameter table gives them ("%", "(0 - 1)", "K")
    QString centre;           // abbreviation ("ecmf", "kwbc")
    QString centreName;       // its description
    long centreCode = 255;    // the number; 255 when the file names none
    QDateTime reference;      // the run: analysis time, UTC
    long startStepHours = 0;  // an accumulation's interval after the run; both the step for
    long endStepHours = 0;    // instantaneous values
    QDateTime valid;          // reference + end step
    GribGrid grid;            // filled for regular_ll grids only
    long offset = 0;          // where the message starts in its file
};

enum class GribReadStatus { Ok, Unreadable, NotGrib, Truncated, UnsupportedGrid };

// One GRIB file read message after message.
class GribFileReader {
public:
    explicit GribFileReader(const QString& path);
    ~GribFileReader();
    GribFileReader(const GribFileReader&) = delete;
    GribFileReader& operator=(const GribFileReader&) = delete;

    // Moves to the next message and reads its keys. False at the end of the file and on a
    // fault; status() tells which (Ok at the end, NotGrib when the file held no message at all,
    // UnsupportedGrid for a grid that is not a regular latitude/longitude grid, Truncated for a
    // message cut short or damaged).
    bool Next(GribMessageInfo& info);

    // Goes to the message that starts at `offset` (GribMessageInfo::offset), for Next to read.
    void Seek(long offset);

    // The values of the current message in the order of GribGrid (south to north, west to
    // east); missing values (bitmap) as NaN. False when they cannot be decoded.
    bool Decode(std::vector<float>& values);

    GribReadStatus status() const { return status_; }
    // The fault, naming the file (and the grid type when it is that).
    const GribText& message() const { return message_; }
    // Bytes read so far and the file's size, for progress.
    long Position() const;
    long Size() const { return size_; }
    int MessagesRead() const { return messages_; }

private:
    // Sets the status and the message of the key, whose first value is the file's path.
    bool Fail(GribReadStatus status, const QString& key, const QStringList& values = {});

    QString path_;
    std::FILE* file_ = nullptr;
    struct grib_handle* handle_ = nullptr;
    long size_ = 0;
    int messages_ = 0;
    bool iNegative_ = false, jPositive_ = false, jConsecutive_ = false;
    GribGrid grid_;
    GribReadStatus status_ = GribReadStatus::Ok;
    GribText message_;
};
