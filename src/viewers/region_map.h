#pragma once

#include "base/text_table.h"
#include "chart/projection.h"
#include "viewers/region_windows.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QSize>
#include <QString>

#include <vector>

// The colours of the map. The areas stand out white from the tinted sea, so that the
// highlight's dots show pure red on their water.
inline const QColor kRegionMapSea(200, 222, 242);
inline const QColor kRegionMapAreaSea(Qt::white);
inline const QColor kRegionMapLand(226, 218, 192);
inline const QColor kRegionMapCoast(70, 70, 70);

// The map picture of a region window with its areas projected into it: what the window's map
// shows and where its clicks land.
struct RegionMap {
    QImage picture;                // the map without highlight
    MapProjection projection;      // degrees to the picture's pixels
    std::vector<QPolygon> shapes;  // area k of entry k in pixels; empty for entries without one

    // The area that holds the pixel, -1 when none does.
    int AreaAt(QPoint pixel) const;
    // The picture with the area highlighted; the plain picture for -1.
    QImage Highlighted(int area) const;
};

// Where an area's name is written: the centre of its surface.
QPointF LabelPoint(const QPolygon& shape);

// Draws the window's map, Mercator, as large as fits into `room`: land and sea from the sea
// mask and the coastlines of the map files (both looked for in programDir), the areas in white
// with their names in the language.
RegionMap DrawRegionMap(const RegionWindow& window, Language language, const QString& programDir,
                        QSize room);
