#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Pixel probes for drawing tests.

// The colours of the program's palette as drawn pixels show them.
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kNavy(0, 0, 128);
inline const QColor kPurple(128, 0, 128);
inline const QColor kOlive(128, 128, 0);
inline const QColor kTeal(0, 128, 128);
inline const QColor kSilver(192, 192, 192);
inline const QColor kYellow(255, 255, 0);
inline const QColor kFuchsia(255, 0, 255);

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
