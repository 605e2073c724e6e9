#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Pixel probes for drawing tests.

// How many pixels of the area (clipped to the image) have exactly that colour.
inline int CountOf(const QImage& image, const QColor& colour, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

inline int CountOf(const QImage& image, const QColor& colour)
{
    return CountOf(image, colour, image.rect());
}

// Whether the pixel lies in the image and has exactly that colour.
inline bool IsColour(const QImage& image, int x, int y, const QColor& colour)
{
    return image.valid(x, y) && image.pixelColor(x, y) == colour;
}
