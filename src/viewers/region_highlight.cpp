/*
 * Builds a dot pattern and fills polygons with it by a raster operation that undoes itself when
 * repeated.
 */
#include "viewers/region_highlight.h"

#include <QBrush>
#include <QPainter>

#include <array>
#include <initializer_list>

QImage HighlightPattern()
{
    // From the bottom row of the pattern upwards.
    static const std::array<std::initializer_list<int>, 4> kDotsFromBottom{{
        {0, 4},
        {1, 3, 5, 7},
        {2, 6},
        {1, 3, 5, 7},
    }};
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    // Image rows count from the top, so the pattern is turned over: fromBottom 1 lands in row 6.
    for (int fromBottom = 0; fromBottom < 8; ++fromBottom)
        for (int column : kDotsFromBottom[fromBottom % 4])
            pattern.setPixel(column, 7 - fromBottom, qRgb(255, 0, 0));
    return pattern;
}

void ToggleHighlight(QImage& picture, const QPolygon& shape)
{
    if (shape.isEmpty())
        return;
    QPainter painter(&picture);
    // Blended edge pixels would not cancel out on a second fill.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(HighlightPattern()));
    painter.drawPolygon(shape);
}
