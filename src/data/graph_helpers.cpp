/*
 * Computes the value axis of a graph and draws its frame and captions. Bracket draws the frame
 * with the pen the painter already has, then passes each caption to LegendEntry, which changes the
 * pen and puts it back. ScreenPixelsPerInch stands apart from these and asks Qt for the resolution
 * of the screen.
 */
#include "data/graph_helpers.h"

#include "data/units.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include <algorithm>
#include <cmath>

AxisBounds AxisRange(std::span<const double> values, int count)
{
    bool any = false;
    double minimum = 0;
    double maximum = 0;
    // count is the last index, not a number of elements. An empty span gives last = -1, so the
    // loop does not run.
    const qsizetype last = std::min<qsizetype>(count, qsizetype(values.size()) - 1);
    for (qsizetype i = 0; i <= last; ++i) {
        const double value = values[i];
        // Infinite values cannot be drawn and would push the axis out of reach.
        if (!(value > -99) || !std::isfinite(value))
            continue;
        minimum = any ? std::min(minimum, value) : value;
        maximum = any ? std::max(maximum, value) : value;
        any = true;
    }
    AxisBounds bounds;
    // A minimum of 12 rounds to 10 and gives 5; 13 rounds up to 15 and also gives 5; 10 itself
    // gives 0.
    const double low = RoundHalfEven(minimum / 5) * 5.0;
    bounds.low = low >= minimum ? low - 10 : low - 5;
    // Mirrors the low end: a maximum of 12 rounds to 10 and gives 20, and 13 rounds to 15 and
    // gives 20 too.
    const double high = RoundHalfEven(maximum / 5) * 5.0;
    bounds.high = high > maximum ? high + 5 : high + 10;
    return bounds;
}

void LegendEntry(int x, int y, const QString& text, QPainter& canvas, const QColor& colour)
{
    const QPen previousPen = canvas.pen();
    QPen pen = previousPen;
    pen.setColor(colour);
    canvas.setPen(pen);
    const QFontMetrics metrics = canvas.fontMetrics();
    // (x, y) is the top-left corner of the text, not its baseline.
    canvas.drawText(x, y + metrics.ascent(), text);
    const int textWidth = metrics.horizontalAdvance(text);
    const int lineY = y + metrics.height() / 2;
    canvas.drawLine(x + textWidth + 2, lineY, x + textWidth + 20, lineY);
    canvas.setPen(previousPen);
}

void Bracket(int kind, int x1, int y1, int x2, int y2, QPainter& canvas, const QString& label1,
             const QColor& colourA, const QString& label2, const QColor& colourB)
{
    switch (kind) {
        case 1:
        case 11:
            canvas.drawLine(x1, y2, x2, y2);
            break;
        case 2:
        case 12:
            canvas.drawPolyline(QPolygon({QPoint(x1, y1), QPoint(x1, y2), QPoint(x2, y2)}));
            break;
        case 3:
        case 13:
            canvas.drawPolyline(
                QPolygon({QPoint(x1, y1), QPoint(x1, y2), QPoint(x2, y2), QPoint(x2, y1)}));
            break;
        case 4:
        case 14: {
            // drawPolygon fills with the current brush, which would paint over whatever the frame
            // encloses.
            const QBrush previousBrush = canvas.brush();
            canvas.setBrush(Qt::NoBrush);
            canvas.drawPolygon(
                QPolygon({QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)}));
            canvas.setBrush(previousBrush);
            // A closed frame carries no captions.
            return;
        }
        default:
            break;
    }

    const int fontHeight = canvas.fontMetrics().height();
    if (!label1.isEmpty())
        LegendEntry(x1, y1 - fontHeight, label1, canvas, colourA);
    if (!label2.isEmpty()) {
        if (kind <= 10) {
            // Right-aligned by an estimate of the text width: half the font size per character.
            const QFont font = canvas.font();
            // A font sized in pixels reports a point size of -1, so its pixel size is used
            // instead.
            const int fontSize = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
            // Ten characters at size 12 start 60 to the left of x2.
            const int x = x2 - int(label2.size()) * fontSize / 2;
            LegendEntry(x, y1 - fontHeight, label2, canvas, colourB);
        } else {
            LegendEntry(x1, y2 - 2 * fontHeight, label2, canvas, colourB);
        }
    }
}

int ScreenPixelsPerInch()
{
    constexpr int kUsualPixelsPerInch = 96;
    // The instance may be absent or a plain QCoreApplication; screens can be asked for only with a
    // QGuiApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return kUsualPixelsPerInch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return kUsualPixelsPerInch;
    const int pixelsPerInch = RoundHalfEven(screen->logicalDotsPerInchX());
    return pixelsPerInch > 0 ? pixelsPerInch : kUsualPixelsPerInch;
}
