#pragma once

#include "chart/chart_area.h"
#include "chart/projection.h"
#include "data/places.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// The sea areas of the SUPPLA edition: the entries of the sea-area menu, the forecast file
// "lagee.xxn" and the hint shown over an area.

// Which of the sea-area boundary lines are drawn.
enum class SeaAreaLines { None, NorthSea, Baltic, All };

// The entries of the sea-area menu.
enum class SeaAreaMenu { Off, NorthSeaMidnight, NorthSeaNoon, BalticMidnight, BalticNoon };

// The area the chart shows for an entry (the North Sea or the Baltic) and the lines drawn.
GeoArea SeaAreaChartArea(SeaAreaMenu entry);
SeaAreaLines SeaAreaLinesOf(SeaAreaMenu entry);
// The second and fourth entries show the forecast until tomorrow noon.
bool UntilTomorrowNoon(SeaAreaMenu entry);

// How a line of the forecast file is read.
enum class ForecastLineKind {
    Date = 1,          // holds "utc"; its fifth word is the issue date dd.mm.yyyy
    Heading = 2,       // "areas", "situation" or "forecasts"
    Area = 3,          // names a sea area
    Continuation = 4,  // text of the area named last
    Outlook = 5,       // the texts that follow are those until tomorrow noon
    Other = 6          // nothing to keep
};

// Reads the forecast text into the areas: the issue date into ValidFrom, the text lines of an
// area into its TextA, or into its TextB after the outlook line. Returns the kind of each line.
std::vector<ForecastLineKind> ParseSeaAreaForecast(TRegion4& areas, const QString& text);

// Reads data directory + "lagee.xxn" into the areas, emptying their texts first. False, with
// the areas left without texts, when the file is missing or too large to be a forecast.
bool ReadSeaAreaForecast(TRegion4& areas, const QString& dataDir);

// The ellipse of an area: its box has the corner (Left, Top) and the centre (Right, Bottom).
QRect SeaAreaEllipse(const TRegion4& areas, int area, const MapProjection& projection);

// The first area whose ellipse holds the pixel, or -1.
int SeaAreaAt(const TRegion4& areas, const MapProjection& projection, QPoint pixel);

// The hint over an area: its name in capitals, ": til " and the date and hour the forecast
// runs to, then each part of the forecast text between commas on its own line.
QString SeaAreaHintText(const TRegion4& areas, int area, bool untilTomorrowNoon);
