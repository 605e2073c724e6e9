#pragma once

#include <QFont>

// Every picture is drawn in this one family, which the program's install brings along
// (fonts-dejavu-core): a family asked for by a name the machine lacks is replaced by whatever
// fontconfig prefers, and charts and meteograms would look different on every machine.
inline constexpr const char* kDrawingFontFamily = "DejaVu Sans";

// The drawing family at the given size in points.
QFont DrawingFont(int pointSize);

// The same at a size in pixels, for texts that keep their size on any screen.
QFont DrawingFontInPixels(int pixelSize);

// Makes the family the application's default, for painters and widgets that set no font of
// their own. Call it once the application object exists.
void UseDrawingFontByDefault();
