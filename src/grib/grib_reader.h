#pragma once

#include "grib/grib_parameters.h"
#include "grib/grib_texts.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdio>
#include <optional>
#include <vector>

// Reading GRIB edition 1 and 2 files through ecCodes, one field at a time: a GRIB 2 message
// that packs several fields (the u and v of a wind) gives each of them in turn. A field's keys
// are read without its values; values and node positions are decoded only when asked for, so a
// file of any size needs the memory of one field.

// The keys of one field that the import needs.
struct GribMessageInfo {
    int edition = 0;
    QString shortName;  // ecCodes' short name of the parameter ("10u", "msl", "tp")
    GribLevel level;    // the level the field is given on
    QString units;      // as the parameter table gives them ("%", "(0 - 1)", "K")
    // The originating centre, read by ReadCentre.
    QString centre;           // abbreviation ("ecmf", "kwbc")
    QString centreName;       // its description
    long centreCode = 255;    // the number; 255 when the file names none
    QDateTime reference;      // the run: analysis time, UTC
    long startStepHours = 0;  // an accumulation's interval after the run; both the step for
    long endStepHours = 0;    // instantaneous values
    QDateTime valid;          // reference + end step
    int number = 0;           // the field's place in its file, from 1

    QByteArray gridId;  // the same for every field on the same grid

    // The grid, read by ReadGrid: the same for every field of one gridId.
    QString gridType;      // ecCodes' name: "regular_ll", "rotated_ll", "lambert", ...
    long nodeCount = 0;    // values of the field, missing ones included
    double spacing = 0.0;  // degrees between neighbouring nodes as the grid declares them
    // Degrees between the rows and the columns of a regular latitude/longitude grid, from its
    // corners (GRIB 1 may leave the increments out); 0 for other grids.
    double rowStep = 0.0;
    double columnStep = 0.0;
    // Vector components and directions are given along the grid's axes rather than to true
    // north and east.
    bool relativeToGrid = false;
    // The node count of each row, for grids of rows that run along the grid's i axis (every grid
    // but reduced ones): the node after k in that row is k + 1, or k - 1 when iScansNegatively.
    long ni = 0;
    bool iScansNegatively = false;
    bool jPointsAreConsecutive = false;
};

// CutShort: the file ends inside a message, or a message's length or end does not hold
// together, so nothing after it can be found (a download broken off); Truncated: any other
// message that cannot be read.
enum class GribReadStatus { Ok, Unreadable, NotGrib, CutShort, Truncated };

// One GRIB file read field after field.
class GribFileReader {
public:
    explicit GribFileReader(const QString& path);
    ~GribFileReader();
    GribFileReader(const GribFileReader&) = delete;
    GribFileReader& operator=(const GribFileReader&) = delete;

    // Moves to the next field and reads its keys but those of its grid and centre, which many
    // fields share and ecCodes is slow to tell. False at the end of the file and on a fault;
    // status() tells which (Ok at the end, NotGrib when the file held no message at all,
    // Truncated for a message cut short or damaged, or without a possible date).
    bool Next(GribMessageInfo& info);
    // Reads the keys of the current field's grid, units and centre into `info`.
    void ReadGrid(GribMessageInfo& info);
    void ReadUnits(GribMessageInfo& info);
    void ReadCentre(GribMessageInfo& info);

    // The number of values Decode would give, without decoding them.
    long ValueCount() const;
    // The values of the current field in ecCodes' order of the nodes; missing values (bitmap)
    // as NaN. False when they cannot be decoded.
    bool Decode(std::vector<double>& values);

    // The latitude and longitude (-180..180) of every node of the current field, in the order of
    // its values; false for a grid ecCodes cannot place (spherical harmonics, a satellite's
    // view), when both stay empty.
    bool Coordinates(std::vector<double>& lats, std::vector<double>& lons);

    GribReadStatus status() const { return status_; }
    // The fault, naming the file.
    const GribText& message() const { return message_; }
    // Bytes read so far and the file's size, for progress.
    long Position() const;
    long Size() const { return size_; }
    int FieldsRead() const { return fields_; }
    const QString& path() const { return path_; }

private:
    // Sets the status and the message of the key, whose first value is the file's path.
    bool Fail(GribReadStatus status, const QString& key, const QStringList& values = {});
    // A handle on the next field: of the message read last, or of the next in the file.
    bool NextHandle();

    QString path_;
    std::FILE* file_ = nullptr;
    struct grib_handle* handle_ = nullptr;
    std::vector<QByteArray> pending_;  // fields of the message read last, the next one last
    QByteArray field_;                 // the bytes of the current field
    QByteArray gridSection_;           // of the current field
    // ecCodes works out a parameter's name, level and units by searching its tables, for every
    // field anew; the fields of one parameter repeat at every step, so the answers are kept by
    // the bytes that name the parameter (see ParameterBytesOf).
    struct Named {
        QString shortName;
        GribLevel level;
        std::optional<QString> units;
    };
    QHash<QByteArray, Named> named_;
    QByteArray parameterBytes_;  // of the current field; empty when its names are not kept
    long size_ = 0;
    int fields_ = 0;
    GribReadStatus status_ = GribReadStatus::Ok;
    GribText message_;
};
