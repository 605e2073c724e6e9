/*
 * Draws the marks and labels of a time axis for the range of steps the caller hands over, with the
 * x of a step supplied as a function. A marked step takes one of two branches, ordinary hour or
 * midnight, and both the hour and the date are judged in UTC.
 */
#include "forecast/step_time_axis.h"

#include "symbols/symbols.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace {

QPen Pen(const QColor& colour)
{
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    return pen;
}

QString DateText(const QDate& date, Language language)
{
    const QLocale locale(language == Language::German ? QLocale::German : QLocale::English);
    // Without the points German abbreviations carry ("Mo.", "Dez.").
    return locale.toString(date, QStringLiteral("ddd dd MMM")).remove(u'.');
}

void WriteCentred(QPainter& painter, int x, int y, const QString& text, const QColor& colour)
{
    // Starts half the text's width to the left: a text 20 pixels wide at x 100 begins at 90.
    const int width = QFontMetrics(painter.font(), painter.device()).horizontalAdvance(text);
    DrawTextTopLeft(painter, QPoint(x - width / 2, y), text, colour);
}

}  // namespace

void DrawStepTimeAxis(QPainter& painter, const StepTimeAxis& axis)
{
    const int fontHeight = QFontMetrics(painter.font(), painter.device()).height();
    const int bottom = axis.bottom;
    for (int i = axis.firstStep; i <= axis.lastStep; ++i) {
        const QDateTime& time = (*axis.times)[i];
        if (!time.isValid())
            continue;
        const QDateTime utc = time.toUTC();
        const int hour = utc.time().hour();
        // Drops 13 o'clock but keeps 12 and, as 0 is even, midnight too.
        if (axis.hourly && hour % 2 != 0)
            continue;
        const int x = axis.stepX(i);
        painter.setPen(Pen(axis.colour));
        if (hour != 0) {
            painter.drawLine(x, bottom, x, bottom + 5);
            if (axis.labels)
                WriteCentred(painter, x, bottom + axis.hourLabelOffset, QString::number(hour),
                             axis.colour);
            continue;
        }
        if (axis.rasterVertical) {
            // Raster lines: 5 pixels drawn, 5 skipped.
            QPen dashed = Pen(axis.colour);
            // Dash lengths count in pen widths; this pen is one pixel wide, so they are pixels.
            dashed.setDashPattern({5, 5});
            painter.setPen(dashed);
            painter.drawLine(x, bottom, x, axis.rasterTop);
        } else {
            painter.drawLine(x, bottom, x, bottom + 10);
        }
        if (axis.labels)
            WriteCentred(painter, x, bottom + 2 * fontHeight, DateText(utc.date(), axis.language),
                         axis.colour);
    }
    // Leaves the caller a solid pen even when the last mark was dashed.
    painter.setPen(Pen(axis.colour));
}
