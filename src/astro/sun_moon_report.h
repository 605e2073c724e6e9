#pragma once

#include "astro/sun_moon.h"

#include <QDateTime>

// Everything the sun and moon table shows for one position and one moment: the day's rising
// and setting times are those of the moment's date.
struct SunMoonReport {
    HorizonTimes sun;
    HorizonTimes twilight;
    HorizonTimes moon;
    int daylightMinutes = 0;
    double moonPhase = 0.0;  // -1 to 1, negative while waning
    QDateTime fullMoon;      // of the lunation containing the moment
    QDateTime newMoon;       // that began the lunation
    QDateTime nextFullMoon;
    QDateTime nextNewMoon;
};

SunMoonReport ComputeSunMoonReport(double latitude, double longitude, const QDateTime& moment);
