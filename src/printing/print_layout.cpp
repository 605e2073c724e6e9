/*
 * Works out where a picture goes on paper, in whole device pixels and without touching a printer.
 * PrintableArea gives the area with equal margins, and FitImage places the picture relative to
 * that area, so the caller shifts the result by the area's top left corner.
 */
#include "printing/print_layout.h"

#include <algorithm>

PrintArea PrintableArea(const QRect& paperRect, const QRect& pageRect)
{
    const int left = pageRect.left() - paperRect.left();
    const int top = pageRect.top() - paperRect.top();
    const int right = (paperRect.x() + paperRect.width()) - (pageRect.x() + pageRect.width());
    const int bottom = (paperRect.y() + paperRect.height()) - (pageRect.y() + pageRect.height());
    // Paper of 1000 × 1400 with a 950 × 1350 page at (30, 20) has edges of 30, 20, 20 and 30; the
    // margin becomes 30 and the area 940 × 1340 at (0, 10).
    const int margin = std::max({left, top, right, bottom});

    PrintArea area;
    area.margin = margin;
    area.rect = QRect(
        paperRect.left() + margin - pageRect.left(), paperRect.top() + margin - pageRect.top(),
        std::max(0, paperRect.width() - 2 * margin), std::max(0, paperRect.height() - 2 * margin));
    return area;
}

QRect FitImage(const QSize& printable, const QSize& image)
{
    const qint64 areaWidth = printable.width();
    const qint64 areaHeight = printable.height();
    const qint64 width = image.width();
    const qint64 height = image.height();
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {};

    // H/h > W/w, compared without division; the products cannot overflow 64 bits.
    if (areaHeight * width > areaWidth * height) {
        // The width limits here: a 400 × 300 image in a 940 × 1340 area becomes 940 × 705, with
        // its top at 670 - 352 = 318.
        const int fittedHeight = static_cast<int>(areaWidth * height / width);
        return QRect(0, printable.height() / 2 - fittedHeight / 2, printable.width(), fittedHeight);
    }
    const int fittedWidth = static_cast<int>(areaHeight * width / height);
    return QRect(printable.width() / 2 - fittedWidth / 2, 0, fittedWidth, printable.height());
}
