#include "data/units.h"

#include <cmath>

int RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (rounded >= 2147483647.0)
        return 2147483647;
    if (rounded <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(rounded);
}

double DegMinToDegrees(double degMin)
{
    const double whole = std::trunc(degMin);
    return whole + (degMin - whole) * 100.0 / 60.0;
}

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    double value = trimmed.toDouble(&ok);
    if (!ok) {
        QString withPoint = trimmed;
        withPoint.replace(u',', u'.');
        value = withPoint.toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
