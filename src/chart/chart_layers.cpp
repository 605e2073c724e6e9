/*
 * Draws the chart as layers over a finished background picture. ChartSceneOf gathers pointers to
 * the loaded lists and the symbol style, the caller adds what to show, and DrawChart paints the
 * background and hands the scene to DrawChartLayers. That sets font and pen and runs the layers in
 * turn, later ones covering earlier ones. The layers share one MapProjection for turning latitude
 * and longitude into pixels, so it must be the one the background was made with.
 */
#include "chart/chart_layers.h"

#include "chart/station_plot.h"
#include "data/drawing_font.h"
#include "symbols/symbols.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

const QColor kRed(255, 0, 0);
const QColor kFuchsia(255, 0, 255);
// The background of hints, on which harbour names stand out from the coastlines.
const QColor kInfoBackground(255, 255, 225);

// Half-open index ranges into the region lines: the North Sea ends just before
// kFirstBalticRegionLine, where the Baltic begins.
constexpr int kNorthSeaLines[] = {0, kFirstBalticRegionLine};
constexpr int kBalticLines[] = {kFirstBalticRegionLine, kRegionLineCount};

// Traffic junctions of the sea routes, marked with a circle.
constexpr GeoPoint kJunctions[] = {{54.0, 8.096}, {52.546, 3.738}, {53.786, 6.358}};
constexpr int kJunctionRadius = 5;

// A point exactly on the border counts as outside.
bool StrictlyInside(const MapProjection& p, double lat, double lon)
{
    return lat > p.LatMin && lat < p.LatMax && lon > p.LonMin && lon < p.LonMax;
}

QPoint Pixel(const MapProjection& p, double lat, double lon)
{
    return {p.LonToX(lon), p.LatToY(lat)};
}

// The point of a sea route at whose end the direction arrow stands, or -1 for none.
int ArrowPointOfRoute(int route)
{
    // The numbers are positions in the list of sea routes, so a change in that list's order moves
    // the arrows. The default covers routes 0, 2, 3, 7, 9 and 14 with point 2, and gives every
    // route above 15 no arrow.
    switch (route) {
        case 1:
        case 11:
            return 3;
        case 5:
        case 8:
        case 10:
        case 12:
        case 13:
            return 1;
        case 15:
            return 4;
        case 4:
        case 6:
            return -1;
        default:
            return route > 15 ? -1 : 2;
    }
}

