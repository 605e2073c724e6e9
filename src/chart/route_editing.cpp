/*
 * Turns clicks on the chart into a route, measures it and draws it. A sketch keeps waypoints as
 * chart pixels: Start opens it, and Add then measures each new leg from the last waypoint. Pixels
 * mean something only under the projection they were set with, so TakePositions has to store them
 * as degrees before the projection changes, and Place brings them back under the new one. The
 * drawing functions work from the same pixels and leave sketch and route unchanged.
 */
#include "chart/route_editing.h"

#include "chart/station_hit.h"
#include "chart/time_navigation.h"
#include "data/navigation.h"
#include "data/units.h"
#include "symbols/symbols.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

// The test is a square, not a circle: with radius 4 a point 4 right and 4 down still counts,
// though it is over 5 pixels away.
bool Near(QPoint a, QPoint b, int radius)
{
    return std::abs(a.x() - b.x()) <= radius && std::abs(a.y() - b.y()) <= radius;
}

}  // namespace

// Both ends go back to degrees first, so the result is a distance at sea, not on the screen, and
// is only as fine as whole pixels allow.
DrawnLeg MeasureLeg(QPoint from, QPoint to, const MapProjection& projection)
{
    const DistanceCourse leg =
        DistanceAndCourse(projection.XToLon(from.x()), projection.YToLat(from.y()),
                          projection.XToLon(to.x()), projection.YToLat(to.y()));
    return {from, to, leg.distance * kNauticalMilesPerKm, leg.course};
}

// The state is left alone; Start sets it to Drawing after this call.
void RouteSketch::Clear()
{
    pixels.clear();
    last = {};
    drawn = 0;
    totalMiles = 0.0;
    grabbed = -1;
}

void RouteSketch::Start(QPoint at)
{
    Clear();
    pixels.push_back(at);
    last = at;
    drawn = 1;
    state = RouteState::Drawing;
}

std::optional<DrawnLeg> RouteSketch::Add(QPoint at, const MapProjection& projection)
{
    if (Near(last, at, kNearLastWaypoint))
        return std::nullopt;
    // Must be measured before last moves on to the new point, or the leg would have no length.
    const DrawnLeg leg = MeasureLeg(last, at, projection);
    totalMiles += leg.nauticalMiles;
    last = at;
    ++drawn;
    // Past the limit only the pixel is dropped. After 51 accepted waypoints drawn is 51 and pixels
    // holds 50, while last and totalMiles include the 51st.
    if (int(pixels.size()) < kMaxRoutePixels)
        pixels.push_back(at);
    return leg;
}

// Where squares overlap, the waypoint drawn earliest wins. A miss leaves grabbed as it was, so go
// by the return value.
bool RouteSketch::Grab(QPoint at)
{
    for (int i = 0; i < int(pixels.size()); ++i) {
        if (Near(pixels[i], at, kGrabRadius)) {
            grabbed = i;
            return true;
        }
    }
    return false;
}

void RouteSketch::MoveGrabbed(QPoint to)
{
    // Covers both -1 for nothing grabbed and an index left over from a longer list of pixels.
    if (grabbed >= 0 && grabbed < int(pixels.size()))
        pixels[grabbed] = to;
}

void RouteSketch::Place(const CurrentRoute& route, const MapProjection& projection)
{
    pixels.clear();
    for (int i = 0; i < std::min(route.PointCount, kMaxRouteWaypoints); ++i)
        pixels.emplace_back(projection.LonToX(route.RouteLon[i]),
                            projection.LatToY(route.RouteLat[i]));
    // The counters follow the placed pixels, but totalMiles, grabbed and state keep their values.
    drawn = int(pixels.size());
    last = pixels.empty() ? QPoint() : pixels.back();
}

std::vector<DrawnLeg> RouteSketch::Legs(const MapProjection& projection) const
{
    std::vector<DrawnLeg> legs;
    for (int i = 1; i < int(pixels.size()); ++i)
        legs.push_back(MeasureLeg(pixels[i - 1], pixels[i], projection));
    return legs;
}

void TakePositions(const RouteSketch& sketch, const MapProjection& projection, CurrentRoute& route)
{
    const int count = std::min(int(sketch.pixels.size()), kMaxRouteWaypoints);
    // Clearing first keeps positions of an earlier, longer route from staying behind the new
    // PointCount.
    route.RouteLat.fill(0.0);
    route.RouteLon.fill(0.0);
    for (int i = 0; i < count; ++i) {
        route.RouteLat[i] = projection.YToLat(sketch.pixels[i].y());
        route.RouteLon[i] = projection.XToLon(sketch.pixels[i].x());
    }
    route.PointCount = count;
}

