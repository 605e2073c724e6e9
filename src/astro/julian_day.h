#pragma once

#include <QDateTime>

// Julian Days (UT) as the astronomy works with them, and back to moments in UTC, to the
// second.
double JulianDayOf(const QDateTime& moment);
QDateTime MomentOfJulianDay(double jd);
