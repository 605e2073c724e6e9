/*
 * Picks a formula for the difference by calendar year and leaves years before 1986 or from 2150 on
 * to libnova.
 */
#include "astro/delta_t.h"

#include <libnova/dynamical_time.h>

namespace {

constexpr double kJulianDayOf2000 = 2451544.5;
constexpr double kDaysPerYear = 365.25;

}  // namespace

double DeltaTSeconds(double jd)
{
    // Julian Day 2460675.75 gives year 2025 and t = 25, hence 62.92 + 8.05 + 3.49, about 74.5
    // seconds.
    const double year = 2000.0 + (jd - kJulianDayOf2000) / kDaysPerYear;
    const double t = year - 2000.0;
    if (year >= 1986.0 && year < 2005.0)
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    if (year >= 2005.0 && year < 2050.0)
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    if (year >= 2050.0 && year < 2150.0) {
        const double u = (year - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
    }
    return ln_get_dynamical_time_diff(jd);
}
