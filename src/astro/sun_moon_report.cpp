/*
 * Gathers the day's horizon times and the moment's moon data into one report; the horizon
 * functions take longitude first, unlike this one.
 */
#include "astro/sun_moon_report.h"

#include "astro/lunation.h"

SunMoonReport ComputeSunMoonReport(double latitude, double longitude, const QDateTime& moment)
{
    // At UTC+2, half past midnight on 2 May still counts as 1 May.
    const QDate date = moment.toUTC().date();
    return {
        .sun = SunTimes(date, longitude, latitude),
        .twilight = CivilTwilightTimes(date, longitude, latitude),
        .moon = MoonTimes(date, longitude, latitude),
        .daylightMinutes = DaylightLength(date, longitude, latitude),
        .moonPhase = MoonPhaseFraction(moment),
        .fullMoon = LunationFullMoon(moment),
        .newMoon = LunationNewMoon(moment),
        .nextFullMoon = FollowingFullMoon(moment),
        .nextNewMoon = FollowingNewMoon(moment),
    };
}