// A filled triangle in the middle of the segment pointing along it.
void DrawDirectionArrow(QPainter& painter, QPoint from, QPoint to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    // Two points can fall on the same pixel; the division by the length below needs a real
    // distance.
    if (length == 0)
        return;
    const double ux = dx / length, uy = dy / length;  // along the course
    const double vx = -uy, vy = ux;                   // across it
    const double mx = (from.x() + to.x()) / 2.0;
    const double my = (from.y() + to.y()) / 2.0;
    // Goes a pixels along the course and b across it from the segment's middle. For a segment from
    // (0, 0) to (20, 0) the middle is (10, 0), and the three corners used below become (5, -4),
    // (18, 0) and (5, 4), with the tip pointing towards the end.
    const auto corner = [&](double a, double b) {
        return QPoint(static_cast<int>(std::lround(mx + a * ux + b * vx)),
                      static_cast<int>(std::lround(my + a * uy + b * vy)));
    };
    painter.setBrush(kFuchsia);
    painter.drawPolygon(QPolygon({corner(-5, -4), corner(8, 0), corner(-5, 4)}));
    // DrawSeaRoutes draws its junction circles after the arrows; with the brush left on they would
    // be filled.
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

QFont ChartFont()
{
    QFont font = DrawingFontInPixels(12);
    font.setBold(true);
    return font;
}

QSize MapSizeOf(QSize clientSize, int barsHeight)
{
    // A client area of 1000 x 700 with bars of 60 gives a map of 960 x 640.
    return {clientSize.width() - 40, clientSize.height() - barsHeight};
}

BackgroundStyle BackgroundStyleOf(const Settings& settings, const QString& mapBaseName)
{
    BackgroundStyle style;
    style.mapBase = QDir(settings.ProgramDir).filePath(mapBaseName);
    style.gridSetting = settings.Grid;
    style.coastPen = CoastPenOf(settings);
    return style;
}

ChartScene ChartSceneOf(const AppState& state, const Settings& settings)
{
    ChartScene scene;
    // The scene points into the state instead of copying the list, so it must not outlive the
    // state, and indices put into it must belong to this same list.
    scene.stations = state.ForecastMode ? &state.ForecastList : &state.ObservationList;
    SymbolStyle& symbols = scene.symbols;
    symbols.SymbolScale = state.SymbolScale;
    symbols.CurrentColours = state.CurrentColours;
    symbols.FFUnit = settings.FFUnit;
    symbols.observationsShown = !state.ForecastMode;
    symbols.routePlanning = state.RouteMode;
    symbols.edition = state.edition;

    if (settings.Staedte && state.HarbourList.Count() > 0)
        scene.harbours = &state.HarbourList;
    // Sea routes and region lines are drawn in this edition alone; in the others their pointers
    // stay null and the layers are skipped. All is the starting choice here, which a caller may
    // narrow to one sea afterwards.
    if (state.edition == Edition::SUPPLA) {
        if (settings.Seewege && !state.SeaRouteLines.empty())
            scene.seaRouteLines = &state.SeaRouteLines;
        if (settings.RegionIV && !state.RegionLines.empty()) {
            scene.regionLines = &state.RegionLines;
            scene.seaAreaLines = SeaAreaLines::All;
        }
    }
    return scene;
}

void DrawHarbours(QPainter& painter, const MapProjection& projection, const TStadtList& harbours,
                  bool namesOnly)
{
    // Measured with the font the painter has now, so the caller must set it first, as
    // DrawChartLayers does; otherwise the boxes would not fit the names.
    const QFontMetrics metrics(painter.font(), painter.device());
    for (int i = 0; i < harbours.Count(); ++i) {
        const TStadt& place = *harbours.Get(i);
        if (!StrictlyInside(projection, place.Lat, place.Lon))
            continue;
        const QPoint at = Pixel(projection, place.Lat, place.Lon);
        if (!namesOnly)
            DrawMarker(at.x(), at.y(), MarkerKind::Dot, kRed, painter);
        // Places without this mark get no name, and so leave nothing at all on the chart when
        // namesOnly is set.
        if (place.Capitals) {
            painter.fillRect(
                QRect(at, QSize(metrics.horizontalAdvance(place.Name), metrics.height())),
                kInfoBackground);
            DrawTextTopLeft(painter, at, place.Name, Qt::black);
        }
    }
}

void DrawSeaAreaLines(QPainter& painter, const MapProjection& projection,
                      const std::vector<GeoPolyline>& regionLines, SeaAreaLines which)
{
    // The full range serves for All; the other cases narrow it or return.
    int first = 0, end = kRegionLineCount;
    switch (which) {
        case SeaAreaLines::None:
            return;
        case SeaAreaLines::NorthSea:
            first = kNorthSeaLines[0], end = kNorthSeaLines[1];
            break;
        case SeaAreaLines::Baltic:
            first = kBalticLines[0], end = kBalticLines[1];
            break;
        case SeaAreaLines::All:
            break;
    }
    // The list may hold fewer lines than the constants expect. If it ends before the first line
    // wanted, the loop does not run.
    end = std::min(end, static_cast<int>(regionLines.size()));
    painter.setPen(QPen(kRed, 2));
    for (int i = first; i < end; ++i) {
        QPolygon line;
        for (const GeoPoint& point : regionLines[i]) {
            // Latitude and longitude are clamped separately: with LatMin 50, a point at 48 N keeps
            // its longitude and is drawn at 50 N. A line that leaves the area therefore runs along
            // the border, whereas dropping its points would join the remaining ones straight
            // across the map.
            const double lat = std::clamp(point.Lat, projection.LatMin, projection.LatMax);
            const double lon = std::clamp(point.Lon, projection.LonMin, projection.LonMax);
            line << Pixel(projection, lat, lon);
        }
        painter.drawPolyline(line);
    }
    painter.setPen(QPen(Qt::black, 1));
}

void DrawSeaRoutes(QPainter& painter, const MapProjection& projection,
                   const std::vector<GeoPolyline>& seaRouteLines)
{
    painter.setPen(QPen(kFuchsia, 1));
    painter.setBrush(Qt::NoBrush);
    for (int route = 0; route < static_cast<int>(seaRouteLines.size()); ++route) {
        const GeoPolyline& points = seaRouteLines[route];
        QPolygon line;
        for (const GeoPoint& point : points) {
            // Unlike the sea areas, points outside are left out here, so the inside points before
            // and after a gap are joined directly.
            if (StrictlyInside(projection, point.Lat, point.Lon))
                line << Pixel(projection, point.Lat, point.Lon);
        }
        painter.drawPolyline(line);

        const int arrowEnd = ArrowPointOfRoute(route);
        // The arrow needs a point before its end point, so -1 for none stops here, as does a route
        // with too few points.
        if (arrowEnd < 1 || arrowEnd >= static_cast<int>(points.size()))
            continue;
        // Taken from the full route, not from the polyline of inside points, whose numbering
        // shifts when points are left out. Only the end must lie inside; the start may be off the
        // map.
        const GeoPoint& from = points[arrowEnd - 1];
        const GeoPoint& to = points[arrowEnd];
        if (StrictlyInside(projection, to.Lat, to.Lon))
            DrawDirectionArrow(painter, Pixel(projection, from.Lat, from.Lon),
                               Pixel(projection, to.Lat, to.Lon));
    }
    for (const GeoPoint& junction : kJunctions) {
        if (StrictlyInside(projection, junction.Lat, junction.Lon))
            painter.drawEllipse(Pixel(projection, junction.Lat, junction.Lon), kJunctionRadius,
                                kJunctionRadius);
    }
    painter.setPen(QPen(Qt::black, 1));
}

void DrawStationPlots(QPainter& painter, const MapProjection& projection, const ChartScene& scene)
{
    if (scene.stations == nullptr)
        return;
    const TobsList& list = *scene.stations;
    const auto plot = [&](int index) {
        // This also covers markedStation's -1, so a scene with markedOnly and no marked station
        // plots nothing.
        if (index < 0 || index >= list.Count())
            return;
        const TStation& s = *list.Get(index);
        DrawStationPlot(s, scene.step, scene.plotCode, projection.LonToX(s.Lon),
                        projection.LatToY(s.Lat), painter, scene.symbols);
    };
    if (scene.markedOnly) {
        plot(scene.markedStation);
        return;
    }
    for (int index : scene.shownStations)
        plot(index);
}

void DrawChartLayers(QPainter& painter, const MapProjection& projection, const ChartScene& scene)
{
    // The layers change font, pen and brush; the caller gets its own back at the end.
    painter.save();
    painter.setFont(scene.font);
    painter.setPen(QPen(Qt::black, 1));
    if (scene.harbours != nullptr)
        DrawHarbours(painter, projection, *scene.harbours, scene.harbourNamesOnly);
    if (scene.regionLines != nullptr)
        DrawSeaAreaLines(painter, projection, *scene.regionLines, scene.seaAreaLines);
    if (scene.seaRouteLines != nullptr)
        DrawSeaRoutes(painter, projection, *scene.seaRouteLines);
    // The line layers leave a black pen behind, so the plots' text colour has to be set after
    // them.
    painter.setPen(QPen(scene.textColour, 1));
    DrawStationPlots(painter, projection, scene);
    painter.restore();
}

void DrawChart(QPainter& painter, const QImage& background, const MapProjection& projection,
               const ChartScene& scene)
{
    painter.drawImage(0, 0, background);
    DrawChartLayers(painter, projection, scene);
}
