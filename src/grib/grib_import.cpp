/*
 * Turns GRIB files into records in memory or into a forecast file in a data directory. Both ways
 * start with ConvertToForecast(). The file way then builds the name from the run and the extent of
 * the points, refuses if the run is already present, and writes one encoded block per point to a
 * temporary file that gets its final name last. Faults come back as a GribImportResult holding a
 * message key and its arguments, and a failure while writing or linking removes the temporary
 * file.
 */
#include "grib/grib_import.h"

#include "data/weather_file_writer.h"
#include "grib/grib_angles.h"
#include "grib/grib_conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Every point carries time, element and wave records.
constexpr int32_t kMarineBlock = 2;

// The conversion's share of the progress; writing the file takes the rest.
constexpr double kConversionShare = 0.9;

GribImportResult Failure(GribImportError error, const QString& key, const QStringList& args)
{
    GribImportResult result;
    result.error = error;
    result.message = {key, args};
    return result;
}

GribImportResult CannotWrite(const QString& path, const QString& reason)
{
    return Failure(GribImportError::WriteFailed, QStringLiteral("CannotWrite"), {path, reason});
}

// Writes the records of the forecast one at a time into the open file; the fault, if any.
std::optional<GribImportResult> WriteRecords(QFile& file, const GribForecast& forecast,
                                             int stepHours, const GribProgress& progress)
{
    const size_t count = forecast.PointCount();
    for (size_t p = 0; p < count; ++p) {
        const QByteArray block = EncodeStationBlock(*forecast.Record(p), kMarineBlock,
                                                    uint16_t(stepHours), 1, forecast.StepCount());
        // A short write counts as a failure too, not just an error return.
        if (file.write(block) != block.size())
            return CannotWrite(file.fileName(), file.errorString());
        const size_t written = p + 1;
        // Reported every 64 points and at the last one. Writing covers the range from 0.9 to 1, so
        // 640 of 1280 points report 0.95. An empty callback is skipped, since calling it would
        // throw.
        if ((written % 64 == 0 || written == count) && progress &&
            !progress(kConversionShare +
                      (1.0 - kConversionShare) * double(written) / double(count)))
            return Failure(GribImportError::Cancelled, QStringLiteral("Cancelled"), {});
    }
    // The comma operator closes the file before error() is asked, so a fault that shows only on
    // closing is caught as well.
    if (!file.flush() || (file.close(), file.error() != QFileDevice::NoError))
        return CannotWrite(file.fileName(), file.errorString());
    return std::nullopt;
}

// The extent of the points' positions.
GribArea PointsExtent(const GribForecast& forecast)
{
    // Starts inside out, so that the first point sets all four sides.
    GribArea extent{-90.0, 90.0, 180.0, -180.0};
    for (size_t p = 0; p < forecast.PointCount(); ++p) {
        const GribForecast::Position& at = forecast.PositionOf(p);
        extent.north = std::max(extent.north, at.lat);
        extent.south = std::min(extent.south, at.lat);
        extent.west = std::min(extent.west, at.lon);
        extent.east = std::max(extent.east, at.lon);
    }
    return extent;
}

}  // namespace

bool GribArea::Contains(double lat, double lon) const
{
    if (lat < south - 1e-9 || lat > north + 1e-9)
        return false;
    // With west 170 and east -170 the width is -340 + 360 = 20 degrees; longitude -175 then lies
    // 15 degrees east of the west edge and is inside.
    const double width = west <= east ? east - west : east - west + 360.0;
    // A longitude a rounding error west of the edge wraps to almost 360 instead of 0, which the
    // second test accepts.
    return Wrap360(lon - west) <= width + 1e-9 || Wrap360(lon - west) >= 360.0 - 1e-9;
}

QString GribForecastFileName(const QDateTime& run, const QString& extension)
{
    // A run at 06 UTC on 5 March 2024 gives "24030506." and the extension; converting to UTC first
    // keeps the name independent of the time's zone.
    return run.toUTC().toString(QStringLiteral("yyMMddHH")) + u'.' + extension;
}

GribImportResult ConvertGribFiles(const QStringList& files, const GribImportOptions& options,
                                  TobsList& records, const GribProgress& progress)
{
    records.Clear();
    GribForecast forecast;
    GribImportResult result = ConvertToForecast(files, options, progress, 1.0, forecast);
    for (size_t p = 0; p < forecast.PointCount(); ++p)
        records.Add(forecast.Record(p));
    return result;
}

GribImportResult ImportGribFiles(const QStringList& files, const QString& dataDir,
                                 const QString& extension, const GribImportOptions& options,
                                 const GribProgress& progress)
{
    // A fixed extension ignores the extent, and it is also the one name looked for as already
    // present.
    const GribRunNaming naming{[extension](const GribArea&) { return extension; }, {extension}};
    return ImportGribFiles(files, dataDir, naming, options, progress);
}

GribImportResult ImportGribFiles(const QStringList& files, const QString& dataDir,
                                 const GribRunNaming& naming, const GribImportOptions& options,
                                 const GribProgress& progress)
{
    GribForecast forecast;
    GribImportResult result =
        ConvertToForecast(files, options, progress, kConversionShare, forecast);
    // Nothing in the data directory has been touched up to here.
    if (!result.Ok())
        return result;
    // The empty extension leaves the stem ending in its dot, ready for an extension or pattern to
    // be appended.
    const QString stem = GribForecastFileName(result.dataSet.run, QString());
    const QString target = QDir(dataDir).filePath(stem + naming.extension(PointsExtent(forecast)));
    auto refuse = [](const QString& path) {
        return Failure(GribImportError::NameExists, QStringLiteral("NameExists"), {path});
    };
    if (QFileInfo::exists(target))
        return refuse(target);
    QStringList patterns;
    for (const QString& extension : naming.runExtensions)
        patterns << stem + extension;
    // Looks for the run under its other names too; hidden files are included so that they also
    // block the import.
    const QStringList present = QDir(dataDir).entryList(patterns, QDir::Files | QDir::Hidden);
    if (!present.isEmpty())
        return refuse(QDir(dataDir).filePath(present.front()));

    // Written under a name no data-file search matches, then linked to its name, which fails
    // rather than replaces when the name has come into being meanwhile.
    QFile file(target + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return CannotWrite(file.fileName(), file.errorString());
    if (auto failure = WriteRecords(file, forecast, result.dataSet.stepHours, progress)) {
        file.remove();
        return *failure;
    }
    const int linked = ::link(QFile::encodeName(file.fileName()).constData(),
                              QFile::encodeName(target).constData());
    // Saved at once, because removing the temporary file may overwrite errno.
    const int linkError = errno;
    // Needed in both cases: after a successful link this drops only the second name and the data
    // stays under the target, otherwise it discards the file.
    file.remove();
    if (linked != 0)
        return linkError == EEXIST
                   ? refuse(target)
                   : CannotWrite(target, QString::fromLocal8Bit(std::strerror(linkError)));
    result.writtenPath = target;
    return result;
}
