/*
 * Rounds, parses and converts numbers, mainly positions and wind speeds. Both rounding functions
 * end in ClampToInt, so a double of any value gives a defined int. The Beaufort conversions from
 * knots round first and then take the first table entry whose upper limit is not exceeded, which
 * requires ascending tables.
 */
#include "data/units.h"

#include <cmath>
#include <iterator>

namespace {

// Converts a value that is already whole, clamping to the int range and mapping NaN to 0.
int ClampToInt(double whole)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(whole))
        return 0;
    if (whole >= 2147483647.0)
        return 2147483647;
    if (whole <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(whole);
}

}  // namespace

int RoundHalfEven(double value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return ClampToInt(std::nearbyint(value));
}

int TruncateToInt(double value)
{
    return ClampToInt(std::trunc(value));
}

double DegMinToDegrees(double degMin)
{
    // Truncation keeps the sign on both parts: -10.30 splits into -10 and -0.30, giving -10.5
    // degrees.
    const double whole = std::trunc(degMin);
    return whole + (degMin - whole) * 100.0 / 60.0;
}

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    double value = trimmed.toDouble(&ok);
    // The comma is tried only after the plain reading fails: "1,5" becomes 1.5, while "1,234.5"
    // ends up with two points and gives none.
    if (!ok) {
        QString withPoint = trimmed;
        withPoint.replace(u',', u'.');
        value = withPoint.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double KnotsToMetresPerSecond(double knots)
{
    return knots * 0.515;
}

int KnotsToBeaufort(double knots)
{
    if (knots < 0)
        return 0;
    // Highest rounded speed of forces 0 to 11; anything above is force 12.
    static constexpr int kUpperKnots[] = {0, 3, 6, 10, 16, 21, 27, 33, 40, 47, 55, 63};
    // Rounding decides at the limits: 3.5 kt becomes 4 and force 2, but 10.5 kt becomes 10 and
    // stays force 3. The index in the table is the force.
    const int kt = RoundHalfEven(knots);
    for (int force = 0; force < static_cast<int>(std::size(kUpperKnots)); ++force) {
        if (kt <= kUpperKnots[force])
            return force;
    }
    return 12;
}

QString KnotsToBeaufortText(double knots)
{
    // NaN needs its own test, as rounding would turn it into 0 and show "0-2".
    if (knots < 0 || std::isnan(knots))
        return QStringLiteral(" ");
    static constexpr struct {
        int upperKnots;
        const char* text;
    } kBands[] = {
        {4, "0-2"},       {6, "2-3"},       {8, "3"},         {10, "3-4"},      {12, "4"},
        {15, "4-5"},      {18, "5"},        {21, "5-6"},      {24, "6"},        {27, "6-7"},
        {30, "7"},        {33, "7-8"},      {36, "8"},        {40, "8-9"},      {43, "9"},
        {47, "9-10"},     {51, "10"},       {55, "10-11"},    {59, "11"},       {64, "11-12"},
        {69, "12"},       {74, "70-74 kt"}, {79, "75-79 kt"}, {84, "80-84 kt"}, {89, "85-89 kt"},
        {94, "90-94 kt"}, {98, "95-99 kt"}, {999, ">100 kt"},
    };
    const int kt = RoundHalfEven(knots);
    for (const auto& band : kBands) {
        if (kt <= band.upperKnots)
            return QString::fromLatin1(band.text);
    }
    return QString();
}

int BeaufortToKnots(int beaufort)
{
    // Indexed by force; each speed lies inside its force's range, so KnotsToBeaufort returns the
    // same force.
    static constexpr int kKnots[] = {0, 2, 5, 9, 13, 18, 24, 30, 37, 44, 52, 60, 65};
    if (beaufort < 0 || beaufort >= static_cast<int>(std::size(kKnots)))
        return 0;
    return kKnots[beaufort];
}
