#pragma once

#include "chart/chart_area.h"
#include "data/current_route.h"

#include <QImage>
#include <QString>

// The two monochrome pictures of a route the voyage sheet shows: the coastlines of the chart's
// area with the route drawn over them, once for each direction it is sailed.

// Characters 2 to 8 of the route's name followed by "1.bmp" (outbound) and "2.bmp" (return).
struct RoutePictureFiles {
    QString outbound;
    QString back;
};
RoutePictureFiles RoutePictureFileNames(const QString& routeName);

// What the pictures are drawn from besides the route.
struct RoutePictureMap {
    QString mapBaseName;  // the chart's map files, path without extension
    GeoArea area;         // the area the chart shows
    double scaleFactor = 1.6;
    bool withReturn = false;  // the return picture, which only ferry voyages need
};

// The picture of one direction: a white square of round(scaleFactor × 500) pixels with the
// coastlines in the chart's Mercator projection fitted to it, the route's line, a cross on
// every point with its number in travel order above it, and the harbours' names at the ends.
QImage DrawRoutePicture(const CurrentRoute& route, const RoutePictureMap& map, bool outbound);

// Writes the pictures into the folder (the program directory, or a temporary one) as 1-bit
// bitmaps. False when one could not be written.
bool MakeRoutePictures(const QString& folder, const CurrentRoute& route,
                       const RoutePictureMap& map);

// The picture of that direction from the folder; one that cannot be loaded is made again first.
// A null picture when even that fails.
QImage LoadRoutePicture(const QString& folder, const CurrentRoute& route,
                        const RoutePictureMap& map, bool outbound);
