#pragma once

#include <QColor>
#include <QString>

#include <span>

class QPainter;

// The ends of a value axis, both multiples of 5.
struct AxisBounds {
    double low = 0;
    double high = 0;
};

// The axis range of a forecast graph over values[0] .. values[count] (those present in the span)
// that are above the missing marker -99: each end is the nearest multiple of 5 of the extreme,
// moved outward by 5 or 10 so the curve keeps 5 to 10 units of room. Without any value the range
// is that of a flat line at 0.
AxisBounds AxisRange(std::span<const double> values, int count);

// Writes text with its top-left corner at (x, y) in colour and draws a short legend line of the
// same colour behind it at half the text height. The painter's pen is restored afterwards.
void LegendEntry(int x, int y, const QString& text, QPainter& canvas, const QColor& colour);

// Draws a graph frame with the painter's pen. Kinds 1/11: bottom line (x1, y2)-(x2, y2);
// 2/12: left axis and bottom line; 3/13: left axis, bottom line and right axis; 4/14: closed
// rectangle without fill. Except for 4 and 14 the non-empty labels are written as legend
// entries above the frame: label1 at the left in colourA, label2 in colourB at the right (kinds
// up to 10) or below label1 inside the frame near its bottom (kinds above 10).
void Bracket(int kind, int x1, int y1, int x2, int y2, QPainter& canvas, const QString& label1,
             const QColor& colourA, const QString& label2, const QColor& colourB);

// The horizontal resolution of the primary screen in pixels per inch; 96 without a screen.
int ScreenPixelsPerInch();
