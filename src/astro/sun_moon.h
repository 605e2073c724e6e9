#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// Rising and setting of the sun and the moon for a place and a day, after Meeus, Astronomical
// Algorithms: the bodies' positions from libnova, the moments found where the altitude crosses
// the standard altitude (the sun −0.8333°, civil twilight −6°, the moon 0.7275 × its horizontal
// parallax − 0.5667°). Latitudes north and longitudes east are positive. All moments are UTC.
//
// The day is the local mean day of the place: it begins at midnight of the place's mean solar
// time on the date, so that a day's sunrise and sunset belong together on every meridian.

// Where a body is on a day without the crossing asked for.
enum class HorizonDay {
    Crosses,      // it rises or sets (or both) that day
    AboveAllDay,  // above the standard altitude the whole day: the sun's polar day
    BelowAllDay,  // below it the whole day: the sun's polar night
};

struct HorizonTimes {
    std::optional<QDateTime> rise;  // the first rise of the day; none on a day without one
    std::optional<QDateTime> set;   // the first set of the day; none on a day without one
    HorizonDay day = HorizonDay::Crosses;
};

HorizonTimes SunTimes(const QDate& date, double longitude, double latitude);
// Rise and set here are the beginning and the end of civil twilight.
HorizonTimes CivilTwilightTimes(const QDate& date, double longitude, double latitude);
HorizonTimes MoonTimes(const QDate& date, double longitude, double latitude);
// The minutes of the day the sun stands above its standard altitude: 0 in polar night,
// 1440 in polar day.
int DaylightLength(const QDate& date, double longitude, double latitude);

// The lit fraction of the moon's disk, from -1 to 1: negative while the moon wanes.
double MoonPhaseFraction(const QDateTime& moment);
