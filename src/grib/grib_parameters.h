#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

// The GRIB parameters the import reads, by ecCodes' short names, and where each goes in the
// station records.

enum class GribTarget {
    WindU,
    WindV,
    Gust,
    Pressure,
    AirTemp,
    DewPoint,
    Precip,
    CloudTotal,
    CloudLow,
    CloudMedium,
    CloudHigh,
    Visibility,
    SeaTemp,
    WaveHeight,
    WindSeaHeight,
    WindSeaDir,
    WindSeaPeriod,
    SwellHeight,
    SwellDir,
    SwellPeriod,
    SeaDir,     // mean direction and period of the whole sea: they stand in for the wind sea's
    SeaPeriod,  // when the file has no wind sea of its own
    CurrentU,
    CurrentV,
};

// The target of a short name; none for a parameter we do not read.
std::optional<GribTarget> GribTargetOf(const QString& shortName);

// The elements of the import's summary, by their English names ("wind", "wave height"), and the
// short names each came from.
struct GribElements {
    QStringList found;    // "wind (10u 10v)"; the wind sea of a file without one as the whole sea's
    QStringList missing;  // "gusts"
};
GribElements SummariseElements(const std::set<GribTarget>& targets,
                               const std::set<QString>& shortNames, bool seaStandsForWindSea);
