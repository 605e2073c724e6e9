#pragma once

#include "symbols/symbol_style.h"

#include <QColor>
#include <QPoint>
#include <QString>

class QPainter;

// Weather symbols drawn through a QPainter on any surface: the chart, the meteogram, the route
// views and the printed voyage sheet share them.
//
// Directions are where the wind or sea comes from (0 or 360 north, clockwise). The orientation
// factor k is 1 on surfaces whose y axis grows downwards and -1 on those whose y axis grows
// upwards; with -1 the symbol is mirrored so that it comes out upright there.

// The sea arrow kind of a current; any other kind is a wave or swell arrow and doubles as k.
constexpr int kCurrentArrow = 2;

// A wind barb for the speed in knots: half feathers for 5 kt, full feathers for 10 kt,
// pennants for 50 kt. With atPoint the shaft starts at (x, y), otherwise it is centred beside
// it. Coloured barbs take their colour from the speed. A calm or a direction of 0 draws nothing.
void DrawWindBarb(int x, int y, QPainter& painter, const SymbolStyle& style, int k, bool atPoint,
                  bool coloured, double speedKt, double directionDeg);

// An arrow pointing where the sea or current goes, with the height (decimetres) or speed
// (tenths of a knot) in red and the period, when above 0, in blue.
void DrawSeaArrow(int x, int y, QPainter& painter, const SymbolStyle& style, int kind, bool atPoint,
                  int periodOrMissing, double heightOrSpeed, double directionDeg);

// The pressure tendency characteristic a (0 to 8) centred on (x, y).
void DrawTendency(int a, int x, int y, QPainter& painter, const SymbolStyle& style);

// The cloud cover circle for n octas (9 sky obscured, 10 missing) centred on (x, y).
void DrawCloudCover(int n, int x, int y, QPainter& painter, const SymbolStyle& style);

// The present weather symbol of code ww (0 to 99) centred on (x, y).
void DrawWeather(int ww, int x, int y, QPainter& painter, const SymbolStyle& style);

enum class MarkerKind { Triangle, Square, Dot };

// A small marker of the given colour centred on (x, y).
void DrawMarker(int x, int y, MarkerKind kind, const QColor& colour, QPainter& painter);

// Where a text's reference point lies. A surface keeps the anchor its last leg label left.
enum class TextAnchor { TopLeft, Baseline };

// Text written along the line from `from` to `to`, never upside down, centred on the line by
// leading blanks. `anchor` is the surface's text anchor: labels of legs running leftwards
// switch it to the baseline, and it stays so for the later labels on that surface.
void DrawLegLabel(QPoint from, QPoint to, double pixelsPerInch, const QColor& colour,
                  const QString& text, QPainter& painter, TextAnchor& anchor);

// Writes text in the painter's font and the given colour with its top-left corner at topLeft.
void DrawTextTopLeft(QPainter& painter, QPoint topLeft, const QString& text, const QColor& colour);

// Ascent and line height of the painter's font on its device. Qt looks the font up again
// after every restored painter state, which costs more than drawing a short text, so the
// answer for the last font and resolution is kept.
struct FontMeasures {
    int ascent = 0;
    int height = 0;
};
FontMeasures MeasureFont(const QPainter& painter);
