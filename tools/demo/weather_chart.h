#pragma once

#include "chart/projection.h"
#include "situation.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The surface chart of the demo weather, as a weather service draws it: isobars every 4 hPa
// with their values, the centres of highs ("H") and lows ("T"), the fronts of the main low,
// over the coastlines of the North Atlantic and Europe.

// The colour of the coastlines, which nothing else on the chart is drawn in.
inline constexpr QRgb kChartCoastColour = 0xFF705438;

// Where the parts of a chart of `size` pixels lie: the title band, the map and its projection
// (in pixels of the whole picture).
struct SurfaceChartLayout {
    QRect band;
    QRect frame;
    MapProjection projection;
};
SurfaceChartLayout SurfaceChartLayoutOf(QSize size);

// Draws the chart valid `hours` after the base time (0: the analysis) onto a surface of
// `size` pixels; the coastlines come from the map files of `mapBase` (path without
// extension).
void DrawSurfaceChart(QPainter& painter, QSize size, const Situation& situation, double hours,
                      const QString& mapBase);
