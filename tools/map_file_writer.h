#pragma once

#include "chart/map_file.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Writes the coastline map files the chart reads: the map builder and the tests use it.

// A point of a coastline, degrees east and north.
struct LonLat {
    double lon = 0.0;
    double lat = 0.0;
};
using Coastline = std::vector<LonLat>;

// One block as written: its whole-degree label and its points.
struct MapBlock {
    int lat = 0;
    int lon = 0;
    std::vector<LonLat> points;
};

// Cuts a coastline into blocks the chart never wrongly skips. The chart reads a block when
// its label lies in the label window of the shown area (MapBlockFilter) and looks at no point
// of a block it skips. That window only grows with the area, so a label that lies in the
// window of each point of its block (the window of an area shrunk to the point) lies in the
// window of every area that shows one of them. Each block therefore carries the largest
// label of that kind: the greatest latitude and longitude lower bound of its points' windows;
// a block ends where the next point would leave no such label (after about a degree of
// latitude or longitude) or at kMapBlockLimit points. Neighbouring blocks share their joining
// point so the line stays unbroken, and steps longer than half a degree are divided first so
// that any two neighbours fit one block. A coastline of fewer than two points gives no block.
std::vector<MapBlock> SplitIntoBlocks(const Coastline& line);

// All coastlines as blocks in their order, or sorted by latitude label (stable) for the maps
// whose reading stops north of the area (MapIsSortedByLatitude).
std::vector<MapBlock> BuildMapBlocks(const std::vector<Coastline>& lines, bool sortByLatitude);

// One 18-byte point record.
QByteArray EncodeMapPoint(double lon, double lat, double meridionalParts);

// One index line: count, latitude and longitude label separated by blanks.
QByteArray EncodeMapIndexLine(const MapIndexEntry& entry);

struct MapFileBytes {
    QByteArray index;   // ".anz"
    QByteArray points;  // ".blk"
};

// The files of these blocks as they are (labels and points unchanged); every point carries
// the meridional parts of its latitude.
MapFileBytes EncodeMapFiles(const std::vector<MapBlock>& blocks);

// Writes base name + ".anz" and + ".blk".
bool WriteMapFiles(const QString& baseName, const MapFileBytes& files);
