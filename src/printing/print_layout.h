#pragma once

#include <QRect>
#include <QSize>

// Where a printed picture may go: the same margin on all four sides, as wide as the widest
// unprintable edge of the printer, so that the picture sits centred on the paper whatever the
// printer's own offsets are.
struct PrintArea {
    int margin = 0;
    // In the printer's drawing coordinates, whose origin is the top left of its page rectangle.
    QRect rect;
};

// paperRect and pageRect as the printer reports them in device pixels, both measured from
// the top left corner of the paper. A margin wider than half the paper leaves an empty area.
PrintArea PrintableArea(const QRect& paperRect, const QRect& pageRect);

// The largest rectangle of the image's proportions inside a printable area of the given size,
// centred along the other direction; relative to the area's top left corner. Sizes are
// truncated, never rounded. An empty image or area gives an empty rectangle.
QRect FitImage(const QSize& printable, const QSize& image);