QString LegStatusText(const DrawnLeg& leg)
{
    return QString::number(RoundHalfEven(leg.nauticalMiles)) + QStringLiteral(" nm Dir: ") +
           QString::number(RoundHalfEven(leg.course));
}

QString RouteSoFarText(double totalMiles, int waypoints)
{
    return QString::number(RoundHalfEven(totalMiles)) + QStringLiteral(" nm (") +
           QString::number(waypoints) + u')';
}

RouteNames NameRouteFromPoints(QPoint first, QPoint last, const TobsList& stations,
                               const MapProjection& projection, int zoomFactor, Edition edition)
{
    RouteNames names{QStringLiteral("Start"), QStringLiteral("Ende"), QString()};
    const int from = FindStationAt(stations, projection, first.x(), first.y(), zoomFactor);
    if (from >= 0)
        names.from = stations.Get(from)->Name;
    const int to = FindStationAt(stations, projection, last.x(), last.y(), zoomFactor);
    if (to >= 0)
        names.to = stations.Get(to)->Name;
    // The placeholders are cut like real names: without stations the route is "StarEnde", or
    // "artde" in the two editions that skip two characters.
    const bool middle = edition == Edition::NAVIRO || edition == Edition::VELIRA;
    const auto part = [middle](const QString& name) {
        return middle ? name.mid(2, 4) : name.left(4);
    };
    names.route = part(names.from) + part(names.to);
    return names;
}

QDateTime SpinDeparture(const QDateTime& departure, int hours, const QDateTime& firstStep,
                        const QDateTime& lastAllowed)
{
    // Widened before multiplying, as an int would overflow from 596524 hours on.
    const QDateTime moved = departure.addSecs(qint64(hours) * 3600);
    // Both limits are allowed values. Past either end the result is the first step, not the nearer
    // limit: with 06 to 18 allowed, one hour after 18 gives 06.
    if (moved < firstStep || moved > lastAllowed)
        return firstStep;
    return moved;
}

QString DepartureText(const QDateTime& departure, Language language)
{
    // The weekday is looked up for the given language; the Qt pattern adds digits only.
    return WeekdayAbbreviation(departure.date(), language) + u' ' +
           departure.toString(QStringLiteral("dd/MM hh"));
}

void DrawRouteSketch(QPainter& painter, const RouteSketch& sketch, const MapProjection& projection,
                     const std::vector<bool>& arrived, std::optional<QPoint> mouse)
{
    const std::vector<QPoint>& pixels = sketch.pixels;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (pixels.size() >= 2)
        painter.drawPolyline(pixels.data(), int(pixels.size()));
    if (sketch.state == RouteState::Drawing) {
        TextAnchor anchor = TextAnchor::TopLeft;
        const double inch = painter.device() ? painter.device()->logicalDpiY() : 96.0;
        for (const DrawnLeg& leg : sketch.Legs(projection))
            DrawLegLabel(leg.from, leg.to, inch, Qt::red,
                         QString::number(RoundHalfEven(leg.nauticalMiles)), painter, anchor);
        // Starts at last rather than at the final kept pixel, since the two differ once more
        // waypoints are drawn than kept.
        if (mouse && !pixels.empty())
            painter.drawLine(sketch.last, *mouse);
    }
    for (int i = 0; i < int(pixels.size()) && i <= kMaxRouteWaypoints; ++i) {
        const bool grabbed = i == sketch.grabbed && sketch.state == RouteState::Moving;
        // A waypoint beyond the end of arrived counts as not reached: with {true, false} and three
        // waypoints only the first gets a square. The grabbed one is drawn regardless.
        if (!grabbed && !arrived.empty() && (i >= int(arrived.size()) || !arrived[i]))
            continue;
        const QRect square(pixels[i].x() - kWaypointMarker, pixels[i].y() - kWaypointMarker,
                           2 * kWaypointMarker, 2 * kWaypointMarker);
        painter.fillRect(square, grabbed ? QColor(Qt::red) : QColor(0, 255, 0));
    }
    painter.restore();
}

// A temporary sketch does the conversion, so the route follows whatever projection is passed. A
// single position shows just its circle and cross.
void DrawStoredRoute(QPainter& painter, const CurrentRoute& route, const MapProjection& projection)
{
    RouteSketch sketch;
    sketch.Place(route, projection);
    if (sketch.pixels.empty())
        return;
    painter.save();
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(sketch.pixels.data(), int(sketch.pixels.size()));
    constexpr int kRadius = 5;
    for (const QPoint& p : sketch.pixels) {
        painter.drawEllipse(p, kRadius, kRadius);
        painter.drawLine(p.x() - kRadius, p.y(), p.x() + kRadius, p.y());
        painter.drawLine(p.x(), p.y() - kRadius, p.x(), p.y() + kRadius);
    }
    painter.restore();
}
