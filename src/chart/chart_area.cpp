/*
 * Decides which region, map and area the chart shows and keeps the result in the settings.
 * ChooseArea leads: it settles the region from the saved letter and the loaded forecast, lets
 * ChooseMapFile name the map, reads the map's extent, cuts it to the data points and writes area
 * and letter back. EditionArea uses the same map choice to join both regions. The remaining
 * functions turn a dragged rectangle into an area and keep collapsed areas usable.
 */
#include "chart/chart_area.h"

#include "chart/map_file.h"
#include "state/data_file_names.h"
#include "state/load_data_set.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

GeoArea ChartAreaOf(const Settings& settings)
{
    return {settings.Nord, settings.Sued, settings.West, settings.Ost};
}

void SetChartArea(Settings& settings, const GeoArea& area)
{
    settings.Nord = area.north;
    settings.Sued = area.south;
    settings.West = area.west;
    settings.Ost = area.east;
}

namespace {

bool PointsFileExists(const QString& programDir, const QString& baseName)
{
    return QFileInfo::exists(QDir(programDir).filePath(baseName + QStringLiteral(".blk")));
}

// An empty region code, or LITORA's "k", is the northern region.
QString NormalRegion(const QString& code)
{
    return code.isEmpty() || code == u"k" ? QStringLiteral("n") : code;
}

// The points of a data set may span no area at all: a single point, or a row along one
// parallel. The chart then shows at least a degree around them.
GeoArea WithMinimumSpan(GeoArea area)
{
    constexpr double kMinimumSpan = 1.0;
    // Edges that have crossed also fall below the minimum and come out in order: north 70 and
    // south 75 have their middle at 72.5 and become 73 and 72.
    if (area.north - area.south < kMinimumSpan) {
        const double middle = (area.north + area.south) / 2;
        area.north = middle + kMinimumSpan / 2;
        area.south = middle - kMinimumSpan / 2;
    }
    if (area.east - area.west < kMinimumSpan) {
        const double middle = (area.east + area.west) / 2;
        area.east = middle + kMinimumSpan / 2;
        area.west = middle - kMinimumSpan / 2;
    }
    return area;
}

}  // namespace

QString ChooseMapFile(Edition edition, const QString& regionCode, const Settings& settings,
                      const QString& programDir)
{
    if (edition == Edition::EXPLORA) {
        const QString extra = settings.Karte.trimmed();
        if (!extra.isEmpty() && PointsFileExists(programDir, extra))
            return extra;
        const QString login = settings.LoginName;
        // The marker is the last character but one: "abn1" gives 'n' and so "mapnord". A name of
        // fewer than two characters gives a null QChar, which matches neither letter and ends at
        // "seeall".
        const QChar marker = login.size() >= 2 ? login.at(login.size() - 2) : QChar();
        if (marker == u'n')
            return QStringLiteral("mapnord");
        if (marker == u'm')
            return QStringLiteral("mapmean");
        return QStringLiteral("seeall");
    }
    const bool south = NormalRegion(regionCode) == u"s";
    const QString detailed = south ? QStringLiteral("mapmed") : QStringLiteral("mapono");
    const QString plain = south ? QStringLiteral("seemed") : QStringLiteral("seemap");
    // Only the preferred map is checked; the other is returned untested. The name may therefore
    // belong to a map without a points file, which ChooseArea reports as pointsMissing.
    if (settings.Map)
        return PointsFileExists(programDir, detailed) ? detailed : plain;
    return PointsFileExists(programDir, plain) ? plain : detailed;
}

namespace {

// The extent of a map as the chart takes it: "mapono" is widened to the west.
std::optional<MapExtent> ChartMapExtent(const QString& programDir, const QString& baseName)
{
    std::optional<MapExtent> extent = ReadMapExtent(QDir(programDir).filePath(baseName));
    if (extent && baseName == u"mapono")
        extent->west *= 1.5;
    return extent;
}

bool Covers(const GeoExtent& data, const MapExtent& map)
{
    return data.latMin <= map.south && data.latMax >= map.north && data.lonMin <= map.west &&
           data.lonMax >= map.east;
}

// The region of the loaded data. Data over the region shown and beyond it (a public model's
// run over both regions) leave the region shown as it is: only data of the other region alone
// take the chart there.
QString RegionForData(const AppState& state, const Settings& settings, const QString& shown)
{
    const QString ofData = RegionOfExtent(state.ForecastExtent, settings.PackageNumber);
    if (ofData == shown)
        return shown;
    const std::optional<MapExtent> map = ChartMapExtent(
        settings.ProgramDir, ChooseMapFile(state.edition, shown, settings, settings.ProgramDir));
    // Data that cover only part of the shown map, or a map that cannot be read, give the data's
    // own region.
    return map && Covers(state.ForecastExtent, *map) ? shown : ofData;
}

}  // namespace

