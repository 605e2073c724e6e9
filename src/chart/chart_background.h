#pragma once

#include "chart/chart_area.h"
#include "chart/projection.h"

#include <QImage>
#include <QPen>
#include <QSize>
#include <QString>

class QPainter;

// What the background of the chart shows besides the area.
struct BackgroundStyle {
    QString mapBase;  // path of the map files without extension
    int gridSetting = 50;
    QPen coastPen{Qt::black, 1};
};

// The coastline pen of the settings "Farbe Kueste" (0xBBGGRR) and "Breite Kueste".
QPen CoastPenOf(const Settings& settings);

// The projection of the area on a map of `mapSize` pixels (below which the window has bars of
// clientHeight - mapSize.height() pixels), as the background is drawn with it. An area without
// width or height is widened once so that it fits; `area` then holds the widened area.
// `fitted` is false when even that gives no scale: there is nothing to draw then.
struct ChartProjection {
    MapProjection projection;
    bool fitted = false;
};
ChartProjection FitChartProjection(QSize mapSize, int clientHeight, GeoArea& area);

// Fits the projection to the area on a map of `mapSize` pixels (below which the window has
// bars of clientHeight - mapSize.height() pixels) and draws the grid and the coastlines.
// An area without width or height is widened once so that it fits; `area` then holds the
// widened area. Returns the projection the layers above are drawn with.
MapProjection DrawBackground(QPainter& painter, QSize mapSize, int clientHeight, GeoArea& area,
                             const BackgroundStyle& style);

// The off-screen background picture of the chart, redrawn only when something it shows has
// changed (area, map, grid, data set) and marked stale.
class ChartBackground {
public:
    void MarkStale() { stale_ = true; }
    bool IsStale() const { return stale_; }

    // Redraws the picture when it is stale or its size changed; returns it.
    const QImage& Update(QSize surfaceSize, QSize mapSize, int clientHeight, GeoArea& area,
                         const BackgroundStyle& style);
    const QImage& Picture() const { return picture_; }
    const MapProjection& Projection() const { return projection_; }

private:
    bool stale_ = true;
    QImage picture_;
    MapProjection projection_;
};
