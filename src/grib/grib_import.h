#pragma once

#include "data/station.h"
#include "grib/grib_texts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Public model forecasts in GRIB 1 or GRIB 2 turned into a forecast data set of our own: one
// forecast point per grid node at sea, thinned to a chosen spacing, the file's steps as the
// data set's steps, the values in the units of the station records. Written as the edition's
// forecast file, every view reads it through the one reader of data files.

enum class GribImportError {
    None,
    Unreadable,         // a file cannot be opened
    NotGrib,            // a file holds no GRIB message
    Truncated,          // a message is cut short or damaged
    UnsupportedGrid,    // no field on a grid whose nodes have positions; the message names it
    NoUsableParameter,  // no parameter we know, or no forecast point at sea in the area
    TooManyPoints,      // more points than a data file holds: a wider spacing is needed
    TooLarge,           // a field would take the import past its bound of memory
    NameExists,         // the data directory already holds a file of the target name
    WriteFailed,        // the file cannot be written
    Cancelled,          // the progress callback asked to stop
};

// An area in decimal degrees, east and north positive; west above east crosses 180 degrees.
struct GribArea {
    double north = 90.0;
    double south = -90.0;
    double west = -180.0;
    double east = 180.0;
    bool Contains(double lat, double lon) const;
};

struct GribImportOptions {
    double latSpacing = 0.5;  // degrees between forecast points; never finer than the grid
    double lonSpacing = 0.75;
    std::optional<GribArea> area;
    // The land/sea grid (seamask.pbm); nodes it covers are kept only at sea, nodes beyond it are
    // kept. Empty: every node.
    QString seaMaskPath;
};

// Called now and then with the fraction done (0 to 1); returning false cancels the import.
using GribProgress = std::function<bool(double fraction)>;

// What the files held.
struct GribDataSet {
    QString centre;      // abbreviation of the originating centre ("ecmf")
    QString centreName;  // its description
    QDateTime run;       // the model run, UTC
    QDateTime baseTime;  // valid time of step 1
    int stepHours = 0;
    int stepCount = 0;
    int pointCount = 0;
    // The elements by their English names (GribElementName words them in either language):
    QStringList found;    // those filled, with the short names they came from: "wind (10u 10v)"
    QStringList missing;  // those left missing: "gusts"
    std::vector<GribText> notes;  // steps cut or skipped
    // "<centre> run <date> <hour> UTC": the data set's heading.
    QString heading;
};

struct GribImportResult {
    GribImportError error = GribImportError::None;
    GribText message;  // the fault, naming the file; empty on success
    GribDataSet dataSet;
    QString writtenPath;  // the forecast file written
    bool Ok() const { return error == GribImportError::None; }
};

// Reads the GRIB files (a wind file and a wave file of one run, say) into forecast records in
// slots 1 to stepCount. `records` is cleared first; on failure it is left empty.
GribImportResult ConvertGribFiles(const QStringList& files, const GribImportOptions& options,
                                  TobsList& records, const GribProgress& progress = {});

// Converts the files and writes the forecast file yymmddhh.<extension> (the run's time) into
// the data directory: under a temporary name first, given its name only when complete, so that
// a failed or cancelled import leaves the directory as it was. A file of that name already
// there is never replaced (NameExists).
GribImportResult ImportGribFiles(const QStringList& files, const QString& dataDir,
                                 const QString& extension, const GribImportOptions& options,
                                 const GribProgress& progress = {});

// How ImportGribFiles names a run in the data directory: the extension from the extent of the
// points imported (south to north, west to east), so that the name follows the data, and the
// extensions (or patterns of them) of every name the run may have there already: a file
// yymmddhh of the run under any of them is never joined by another (NameExists).
struct GribRunNaming {
    std::function<QString(const GribArea& points)> extension;
    QStringList runExtensions;
};

GribImportResult ImportGribFiles(const QStringList& files, const QString& dataDir,
                                 const GribRunNaming& naming, const GribImportOptions& options,
                                 const GribProgress& progress = {});

// The name of the forecast file of a run: yymmddhh.<extension>.
QString GribForecastFileName(const QDateTime& run, const QString& extension);