std::optional<GeoArea> EditionArea(Edition edition, const Settings& settings,
                                   const QString& programDir)
{
    std::optional<GeoArea> area;
    // EXPLORA's map choice ignores the region code, so both passes read the same map and the union
    // equals that map.
    for (const char* region : {"n", "s"}) {
        const std::optional<MapExtent> map = ChartMapExtent(
            programDir, ChooseMapFile(edition, QLatin1String(region), settings, programDir));
        if (!map)
            continue;
        // The first readable map seeds the area. Starting from a GeoArea of zeros would stretch
        // the union to the equator and the zero meridian.
        if (!area) {
            area = GeoArea{map->north, map->south, map->west, map->east};
            continue;
        }
        area->north = std::max(area->north, map->north);
        area->south = std::min(area->south, map->south);
        area->west = std::min(area->west, map->west);
        area->east = std::max(area->east, map->east);
    }
    return area;
}

AreaChoice ChooseArea(const AppState& state, Settings& settings)
{
    AreaChoice choice;
    QString region = state.edition == Edition::EXPLORA ? QStringLiteral("n")
                                                       : NormalRegion(settings.RegionLetter);
    const GeoExtent& data = state.ForecastExtent;
    // A northern edge above 1.0 is the sign that points exist; pointsShown below uses the same
    // limit, so the two belong together.
    const bool dataLoaded = data.latMax > 1.0;
    if (dataLoaded && state.edition != Edition::EXPLORA)
        region = RegionForData(state, settings, region);

    choice.baseName = ChooseMapFile(state.edition, region, settings, settings.ProgramDir);
    std::optional<MapExtent> map = ChartMapExtent(settings.ProgramDir, choice.baseName);
    choice.extentMissing = !map.has_value();
    // Without a map to take the area from, the points shown give it, observations too.
    GeoExtent shown = data;
    // The lists are searched only when neither map nor forecast gives an area; ForecastMode picks
    // the list that is on show.
    if (!map && !dataLoaded)
        shown =
            ComputeForecastExtent(state.ForecastMode ? state.ForecastList : state.ObservationList);
    const bool pointsShown = shown.latMax > 1.0;
    const MapExtent extent =
        map.value_or(MapExtent{shown.latMin, shown.latMax, shown.lonMin, shown.lonMax});

    GeoArea full{extent.north, extent.south, extent.west, extent.east};
    const GeoArea points =
        WithMinimumSpan({shown.latMax, shown.latMin, shown.lonMin, shown.lonMax});
    // The full area is where points and map overlap: a map from 30 to 70 north with points from 50
    // to 75 gives 50 to 70. Without a map the points stand alone, and without points the map's
    // extent stays.
    if (pointsShown && map) {
        full.south = std::max(points.south, extent.south);
        full.north = std::min(points.north, extent.north);
        full.west = std::max(points.west, extent.west);
        full.east = std::min(points.east, extent.east);
    } else if (pointsShown) {
        full = points;
    }
    full = WithMinimumSpan(full);  // points at the map's edge keep a span too
    choice.fullArea = full;

    const GeoArea current = ChartAreaOf(settings);
    // With the letter cleared, the comparison below fails for a non-empty region and the full area
    // replaces the saved one: 40 degrees saved over data 30 degrees wide are dropped.
    if (dataLoaded && current.east - current.west > data.lonMax - data.lonMin)
        settings.RegionLetter.clear();  // the saved area is wider than the data: forget it
    // The saved area survives only if its letter equals the region and its latitudes do not add up
    // to 0.0, as two edges at 0 do. A saved "k" is not yet "n", so it also leads to the full area.
    if (!(settings.RegionLetter == region && current.north + current.south != 0.0))
        SetChartArea(settings, full);
    // Must follow the test above, which compares the letter saved before with the new region.
    settings.RegionLetter = region;

    choice.pointsMissing = !PointsFileExists(settings.ProgramDir, choice.baseName);
    return choice;
}

// West and south stay fixed while east or north moves: west 10 and east 10 give east 10.05.
// Crossed edges are treated the same way.
GeoArea WidenCollapsedArea(const GeoArea& area)
{
    GeoArea widened = area;
    if (widened.east - widened.west <= 0.0)
        widened.east = widened.west + 0.05;
    if (widened.north - widened.south <= 0.0)
        widened.north = widened.south + 0.05;
    return widened;
}

std::optional<GeoArea> ZoomRectangleArea(QPoint corner1, QPoint corner2,
                                         const MapProjection& projection)
{
    const int left = std::min(corner1.x(), corner2.x());
    const int right = std::max(corner1.x(), corner2.x());
    const int top = std::min(corner1.y(), corner2.y());
    const int bottom = std::max(corner1.y(), corner2.y());
    // A click without a drag, or a drag along one line, has no area to zoom to.
    if (left == right || top == bottom)
        return std::nullopt;
    // Pixel rows count downwards, so the smaller y is the northern edge.
    return GeoArea{projection.YToLat(top), projection.YToLat(bottom), projection.XToLon(left),
                   projection.XToLon(right)};
}

QPoint ClampZoomStart(QPoint start, const MapProjection& projection, int barHeight)
{
    const int northY = projection.LatToY(projection.LatMax);
    const int westX = projection.LonToX(projection.LonMin);
    // A start within barHeight below the northern edge snaps up to that edge: with northY 20 and a
    // bar of 30, y 45 becomes 20 while y 50 stays.
    return {start.x() < westX ? westX : start.x(),
            start.y() < northY + barHeight ? northY : start.y()};
}
