/*
 * Converts by counting seconds from the Unix epoch, so fractions of a second are dropped on the
 * way in.
 */
#include "astro/julian_day.h"

#include <cmath>

namespace {

// 1970-01-01 00:00 UTC.
constexpr double kUnixEpochDay = 2440587.5;
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

double JulianDayOf(const QDateTime& moment)
{
    return kUnixEpochDay + double(moment.toSecsSinceEpoch()) / kSecondsPerDay;
}

QDateTime MomentOfJulianDay(double jd)
{
    // Rounded, because truncating a product just under a whole second would lose that second.
    const auto seconds = qint64(std::llround((jd - kUnixEpochDay) * kSecondsPerDay));
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}
