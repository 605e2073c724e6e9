#pragma once

// Meridional parts of a latitude in minutes of arc (Mercator's stretched latitude).
double MeridionalParts(double latDeg);

// The Mercator projection of the chart: longitude and latitude to pixels and back. A small
// value type, copied freely; pixel y grows downwards from the top of the drawing surface.
struct MapProjection {
    double LatMin = 0.0;
    double LatMax = 0.0;
    double LonMin = 0.0;
    double LonMax = 0.0;
    double RefLat = 0.0;
    double Scale = 0.0;
    double K = 0.0;     // pixels per minute of meridional parts
    double KLon = 0.0;  // pixels per degree of longitude
    double M0 = 0.0;    // meridional parts of LatMin
    double X0 = 10.0;   // pixel x of the western edge
    double Y0 = 0.0;    // pixel y of the southern edge
    double ZoomX = 1.0;
    double ZoomY = 1.0;

    // Stores the area and derives K, KLon and M0 for the scale.
    void SetProjection(double refLat, double scale, double north, double south, double east,
                       double west);

    // Chooses the scale at which the area fills a map of mapHeight x mapWidth pixels that
    // starts at x = 10 below bars of clientHeight - mapHeight pixels, and sets X0 and Y0 so
    // that the area lies in the middle of the map.
    // Returns the scale (0 for an area without width or height).
    double FitProjection(int mapHeight, int mapWidth, int clientHeight, double north, double south,
                         double east, double west);

    int LonToX(double lon) const;
    int LatToY(double lat) const;
    // Pixel y of stored meridional parts, as the coastline points carry them.
    int PartsToY(double meridionalParts) const;
    double XToLon(double x) const;
    double YToLat(double y) const;
};

// How far the area is zoomed in against the full area: 1 for the full area, growing as the
// shown area shrinks.
int ZoomFactor(double fullNorth, double fullSouth, double fullEast, double fullWest, double north,
               double south, double east, double west);
