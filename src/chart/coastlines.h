#pragma once

#include "chart/map_file.h"
#include "chart/projection.h"

#include <QPen>
#include <QString>

class QPainter;

// Draws the coastlines of a map that lie inside the projected area. Blocks whose labels lie
// outside the area are skipped without looking at their points; in maps sorted by latitude
// (all but "mapnord" and "mapmean") reading stops at the first block north of the area.
// A coastline that leaves the area and comes back is drawn as separate lines.
void DrawCoastlines(const MapData& map, const QString& baseName, QPainter& painter,
                    const MapProjection& projection, const QPen& coastPen);

// The same for the map files of that base name (path without extension), which are read
// once and kept for later drawings. Draws nothing when they cannot be read.
void DrawCoastlines(const QString& baseName, QPainter& painter, const MapProjection& projection,
                    const QPen& coastPen);

// The map files of that base name as read, kept until the files change; nullptr when they
// cannot be read.
const MapData* CachedMapFiles(const QString& baseName);
