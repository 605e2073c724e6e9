/*
 * Compares sunrise, sunset, civil twilight and the length of daylight with a second calculation
 * written out here. NoaaSun gives the sun's place for a moment, NoaaEvent iterates on it to find
 * one crossing, and NoaaDay pairs the morning and evening crossings. The parameterized test runs
 * both methods for each place and date and also checks whether the sun crosses the horizon at all.
 * The reference counts minutes from 00:00 UTC, so results are converted to that scale before they
 * are compared.
 */
#include "astro/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// A second method for the sun: the sunrise equation of NOAA's solar calculator (the solar
// position series of its spreadsheet, the hour angle at the given zenith distance, the moment
// refined three times at the sun's place then). Good to well under a minute outside the polar
// circles; the moments here are minutes after 00:00 UTC of the date.
struct ReferenceDay {
    // Empty when the sun does not meet the zenith distance on that date, as in the midnight sun or
    // polar night.
    std::optional<double> rise;
    std::optional<double> set;
};

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Declination (degrees) and equation of time (minutes) at a Julian Day.
std::pair<double, double> NoaaSun(double jd)
{
    // Time in Julian centuries of 36525 days, the variable of the polynomials below.
    const double jc = (jd - 2451545.0) / 36525.0;
    const double l0 = std::fmod(280.46646 + jc * (36000.76983 + jc * 0.0003032), 360.0);
    const double m = 357.52911 + jc * (35999.05029 - 0.0001537 * jc);
    const double e = 0.016708634 - jc * (0.000042037 + 0.0000001267 * jc);
    const double centre = std::sin(Radians(m)) * (1.914602 - jc * (0.004817 + 0.000014 * jc)) +
                          std::sin(Radians(2 * m)) * (0.019993 - 0.000101 * jc) +
                          std::sin(Radians(3 * m)) * 0.000289;
    const double omega = Radians(125.04 - 1934.136 * jc);
    const double lambda = l0 + centre - 0.00569 - 0.00478 * std::sin(omega);
    const double obliquity =
        23.0 + (26.0 + (21.448 - jc * (46.815 + jc * (0.00059 - jc * 0.001813))) / 60.0) / 60.0 +
        0.00256 * std::cos(omega);
    const double declination =
        Degrees(std::asin(std::sin(Radians(obliquity)) * std::sin(Radians(lambda))));
    const double y = std::pow(std::tan(Radians(obliquity / 2.0)), 2);
    // The sum is in radians; Degrees and the factor 4 turn it into minutes of time, as the earth
    // turns one degree in four minutes.
    const double equation =
        4.0 *
        Degrees(y * std::sin(2 * Radians(l0)) - 2 * e * std::sin(Radians(m)) +
                4 * e * y * std::sin(Radians(m)) * std::cos(2 * Radians(l0)) -
                0.5 * y * y * std::sin(4 * Radians(l0)) - 1.25 * e * e * std::sin(2 * Radians(m)));
    return {declination, equation};
}

std::optional<double> NoaaEvent(const QDate& date, double lat, double lon, double zenith, int side)
{
    // Julian Days begin at noon, so the midnight that opens the date lies half a day earlier: 21
    // June 2026 has day number 2461213 and begins at 2461212.5.
    const double midnight = double(date.toJulianDay()) - 0.5;
    // The first pass takes the sun's place at local mean noon, for Kiel 720 - 4 × 10.13 = 679.48
    // minutes UTC.
    double minutes = 720.0 - 4.0 * lon;
    for (int i = 0; i < 4; ++i) {
        const auto [declination, equation] = NoaaSun(midnight + minutes / 1440.0);
        const double cosHour =
            std::cos(Radians(zenith)) / (std::cos(Radians(lat)) * std::cos(Radians(declination))) -
            std::tan(Radians(lat)) * std::tan(Radians(declination));
        // Beyond ±1 no hour angle exists. For Tromso on 21 June the value is about -1.21, so the
        // sun stays above; on 21 December it is about 1.12 for sunrise, but 0.84 for twilight,
        // which therefore still occurs.
        if (std::abs(cosHour) > 1.0)
            return std::nullopt;
        // The side is -1 for the crossing before noon and +1 for the one after; an hour angle of
        // 90° lies 360 minutes from noon.
        minutes = 720.0 - 4.0 * lon - equation + side * 4.0 * Degrees(std::acos(cosHour));
    }
    return minutes;
}

ReferenceDay NoaaDay(const QDate& date, double lat, double lon, double zenith)
{
    return {NoaaEvent(date, lat, lon, zenith, -1), NoaaEvent(date, lat, lon, zenith, +1)};
}

