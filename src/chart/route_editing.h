#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "chart/projection.h"
#include "data/current_route.h"
#include "data/station.h"

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// Where route planning stands. The numbers are those the route state has always had.
enum class RouteState {
    None = 0,
    Drawing = 1,
    Moving = 2,
    Complete = 3,
    New = 4,
    Delete = 5,
    Reprojecting = 6
};

inline constexpr int kMaxRoutePixels = 50;    // waypoints kept on the screen; more are drawn only
inline constexpr int kNearLastWaypoint = 16;  // a click this close to the last waypoint adds none
inline constexpr int kGrabRadius = 4;         // a press this close to a waypoint grabs it
inline constexpr int kWaypointMarker = 4;     // half the side of a waypoint's square

// A leg on the screen with its length in nautical miles and its course in degrees.
struct DrawnLeg {
    QPoint from;
    QPoint to;
    double nauticalMiles = 0.0;
    double course = 0.0;
};

// The length and course of the leg between two pixels of the chart.
DrawnLeg MeasureLeg(QPoint from, QPoint to, const MapProjection& projection);

// The route as drawn: its waypoints in pixels of the chart, the state of the drawing and the
// distance drawn so far. Only the first kMaxRouteWaypoints pixels become the route's positions.
struct RouteSketch {
    RouteState state = RouteState::None;
    std::vector<QPoint> pixels;  // the waypoints kept, at most kMaxRoutePixels
    QPoint last;                 // the last waypoint drawn, kept or not
    int drawn = 0;               // waypoints drawn, kept or not
    double totalMiles = 0.0;
    int grabbed = -1;  // the waypoint being moved

    // Forgets the drawing (a new route).
    void Clear();
    // The first waypoint; drawing begins.
    void Start(QPoint at);
    // Adds a waypoint at the point and returns the leg to it, unless the point lies within
    // kNearLastWaypoint pixels of the last waypoint.
    std::optional<DrawnLeg> Add(QPoint at, const MapProjection& projection);
    // Grabs the first waypoint within kGrabRadius pixels of the point; false when none is.
    bool Grab(QPoint at);
    void MoveGrabbed(QPoint to);
    // The pixels of the route's positions on the chart as projected now.
    void Place(const CurrentRoute& route, const MapProjection& projection);
    // The legs between the kept waypoints.
    std::vector<DrawnLeg> Legs(const MapProjection& projection) const;
};

// Writes the first kMaxRouteWaypoints waypoints of the sketch into the route as positions.
void TakePositions(const RouteSketch& sketch, const MapProjection& projection, CurrentRoute& route);

// Status texts while drawing: the leg ("12 nm Dir: 245") and the route so far ("40 nm (4)").
QString LegStatusText(const DrawnLeg& leg);
QString RouteSoFarText(double totalMiles, int waypoints);

// The harbours and the name a new route gets from the forecast points nearest to its first
// and last waypoint (within the hit radius), "Start" and "Ende" where none is near. Editions
// NAVIRO and VELIRA take characters 3 to 6 of each name, the others the first four.
struct RouteNames {
    QString from;
    QString to;
    QString route;
};
RouteNames NameRouteFromPoints(QPoint first, QPoint last, const TobsList& stations,
                               const MapProjection& projection, int zoomFactor, Edition edition);

// The departure moved by the spinner by whole hours. Outside the valid times from the first
// step to the one before the last it returns to the first step's time.
QDateTime SpinDeparture(const QDateTime& departure, int hours, const QDateTime& firstStep,
                        const QDateTime& lastAllowed);

// The departure as the field shows it: "ddd dd/mm hh" with the weekday in the language.
QString DepartureText(const QDateTime& departure, Language language);

// The drawing of route planning: the polyline through the waypoints, a lime square on the
// waypoints (on those with an arrival once the weather along the route is known: `arrived`
// names them, empty for all; red for the grabbed one), and while drawing each leg's length
// in red and the line from the last waypoint to the mouse.
void DrawRouteSketch(QPainter& painter, const RouteSketch& sketch, const MapProjection& projection,
                     const std::vector<bool>& arrived, std::optional<QPoint> mouse);

// The stored route of the ferry editions outside route planning: a red polyline through the
// positions, each point with a circle of radius 5 pixels and a cross of half size 5 pixels.
void DrawStoredRoute(QPainter& painter, const CurrentRoute& route, const MapProjection& projection);
