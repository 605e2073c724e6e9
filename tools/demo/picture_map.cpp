/*
 * Supplies the map projection, pixel painting and text drawing for the demo pictures. A projection
 * from FillingProjection goes into PaintPixels, which turns each pixel back into a latitude and
 * longitude, gets the land share there from LandShare and asks the caller's function for the
 * colour. The drawing helpers put the painter's state back as they found it.
 */
#include "picture_map.h"

#include "data/sea_mask.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kMaskCellDeg = 0.1;  // the sea mask's cells

}  // namespace

MapProjection FillingProjection(const QRect& frame, double centreLat, double west, double east)
{
    MapProjection p;
    // The scale at which the longitudes fill the width, found from the pixels per degree of a
    // first scale.
    p.SetProjection(centreLat, 10000, centreLat, centreLat, east, west);
    // Pixels per degree fall as the scale number grows: if KLon were 2000 at 10000, 22 degrees
    // across 1000 pixels would need 440000, or about 45.5 pixels per degree.
    const double scale = 10000 * (east - west) * p.KLon / frame.width();
    p.SetProjection(centreLat, scale, centreLat, centreLat, east, west);
    p.X0 = frame.left();
    p.Y0 = frame.top() + frame.height() / 2.0;  // the centre latitude in the middle
    const double north = p.YToLat(frame.top());
    const double south = p.YToLat(frame.top() + frame.height());
    // The limits can be read off the frame's edges only once the scale is fixed. Y0 belongs to the
    // southern limit, so it then moves from the middle, where both limits were the centre
    // latitude, to the bottom.
    p.SetProjection(centreLat, scale, north, south, east, west);
    p.Y0 = frame.top() + frame.height();
    return p;
}

double LandShare(const SeaMask& mask, double lat, double lon)
{
    // Offsets from the centre of the cell to the south-west.
    const double fy = lat / kMaskCellDeg - 0.5;
    const double fx = lon / kMaskCellDeg - 0.5;
    // Uses floor and not a cast, so that western longitudes work: -0.02 gives fx = -0.7, column -1
    // and a weight of 0.3 for column 0.
    const double y0 = std::floor(fy), x0 = std::floor(fx);
    const double ty = fy - y0, tx = fx - x0;
    auto land = [&](double row, double column) {
        return mask.IsSea((row + 0.5) * kMaskCellDeg, (column + 0.5) * kMaskCellDeg) ? 0.0 : 1.0;
    };
    const double south = land(y0, x0) * (1 - tx) + land(y0, x0 + 1) * tx;
    const double north = land(y0 + 1, x0) * (1 - tx) + land(y0 + 1, x0 + 1) * tx;
    return south * (1 - ty) + north * ty;
}

void PaintPixels(QImage& image, const QRect& frame, const MapProjection& projection,
                 const SeaMask& mask,
                 const std::function<QRgb(double lat, double lon, double landShare)>& colourAt)
{
    const QRect inside = frame & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const double lat = projection.YToLat(y + 0.5);
        // Needs an image with 32 bits per pixel, such as Format_RGB32.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double lon = projection.XToLon(x + 0.5);
            line[x] = colourAt(lat, lon, LandShare(mask, lat, lon));
        }
    }
}

QString UtcTimeText(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("dd.MM.yyyy HH")) + QStringLiteral(" UTC");
}

QFont PictureFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void DrawTitleBand(QPainter& painter, const QRect& band, const QString& title, const QString& time)
{
    painter.save();
    painter.fillRect(band, QColor(22, 46, 84));
    painter.setFont(PictureFont(std::max(10, band.height() * 9 / 20), true));
    painter.setPen(Qt::white);
    const QRect text = band.adjusted(band.height() / 3, 0, -band.height() / 3, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, time);
    painter.restore();
}

void DrawBoxedText(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    // The text needs the caller's pen back: with NoPen it would not show.
    painter.restore();
    painter.drawText(box, Qt::AlignCenter, text);
}
