/*
 * Turns a window's outlines in degrees into a picture and pixel polygons that share one
 * projection, and answers hit tests and highlights from them. DrawRegionMap limits the area to the
 * map files' extent, fits a projection into the room and paints in layers: land and water,
 * coastlines, outlines, names, frame. Later layers cover earlier ones, so their order matters. If
 * no projection fits, the returned map has a null picture and no shapes.
 */
#include "viewers/region_map.h"

#include "chart/chart_background.h"
#include "chart/coastlines.h"
#include "chart/map_file.h"
#include "data/drawing_font.h"
#include "data/sea_mask.h"
#include "viewers/region_areas.h"
#include "viewers/region_choice.h"
#include "viewers/region_highlight.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QColor kAreaOutline(0, 0, 128);
const QColor kFrame(120, 120, 120);
constexpr int kLabelPixels = 10;

// The window's area within the map files' extent, so that no part of the picture lies where
// the map has no coastlines.
GeoArea ShownArea(const RegionWindow& window, const QString& mapBase)
{
    GeoArea area = RegionMapArea(window);
    if (const std::optional<MapExtent> map = ReadMapExtent(mapBase)) {
        // Intersects the two extents: an area reaching to 60 degrees north on a map that ends at
        // 58 is cut to 58. Without a readable extent the area stays whole.
        area.north = std::min(area.north, map->north);
        area.south = std::max(area.south, map->south);
        area.west = std::max(area.west, map->west);
        area.east = std::min(area.east, map->east);
    }
    return area;
}

// Land where the sea mask says so, white water inside the areas, tinted water elsewhere.
void PaintLandAndSea(QImage& picture, const MapProjection& projection,
                     const std::vector<QPolygon>& shapes, const std::optional<SeaMask>& mask)
{
    // A second image of the same size marks the areas, 0 meaning outside. The inner block ends its
    // painter before the pixels are read.
    QImage inArea(picture.size(), QImage::Format_Grayscale8);
    inArea.fill(0);
    {
        // Filled as the highlight is filled, so that it covers exactly the white water.
        QPainter painter(&inArea);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const QPolygon& shape : shapes)
            painter.drawPolygon(shape);
    }
    for (int y = 0; y < picture.height(); ++y) {
        // Samples the middle of the pixel. The latitude depends on the row alone, so it is worked
        // out once per row.
        const double lat = projection.YToLat(y + 0.5);
        // The cast holds only for a picture with 32 bits a pixel, as DrawRegionMap creates it.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const uchar* areaLine = inArea.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const double lon = projection.XToLon(x + 0.5);
            // Without a mask, or where it does not cover the point, the pixel counts as water.
            // Land is tested before the area, so an outline that crosses a coast leaves the land
            // its colour.
            const bool land = mask && mask->Covers(lat, lon) && !mask->IsSea(lat, lon);
            line[x] = (land               ? kRegionMapLand
                       : areaLine[x] != 0 ? kRegionMapAreaSea
                                          : kRegionMapSea)
                          .rgb();
        }
    }
}

QRect KeptInside(QRect box, QSize pictureSize)
{
    // In a picture 100 wide, a box 30 wide may start at 1 to 69; at 69 it ends at column 98 and
    // leaves 99 to the frame. The inner max keeps the upper bound from falling below 1, which
    // std::clamp does not allow.
    box.moveLeft(std::clamp(box.left(), 1, std::max(1, pictureSize.width() - box.width() - 1)));
    box.moveTop(std::clamp(box.top(), 1, std::max(1, pictureSize.height() - box.height() - 1)));
    return box;
}

// Where an area's name is written: centred on the area, or moved up or down a line at a time
// until it clears the names written before it, as small neighbouring seas crowd their names.
// Always whole inside the picture.
QRect LabelBox(QPoint centre, QSize textSize, QSize pictureSize, const std::vector<QRect>& taken)
{
    const int line = textSize.height() + 1;
    // Nearest places first, above before below. For text 12 high the step is 13, which leaves a
    // free row between two names.
    for (int shift : {0, -1, 1, -2, 2, -3, 3}) {
        QRect box(QPoint(), textSize);
        box.moveCenter(centre + QPoint(0, shift * line));
        box = KeptInside(box, pictureSize);
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const QRect& other) { return other.intersects(box); }))
            return box;
    }
    // All seven places are taken: the name goes back to the centre and overlaps another.
    QRect box(QPoint(), textSize);
    box.moveCenter(centre);
    return KeptInside(box, pictureSize);
}

