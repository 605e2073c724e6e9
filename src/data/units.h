#pragma once

#include <QString>

#include <optional>

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);

// Drops the fraction toward zero (-2.7 -> -2). NaN gives 0; values beyond the int range are
// clamped to it.
int TruncateToInt(double value);

// A position written D.MM (degrees, then minutes as two decimals) in decimal degrees.
double DegMinToDegrees(double degMin);

// Reads a real number with a point or a comma as decimal separator; none when the text
// is not a number.
std::optional<double> ParseNumber(const QString& text);

// Knots to metres per second with the factor 0.515 used on every display; callers round.
double KnotsToMetresPerSecond(double knots);

// The Beaufort force 0..12 of a wind speed in knots; negative speeds give 0.
int KnotsToBeaufort(double knots);

// The Beaufort force as written in tables, with intermediate steps ("4-5") and knot bands
// above force 12. Negative speeds and NaN give one blank; 1000 kt and more give "".
QString KnotsToBeaufortText(double knots);

// A representative speed in knots of a Beaufort force 1..12; other forces give 0.
int BeaufortToKnots(int beaufort);
