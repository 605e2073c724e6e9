#pragma once

#include <QByteArray>
#include <QString>

// Right-aligns text in a field of width characters with blanks in front; the missing marker
// "-99" is shown as three blanks. A text already as wide as the field is returned unchanged.
QString PadLeft(const QString& text, int width);

// Puts one copy of fill in front of text for every character text is shorter than width.
QString PadLeftWith(const QString& text, int width, const QString& fill);

// The value in fixed-point notation with that many decimals, right-aligned in width characters.
QString FormatFixed(double value, int width, int decimals);

// A count of tenths written with one decimal: 25 -> "2.5", 5 -> "0.5".
QString TenthsText(double tenths);

// The number with a leading "0" when it has a single digit: 7 -> "07".
QString TwoDigits(int n);

// A wave height in decimetres as metres to the nearest half metre with one decimal; any
// positive height shows at least "0.5".
QString WaveHeightText(double decimetres);

// Turns the German letters of DOS code page 437 text into their Windows-1252 bytes; all other
// bytes stay as they are.
QByteArray OemToAnsiUmlauts(QByteArray text);
