#pragma once

#include "situation.h"

#include <QString>

#include <vector>

class SeaMask;

// Where the demo data have their stations and forecast points.

struct GeoBox {
    double south = 0.0;
    double north = 0.0;
    double west = 0.0;
    double east = 0.0;
    bool Contains(double lat, double lon) const
    {
        return lat >= south && lat <= north && lon >= west && lon <= east;
    }
};

// A station or forecast point. Points at sea get an Id beginning with a letter of the marine
// points (D grid points, S light vessels, platforms and buoys); land stations begin with K.
struct DemoPoint {
    QString id;
    QString name;  // at most 12 characters
    double lat = 0.0;
    double lon = 0.0;
    Surface surface = Surface::Sea;
};

// The grid nodes at sea: rows every latSpacing degrees from the box's southern edge, columns
// every lonSpacing degrees from its western edge, south to north and west to east. Each is
// named after its sea area; the Ids number the points in that order.
std::vector<DemoPoint> SeaGridPoints(const SeaMask& mask, const GeoBox& box, double latSpacing,
                                     double lonSpacing);

// The named coastal stations in the box, at their true positions (land stations).
std::vector<DemoPoint> CoastalStations(const GeoBox& box);

// The observing stations in the box: the coastal stations, then the light vessels, platforms and
// buoys at sea. The order is the same for every call with the same box.
std::vector<DemoPoint> ObservingStations(const GeoBox& box);

// The name of the sea area around a position (the nearest of the named areas' centres).
QString SeaAreaName(double lat, double lon);
