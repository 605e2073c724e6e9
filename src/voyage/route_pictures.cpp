/*
 * Draws a route over the coastlines, saves the drawing as a black and white bitmap for each
 * direction, and loads it back on request. Drawing is done in colour depth and reduced to one bit
 * only on saving. Writing and loading build the path through the same helper, so they agree on the
 * file. A file that is already there is loaded without being compared with the route;
 * MakeRoutePictures has to run to bring a changed route into it.
 */
#include "voyage/route_pictures.h"

#include "chart/chart_background.h"
#include "chart/coastlines.h"
#include "data/drawing_font.h"
#include "data/units.h"

#include <QDir>
#include <QPainter>

namespace {

constexpr int kCrossHalf = 5;

QString PicturePath(const QString& folder, const QString& routeName, bool outbound)
{
    const RoutePictureFiles files = RoutePictureFileNames(routeName);
    return QDir(folder).filePath(outbound ? files.outbound : files.back);
}

bool WritePicture(const QImage& picture, const QString& path)
{
    // The threshold turns each pixel plainly black or white, without dot patterns around smoothed
    // text.
    return picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(path, "BMP");
}

}  // namespace

RoutePictureFiles RoutePictureFileNames(const QString& routeName)
{
    // Positions count from 0, so "Hamburg-Oslo" gives the stem "amburg-"; a shorter name gives a
    // shorter stem.
    const QString stem = routeName.mid(1, 7);
    return {stem + QStringLiteral("1.bmp"), stem + QStringLiteral("2.bmp")};
}

QImage DrawRoutePicture(const CurrentRoute& route, const RoutePictureMap& map, bool outbound)
{
    // The default factor 1.6 gives 800 pixels. At least one pixel is kept because a QImage of size
    // 0 is null and cannot be painted.
    const int side = std::max(1, RoundHalfEven(map.scaleFactor * 500));
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setClipRect(picture.rect());

    // The chart's area fitted into the square, with the chart's margin of 10 pixels left and
    // right.
    GeoArea area = map.area;
    const MapProjection projection =
        FitChartProjection(QSize(side - 20, side), side, area).projection;
    DrawCoastlines(map.mapBaseName, painter, projection, QPen(Qt::black, 1));

    const int n = std::min(route.PointCount, kMaxRouteWaypoints);
    std::vector<QPoint> points;
    for (int k = 0; k < n; ++k)
        points.emplace_back(projection.LonToX(route.RouteLon[k]),
                            projection.LatToY(route.RouteLat[k]));
    painter.setPen(QPen(Qt::black, 2));
    // A line needs two points; a single point still gets its cross and label below.
    if (n > 1)
        painter.drawPolyline(points.data(), n);

    QFont font = DrawingFont(16);  // the chart's 8 points, doubled
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (int k = 0; k < n; ++k) {
        const QPoint at = points[size_t(k)];
        painter.drawLine(at - QPoint(kCrossHalf, 0), at + QPoint(kCrossHalf, 0));
        painter.drawLine(at - QPoint(0, kCrossHalf), at + QPoint(0, kCrossHalf));
        // The points keep their stored order in both directions and only the numbers turn round:
        // with four points, k = 1 is labelled 1 outbound and 2 on the return. Harbour names stay
        // at their own ends.
        QString label = QString::number(outbound ? k : n - 1 - k);
        if (k == 0 && !route.FromName.isEmpty())
            label = route.FromName;
        else if (k == n - 1 && !route.ToName.isEmpty())
            label = route.ToName;
        painter.drawText(at + QPoint(-metrics.horizontalAdvance(label) / 2, -kCrossHalf - 2),
                         label);
    }
    // Painting must end before the return, which may move the picture away while the painter still
    // exists.
    painter.end();
    return picture;
}

bool MakeRoutePictures(const QString& folder, const CurrentRoute& route, const RoutePictureMap& map)
{
    bool written = WritePicture(DrawRoutePicture(route, map, true),
                                PicturePath(folder, route.RouteName, true));
    if (map.withReturn)
        written = WritePicture(DrawRoutePicture(route, map, false),
                               PicturePath(folder, route.RouteName, false)) &&
                  written;
    return written;
}

QImage LoadRoutePicture(const QString& folder, const CurrentRoute& route,
                        const RoutePictureMap& map, bool outbound)
{
    const QString path = PicturePath(folder, route.RouteName, outbound);
    QImage picture;
    if (picture.load(path))
        return picture;
    RoutePictureMap wanted = map;
    // Without this a missing return picture would not be written, and the second load would fail.
    wanted.withReturn = wanted.withReturn || !outbound;
    MakeRoutePictures(folder, route, wanted);
    picture.load(path);
    return picture;
}
