#pragma once

#include <QDateTime>
#include <QString>

#include <array>

// A route has at most this many waypoints.
inline constexpr int kMaxRouteWaypoints = 12;
// The route table keeps this many characters of a route's name and of its harbours' names.
inline constexpr int kRouteNameLength = 15;

// The route the program works on: drawn on the chart, stored in and loaded from the route
// table, read by the ferry window and the route forecast. A plain value, one per program run.
struct CurrentRoute {
    QString RouteName;   // the route's name; empty for a new, unsaved route
    QString FromName;    // name of the harbour at the first waypoint
    QString ToName;      // name of the harbour at the last waypoint
    int PointCount = 0;  // waypoints in use, 0 to 12
    std::array<double, kMaxRouteWaypoints>
        RouteLat{};  // waypoint latitudes in decimal degrees, north positive
    std::array<double, kMaxRouteWaypoints>
        RouteLon{};       // waypoint longitudes in decimal degrees, east positive
    QDateTime Departure;  // departure at the first waypoint (UTC)
};
