#pragma once

#include "base/edition.h"
#include "settings/settings.h"
#include "state/app_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Extensions of the data files. Every name is an eight-digit stem yymmddhh of the data time,
// a dot and the extension, which names product, area and edition.
QString ObservationExtension(Edition edition, const Settings& settings);
QString ForecastExtension(Edition edition, const Settings& settings, bool outlook);

// The forecast extensions of every region, part or package of the edition (patterns for the
// VELIRA and ZONARIS packages): all the runs the edition can show, whichever region is shown.
QStringList EditionForecastPatterns(Edition edition, const Settings& settings);

// The extent the chart gives points that span `points`: each range widened on both sides by
// 15 % of its span.
GeoExtent WidenedExtent(const GeoExtent& points);

// The area a forecast extension of the edition names: the region letter where the name carries
// one (MAREVA: "n" or "s"), the east/west part ("w", "e" or empty) and the package (VELIRA and
// ZONARIS, else 0). None for an extension the edition does not write.
struct ForecastFileArea {
    QString region;
    QString part;
    int package = 0;
};
std::optional<ForecastFileArea> ForecastFileAreaOf(Edition edition, const Settings& settings,
                                                   const QString& extension);

// The region letter of data whose points span the extent: "n" when it lies at 44 degrees north
// or further north and the package (a VELIRA or ZONARIS region number) is a northern one.
QString RegionOfExtent(const GeoExtent& extent, int packageNumber);

// The extension of a forecast run that comes from elsewhere (a public model's GRIB file): that
// of the whole area of the region its points lie in, so that its name follows its data and
// never the region or part shown when it came. `points` is the points' own extent, not
// widened.
QString ForeignForecastExtension(Edition edition, const Settings& settings,
                                 const GeoExtent& points);

// The newest file "????????." + extension in the directory, by its numeric stem; stems of
// the years 2000-2009 (a leading "0") sort after those of the 1990s. None when no file matches.
std::optional<QString> FindNewestDataFile(const QString& directory, const QString& extension);

// All such files, newest first by the same rule.
QStringList DataFilesNewestFirst(const QString& directory, const QString& extension);
// The same for files of any of the extensions (or patterns of them).
QStringList DataFilesNewestFirst(const QString& directory, const QStringList& extensions);

// The time of a data file from its stem yymmddhh (years 2000 + yy), invalid when it is none.
QDateTime DataFileTime(const QString& fileName);

// The stem rearranged for headings: "24/12/03 06" for 03122406.
QString DataFileTimeText(const QString& fileName);
