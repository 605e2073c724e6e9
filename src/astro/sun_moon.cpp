#include "astro/sun_moon.h"

#include "astro/julian_day.h"

#include <libnova/lunar.h>
#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kSunStandardAltitude = -0.8333;
constexpr double kCivilTwilightAltitude = -6.0;
constexpr double kEarthRadiusKm = 6378.14;
constexpr double kMinutesPerDay = 1440.0;
// The altitude is sampled at this step (days) and each crossing then narrowed down, 12 times to
// 0.15 seconds. Only a body grazing the horizon, near the polar circles, can rise and set again
// within ten minutes; such a glimpse between two samples goes unseen.
constexpr double kSampleStep = 10.0 / kMinutesPerDay;
constexpr int kNarrowings = 12;

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Altitude of the body above its standard altitude, in degrees, at a Julian Day.
using HeightAbove = std::function<double(double jd)>;

// libnova's series of the sun and the moon give places referred to the equinox of J2000, which
// has moved by half a degree since: uncorrected, every rise and set would come two minutes
// early. The place is brought to the equinox of the date before the horizon is met.
double AltitudeOf(ln_equ_posn j2000, double jd, double longitude, double latitude)
{
    ln_equ_posn ofDate{};
    ln_get_equ_prec(&j2000, jd, &ofDate);
    ln_lnlat_posn observer{longitude, latitude};
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&ofDate, &observer, jd, &horizontal);
    return horizontal.alt;
}

HeightAbove SunHeight(double longitude, double latitude, double standardAltitude)
{
    return [=](double jd) {
        ln_equ_posn sun{};
        ln_get_solar_equ_coords(jd, &sun);
        return AltitudeOf(sun, jd, longitude, latitude) - standardAltitude;
    };
}

HeightAbove MoonHeight(double longitude, double latitude)
{
    return [=](double jd) {
        ln_equ_posn moon{};
        ln_get_lunar_equ_coords(jd, &moon);
        const double parallax = Degrees(std::asin(kEarthRadiusKm / ln_get_lunar_earth_dist(jd)));
        return AltitudeOf(moon, jd, longitude, latitude) - (0.7275 * parallax - 0.5667);
    };
}

// The Julian Day at which the local mean day of the date begins.
double DayStart(const QDate& date, double longitude)
{
    return JulianDayOf(QDateTime(date, QTime(0, 0), Qt::UTC)) - longitude / 360.0;
}

struct Crossing {
    double jd;
    bool rising;
};

struct DayCourse {
    std::vector<Crossing> crossings;  // in their order through the day
    bool aboveAtStart = false;
};

DayCourse FollowDay(const HeightAbove& height, double start)
{
    DayCourse course;
    double before = start;
    double heightBefore = height(before);
    course.aboveAtStart = heightBefore > 0.0;
    const int samples = int(std::lround(1.0 / kSampleStep));
    for (int i = 1; i <= samples; ++i) {
        const double after = start + i * kSampleStep;
        const double heightAfter = height(after);
        if ((heightBefore > 0.0) != (heightAfter > 0.0)) {
            const bool rising = heightAfter > 0.0;
            double low = before;
            double high = after;
            for (int n = 0; n < kNarrowings; ++n) {
                const double middle = (low + high) / 2.0;
                if ((height(middle) > 0.0) == rising)
                    high = middle;
                else
                    low = middle;
            }
            course.crossings.push_back({(low + high) / 2.0, rising});
        }
        before = after;
        heightBefore = heightAfter;
    }
    return course;
}

HorizonTimes TimesOf(const DayCourse& course)
{
    HorizonTimes times;
    for (const Crossing& crossing : course.crossings) {
        std::optional<QDateTime>& moment = crossing.rising ? times.rise : times.set;
        if (!moment)
            moment = MomentOfJulianDay(crossing.jd);
    }
    if (course.crossings.empty())
        times.day = course.aboveAtStart ? HorizonDay::AboveAllDay : HorizonDay::BelowAllDay;
    return times;
}

}  // namespace

HorizonTimes SunTimes(const QDate& date, double longitude, double latitude)
{
    return TimesOf(
        FollowDay(SunHeight(longitude, latitude, kSunStandardAltitude), DayStart(date, longitude)));
}

HorizonTimes CivilTwilightTimes(const QDate& date, double longitude, double latitude)
{
    return TimesOf(FollowDay(SunHeight(longitude, latitude, kCivilTwilightAltitude),
                             DayStart(date, longitude)));
}

HorizonTimes MoonTimes(const QDate& date, double longitude, double latitude)
{
    return TimesOf(FollowDay(MoonHeight(longitude, latitude), DayStart(date, longitude)));
}

int DaylightLength(const QDate& date, double longitude, double latitude)
{
    const double start = DayStart(date, longitude);
    const DayCourse course = FollowDay(SunHeight(longitude, latitude, kSunStandardAltitude), start);
    double sunlit = 0.0;
    std::optional<double> upSince;
    if (course.aboveAtStart)
        upSince = start;
    for (const Crossing& crossing : course.crossings) {
        if (crossing.rising) {
            upSince = crossing.jd;
        } else if (upSince) {
            sunlit += crossing.jd - *upSince;
            upSince.reset();
        }
    }
    if (upSince)
        sunlit += start + 1.0 - *upSince;
    return int(std::lround(sunlit * kMinutesPerDay));
}

double MoonPhaseFraction(const QDateTime& moment)
{
    const double jd = JulianDayOf(moment);
    ln_lnlat_posn moon{};
    ln_lnlat_posn sun{};
    ln_get_lunar_ecl_coords(jd, &moon, 0.0);
    ln_get_solar_ecl_coords(jd, &sun);
    // The moon waxes while it stands less than 180° east of the sun.
    const double elongation = std::fmod(moon.lng - sun.lng + 720.0, 360.0);
    const double lit = ln_get_lunar_disk(jd);
    return elongation < 180.0 ? lit : -lit;
}
