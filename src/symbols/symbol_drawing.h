#pragma once

#include "data/units.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <initializer_list>
#include <utility>

// The pens and the grid the weather symbols are drawn with, shared by the files that draw
// them.

inline QPen SymbolPen(const QColor& colour, int width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A one-unit pen draws one device pixel on any surface, as thin lines do on the printed
    // page, and its lines cover both end points.
    pen.setCosmetic(width == 1);
    return pen;
}

inline void SetPenWidth(QPainter& painter, int width)
{
    QPen pen = painter.pen();
    pen.setWidth(width);
    painter.setPen(pen);
}

// The 20 x 20 unit grid of the tendency, cover and weather symbols, centred on (x, y).
class SymbolGrid {
public:
    SymbolGrid(int x, int y, double symbolScale)
        : scale_(symbolScale),
          originX_(x - RoundHalfEven(10 * symbolScale)),
          originY_(y - RoundHalfEven(10 * symbolScale))
    {
    }

    QPoint at(double u, double v) const
    {
        return QPoint(RoundHalfEven(u * scale_ + originX_), RoundHalfEven(v * scale_ + originY_));
    }

    // The pixels from (u1, v1) up to but not including (u2, v2), as filled.
    QRect area(double u1, double v1, double u2, double v2) const
    {
        const QPoint topLeft = at(u1, v1);
        const QPoint bottomRight = at(u2, v2);
        return QRect(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(),
                     bottomRight.y() - topLeft.y());
    }

    // The box whose outline runs on the first and last pixels of area(): Qt strokes a
    // rectangle one pixel wider than its size.
    QRect outline(double u1, double v1, double u2, double v2) const
    {
        return area(u1, v1, u2, v2).adjusted(0, 0, -1, -1);
    }

    QPolygon path(std::initializer_list<std::pair<double, double>> points) const
    {
        QPolygon polygon;
        for (const auto& [u, v] : points)
            polygon << at(u, v);
        return polygon;
    }

private:
    double scale_;
    int originX_;
    int originY_;
};
