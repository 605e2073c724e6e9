/*
 * Fits a map projection to an area and paints grid and coastlines with it into a cached picture.
 * ChartBackground::Update calls DrawBackground only when needed, and that relies on
 * FitChartProjection, which may widen the caller's area. The projection is stored with the
 * picture, so layers drawn later share its coordinates.
 */
#include "chart/chart_background.h"

#include "base/palette.h"
#include "chart/coastlines.h"
#include "chart/grid.h"

#include <QPainter>

QPen CoastPenOf(const Settings& settings)
{
    QPen pen(ColourFromBgr(settings.FarbeKueste));
    // Negative widths become 0, which Qt draws as a line one pixel wide.
    pen.setWidth(std::max(settings.BreiteKueste, 0));
    return pen;
}

ChartProjection FitChartProjection(QSize mapSize, int clientHeight, GeoArea& area)
{
    MapProjection projection;
    double scale = projection.FitProjection(mapSize.height(), mapSize.width(), clientHeight,
                                            area.north, area.south, area.east, area.west);
    // A scale of 0.0 means that the area did not fit; the widened area goes back to the caller
    // through the reference.
    if (scale == 0.0) {
        area = WidenCollapsedArea(area);
        scale = projection.FitProjection(mapSize.height(), mapSize.width(), clientHeight,
                                         area.north, area.south, area.east, area.west);
    }
    if (scale != 0.0)
        projection.SetProjection((area.north - area.south) * 0.5, scale, area.north, area.south,
                                 area.east, area.west);
    return {projection, scale != 0.0};
}

MapProjection DrawBackground(QPainter& painter, QSize mapSize, int clientHeight, GeoArea& area,
                             const BackgroundStyle& style)
{
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const ChartProjection fit = FitChartProjection(mapSize, clientHeight, area);
    const MapProjection& projection = fit.projection;
    if (!fit.fitted)
        return projection;  // nothing can be drawn on a map without pixels
    // A grid setting of 0 is drawn as 5.
    DrawGrid(style.gridSetting == 0 ? 5 : style.gridSetting, painter, projection);
    DrawCoastlines(style.mapBase, painter, projection, style.coastPen);
    return projection;
}

const QImage& ChartBackground::Update(QSize surfaceSize, QSize mapSize, int clientHeight,
                                      GeoArea& area, const BackgroundStyle& style)
{
    // Only the surface size is compared here. After a change of area, style, mapSize or
    // clientHeight alone, the caller must call MarkStale first, or the old picture is returned.
    if (!stale_ && picture_.size() == surfaceSize)
        return picture_;
    if (picture_.size() != surfaceSize)
        picture_ = QImage(surfaceSize, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    projection_ = DrawBackground(painter, mapSize, clientHeight, area, style);
    // The mark is cleared even if nothing could be fitted; the picture then stays white until the
    // next MarkStale or change of size.
    stale_ = false;
    return picture_;
}
