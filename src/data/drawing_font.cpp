/*
 * Builds fonts of the one drawing family; the two sized variants raise any size below 1 to 1,
 * because Qt rejects sizes of zero or less.
 */
#include "data/drawing_font.h"

#include <QGuiApplication>

#include <algorithm>

QFont DrawingFont(int pointSize)
{
    QFont font(QString::fromLatin1(kDrawingFontFamily));
    font.setPointSize(std::max(pointSize, 1));
    return font;
}

QFont DrawingFontInPixels(int pixelSize)
{
    QFont font(QString::fromLatin1(kDrawingFontFamily));
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

void UseDrawingFontByDefault()
{
    QFont font = QGuiApplication::font();
    font.setFamily(QString::fromLatin1(kDrawingFontFamily));
    QGuiApplication::setFont(font);
}