void DrawLabels(QPainter& painter, const RegionWindow& window, Language language,
                const std::vector<QPolygon>& shapes, QSize pictureSize)
{
    QFont font = DrawingFontInPixels(kLabelPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kAreaOutline);
    const QFontMetrics metrics(font);
    std::vector<QRect> taken;
    // Lower entries choose their place first. Empty shapes are skipped, but k keeps counting, as
    // it is also the entry index for the name.
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        if (shapes[k].isEmpty())
            continue;
        const QString name = EntryName(window, static_cast<int>(k), language);
        const QSize textSize = metrics.boundingRect(name).adjusted(-2, 0, 2, 0).size();
        taken.push_back(LabelBox(LabelPoint(shapes[k]).toPoint(), textSize, pictureSize, taken));
        painter.drawText(taken.back(), Qt::AlignCenter, name);
    }
}

}  // namespace

int RegionMap::AreaAt(QPoint pixel) const
{
    // Where areas overlap the lowest index wins. Odd-even is also the default rule of drawPolygon,
    // so clicks follow the painted surface.
    for (std::size_t k = 0; k < shapes.size(); ++k)
        if (!shapes[k].isEmpty() && shapes[k].containsPoint(pixel, Qt::OddEvenFill))
            return static_cast<int>(k);
    return -1;
}

QImage RegionMap::Highlighted(int area) const
{
    // Painting on the copy detaches it, so picture stays plain and every highlight starts afresh
    // from it.
    QImage shown = picture;
    if (area >= 0 && area < static_cast<int>(shapes.size()))
        ToggleHighlight(shown, shapes[area]);
    return shown;
}

QPointF LabelPoint(const QPolygon& shape)
{
    if (shape.isEmpty())
        return {};
    // The centroid of the surface; a shape without surface falls back to its corners' mean.
    double twiceArea = 0.0, cx = 0.0, cy = 0.0, sumX = 0.0, sumY = 0.0;
    for (int i = 0; i < shape.size(); ++i) {
        const QPointF a = shape[i];
        // The modulo joins the last corner to the first, closing the outline.
        const QPointF b = shape[(i + 1) % shape.size()];
        // The sign follows the direction of the outline and cancels in the final division. The
        // square (0,0), (4,0), (4,4), (0,4) gives twiceArea 32 and cx 192, so x = 192 / 96 = 2.
        const double cross = a.x() * b.y() - b.x() * a.y();
        twiceArea += cross;
        cx += (a.x() + b.x()) * cross;
        cy += (a.y() + b.y()) * cross;
        sumX += a.x();
        sumY += a.y();
    }
    // Avoids dividing by zero: the line (0,0), (4,0) has no surface and gives its mean (2,0).
    if (std::fabs(twiceArea) < 1e-9)
        return {sumX / shape.size(), sumY / shape.size()};
    return {cx / (3.0 * twiceArea), cy / (3.0 * twiceArea)};
}

RegionMap DrawRegionMap(const RegionWindow& window, Language language, const QString& programDir,
                        QSize room)
{
    RegionMap map;
    const QDir dir(programDir);
    const QString mapBase = dir.filePath(RegionMapFileName(window));
    GeoArea area = ShownArea(window, mapBase);
    const ChartProjection fit = FitChartProjection(room, room.height(), area);
    if (!fit.fitted)
        return map;
    // The picture holds the area and nothing around it.
    MapProjection& projection = map.projection;
    // Written through the reference into the returned map, so that users of its projection get the
    // origin set below.
    projection = fit.projection;
    const int width = projection.LonToX(area.east) - projection.LonToX(area.west);
    const int height = projection.LatToY(area.south) - projection.LatToY(area.north);
    projection.X0 = 0;
    projection.Y0 = height;
    // One more than the distance, because both edge pixels belong to the picture: a width of 300
    // needs columns 0 to 300.
    map.picture = QImage(width + 1, height + 1, QImage::Format_RGB32);

    for (const GeoPolyline& outline : RegionAreas(window)) {
        QPolygon shape;
        for (const GeoPoint& point : outline)
            shape << QPoint(projection.LonToX(point.Lon), projection.LatToY(point.Lat));
        // Empty outlines are added too, which keeps shape k with entry k.
        map.shapes.push_back(shape);
    }

    // Sets every pixel, so it has to run before any line is drawn.
    PaintLandAndSea(map.picture, projection, map.shapes,
                    SeaMask::Load(dir.filePath(QString::fromLatin1(SeaMask::kFileName))));
    QPainter painter(&map.picture);
    DrawCoastlines(mapBase, painter, projection, QPen(kRegionMapCoast, 1));
    painter.setPen(QPen(kAreaOutline, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygon& shape : map.shapes)
        painter.drawPolygon(shape);
    DrawLabels(painter, window, language, map.shapes, map.picture.size());
    painter.setPen(QPen(kFrame, 1));
    // A one-pixel pen draws one column and row beyond the rectangle's size; the -1 keeps the right
    // and bottom lines inside.
    painter.drawRect(map.picture.rect().adjusted(0, 0, -1, -1));
    return map;
}
