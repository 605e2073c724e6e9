#pragma once

#include "chart/projection.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QImage;
class QPainter;
class SeaMask;

// What the demo's chart pictures and satellite pictures share: a map that fills its frame,
// land and sea from the sea mask, the title band and the time texts.

// The Mercator projection that the longitudes west to east fill across `frame`, with
// centreLat in the middle of its height and as far north and south as the height reaches.
// Pixel coordinates are those of the picture, so LatMin to LatMax is the latitude range seen.
MapProjection FillingProjection(const QRect& frame, double centreLat, double west, double east);

// How much of a position is land (0 sea, 1 land): the sea mask's cells interpolated between
// their centres, so that land painted where it exceeds one half follows the coast more
// smoothly than the cells do.
double LandShare(const SeaMask& mask, double lat, double lon);

// Paints every pixel of `frame` (inside the image, 32 bits a pixel) with the colour that
// `colourAt(lat, lon, landShare)` gives for its centre.
void PaintPixels(QImage& image, const QRect& frame, const MapProjection& projection,
                 const SeaMask& mask,
                 const std::function<QRgb(double lat, double lon, double landShare)>& colourAt);

// "15.12.2026 12 UTC".
QString UtcTimeText(const QDateTime& time);

// The font of the pictures' texts, `pixels` high.
QFont PictureFont(int pixels, bool bold = false);

// A band across the top of the picture: the title on the left, the time on the right.
void DrawTitleBand(QPainter& painter, const QRect& band, const QString& title, const QString& time);

// Text on a white box, so that it stays readable over lines and shading.
void DrawBoxedText(QPainter& painter, const QRectF& box, const QString& text);
