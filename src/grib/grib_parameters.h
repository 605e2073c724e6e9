#pragma once

#include <QString>
#include <QStringList>

#include <map>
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
constexpr size_t kGribTargetCount = size_t(GribTarget::CurrentV) + 1;

// The kind of level a field is given on, as GRIB 1 and GRIB 2 code it.
enum class GribLevelKind {
    Surface,
    MeanSea,
    HeightAboveGround,
    EntireAtmosphere,  // the whole atmosphere, or the atmosphere as one layer
    LowCloudLayer,
    MiddleCloudLayer,
    HighCloudLayer,
    Other,  // any other level or layer (boundary-layer cloud, a pressure level)
};

struct GribLevel {
    GribLevelKind kind = GribLevelKind::Other;
    long value = 0;  // metres above ground for HeightAboveGround
    bool operator==(const GribLevel&) const = default;
};

// The level of GRIB 2's first and second fixed surfaces (code table 4.5).
GribLevel GribLevelOfEdition2(long firstSurface, long secondSurface, long value);
// The level of GRIB 1's indicator of type of level (code table 3).
GribLevel GribLevelOfEdition1(long typeOfLevel, long value);
// "10 m above ground", "low cloud layer": a level as the notes of the import name it.
QString GribLevelName(const GribLevel& level);

// The target of a parameter on its level; none for a parameter we do not read, or one we read
// on another level (temperature at 80 m, cloud of the boundary layer).
std::optional<GribTarget> GribTargetOf(const QString& shortName, const GribLevel& level);

// The short names each target of a forecast was read from.
using GribSources = std::map<GribTarget, std::set<QString>>;

// The elements of the import's summary, by their English names ("wind", "wave height"), and the
// short names each came from.
struct GribElements {
    QStringList found;    // "wind (10u 10v)"; the wind sea of a file without one as the whole sea's
    QStringList missing;  // "gusts"
};
GribElements SummariseElements(const GribSources& sources, bool seaStandsForWindSea);
