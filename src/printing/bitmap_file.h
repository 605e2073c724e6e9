#pragma once

#include <QImage>
#include <QString>

// Writes the picture as an uncompressed Windows bitmap of 32 bits a pixel, rows bottom up,
// straight from the picture's rows: several times faster than the image writer's 24-bit
// bitmap, which converts pixel by pixel. False when the file could not be written whole.
bool WriteBitmapFile(const QImage& picture, const QString& path);
