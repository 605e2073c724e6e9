#pragma once

#include <QString>

#include <optional>

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);

// A position written D.MM (degrees, then minutes as two decimals) in decimal degrees.
double DegMinToDegrees(double degMin);

// Reads a real number with a point or a comma as decimal separator; none when the text
// is not a number.
std::optional<double> ParseNumber(const QString& text);