double MinutesAfterMidnight(const QDateTime& moment, const QDate& date)
{
    return double(QDateTime(date, QTime(0, 0), Qt::UTC).secsTo(moment)) / 60.0;
}

void ExpectSameMoment(const std::optional<QDateTime>& ours, const std::optional<double>& reference,
                      const QDate& date, double toleranceMinutes, const char* what)
{
    // A failed ASSERT leaves just this helper and the caller goes on. Past it both values are
    // present or both absent, so testing ours is enough before reading the reference.
    ASSERT_EQ(ours.has_value(), reference.has_value()) << what;
    if (ours) {
        EXPECT_NEAR(MinutesAfterMidnight(*ours, date), *reference, toleranceMinutes)
            << what << " " << ours->toString(Qt::ISODate).toStdString();
    }
}

struct Place {
    const char* name;
    double lat;
    double lon;
};

constexpr Place kKiel{"Kiel", 54.32, 10.13};
constexpr Place kLisbon{"Lisbon", 38.72, -9.14};
constexpr Place kTromso{"Tromso", 69.65, 18.96};

struct SunCase {
    Place place;
    QDate date;
    HorizonDay sunDay;
    HorizonDay twilightDay;
};

class SunAgainstReference : public testing::TestWithParam<SunCase> {};

// Standard altitude −0.8333° is zenith distance 90.8333°; civil twilight −6° is 96°.
TEST_P(SunAgainstReference, RiseSetAndTwilightWithinAMinute)
{
    const SunCase& c = GetParam();
    // The functions under test take longitude before latitude, the reference functions latitude
    // before longitude.
    const HorizonTimes sun = SunTimes(c.date, c.place.lon, c.place.lat);
    const HorizonTimes twilight = CivilTwilightTimes(c.date, c.place.lon, c.place.lat);
    EXPECT_EQ(sun.day, c.sunDay);
    EXPECT_EQ(twilight.day, c.twilightDay);
    const ReferenceDay sunReference = NoaaDay(c.date, c.place.lat, c.place.lon, 90.8333);
    const ReferenceDay twilightReference = NoaaDay(c.date, c.place.lat, c.place.lon, 96.0);
    ExpectSameMoment(sun.rise, sunReference.rise, c.date, 1.0, "sunrise");
    ExpectSameMoment(sun.set, sunReference.set, c.date, 1.0, "sunset");
    ExpectSameMoment(twilight.rise, twilightReference.rise, c.date, 1.0, "twilight begins");
    ExpectSameMoment(twilight.set, twilightReference.set, c.date, 1.0, "twilight ends");

    // Stays 0 for a sun below the horizon all day, which has neither events nor the 1440 minutes
    // of a full day.
    int expectedDaylight = 0;
    if (sunReference.rise && sunReference.set)
        expectedDaylight = int(std::lround(*sunReference.set - *sunReference.rise));
    else if (c.sunDay == HorizonDay::AboveAllDay)
        expectedDaylight = 1440;
    // Rise and set may each differ by a minute, so their difference is given two.
    EXPECT_NEAR(DaylightLength(c.date, c.place.lon, c.place.lat), expectedDaylight, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SunAgainstReference,
    testing::Values(
        SunCase{kKiel, QDate(2026, 6, 21), HorizonDay::Crosses, HorizonDay::Crosses},
        SunCase{kKiel, QDate(2026, 12, 21), HorizonDay::Crosses, HorizonDay::Crosses},
        SunCase{kKiel, QDate(2026, 3, 20), HorizonDay::Crosses, HorizonDay::Crosses},
        SunCase{kLisbon, QDate(2026, 6, 21), HorizonDay::Crosses, HorizonDay::Crosses},
        SunCase{kLisbon, QDate(2026, 12, 21), HorizonDay::Crosses, HorizonDay::Crosses},
        // Midnight sun: neither the sun nor civil twilight meets its altitude.
        SunCase{kTromso, QDate(2026, 6, 21), HorizonDay::AboveAllDay, HorizonDay::AboveAllDay},
        // Polar night, yet a few hours of civil twilight around noon.
        SunCase{kTromso, QDate(2026, 12, 21), HorizonDay::BelowAllDay, HorizonDay::Crosses}),
    [](const testing::TestParamInfo<SunCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here and needs distinct names,
        // hence the date without separators, as in Kiel20260621.
        return std::string(param.param.place.name) +
               param.param.date.toString(QStringLiteral("yyyyMMdd")).toStdString();
    });

}  // namespace
